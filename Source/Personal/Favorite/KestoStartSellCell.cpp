/*
 * Fills a table row with a deal's begin time, its sale state picture and a button for a reopening
 * reminder. The constructor builds the label and the button once, and setObject then sets their
 * content for each deal the row is given. It ends by asking for a layout, in which layoutSubviews
 * places the baoyou mark. A tap on the button reads the deal from the row's current object and
 * posts it.
 */
#include "Source/Personal/Favorite/KestoStartSellCell.h"

#include "Source/Personal/Remind/KestoOpenGroupRemindCell.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartSellItem.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// Null for an object of another type as well as for an item without a deal, so callers need only
// one test.
std::shared_ptr<KestoDealVo> dealOf(const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoStartSellItem>(object);
    return item ? item->dealVo : nullptr;
}

} // namespace

KestoStartSellCell::KestoStartSellCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoDealPriceRowCell(key, style, std::move(reuseIdentifier), KestoOpenGroupRemindCell::reminderLayout)
{
    startTimeLabel_ = KestoRowLabel(Rect {200, 80, 110, 16}, 12, 0xFF4E35);
    startTimeLabel_->setTextAlignment(TextAlignment::Right);
    openGroupRemindButton_ = Button::buttonWithType(ButtonType::Custom);
    openGroupRemindButton_->setFrame(Rect {230, 52, 80, 24});
    openGroupRemindButton_->setTitle("开团提醒", ControlStateNormal);
    openGroupRemindButton_->setTitleColor(Color::fromRGB(0xFF4E35), ControlStateNormal);
    if (auto title = openGroupRemindButton_->titleLabel()) title->setFont(Font::systemFont(12));
    openGroupRemindButton_->layer()->setBorderWidth(0.5);
    openGroupRemindButton_->layer()->setBorderColor(Color::fromRGB(0xFF4E35));
    openGroupRemindButton_->layer()->setCornerRadius(3);
    // Hidden from the start, so the button can't show before setObject has seen a deal.
    openGroupRemindButton_->setHidden(true);
    // The button lives and goes with the cell, so it may call back into it.
    openGroupRemindButton_->addTarget(
        [this](Control&) { openGroupRemindButtonClicked(); }, ControlEventTouchUpInside, this);
    contentView()->addSubview(startTimeLabel_);
    contentView()->addSubview(openGroupRemindButton_);
}

void KestoStartSellCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    const auto deal = dealOf(object);
    if (!deal) return;
    startTimeLabel_->setTextColor(Color::fromRGB(0xFF4E35));
    // Keeps the first 16 characters, so a time written as "2015-06-01 10:00:00" shows as
    // "2015-06-01 10:00", without its seconds. A deal without a begin time clears the label.
    startTimeLabel_->setText(
        deal->beginTime ? std::optional(utf16Substring(*deal->beginTime, 0, 16)) : std::nullopt);
    const char* state = statePictureAddress(deal->beginTime, deal->oos);
    stateImageView_->setImage(KestoBundlePicture(state));
    // The picture's address doubles as the state: the button shows for this one address and hides
    // for the others. The std::string makes it a comparison of text, not of pointers.
    openGroupRemindButton_->setHidden(std::string(state) != "bundle://deal_l_buyend@2x.png");
    showDeal(*deal, deal->hd4ImageUrl);
    setNeedsLayout();
}

void KestoStartSellCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const auto deal = dealOf(object());
    // Null is set when the mark doesn't apply, so a row that is used again doesn't keep the mark
    // of its previous deal.
    baoyouImageView_->setImage(deal && deal->isBaoyou ? KestoBundlePicture("bundle://deal_l_baoyou.png") : nullptr);
    baoyouImageView_->setFrame(Rect {121, 46, 33, 10});
}

void KestoStartSellCell::openGroupRemindButtonClicked()
{
    // The deal travels as the notification's object, not in its user info.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoStartSellViewCTLAddOpenGroupRemindNotification, dealOf(object()));
}
