#pragma once
// The airway network of the database: a node for every place where airway
// segments end, named by the fix there, and an edge for every segment
// between two nodes with its airway and its great-circle length. Built in
// one pass over the route segments and the fixes, through a hash of
// quantised positions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv {

class CKivDoc;

// Two segment ends are one node when their latitudes and their longitudes
// each differ by less than this; a fix names a node as close.
inline constexpr double kAirwayTouchDegrees = 0.001;

struct AirwayNode {
    // The naming fix's position, or else the node's first segment end.
    double lat = 0;
    double lon = 0;
    // The Waypoint, Vor or Ndb record that names the node, or kNoRecord.
    int32_t fix = -1;
};

struct AirwayEdge {
    int32_t to = 0;      // node
    int32_t airway = 0;  // position in AirwayNames()
    int32_t segment = 0; // the RouteSegment record
    double metres = 0;   // great circle between the two nodes' positions
};

class AirwayGraph {
public:
    // Every RouteSegment record of the type index whose ends are positions
    // on the earth and fall in two different nodes. Of the fixes within
    // kAirwayTouchDegrees of a node's first segment end the nearest names
    // it; at equal distance a VOR before an NDB before a waypoint, then the
    // earlier record.
    static AirwayGraph Build(const CKivDoc& doc);

    size_t NodeCount() const { return nodes_.size(); }
    const AirwayNode& Node(int32_t node) const { return nodes_[static_cast<size_t>(node)]; }
    // The edges leaving `node`; each segment gives one each way.
    std::span<const AirwayEdge> EdgesOf(int32_t node) const {
        const auto n = static_cast<size_t>(node);
        return {edges_.data() + firstEdge_[n], edges_.data() + firstEdge_[n + 1]};
    }
    size_t SegmentCount() const { return edges_.size() / 2; }
    // Airway names as the segments' records give them, trailing blanks cut.
    const std::vector<std::string>& AirwayNames() const { return airwayNames_; }
    const std::string& AirwayName(int32_t airway) const {
        return airwayNames_[static_cast<size_t>(airway)];
    }

private:
    std::vector<AirwayNode> nodes_;
    std::vector<size_t> firstEdge_; // NodeCount() + 1 entries
    std::vector<AirwayEdge> edges_;
    std::vector<std::string> airwayNames_;
};

// The graph of a database, built when first asked for after the route
// segments or the fixes changed (a load, a rebuild of the type indexes, a
// fix indexed on its own); GPS fixes and the other types do not count.
class AirwayGraphCache {
public:
    const AirwayGraph& For(const CKivDoc& doc);
    int Builds() const { return builds_; }

private:
    std::optional<AirwayGraph> graph_;
    const CKivDoc* doc_ = nullptr;
    std::array<uint64_t, 4> versions_{};
    int builds_ = 0;
};

} // namespace kiv
