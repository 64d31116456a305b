#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Button;
class Label;
class Notification;
class View;
} // namespace platform
class KestoDealListItemMaskView;
class KestoDeleteLineLabel;
class KestoPersonalRemindItem;
class QKImageView;

// Posted by the reminders screen as it enters or leaves edit mode, user info {"edit": flag}.
inline constexpr const char* KestoPersonalRemindVCLDidEditNotification
    = "KestoPersonalRemindVCLDidEditNotification";

// A reminder row: the deal's picture, title, prices, free-shipping text, sold count or
// begin time and state overlay; in edit mode the content slides right by the row's margin
// to show the check box, whose tag is the deal id. Main thread.
class KestoPersonalRemindCell : public KestoBaseCell {
public:
    static constexpr double rowHeight = 99;

    explicit KestoPersonalRemindCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    ~KestoPersonalRemindCell() override;

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoPersonalRemindCell"); }
    // "今日HH:mm开抢", "明日HH:mm开抢" (tomorrow in this month) or "MM/dd HH:mm开抢"; none
    // for a time that does not parse.
    static std::optional<std::string> beginTimeText(const std::string& beginTime);

    const std::shared_ptr<platform::View>& animationBackgroundView() const
    {
        return animationBackgroundView_;
    }
    const std::shared_ptr<QKImageView>& leftImageView() const { return leftImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& postLabel() const { return postLabel_; }
    const std::shared_ptr<platform::Label>& soldCountLabel() const { return soldCountLabel_; }
    const std::shared_ptr<KestoDeleteLineLabel>& marketPriceLabel() const { return marketPriceLabel_; }
    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<QKImageView>& mallImageView() const { return mallImageView_; }
    const std::shared_ptr<platform::Button>& checkboxButton() const { return checkboxButton_; }
    const std::shared_ptr<KestoDealListItemMaskView>& maskView2() const { return maskView2_; }
    const std::shared_ptr<QKImageView>& privilegeImageView() const { return privilegeImageView_; }
    std::shared_ptr<KestoPersonalRemindItem> remindItem() const;
    // The screen hears the check box once per cell.
    bool checkboxWired = false;

    void setObject(std::shared_ptr<platform::Object> object) override;
    void resetDealView(const KestoPersonalRemindItem& item);
    void showAnimation(const platform::Notification& notification);
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void applyMargin(const KestoPersonalRemindItem& item);
    const std::shared_ptr<int>& observerKey();

    std::shared_ptr<int> observerKey_;

    std::shared_ptr<platform::View> animationBackgroundView_;
    std::shared_ptr<QKImageView> leftImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> postLabel_;
    std::shared_ptr<platform::Label> soldCountLabel_;
    std::shared_ptr<KestoDeleteLineLabel> marketPriceLabel_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<QKImageView> mallImageView_;
    std::shared_ptr<platform::Button> checkboxButton_;
    std::shared_ptr<KestoDealListItemMaskView> maskView2_;
    std::shared_ptr<QKImageView> privilegeImageView_;
    std::shared_ptr<platform::Label> tipPrivilegeLabel_;
};
