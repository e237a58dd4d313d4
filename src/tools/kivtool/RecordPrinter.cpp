/*
 * Writes the records of a document to standard output as tab-separated lines. PrintRecords passes
 * ident and name through PrintableText, so a tab or line break inside them cannot add a field or a
 * line.
 */
#include "RecordPrinter.h"

#include "database/RecordTexts.h"

#include <array>
#include <cstdio>

namespace kiv::tool {

std::string PrintableText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up could be negative as char and count as control
        // bytes, which would break UTF-8 text. A tab becomes \x09.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            out += escaped.data();
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void PrintRecords(const CKivDoc& doc) {
    for (size_t i = 0; i < doc.records.size(); ++i) {
        const NavaidRecord& r = doc.records[i];
        const auto file = static_cast<size_t>(r.fileIndex);
        // An index outside the list of source files leaves the last field empty.
        const std::string& source =
            r.fileIndex >= 0 && file < doc.sourceFiles.size() ? doc.sourceFiles[file] : "";
        std::printf("%zu\t%d\t%.6f\t%.6f\t%d\t%.4f\t%s\t%s\t%.4f\t%.4f\t%.4f\t%s\n", i,
                    static_cast<int>(r.type), r.lat, r.lon, r.altitude, r.frequency,
                    PrintableText(RecordIdent(r)).c_str(), PrintableText(RecordName(r)).c_str(),
                    r.extra1, r.extra2, r.extra3, source.c_str());
    }
}

} // namespace kiv::tool
