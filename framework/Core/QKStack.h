#pragma once

#include "framework/Core/QKArchivedList.h"

// A last-in first-out list of values; archived under "_array". Not thread-safe.
class QKStack : public QKArchivedList<QKStack> {
public:
    QKStack() = default;
    static constexpr std::string_view codingClassName() { return "QKStack"; }

    void push(platform::Value object);
    // The last pushed value, removed; nil when empty.
    platform::Value pop();
};
