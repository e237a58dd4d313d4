/*
 * Builds the whole XML text in memory and hands it to the file writer in one go. Small helpers
 * turn record fields into attributes, each starting with its own space, so an element is made by
 * joining them after its name. The writer class goes through the document's indexes and appends to
 * one string, sharing a byte per record that tells which ones are already out. Airports must come
 * first: they claim runways, ILS and ATIS stations, and the later passes for those three kinds
 * write just what is left.
 */
#include "export/XmlDump.h"

#include "export/AirwayChains.h"
#include "export/NearestAirportText.h"
#include "geo/GeoConstants.h"
#include "geo/Truncate.h"
#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/TextLines.h"
#include "platform/XmlText.h"

#include <cstring>
#include <string_view>

namespace kiv {

namespace {

constexpr double kKmPerNm = kMetresPerNm / 1000;

// The length stops at the first NUL or at the field's end, so a field filled to its last byte
// needs no terminator. The result is a view into the record, not a copy.
std::string_view Text(const char* field, size_t room) {
    return {field, strnlen(field, room)};
}

// Cut toward zero, not rounded: 100 m is 328.08 ft and gives 328, -1 m gives -3.
int Feet(int32_t metres) {
    return TruncateToInt(metres / kMetresPerFoot);
}

// Only the value is escaped; `name` goes in as it is and must be a plain XML attribute name.
std::string Attribute(const char* name, std::string_view text) {
    return std::string(" ") + name + "=\"" + EscapeXml(text) + "\"";
}

std::string Ident(const NavaidRecord& record) {
    return Attribute("id", Text(record.ident, sizeof record.ident));
}

std::string Name(const NavaidRecord& record) {
    return Attribute("name", Text(record.name, sizeof record.name));
}

std::string Position(const NavaidRecord& record) {
    return FormatCLocale(" lat=\"%lf\" lon=\"%lf\"", record.lat, record.lon);
}

std::string Altitude(const NavaidRecord& record) {
    return FormatCLocale(" alt=\"%d\"", Feet(record.altitude));
}

std::string Frequency(const NavaidRecord& record) {
    return FormatCLocale(" freq=\"%6.2f\"", record.frequency);
}

// NDB, VOR and ILS: their range (extra3, km) in whole nautical miles.
std::string Range(const NavaidRecord& record) {
    // A zero range leaves the attribute out altogether instead of writing 0.
    if (record.extra3 == 0) return {};
    // 100 km / 1.852 is 53.996, which is cut to 53.
    return FormatCLocale(" range=\"%d\"", TruncateToInt(record.extra3 / kKmPerNm));
}

// A runway keeps its width in extra1 and its surface type in the frequency field. Length, width
// and surface are cut to whole numbers; the heading keeps its decimals.
std::string RunwayShape(const NavaidRecord& runway) {
    return FormatCLocale(" trueHeading=\"%lf\" length=\"%d\" width=\"%d\" surfaceType=\"%d\"",
                         runway.extra2, TruncateToInt(runway.extra3), TruncateToInt(runway.extra1),
                         TruncateToInt(runway.frequency));
}

// The ATIS preferred-runway word: its 32 bits as a signed number.
std::string RunwayCode(const NavaidRecord& atis) {
    if (atis.extra3 == 0) return {};
    const double word = atis.extra3;
    // Converting a double outside the int64 range is undefined, so such values, and NaN, which
    // fails both comparisons, become 0 first. The casts below then keep the low 32 bits and read
    // them as signed: 2147483648 comes out as -2147483648.
    const int64_t whole =
        (word > -9.2e18 && word < 9.2e18) ? static_cast<int64_t>(word) : int64_t{0};
    return FormatCLocale(" runwayCode=\"%d\"",
                         static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(whole))));
}

std::string DbId(int index) {
    return FormatCLocale(" dbId=\"%d\"", index);
}

std::string FileIndex(const NavaidRecord& record) {
    return FormatCLocale(" fileIndex=\"%d\"", record.fileIndex);
}

// A type other than inner or middle is written as "Outer", so the caller must pass marker records
// only.
const char* MarkerKind(NavaidType type) {
    switch (type) {
    case NavaidType::InnerMarker: return "Inner";
    case NavaidType::MiddleMarker: return "Middle";
    default: return "Outer";
    }
}

// Good for one Write: the text and the written flags are not reset, so a second call would append
// to the first document.
class XmlDumpWriter {
public:
    explicit XmlDumpWriter(CKivDoc& doc)
        : doc_(doc), status_(doc.notifier()), written_(doc.records.size(), 0), nearest_(doc) {}

