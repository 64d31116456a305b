#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "platform/foundation/NotificationCenter.h"

class KestoPromotionHomeTabButton;

// The sale's row of eight category entries in two rows of four; the check-in entry shows
// the award of today's or tomorrow's check-in. A login asks for today's check-in state.
class KestoPromotionHomeCategoryCell : public KestoBaseCell {
public:
    static constexpr double rowHeight = 144;
    static constexpr double buttonWidth = 64;
    static constexpr double buttonHeight = 72;

    explicit KestoPromotionHomeCategoryCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    ~KestoPromotionHomeCategoryCell() override;

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return rowHeight; }

    const std::vector<std::shared_ptr<KestoPromotionHomeTabButton>>& buttons() const { return buttons_; }
    // Where a tap on an entry goes (the screen's handleCategoryItem).
    void setCategoryAction(std::function<void(KestoPromotionHomeTabButton&)> action)
    {
        categoryAction_ = std::move(action);
    }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // Titles the check-in entry by the stored check-in record.
    void resetCheckInBadge();

private:
    std::vector<std::shared_ptr<KestoPromotionHomeTabButton>> buttons_;
    std::function<void(KestoPromotionHomeTabButton&)> categoryAction_;
    platform::ObserverToken loginObserver_ {};
};
