/*
 * Places labels one after another, keeping a label where it was asked for if nothing is in the way
 * and otherwise searching around its anchor for the spot with the fewest overlaps. Each result
 * joins the shared list of rectangles, so the order of calls affects later placements.
 */
#pragma once
// Label placement done the plain way, comparing with every rectangle placed
// so far and trying every candidate of every pass: the reference the indexed
// LabelPlacer must agree with.

#include "map/LabelPlacer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv::test {

class LinearLabelPlacement {
public:
    // Edges are inclusive: a rectangle ending at x = 10 overlaps one starting at x = 10 if their
    // vertical ranges also meet.
    int CountOverlaps(const LabelRect& r) const {
        int n = 0;
        for (const LabelRect& e : rects)
            if (r.right >= e.left && e.right >= r.left && r.bottom >= e.top && e.bottom >= r.top)
                ++n;
        return n;
    }

    LabelRect PlaceLabel(int ax, int ay, LabelRect rect, LabelMode mode) {
        const int n = CountOverlaps(rect);
        if (n == 0) {
            rects.push_back(rect);
            return rect;
        }
        const double t = std::sqrt(double(rect.left - ax) * (rect.left - ax) +
                                   double(rect.top - ay) * (rect.top - ay));
        const double u = std::atan2(double(rect.top - ay), double(rect.left - ax));
        // At least the label's height, so a label whose corner lies on the anchor still gets
        // moved.
        const double radius = std::max(t, double(rect.bottom - rect.top));
        LabelRect best = rect;
        int bestCount = n;
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        auto at = [&](double theta, double rho) {
            const int left = ax + int(rho * std::cos(theta)), top = ay + int(rho * std::sin(theta));
            return LabelRect{left, top, left + width, top + height};
        };
        for (double m = 1; m < 5 && bestCount > 0; m *= 1.15) {
            std::vector<LabelRect> candidates;
            if (mode == LabelMode::Around) {
                // Steps of 7.5 degrees, starting at -75 degrees, on a circle that grows by 15%
                // each pass.
                for (int k = 0; k * 0.1308996939 < 6.2831853072; ++k)
                    candidates.push_back(at(k * 0.1308996939 - 1.308996939, m * radius));
            } else {
                // Tries both sides of the original direction, from 15 degrees outwards.
                for (double d = 0.2617993878; d <= 1.5707963268; d += 0.1308996939) {
                    candidates.push_back(at(u + d, radius));
                    candidates.push_back(at(u - d, radius));
                }
            }
            for (const LabelRect& c : candidates) {
                const int count = CountOverlaps(c);
                // Strictly fewer, so the earliest candidate wins a tie.
                if (count < bestCount) {
                    bestCount = count;
                    best = c;
                }
                if (bestCount == 0) break;
            }
        }
        rects.push_back(best);
        return best;
    }

    std::vector<LabelRect> rects;
};

} // namespace kiv::test
