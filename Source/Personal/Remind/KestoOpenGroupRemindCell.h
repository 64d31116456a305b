#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Favorite/KestoDealPriceRowCell.h"

// A deal with an open-group reminder: its sale state in the corner, picture, title,
// price split into yuan and decimals, list price with discount under a strike line,
// free-shipping and mobile-exclusive badges and its begin time. Main thread.
class KestoOpenGroupRemindCell : public KestoDealPriceRowCell {
public:
    static constexpr double rowHeight = 104;

    explicit KestoOpenGroupRemindCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoOpenGroupRemindCell"); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::ImageView>& fanjifenImageView() const { return fanjifenImageView_; }
    const std::shared_ptr<platform::ImageView>& huiyuangouImageView() const { return huiyuangouImageView_; }
    const std::shared_ptr<platform::Label>& startTimeLabel() const { return startTimeLabel_; }

    // The rows of a reminder: 10 points in, the decimals at y 59 and the list price below.
    static const Layout reminderLayout;

protected:
    // Fills the begin time and the sale-state picture of a reminder row.
    void showBeginTime(const KestoDealVo& deal);

private:
    std::shared_ptr<platform::ImageView> fanjifenImageView_;
    std::shared_ptr<platform::ImageView> huiyuangouImageView_;
    std::shared_ptr<platform::Label> startTimeLabel_;
};
