/*
 * Builds Flight Shop's import files in memory during three passes and writes them only at the end.
 * The first pass produces the navaid lines and lists airports, runways and ILS; the second gives
 * each runway an airport and its ILS, inventing airports where needed; the third turns the airport
 * list into lines. The order matters: runways can be matched only against finished lists, and
 * airport lines have to wait until no more airports can be invented. Cancelling skips the
 * remaining passes but still writes the buffers, whereas quitting returns before any file is
 * opened.
 */
#include "export/FlightShopExport.h"

#include "database/SphereGrid.h"
#include "export/FlightShopLines.h"
#include "export/GeneratedIdent.h"
#include "export/RunwayEnds.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace kiv {

namespace {

// A runway belongs to the first listed airport within this distance; an ILS
// farther from a runway's center cannot serve it.
constexpr double kReachNm = 3;
constexpr const char* kUnknownAirportName = "Name Unknown";

// Holds a copy of the record because an invented airport has none in the database. The ident is
// kept apart since a generated one is not put into a listed database record.
struct ListedAirport {
    NavaidRecord record;
    std::string ident;
};

enum class Step { On, Cancelled, Quit };

// One pass over `total` items: the bar, the Cancel button and the user
// interface, once per item.
class Pass {
public:
    Pass(FlightShopProgress& progress, Notifier& notifier, FlightShopPass pass, size_t total)
        : progress_(progress), notifier_(notifier), pass_(pass), total_(total) {}

    Step Before(size_t index) {
        // Item 1 of 3 gives 33 and item 2 gives 66; 100 is not reached, as the index stays below
        // the total. The product is taken in 64 bits so that large indices cannot overflow, and an
        // empty list never gets here to divide by zero.
        const int percent = static_cast<int>(static_cast<uint64_t>(index) * 100 / total_);
        if (percent != shown_) {
            shown_ = percent;
            progress_.SetPercent(pass_, percent);
        }
        if (progress_.Cancelled()) return Step::Cancelled;
        if (!notifier_.Pump()) return Step::Quit;
        return Step::On;
    }

private:
    FlightShopProgress& progress_;
    Notifier& notifier_;
    FlightShopPass pass_;
    size_t total_;
    // No percentage equals -1, so the first item always reports 0.
    int shown_ = -1;
};

class FlightShopRun {
public:
    FlightShopRun(CKivDoc& doc, const FlightShopOptions& options, FlightShopProgress& progress)
        : doc_(doc), options_(options), progress_(progress),
          defaults_(CutDefaults(options.artcc, options.state)) {}

    ExportOutcome Run() {
        doc_.notifier().Status(kFlightShopStatus);
        // Headings go in before any pass, so they top the files even when the export is cancelled
        // early.
        if (options_.columnHeadings) {
            navaids_ = FlightShopHeadings(FlightShopFile::Navaids);
            airports_ = FlightShopHeadings(FlightShopFile::Airports);
            runways_ = FlightShopHeadings(FlightShopFile::Runways);
        }
        Step step = ListRecords();
        if (step == Step::On) step = MatchRunways();
        // Airport lines come from this pass alone: cancelling before it leaves kiv.a with its
        // headings at most.
        if (step == Step::On) step = WriteAirports();
        if (step == Step::Quit) return ExportOutcome::Quit;
        return Finish(step == Step::On);
    }

private:
    bool Inside(const NavaidRecord& record) const {
        return !options_.window || InsideMapWindow(record, *options_.window);
    }

    // Pass 1: NDBs and VORs are written; airports, runways and ILS are listed.
    Step ListRecords() {
        Pass pass(progress_, doc_.notifier(), FlightShopPass::NdbVor, doc_.records.size());
        for (size_t i = 0; i < doc_.records.size(); ++i) {
            if (const Step step = pass.Before(i); step != Step::On) return step;
            const NavaidRecord& record = doc_.records[i];
            if (!Inside(record)) continue;
            switch (record.type) {
            case NavaidType::Ndb:
                // An NDB's variation is computed for its position, while a VOR brings its own in
                // extra1.
                navaids_ +=
                    NavaidLine(record, doc_.MagneticVariation(record.lat, record.lon), defaults_);
                break;
            case NavaidType::Vor: navaids_ += NavaidLine(record, record.extra1, defaults_); break;
            case NavaidType::Airport: {
                // The ident may fill its field without a terminating zero, hence the bounded
                // length.
                std::string ident(record.ident, strnlen(record.ident, sizeof record.ident));
                if (ident.empty()) ident = NextGeneratedIdent(doc_);
                ListAirport(record, std::move(ident));
                break;
            }
            case NavaidType::Runway: runwayList_.push_back(static_cast<int32_t>(i)); break;
            case NavaidType::Ils:
                // The grid stores positions in ilsList_, not record indices. Inserting before the
                // push makes the current size the right position: the first ILS gets 0.
                ilsGrid_.Insert(static_cast<int32_t>(ilsList_.size()), record.lat, record.lon);
                ilsList_.push_back(static_cast<int32_t>(i));
                break;
            default: break;
            }
        }
        // Sized once the list is complete; 0 means unclaimed. A pass that stops early skips this,
        // but then neither ClaimIls nor LeftoverIls runs.
        ilsTaken_.assign(ilsList_.size(), 0);
        return Step::On;
    }

