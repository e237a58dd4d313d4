#pragma once
// Stamps made once and drawn many times: the overlay's label texts and
// aircraft symbols, which mostly look the same from one update to the next.
// The cache forgets everything when it grows past its limit.

#include "app/overlay/XorStamp.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace kiv {

template <typename Key, typename Hash = std::hash<Key>> class StampCache {
public:
    // The stamp for `key`, made by `make` the first time. Shared, so that
    // a picture still shown keeps its stamps when the cache forgets them.
    template <typename Make> std::shared_ptr<const XorStamp> Get(const Key& key, Make&& make) {
        auto found = stamps_.find(key);
        if (found != stamps_.end()) return found->second;
        if (stamps_.size() >= kMostStamps) stamps_.clear();
        auto stamp = std::make_shared<const XorStamp>(std::forward<Make>(make)());
        stamps_.emplace(key, stamp);
        return stamp;
    }
    void Clear() { stamps_.clear(); }

private:
    // Every label and symbol of the most aircraft shown, several times over.
    static constexpr size_t kMostStamps = 4096;
    std::unordered_map<Key, std::shared_ptr<const XorStamp>, Hash> stamps_;
};

} // namespace kiv