    // False when the user quit on the way.
    bool Write() {
        // The text uses bare \n throughout; ExportXmlDump converts the line ends when it saves.
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
        out_ += "<Navaids>\n";
        status_.Status("Writing source files");
        // A source file's number is its position in the list, counted from 0.
        for (size_t i = 0; i < doc_.sourceFiles.size(); ++i)
            out_ += FormatCLocale("\t<SourceFile fileIndex=\"%d\"", static_cast<int>(i)) +
                    Attribute("name", doc_.sourceFiles[i]) + "/>\n";
        // On a quit the text stays half built, without its closing tag, and must not be saved.
        if (!WriteAirports()) return false;
        WriteLoneRunways();
        WriteLoneIls();
        status_.Status("Writing ATIS");
        // Stations placed inside an airport were marked by WriteAtis, so this loop skips them.
        for (const int32_t atis : doc_.atisIndex)
            if (!IsWritten(atis)) WriteAtis(atis, "\t");
        status_.Status("Writing NDBs");
        for (const int32_t ndb : doc_.ndbIndex) WriteRadio("NBD", ndb);
        status_.Status("Writing VORs");
        for (const int32_t vor : doc_.vorIndex) WriteRadio("VOR", vor);
        status_.Status("Writing Markers");
        for (const int32_t marker : doc_.markerIndex) {
            const NavaidRecord& record = At(marker);
            out_ += std::string("\t<Marker type=\"") + MarkerKind(record.type) + "\"" +
                    Position(record) + Altitude(record) + DbId(marker) + FileIndex(record) + "/>\n";
        }
        status_.Status("Writing Waypoints");
        for (const int32_t waypoint : doc_.waypointIndex) {
            const NavaidRecord& record = At(waypoint);
            out_ += "\t<Waypoint" + Name(record) + Position(record) + DbId(waypoint) +
                    FileIndex(record) + "/>\n";
        }
        status_.Status("Writing Routes");
        WriteRoutes();
        out_ += "</Navaids>\n";
        return true;
    }

    const std::string& text() const { return out_; }

private:
    // The pointer is dereferenced unchecked: `index` must be one for which RecordAt finds a
    // record.
    const NavaidRecord& At(int index) const { return *doc_.RecordAt(index); }
    bool IsWritten(int index) const { return written_[static_cast<size_t>(index)] != 0; }
    void MarkWritten(int index) { written_[static_cast<size_t>(index)] = 1; }

    bool WriteAirports() {
        const size_t count = doc_.airportIndex.size();
        // Declared outside the loop so that their storage is reused from airport to airport.
        std::vector<int> runways, stations;
        for (size_t i = 0; i < count; ++i) {
            // Checked before each airport, so a quit takes effect between two elements.
            if (doc_.quitRequested != 0) return false;
            if (i % 10 == 0)
                status_.Status(FormatCLocale("Writing Airports %d/%d", static_cast<int>(i),
                                             static_cast<int>(count)));
            const int airport = doc_.airportIndex[i];
            std::string icao;
            const bool hasIcao =
                doc_.FindAirportIcao(icao, At(airport).lat, At(airport).lon, airport);
            const NavaidRecord& record = At(airport);
            out_ += "\t<Airport";
            if (hasIcao) out_ += Attribute("id", icao);
            out_ += Name(record) + Position(record) + Altitude(record) + FileIndex(record) +
                    DbId(airport);
            // When no runway is found the vector is emptied, whatever it held, because the test
            // below and the loop after it go by its contents. The written flags go along to both
            // lookups; the loops below write what they return without checking the flags again.
            if (doc_.FindRunwaysForAirport(airport, runways, written_) <= 0) runways.clear();
            doc_.FindAtisForAirport(airport, stations, written_);
            if (runways.empty() && stations.empty()) {
                out_ += "/>\n";
                continue;
            }
            out_ += ">\n";
            for (const int atis : stations) WriteAtis(atis, "\t\t");
            for (const int runway : runways) WriteRunwayWithIls(runway);
            out_ += "\t</Airport>\n";
        }
        return true;
    }

    // Serves both nested and lone stations; `indent` is the only difference between them.
    void WriteAtis(int atis, const char* indent) {
        MarkWritten(atis);
        const NavaidRecord& record = At(atis);
        out_ += std::string(indent) + "<ATIS" + Name(record) + Frequency(record) +
                Position(record) + RunwayCode(record) + DbId(atis) + FileIndex(record) + "/>\n";
    }

    void WriteRunwayWithIls(int runway) {
        MarkWritten(runway);
        const NavaidRecord& record = At(runway);
        out_ += "\t\t<Runway" + Ident(record) + Position(record) + Altitude(record) +
                RunwayShape(record) + DbId(runway) + FileIndex(record);
        // Both start as kNoRecord, so an end without an ILS is passed over in the loop below.
        int low = kNoRecord, high = kNoRecord;
        // With no ILS the element closes itself; otherwise it stays open to hold one or two
        // children.
        if (doc_.FindIlsForRunway(runway, low, high, written_) == 0) {
            out_ += "/>\n";
            return;
        }
        out_ += ">\n";
        for (const int ils : {low, high})
            if (ils != kNoRecord) WriteIls(ils, "\t\t\t", false);
        out_ += "\t\t</Runway>\n";
    }

