#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Favorite/KestoDealPriceRowCell.h"

namespace platform {
class Button;
}

inline constexpr const char* KestoStartSellViewCTLAddOpenGroupRemindNotification
    = "KestoStartSellViewCTLAddOpenGroupRemindNotification";

// A deal with a start-sell reminder: the shared deal row with its begin time, and once the
// sale began and sold out, a button asking to be told when it opens again. Main thread.
class KestoStartSellCell : public KestoDealPriceRowCell {
public:
    static constexpr double rowHeight = 104;

    explicit KestoStartSellCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoStartSellCell"); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // Posts the row's deal; nothing listens yet.
    void openGroupRemindButtonClicked();

    const std::shared_ptr<platform::Label>& startTimeLabel() const { return startTimeLabel_; }
    const std::shared_ptr<platform::Button>& openGroupRemindButton() const { return openGroupRemindButton_; }

private:
    std::shared_ptr<platform::Label> startTimeLabel_;
    std::shared_ptr<platform::Button> openGroupRemindButton_;
};
