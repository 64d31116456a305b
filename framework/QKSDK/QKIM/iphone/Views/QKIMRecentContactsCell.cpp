/*
 * Shows one recent contact in a table row. The constructor builds the labels, the badge and the
 * bottom line once; setObject then fills them from the row's item, and layoutSubviews places them
 * by the sizes of the texts they hold. Because the frames depend on the texts, setObject ends by
 * asking for a new layout. prepareForReuse empties the nickname and the message before the cell
 * serves another row.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMRecentContactsCell.h"

#include <algorithm>

#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRecentContactsModel.h"
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using platform::Color;
using platform::Rect;
using platform::Size;

QKIMRecentContactsCell::QKIMRecentContactsCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    const auto& style_ = QKIMStyle::sharedInstance();
    nickNameLabel_ = platform::Label::make();
    nickNameLabel_->setFont(platform::Font::systemFont(15));
    dateLabel_ = platform::Label::make();
    dateLabel_->setFont(platform::Font::systemFont(12));
    richTextView_ = platform::Label::make(Rect::make(10, 0, 280, 18));
    for (const auto& l : {nickNameLabel_, dateLabel_, richTextView_}) {
        l->setBackgroundColor(Color::clear());
        contentView()->addSubview(l);
    }
    selectedBackgroundView()->setBackgroundColor(style_.tableCellSelectColor);
    lineLayer_ = platform::Layer::make();
    lineLayer_->setBackgroundColor(style_.tableLineColor);
    contentView()->layer()->addSublayer(lineLayer_);
    // The "1" is a starting text; setObject sizes the badge anew for the real count.
    badgeView_ = QKBadgeView::make("1", Color::white(), Color::red(), Color::red(), 1.0, false);
    badgeView_->setFrame(Rect::make(0, 0, 20, 20));
    contentView()->addSubview(badgeView_);
}

void QKIMRecentContactsCell::prepareForReuse()
{
    QKTableViewCell::prepareForReuse();
    nickNameLabel_->setText(std::nullopt);
    richTextView_->setText(std::nullopt);
}

void QKIMRecentContactsCell::setObject(std::shared_ptr<platform::Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<QKIMRecentContactsItem>(item_);
    // An object of another type, or an item without its contact, leaves the views as they are.
    if (!item || !item->contactsVO) return;
    const auto& style = QKIMStyle::sharedInstance();
    // Zero and negative counts hide the badge, and its text is then left alone.
    badgeView_->setHidden(item->unReadMessageCount <= 0);
    if (item->unReadMessageCount > 0)
        badgeView_->autoBadgeSizeWithString(QKIMUtils::formatUnreadCount(item->unReadMessageCount));
    if (item->userStateVO) item->userStateVO->resetPresenceLabel();
    const auto& nick = item->contactsVO->senderNickname;
    // A missing nickname and an empty one both give the fallback text.
    nickNameLabel_->setText(nick && !nick->empty() ? *nick : std::string(noNickName));
    richTextView_->setFont(platform::Font::systemFont(13));
    richTextView_->setUserInteractionEnabled(false);
    richTextView_->setNumberOfLines(1);
    richTextView_->setText(item->lastMessage);
    dateLabel_->setText(item->contactsVO->lastTime);
    setBackgroundColor(style.backgroundColor);
    contentView()->setBackgroundColor(style.backgroundColor);
    nickNameLabel_->setTextColor(style.recentTitleColor);
    dateLabel_->setTextColor(style.recentDateColor);
    richTextView_->setTextColor(style.recentDateColor);
    setNeedsLayout();
}

void QKIMRecentContactsCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const Rect b = bounds();
    const double line = QKIMUtils::minimumPixelHeight();
    // The line is a bare layer, whose frame change could animate by itself; with actions disabled
    // it jumps to its place when the row is resized.
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    lineLayer_->setFrame(Rect::make(0, b.size.height - line, b.size.width, line));
    platform::Transaction::commit();
    // Measured within 300 by 50, so a very long nickname cannot widen its label without limit.
    const Size nick
        = platform::sizeWithFont(nickNameLabel_->text().value_or(""), nickNameLabel_->font(), {300, 50});
    nickNameLabel_->setFrame(Rect::make(10, 10, nick.width, nick.height));
    const Size date = platform::sizeWithFont(dateLabel_->text().value_or(""), dateLabel_->font(), {300, 50});
    dateLabel_->setFrame(Rect::make(b.size.width - 10 - date.width, 10, date.width, date.height));
    Rect message = richTextView_->frame();
    // The message keeps its size and moves 7 below the nickname: a nickname 18 high puts it at 10
    // + 18 + 7 = 35.
    message.origin = {10, 10 + nick.height + 7};
    richTextView_->setFrame(message);
    Rect badge = badgeView_->frame();
    const double top = dateLabel_->frame().maxY();
    // The badge is centred between the date's bottom and the row's. In a row 63 high with a date
    // 14 high, top is 24, and a badge 20 high goes to 24 + (63 - 24 - 20) / 2 = 33.5.
    badge.origin
        = {b.size.width - 10 - badge.size.width, top + (b.size.height - top - badge.size.height) / 2};
    badgeView_->setFrame(badge);
}
