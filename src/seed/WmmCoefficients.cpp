/*
 * Turns the text of a coefficient file into a checked set of terms. The first line gives the
 * header, each later line up to the nines gives one term, and the first line that breaks a rule
 * ends the parse with the reason in `error`. Range and repetition are checked as the terms come
 * in, which lets a plain count at the end show that none is missing.
 */
#include "seed/WmmCoefficients.h"

#include "platform/TextLines.h"
#include "platform/TextScanner.h"

#include <cmath>

namespace kiv {

namespace {

constexpr int kLargestDegree = 100; // far beyond any published model; bounds the table
constexpr size_t kWordKept = 64;

// The length test also rules out an empty line, in which find_first_not_of would find nothing
// either.
bool IsEndLine(std::string_view line) {
    return line.size() >= 8 && line.find_first_not_of('9') == std::string_view::npos;
}

} // namespace

std::optional<WmmCoefficients> ParseWmmCoefficients(std::string_view text, std::string& error) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) {
        error = "the coefficient file is empty";
        return std::nullopt;
    }
    WmmCoefficients model;
    {
        TextScanner header(lines.front());
        const std::optional<double> epoch = header.Double();
        const std::optional<std::string> name = header.Word(kWordKept);
        // In "2025.0 WMM-2025 11/13/2024" no fourth word follows, so this third one becomes the
        // release date. With neither, the date stays empty and the parse goes on.
        const std::optional<std::string> date = header.Word(kWordKept);
        if (!epoch || !name || *epoch < 1900 || *epoch > 2200) {
            error = "the coefficient file has no epoch and model name in its first line";
            return std::nullopt;
        }
        model.epoch = *epoch;
        model.name = *name;
        // The header's third field is the model's decimal release year, the
        // fourth its date; keep the date when it is there.
        if (const std::optional<std::string> day = header.Word(kWordKept))
            model.releaseDate = *day;
        else if (date)
            model.releaseDate = *date;
    }
    // seen[n][m] marks the pairs already read. It grows as degrees turn up, so the lines may come
    // in any order.
    std::vector<std::vector<bool>> seen;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Tested before the scan, which would reject the nines as a malformed term. Whatever
        // follows them is ignored, and a file that ends without them is accepted too.
        if (IsEndLine(line)) break;
        TextScanner scanner(line);
        if (scanner.OnlySpaceLeft()) continue;
        const std::optional<int> n = scanner.Int();
        const std::optional<int> m = scanner.Int();
        const std::optional<double> g = scanner.Double();
        const std::optional<double> h = scanner.Double();
        const std::optional<double> dg = scanner.Double();
        const std::optional<double> dh = scanner.Double();
        // The last test turns away a line with anything after its six numbers.
        if (!n || !m || !g || !h || !dg || !dh || !scanner.OnlySpaceLeft()) {
            error =
                "line " + std::to_string(i + 1) + " of the coefficient file is not n m g h dg dh";
            return std::nullopt;
        }
        // Must come before the indexing below: a negative n or m would turn into a huge size_t.
        if (*n < 1 || *n > kLargestDegree || *m < 0 || *m > *n) {
            error = "line " + std::to_string(i + 1) + " of the coefficient file has degree " +
                    std::to_string(*n) + " and order " + std::to_string(*m);
            return std::nullopt;
        }
        if (seen.size() <= static_cast<size_t>(*n)) seen.resize(static_cast<size_t>(*n) + 1);
        std::vector<bool>& row = seen[static_cast<size_t>(*n)];
        row.resize(static_cast<size_t>(*n) + 1, false);
        if (row[static_cast<size_t>(*m)]) {
            error = "line " + std::to_string(i + 1) + " of the coefficient file repeats degree " +
                    std::to_string(*n) + " order " + std::to_string(*m);
            return std::nullopt;
        }
        row[static_cast<size_t>(*m)] = true;
        model.terms.push_back({*n, *m, *g, *h, *dg, *dh});
        if (*n > model.maxDegree) model.maxDegree = *n;
    }
    if (model.maxDegree == 0) {
        error = "the coefficient file has no coefficients";
        return std::nullopt;
    }
    // Degree n has n + 1 orders, which sums to N(N + 3)/2 for n = 1 to N: 12 * 15 / 2 = 90 terms
    // for degree 12. As the pairs are distinct and in range, an equal count means a complete set.
    const size_t expected = static_cast<size_t>(model.maxDegree * (model.maxDegree + 3) / 2);
    if (model.terms.size() != expected) {
        error = "the coefficient file lacks terms up to degree " + std::to_string(model.maxDegree);
        return std::nullopt;
    }
    return model;
}

} // namespace kiv
