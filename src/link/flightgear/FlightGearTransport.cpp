/*
 * Answers batches of offset reads and writes from FlightGear's property tree. Process drives each
 * batch: Fetch loads the tree's values into model_, offsets_ publishes them and serves the batch,
 * and SetChanges turns what was written into property sets, which Flush sends. Fetch also leaves
 * the autopilot as it was and the kind of heading lock in use, which SetChanges compares against,
 * so it has to run first.
 */
#include "link/flightgear/FlightGearTransport.h"

#include "link/FsuipcOffsets.h"
#include "link/flightgear/FlightGearProperties.h"
#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

using namespace flightgear;

// FS2004's number: the link reads AI traffic from simulators this new.
constexpr uint16_t kAnsweredSimVersion = fsim::kFsimDefaultSimVersion;
// Limits both the nodes asked for per kind and the two kinds together.
constexpr int kMostTrafficNodes = static_cast<int>(fsuipc::kTrafficSlotCount);

// Same order as OwnIndex, which picks each answer by its place; a path added here needs its name
// there too.
const char* const kOwnPaths[] = {kLatitude,    kLongitude,         kAltitude,     kHeading,
                                 kGroundSpeed, kMagneticVariation, kFreeze,       kHeadingLock,
                                 kTrueHeading, kHeadingBug,        kAltitudeLock, kTargetAltitude};
enum OwnIndex {
    kLat,
    kLon,
    kAlt,
    kHdg,
    kGs,
    kVar,
    kFrz,
    kHdgLock,
    kTrueHdg,
    kBug,
    kAltLock,
    kTgtAlt,
    // Also the index of the first traffic answer in Fetch's reply.
    kOwnCount
};
// Same order as probes_.
const char* const kTrafficKinds[] = {kAiAircraft, kMultiplayer};

// A missing property, text that is no number and an infinite or NaN value all give `otherwise`, so
// the model gets finite numbers only.
double Number(const std::optional<std::string>& text, double otherwise = 0) {
    if (!text) return otherwise;
    const std::optional<double> value = ScanFiniteNumber(*text);
    return value && std::isfinite(*value) ? *value : otherwise;
}

bool Flag(const std::optional<std::string>& text) {
    return text && (*text == "true" || *text == "1");
}

// Node(kAiAircraft, 3) gives "/ai/models/aircraft[3]".
std::string Node(const char* kind, int index) {
    return std::string(kind) + "[" + std::to_string(index) + "]";
}

std::string Real(double value) {
    // Eight decimals of a degree of latitude are about a millimetre on the ground.
    return FormatCLocale("%.8f", value);
}

// Values come back from the tree as the text they were set with: a change
// smaller than that text shows is none.
bool Differs(double a, double b) {
    return std::fabs(a - b) > 1e-6;
}

} // namespace

FlightGearTransport::FlightGearTransport(SimEndpoint endpoint, PropertyTimings timings)
    : endpoint_(std::move(endpoint)), properties_(timings), model_(fsim::FlightModelSettings{}),
      offsets_(false, kAnsweredSimVersion) {
    // No traffic until a batch that reads it has fetched some.
    model_.SetTraffic({});
}

bool FlightGearTransport::Open() {
    // masterOn_ and the grown probes_ outlive a reconnect; only the connection is new.
    return properties_.Open(endpoint_.host, endpoint_.port);
}

uint16_t FlightGearTransport::SimVersion() const {
    return properties_.IsOpen() ? kAnsweredSimVersion : 0;
}

bool FlightGearTransport::QueueRead(uint32_t offset, std::span<std::byte> destination) {
    // The batch may refuse the item, so it is asked first: destinations_ must hold one span per
    // queued read, in the same order. The span's memory has to last until Process.
    if (!batch_.AddRead(offset, static_cast<uint32_t>(destination.size()))) return false;
    destinations_.push_back(destination);
    return true;
}

bool FlightGearTransport::QueueWrite(uint32_t offset, std::span<const std::byte> data) {
    return batch_.AddWrite(offset, data);
}

void FlightGearTransport::Close() {
    properties_.Close();
}

