/*
 * Shows one open-group reminder as a table row. The constructor places this cell's own views over
 * the shared price row, setObject fills in the texts and pictures from the item's deal, and
 * layoutSubviews later reads the same object back to decide on the free-shipping badge.
 */
#include "Source/Personal/Remind/KestoOpenGroupRemindCell.h"

#include "Source/Personal/Remind/KestoOpenGroupRemindItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

const KestoDealPriceRowCell::Layout KestoOpenGroupRemindCell::reminderLayout {
    Rect {10, 10, 84, 84}, 52, 59, Rect {104, 80, 150, 16}};

KestoOpenGroupRemindCell::KestoOpenGroupRemindCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoDealPriceRowCell(key, style, std::move(reuseIdentifier), reminderLayout)
{
    // The right edges line up at x = 310: 265 + 45 here and 200 + 110 for the right-aligned begin
    // time.
    fanjifenImageView_ = ImageView::make(Rect {265, 32, 45, 18});
    huiyuangouImageView_ = ImageView::make(Rect {215, 32, 45, 18});
    startTimeLabel_ = KestoRowLabel(Rect {200, 80, 110, 16}, 12, 0xFF4E35);
    startTimeLabel_->setTextAlignment(TextAlignment::Right);
    // The element type is spelled out because the list mixes ImageView and Label pointers, from
    // which none could be deduced.
    for (const std::shared_ptr<View>& sub :
        std::initializer_list<std::shared_ptr<View>> {fanjifenImageView_, huiyuangouImageView_, startTimeLabel_})
        contentView()->addSubview(sub);
}

void KestoOpenGroupRemindCell::showBeginTime(const KestoDealVo& deal)
{
    startTimeLabel_->setTextColor(Color::fromRGB(0xFF4E35));
    // Keeps the first 16 UTF-16 units, so a time such as "2015-03-01 10:00:00" loses its seconds.
    // Without a begin time the text is cleared, which matters when a cell is reused.
    startTimeLabel_->setText(
        deal.beginTime ? std::optional(utf16Substring(*deal.beginTime, 0, 16)) : std::nullopt);
    stateImageView_->setImage(KestoBundlePicture(statePictureAddress(deal.beginTime, deal.oos)));
}

void KestoOpenGroupRemindCell::setObject(std::shared_ptr<Object> object)
{
    // Stores the object first, since layoutSubviews takes the deal from object().
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoOpenGroupRemindItem>(object);
    const auto deal = item ? item->dealVo : nullptr;
    if (!deal) return;
    showBeginTime(*deal);
    showDeal(*deal, deal->hd4ImageUrl);
}

void KestoOpenGroupRemindCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<KestoOpenGroupRemindItem>(object());
    if (item && item->dealVo && item->dealVo->isBaoyou) {
        baoyouImageView_->setImage(KestoBundlePicture("bundle://deal_l_baoyou.png"));
        baoyouImageView_->setFrame(Rect {121, 46, 33, 10});
    } else {
        // Clears the badge that a reused cell may still show from an earlier deal.
        baoyouImageView_->setImage(nullptr);
    }
}
