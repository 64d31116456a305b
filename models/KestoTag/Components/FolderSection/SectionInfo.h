#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class SectionHeaderView;

// One section of a fold-out table: its record, its header (made when first asked for)
// and whether its rows show.
class SectionInfo : public platform::Object {
public:
    static std::shared_ptr<SectionInfo> make() { return std::make_shared<SectionInfo>(); }

    std::shared_ptr<platform::Object> sectionData;
    std::shared_ptr<SectionHeaderView> headerView;

    // Nothing fills the row heights; they are kept for owners that want them.
    const std::vector<platform::Value>& rowHeights() const { return rowHeights_; }
    std::size_t countOfRowHeights() const { return rowHeights_.size(); }
    const platform::Value& objectInRowHeightsAtIndex(std::size_t index) const
    {
        return rowHeights_.at(index);
    }
    void insertObjectInRowHeightsAtIndex(platform::Value height, std::size_t index)
    {
        rowHeights_.insert(
            rowHeights_.begin() + static_cast<long>(std::min(index, rowHeights_.size())), std::move(height));
    }
    void removeObjectFromRowHeightsAtIndex(std::size_t index)
    {
        if (index < rowHeights_.size()) rowHeights_.erase(rowHeights_.begin() + static_cast<long>(index));
    }
    void replaceObjectInRowHeightsAtIndex(std::size_t index, platform::Value height)
    {
        if (index < rowHeights_.size()) rowHeights_[index] = std::move(height);
    }

    bool open() const { return open_; }
    void setOpen(bool open) { open_ = open; }

private:
    std::vector<platform::Value> rowHeights_;
    std::atomic<bool> open_ = false;
};

// A spare holder for a section's item; nothing uses it.
class SectionData : public platform::Object {
public:
    std::shared_ptr<platform::Object> item;
};