    // Also used during the second pass for invented airports. Grid and list must grow together,
    // with the insertion first, so that a grid entry is the airport's position in the list.
    void ListAirport(const NavaidRecord& record, std::string ident) {
        airportGrid_.Insert(static_cast<int32_t>(airportList_.size()), record.lat, record.lon);
        airportList_.push_back({record, std::move(ident)});
    }

    // The position of the first listed airport within reach of the runway,
    // or -1.
    int FirstAirportNear(const NavaidRecord& runway) const {
        std::vector<int32_t> near;
        // Without a candidates list from the grid, every listed airport is examined.
        if (!airportGrid_.Candidates(runway.lat, runway.lon, near)) {
            near.resize(airportList_.size());
            for (size_t i = 0; i < near.size(); ++i) near[i] = static_cast<int32_t>(i);
        }
        int first = -1;
        for (const int32_t position : near) {
            // The earliest airport in the list wins, not the nearest: with position 7 at 1 NM and
            // position 4 at 2.5 NM the answer is 4. Skipping later positions also saves their
            // distance computation.
            if (first >= 0 && position >= first) continue;
            const NavaidRecord& airport = airportList_[static_cast<size_t>(position)].record;
            const double metres =
                GreatCircleMetres(airport.lat, airport.lon, runway.lat, runway.lon);
            if (metres / kMetresPerNm < kReachNm) first = position;
        }
        return first;
    }

    // The ident of the runway's airport; an airport is invented when none is
    // within reach.
    std::string AirportIdentFor(const NavaidRecord& runway) {
        const int airport = FirstAirportNear(runway);
        if (airport >= 0) return airportList_[static_cast<size_t>(airport)].ident;
        const std::string ident = NextGeneratedIdent(doc_);
        // The invented airport takes the runway's own position and altitude; its other fields stay
        // zero, which also ends the ident if it is shorter than its field.
        NavaidRecord invented{};
        invented.type = NavaidType::Airport;
        invented.lat = runway.lat;
        invented.lon = runway.lon;
        invented.altitude = runway.altitude;
        std::memcpy(invented.ident, ident.data(), std::min(ident.size(), kIdentLength));
        std::strncpy(invented.name, kUnknownAirportName, kNameLength);
        // Once listed, it can also serve later runways within reach, so neighbouring runways need
        // not each get an airport of their own.
        ListAirport(invented, ident);
        return ident;
    }

    // Takes the ILS, still unclaimed, that serve the runway's ends, in list
    // order, until both ends have one.
    void ClaimIls(const NavaidRecord& runway, const RunwayEnds& ends, std::optional<double>& first,
                  std::optional<double>& second) {
        std::vector<int32_t> near;
        if (!ilsGrid_.Candidates(runway.lat, runway.lon, near)) {
            near.resize(ilsList_.size());
            for (size_t i = 0; i < near.size(); ++i) near[i] = static_cast<int32_t>(i);
        }
        // Candidates need not come in list order, but the order decides which ILS are taken before
        // the loop stops.
        std::sort(near.begin(), near.end());
        for (const int32_t position : near) {
            // An ILS serves one runway only, so the runway listed first has the first claim.
            if (ilsTaken_[static_cast<size_t>(position)] != 0) continue;
            const NavaidRecord& ils = *doc_.RecordAt(ilsList_[static_cast<size_t>(position)]);
            const IlsEnd end = ServedEnd(runway, ends, ils);
            if (end == IlsEnd::None) continue;
            // A further ILS for an end that already has one replaces its frequency and still
            // counts as claimed, so neither appears in kiv.e.
            ilsTaken_[static_cast<size_t>(position)] = 1;
            (end == IlsEnd::First ? first : second) = ils.frequency;
            // ILS beyond this point stay unclaimed and remain available to later runways.
            if (first && second) break;
        }
    }

