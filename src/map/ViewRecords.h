#pragma once
// The records the Database dialog lists when no search is shown: those in the
// map's box of the classes the view options show (GPS fixes and dynamic
// scenery always), only those of the plan while Plan Data Only is on.

#include "map/ViewOptions.h"
#include "map/Viewport.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

class CKivDoc;

// A list box takes no more lines than this and one more.
inline constexpr size_t kViewListLineLimit = 32765;

// In record order. Once more than kViewListLineLimit records are taken, the
// user is told through the document's notifier and the rest is left out.
std::vector<int> RecordsInView(const CKivDoc& doc, const Viewport& viewport,
                               const ViewOptions& options, std::span<const int32_t> planRoute);

// Whether the view options show records of this type in the Database dialog.
bool ListedInView(NavaidType type, const ViewOptions& options);

} // namespace kiv