bool FlightGearTransport::Process() {
    // Traffic costs more properties and mostly a second round trip, so it is fetched only when a
    // read overlaps its header or slots. A read that ends just where the header starts does not
    // count.
    bool withTraffic = false;
    for (const BatchItem& item : batch_.items())
        if (item.op == BatchOp::Read && item.offset + item.size > fsuipc::kTrafficHeaderOffset &&
            item.offset < fsuipc::kTrafficSlotsOffset + fsuipc::kTrafficSlotsSize)
            withTraffic = true;
    bool answered = properties_.IsOpen() && Fetch(withTraffic);
    if (answered) {
        // Publishing comes before serving, so that reads see the values just fetched. Serve
        // returns the bytes of all reads end to end, in queue order.
        offsets_.Publish(model_);
        fsim::BatchEffects effects;
        const std::vector<std::byte> reads = offsets_.Serve(batch_, model_, effects);
        SetChanges(effects);
        // Waits until FlightGear has worked through the sets; destinations are filled only after
        // that, so a failure leaves them unchanged.
        answered = properties_.Flush();
        if (answered) {
            // Reads of 4 and 8 bytes take bytes 0 to 3 and 4 to 11.
            size_t at = 0;
            for (std::span<std::byte> destination : destinations_) {
                std::copy_n(reads.begin() + static_cast<ptrdiff_t>(at), destination.size(),
                            destination.begin());
                at += destination.size();
            }
        }
    }
    // Both go together on success and failure, or the next batch would pair its bytes with old
    // spans.
    batch_.Clear();
    destinations_.clear();
    return answered;
}

bool FlightGearTransport::Fetch(bool withTraffic) {
    // One request carries the own aircraft and the traffic flags. With 8 probes of each kind that
    // is 28 paths: answers 0 to 11 are the own aircraft, 12 to 19 AI, 20 to 27 multiplayer.
    std::vector<std::string> paths(std::begin(kOwnPaths), std::end(kOwnPaths));
    if (withTraffic)
        for (int kind = 0; kind < 2; ++kind)
            for (int n = 0; n < probes_[kind]; ++n)
                paths.push_back(Node(kTrafficKinds[kind], n) + "/" + kTrafficValid);
    const auto values = properties_.Get(paths);
    // Without a position there is no aircraft to speak of.
    if (!values || !(*values)[kLat] || !(*values)[kLon]) return false;
    const auto& v = *values;

    OwnAircraftValues& own = model_.own;
    own.latitude = std::clamp(Number(v[kLat]), -90.0, 90.0);
    own.longitude = std::clamp(Number(v[kLon]), -180.0, 180.0);
    own.altitude = Number(v[kAlt]);
    own.heading = Number(v[kHdg]);
    own.groundSpeed = std::max(0.0, Number(v[kGs]));
    // A variation of 5 east becomes -5, so true 90 gives magnetic 85.
    own.magVar = -Number(v[kVar]);
    own.paused = Flag(v[kFrz]);

    fsim::Autopilot& ap = model_.autopilot;
    const std::string headingLock = v[kHdgLock].value_or("");
    // Any lock other than these two counts as no heading hold. For a true lock the heading is
    // converted: true 3 with a magVar of -10 gives 353, the added 360 keeping the result from
    // going negative.
    trueHeadingMode_ = headingLock == kTrueHeadingHold;
    ap.headingHold = trueHeadingMode_ || headingLock == kMagneticHeadingHold;
    // The heading the autopilot holds, as the link speaks of it: magnetic.
    ap.heading =
        trueHeadingMode_ ? std::fmod(Number(v[kTrueHdg]) + own.magVar + 360, 360) : Number(v[kBug]);
    ap.altitudeHold = v[kAltLock].value_or("") == kAltitudeHold;
    ap.altitude = Number(v[kTgtAlt]);
    // A hold engaged in FlightGear itself shows the master as on while it lasts, without changing
    // masterOn_.
    ap.master = masterOn_ || ap.headingHold || ap.altitudeHold;
    // Copied before the batch's writes reach model_, so SetChanges can tell what they changed.
    fetchedAutopilot_ = ap;

    if (!withTraffic) return true;
    bool ok = true;
    const std::vector<std::optional<std::string>> valid(v.begin() + kOwnCount, v.end());
    std::vector<TrafficSlot> traffic = FetchTraffic(valid, ok);
    if (ok) model_.SetTraffic(traffic);
    return ok;
}

