#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// The entries made lately, the latest last, at most Capacity: for results that callers
// ask for again soon (the rows of a scrolled list set up the texts they showed before).
// Not shared between threads: keep one per thread (thread_local).
template <typename Entry, std::size_t Capacity> class RecentEntries {
public:
    // The entry `matches` finds, made the latest; else the one `make` gives, added as the
    // latest, the oldest going past the capacity.
    template <typename Matches, typename Make> const Entry& find(Matches&& matches, Make&& make)
    {
        auto it = std::find_if(entries_.begin(), entries_.end(), matches);
        if (it != entries_.end()) {
            std::rotate(it, it + 1, entries_.end());
            return entries_.back();
        }
        if (entries_.size() >= Capacity) entries_.erase(entries_.begin());
        entries_.push_back(make());
        return entries_.back();
    }

private:
    std::vector<Entry> entries_;
};

} // namespace platform