    // `noteAirport` is set for an ILS outside any airport. A nested one already has its airport as
    // an enclosing element and goes without the extra attribute.
    void WriteIls(int ils, const char* indent, bool noteAirport) {
        MarkWritten(ils);
        const NavaidRecord& record = At(ils);
        out_ += std::string(indent) + "<ILS" + Ident(record) + Frequency(record) +
                Position(record) + Altitude(record) + Range(record) +
                FormatCLocale(" trueHeading=\"%lf\"", record.extra2);
        if (noteAirport) out_ += nearest_.Attribute(record.lat, record.lon);
        out_ += DbId(ils) + FileIndex(record) + "/>\n";
    }

    // Runways that no airport claimed get the attribute from nearest_ in place of an enclosing
    // airport. They hold no ILS elements; an ILS near such a runway comes out in WriteLoneIls.
    void WriteLoneRunways() {
        const size_t count = doc_.runwayIndex.size();
        for (size_t i = 0; i < count; ++i) {
            // Progress is shown at 0, 100, 200 and so on, not for every runway.
            if (i % 100 == 0)
                status_.Status(FormatCLocale("Writing Runways %d/%d", static_cast<int>(i),
                                             static_cast<int>(count)));
            const int runway = doc_.runwayIndex[i];
            if (IsWritten(runway)) continue;
            const NavaidRecord& record = At(runway);
            out_ += "\t<Runway" + Ident(record) + Position(record) + Altitude(record) +
                    RunwayShape(record) + nearest_.Attribute(record.lat, record.lon) +
                    DbId(runway) + FileIndex(record) + "/>\n";
        }
    }

    void WriteLoneIls() {
        const size_t count = doc_.ilsIndex.size();
        for (size_t i = 0; i < count; ++i) {
            if (i % 10 == 0)
                status_.Status(FormatCLocale("Writing ILSs %d/%d", static_cast<int>(i),
                                             static_cast<int>(count)));
            if (!IsWritten(doc_.ilsIndex[i])) WriteIls(doc_.ilsIndex[i], "\t", true);
        }
    }

    // `element` is written as the tag name unescaped, and must be a valid one.
    void WriteRadio(const char* element, int index) {
        const NavaidRecord& record = At(index);
        out_ += std::string("\t<") + element + Ident(record) + Name(record) + Frequency(record) +
                Position(record) + Altitude(record) + Range(record) + DbId(index) +
                FileIndex(record) + "/>\n";
    }

    // Each chain becomes a Route of its own, so an airway in two separate pieces gives two Route
    // elements with the same name.
    void WriteRoutes() {
        for (const Airway& airway : BuildAirwayChains(doc_))
            for (const std::vector<int32_t>& chain : airway.chains) {
                out_ += "\t<Route" + Attribute("name", airway.name) + ">\n";
                for (const int32_t segment : chain) {
                    const NavaidRecord& record = At(segment);
                    // A segment starts at the record's own position and ends at latitude extra2,
                    // longitude extra3.
                    out_ += FormatCLocale("\t\t<RouteSegment startLat=\"%lf\" startLon=\"%lf\" "
                                          "endLat=\"%lf\" endLon=\"%lf\"",
                                          record.lat, record.lon, record.extra2, record.extra3) +
                            DbId(segment) + FileIndex(record) + "/>\n";
                }
                out_ += "\t</Route>\n";
            }
    }

    CKivDoc& doc_;
    Notifier& status_;
    std::string out_;
    // Bytes, sized once from the record count when the writer is made; records must not be added
    // while it runs, or their indexes would lie past the end.
    std::vector<uint8_t> written_; // by record index: already inside an airport
    NearestAirportText nearest_;
};

} // namespace

ExportOutcome ExportXmlDump(CKivDoc& doc, const std::string& path) {
    Notifier& notifier = doc.notifier();
    if (!notifier.Pump()) return ExportOutcome::Quit;
    // A named object, so that it lives until the function returns; a temporary would be gone
    // before Write starts.
    const CKivDoc::IndexedAirportNames namesByPlace(doc);
    XmlDumpWriter writer(doc);
    if (!writer.Write()) return ExportOutcome::Quit;
    std::string error;
    // Reached only with a complete document, so a quit leaves an existing file alone. A failure is
    // reported to the user, and the status returns to "Ready" either way.
    const bool written = WriteFileAtomically(path, ToCrLf(writer.text()), nullptr, &error);
    if (!written) notifier.WriteFailed(path, error, MessageIcon::Warning);
    notifier.Status("Ready");
    return written ? ExportOutcome::Written : ExportOutcome::Failed;
}

} // namespace kiv
