#pragma once

#include <vector>

#include "framework/Core/QKArchivedList.h"

// A first-in first-out list of values; archived under "_array". Not thread-safe.
class QKQueue : public QKArchivedList<QKQueue> {
public:
    QKQueue() = default;
    static constexpr std::string_view codingClassName() { return "QKQueue"; }

    void addObject(platform::Value object);
    // The oldest value, removed; nil when empty.
    platform::Value takeObject();
    // The values from the newest to the oldest.
    std::vector<platform::Value> objectEnumerator() const;
};