std::vector<TrafficSlot>
FlightGearTransport::FetchTraffic(const std::vector<std::optional<std::string>>& valid, bool& ok) {
    // The flags come as Fetch asked for them, all AI nodes first, and `at` runs on across both
    // kinds.
    std::vector<std::string> nodes;
    size_t at = 0;
    for (int kind = 0; kind < 2; ++kind) {
        // Kept apart because probes_ may double below, 8 to 16 and so on, for the next fetch. The
        // last node counts when its property exists, even if it says false.
        const int asked = probes_[kind];
        for (int n = 0; n < asked; ++n, ++at)
            if (Flag(valid[at])) nodes.push_back(Node(kTrafficKinds[kind], n));
        // The last node asked for is there: next time ask for more.
        if (valid[at - 1]) probes_[kind] = std::min(asked * 2, kMostTrafficNodes);
    }
    // AI nodes stand first, so multiplayer aircraft are the ones dropped.
    if (nodes.size() > static_cast<size_t>(kMostTrafficNodes)) nodes.resize(kMostTrafficNodes);
    std::vector<std::string> paths;
    for (const std::string& node : nodes)
        for (const char* field : kTrafficFields) paths.push_back(node + "/" + field);
    std::vector<TrafficSlot> slots;
    if (paths.empty()) return slots;
    const auto values = properties_.Get(paths);
    if (!values) {
        ok = false;
        return slots;
    }
    constexpr size_t fields = std::size(kTrafficFields);
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Seven answers per node, in the order of kTrafficFields: node 2 starts at answer 14.
        const auto* f = &(*values)[i * fields];
        TrafficSlot slot;
        // Clamped first, since converting a double beyond the range of int32_t is undefined.
        slot.id = static_cast<int32_t>(std::clamp(Number(f[0]), -2e9, 2e9));
        slot.callsign = f[1].value_or("").substr(0, 18);
        slot.latitude = std::clamp(Number(f[2]), -90.0, 90.0);
        slot.longitude = std::clamp(Number(f[3]), -180.0, 180.0);
        slot.altitude = Number(f[4]);
        slot.heading = Number(f[5]);
        slot.knots = std::max(0.0, Number(f[6]));
        slots.push_back(std::move(slot));
    }
    return slots;
}

void FlightGearTransport::SetChanges(const fsim::BatchEffects& effects) {
    // The sets below are only queued; Process sends them with Flush.
    const OwnAircraftValues& own = model_.own;
    if (effects.positionWritten) {
        properties_.Set(kLatitude, Real(own.latitude));
        properties_.Set(kLongitude, Real(own.longitude));
    }
    if (effects.pauseChanged) {
        properties_.Set(kFreeze, own.paused ? "true" : "false");
        properties_.Set(kFreezeClock, own.paused ? "true" : "false");
    }
    if (effects.autopilotChanged) {
        const fsim::Autopilot& ap = model_.autopilot;
        const fsim::Autopilot& was = fetchedAutopilot_;
        // Remembered here because the tree has no place for it; the next Fetch reports it back.
        masterOn_ = ap.master;
        // Without the master neither hold flies.
        const bool headingHold = ap.master && ap.headingHold;
        const bool altitudeHold = ap.master && ap.altitudeHold;
        // Switching the master off with a hold engaged makes headingHold false and clears the
        // lock.
        if (headingHold != was.headingHold || ap.master != was.master)
            properties_.Set(kHeadingLock, headingHold ? kMagneticHeadingHold : "");
        // A lock moved from a true heading to the bug takes the heading along.
        if (Differs(ap.heading, was.heading) || (headingHold && trueHeadingMode_)) {
            // Both headings are set, so either kind of lock gets the new one. Magnetic 350 with a
            // magVar of -10 gives 720, which fmod turns into true 0.
            properties_.Set(kHeadingBug, Real(ap.heading));
            properties_.Set(kTrueHeading, Real(std::fmod(ap.heading - own.magVar + 360, 360)));
        }
        if (altitudeHold != was.altitudeHold || ap.master != was.master)
            properties_.Set(kAltitudeLock, altitudeHold ? kAltitudeHold : "");
        if (Differs(ap.altitude, was.altitude)) properties_.Set(kTargetAltitude, Real(ap.altitude));
    }
    if (effects.message) {
        // One line: the property server takes a command per line.
        std::string text = effects.message->text;
        // Set refuses a value with a line break, and the whole message would be lost.
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        properties_.Set(kMessage, text);
    }
}

} // namespace kiv