    // Pass 2: every listed runway with its airport's ident and its ILS.
    Step MatchRunways() {
        Pass pass(progress_, doc_.notifier(), FlightShopPass::Runways, runwayList_.size());
        for (size_t i = 0; i < runwayList_.size(); ++i) {
            if (const Step step = pass.Before(i); step != Step::On) return step;
            const NavaidRecord runway = *doc_.RecordAt(runwayList_[i]);
            const std::string ident = AirportIdentFor(runway);
            const RunwayEnds ends = RunwayEndsOf(runway);
            std::optional<double> first, second;
            ClaimIls(runway, ends, first, second);
            runways_ += RunwayLine(ident, runway, ends, first, second);
        }
        return Step::On;
    }

    // Pass 3: every listed airport, the invented ones included.
    Step WriteAirports() {
        Pass pass(progress_, doc_.notifier(), FlightShopPass::Airports, airportList_.size());
        for (size_t i = 0; i < airportList_.size(); ++i) {
            if (const Step step = pass.Before(i); step != Step::On) return step;
            const ListedAirport& airport = airportList_[i];
            airports_ += AirportLine(airport.record, airport.ident,
                                     doc_.MagneticVariation(airport.record.lat, airport.record.lon),
                                     defaults_);
        }
        return Step::On;
    }

    // The empty text tells Finish that there is nothing to report. Call it only after all passes,
    // when the claims are final.
    std::string LeftoverIls() const {
        const auto left = static_cast<int>(std::count(ilsTaken_.begin(), ilsTaken_.end(), 0));
        if (left == 0) return {};
        std::string text = LeftoverIlsHeader(left, static_cast<int>(ilsList_.size()));
        for (size_t i = 0; i < ilsList_.size(); ++i)
            if (ilsTaken_[i] == 0) text += LeftoverIlsLine(*doc_.RecordAt(ilsList_[i]));
        return text;
    }

    // Reports a failure to the user itself, so callers only have to remember that one happened.
    bool Write(const char* name, const std::string& text) {
        const std::string path = JoinPath(doc_.programDirectory(), name);
        std::string error;
        if (WriteFileAtomically(path, ToCrLf(text), nullptr, &error)) return true;
        doc_.notifier().WriteFailed(path, error, MessageIcon::Warning);
        return false;
    }

    // The three files always; kiv.e only after the last pass, and removed when
    // every ILS found its runway.
    ExportOutcome Finish(bool complete) {
        bool written = Write("kiv.n", navaids_);
        // Write stands to the left of && so that each file is still attempted after an earlier one
        // has failed.
        written = Write("kiv.a", airports_) && written;
        written = Write("kiv.r", runways_) && written;
        if (complete) {
            const std::string leftOver = LeftoverIls();
            if (!leftOver.empty()) {
                written = Write("kiv.e", leftOver) && written;
            } else {
                // A kiv.e from an earlier export would list ILS that are no longer left over. A
                // file that does not exist is not an error for remove.
                const std::string path = JoinPath(doc_.programDirectory(), "kiv.e");
                std::error_code error;
                std::filesystem::remove(path, error);
                if (error) {
                    doc_.notifier().Message(FormatCLocale("Could not remove %s\n%s", path.c_str(),
                                                          error.message().c_str()),
                                            MessageIcon::Warning);
                    written = false;
                }
            }
        }
        doc_.notifier().Status("Ready");
        // A failed write outranks a cancellation in the result.
        if (!written) return ExportOutcome::Failed;
        return complete ? ExportOutcome::Written : ExportOutcome::Cancelled;
    }

    CKivDoc& doc_;
    const FlightShopOptions& options_;
    FlightShopProgress& progress_;
    const FlightShopDefaults defaults_;
    std::string navaids_, airports_, runways_;
    std::vector<ListedAirport> airportList_;
    std::vector<int32_t> runwayList_, ilsList_; // record indices
    std::vector<uint8_t> ilsTaken_;             // by position in ilsList_
    // Positions in airportList_ and ilsList_ by place.
    SphereGrid airportGrid_{kReachNm * kMetresPerNm};
    // ServedEnd refuses ILS at 3 NM or more; if that limit grew, this reach would have to grow
    // with it, or matching ILS might not come up as candidates.
    SphereGrid ilsGrid_{kReachNm * kMetresPerNm};
};

} // namespace

bool InsideMapWindow(const NavaidRecord& record, const MapWindow& w) {
    // Plain comparisons: a window whose west is greater than its east holds no record.
    return record.lon >= w.west && record.lon <= w.east && record.lat >= w.south &&
           record.lat <= w.north;
}

ExportOutcome ExportFlightShop(CKivDoc& doc, const FlightShopOptions& options,
                               FlightShopProgress& progress) {
    return FlightShopRun(doc, options, progress).Run();
}

} // namespace kiv
