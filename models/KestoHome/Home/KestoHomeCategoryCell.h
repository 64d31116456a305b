#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Layer;
}

class KestoHomeTabButton;

// The category row of the home page: four buttons spread with equal gaps, and the red
// dot on the today entry until the today list has been opened that day.
class KestoHomeCategoryCell : public KestoBaseCell {
public:
    static constexpr double rowHeight = 72;
    static constexpr double buttonWidth = 64;
    static constexpr int todayDotTag = 2342;

    explicit KestoHomeCategoryCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }

    const std::vector<std::shared_ptr<KestoHomeTabButton>>& buttons() const { return buttons_; }
    // Where a tap on a button goes (the home screen's handleCategoryItem).
    void setCategoryAction(std::function<void(KestoHomeTabButton&)> action)
    {
        categoryAction_ = std::move(action);
    }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<KestoHomeTabButton>> buttons_;
    std::shared_ptr<platform::Layer> vLayer1_;
    std::function<void(KestoHomeTabButton&)> categoryAction_;
};
