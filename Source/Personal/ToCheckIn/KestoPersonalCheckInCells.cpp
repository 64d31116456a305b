/*
 * Draws the rows of the check-in table. Each cell makes most of its views in its constructor,
 * fills them from an item in setObject() and places them in layoutSubviews(). Subclasses call the
 * base version first and then override what it did, which matters most in layout, where the base
 * puts the title at the left edge and rows with an icon move it. Rewards are read from the shared
 * configuration at each setObject(), with a fallback when it holds none, so a changed value shows
 * the next time a row is filled.
 */
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInCells.h"

#include "Source/Personal/ToCheckIn/KestoPersonalCheckInModel.h"
#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"

using namespace platform;

namespace {

constexpr const char* arrowPicture = "bundle://check_in_customized_arrow@2x.png";

// Null when either the configuration or its tips are missing; callers test for that and use their
// fallback.
std::shared_ptr<KestoConfigTipBVO> tips()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config ? config->configTipBVO : nullptr;
}

} // namespace

// Sets up what the rows have in common. The arrow is left null here, and the subclasses that want
// one create it.
KestoCheckInRowCell::KestoCheckInRowCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    titleLabel_ = Label::make();
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextColor(Color::fromRGB(0x333333));
    titleLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(titleLabel_);
    setBackgroundColor(Color::white());
}

// Shared by the rows that show points. A text 40 by 17 in a cell of 320 by 44 gives a label 55
// wide at x 240 and y 13.5. Its right edge at 295 stays just clear of the arrow, which begins at
// 297.
void KestoCheckInRowCell::placeReward(RichTextLabel& label, Size cell)
{
    // Its own size, 15 wider, so "+1000分" shows whole; the right edge 25 from the cell's.
    const Size fit = label.sizeThatFits(Size {kUnbounded, kUnbounded});
    const double width = fit.width + 15;
    label.setFrame(Rect {cell.width - 25 - width, (cell.height - fit.height) / 2, width, fit.height});
}

void KestoCheckInRowCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const Size size = bounds().size;
    titleLabel_->setFrame(Rect {15, 0, size.width * 0.5, size.height});
    // The arrow is 8 wide and begins 23 from the right, which leaves a margin of 15 like the
    // title's on the left. Rows without an arrow skip this.
    if (indicatorImageView_)
        indicatorImageView_->setFrame(Rect {size.width - 23, (size.height - 13) / 2, 8, 13});
    // A hairline on the cell's last point of height, 15 in from both sides; some cells may have no
    // line.
    if (auto line = lineLayer()) line->setFrame(Rect {15, size.height - 1, size.width - 30, 1});
}

KestoEarnScoreWithSubtitleCell::KestoEarnScoreWithSubtitleCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoCheckInRowCell(key, style, std::move(reuseIdentifier))
{
    // The row itself does not light up when touched; the button on its right carries the action.
    setSelectionStyle(TableViewCellSelectionStyle::None);
    subTitleLabel_ = Label::make();
    subTitleLabel_->setFont(Font::systemFont(13));
    subTitleLabel_->setTextColor(Color::fromRGB(0x9E9E9E));
    subTitleLabel_->setTextAlignment(TextAlignment::Center);
    subTitleLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(subTitleLabel_);
    pointsIntroductionButton_ = Button::make();
    pointsIntroductionButton_->setTitle(std::string("积分说明"), ControlStateNormal);
    pointsIntroductionButton_->setTitleColor(Color::fromRGB(0x9E9E9E), ControlStateNormal);
    pointsIntroductionButton_->titleLabel()->setFont(Font::systemFont(13));
    contentView()->addSubview(pointsIntroductionButton_);
    // Looks up the item when touched and not when built, so a reused cell runs the action of the
    // item it holds at that moment. An item of another type or without an action is ignored.
    pointsIntroductionButton_->addTarget(
        [this](platform::Control&) {
            if (auto item = std::dynamic_pointer_cast<KestoEarnScoreItemWithSubtitle>(item_))
                if (item->introductionAction) item->introductionAction();
        },
        ControlEventTouchUpInside, this);
}

void KestoEarnScoreWithSubtitleCell::setObject(std::shared_ptr<Object> object)
{
    KestoCheckInRowCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoEarnScoreItemWithSubtitle>(object);
    // An item of another type leaves the texts as they are.
    if (!item) return;
    titleLabel_->setText(item->itemTitle);
    subTitleLabel_->setText(item->itemSubtitle);
    // One text at one place: the label shows only what the button does not say.
    subTitleLabel_->setHidden(item->itemSubtitle == pointsIntroductionButton_->titleForState(ControlStateNormal));
}

void KestoEarnScoreWithSubtitleCell::layoutSubviews()
{
    KestoCheckInRowCell::layoutSubviews();
    const Size size = bounds().size;
    // 80 wide and starting 95 from the right, which leaves the usual 15 at the edge. The label
    // below gets the very same frame.
    pointsIntroductionButton_->setFrame(Rect {size.width - 95, 0, 80, size.height});
    subTitleLabel_->setFrame(pointsIntroductionButton_->frame());
}

void KestoPersonalEarnScoreCell::setObject(std::shared_ptr<Object> object)
{
    KestoCheckInRowCell::setObject(object);
    // setObject() runs again each time the cell is reused; without this check every reuse would
    // lay another arrow over the last.
    if (!indicatorImageView_) {
        indicatorImageView_ = ImageView::make(QKURLCache::sharedCache()->imageForURL(arrowPicture));
        contentView()->addSubview(indicatorImageView_);
    }
    if (auto item = std::dynamic_pointer_cast<KestoEarnScoreItem>(object))
        titleLabel_->setText(item->itemTitle);
}

// The icon and arrow are the same for every item of this row, so they are set once here and
// setObject() only changes the texts.
KestoPersonalInviteFriendsCell::KestoPersonalInviteFriendsCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoCheckInRowCell(key, style, std::move(reuseIdentifier))
{
    leftIconImageView_ = ImageView::make(
        QKURLCache::sharedCache()->imageForURL("bundle://check_in_inviting_friends_icon@2x.png"));
    contentView()->addSubview(leftIconImageView_);
    indicatorImageView_ = ImageView::make(QKURLCache::sharedCache()->imageForURL(arrowPicture));
    contentView()->addSubview(indicatorImageView_);
    addScoreLabel_ = RichTextLabel::make();
    addScoreLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(addScoreLabel_);
}

// The configured reward wins over the item's text. A reward of "20" becomes "+20" with a small
// unit behind it; otherwise the item's text is shown as it stands, so it has to bring its own sign
// and unit. With neither, the label is empty.
std::string KestoPersonalInviteFriendsCell::rewardMarkup(const std::optional<std::string>& itemText)
{
    auto tip = tips();
    if (tip && tip->inviteFriendsScoreReward && !tip->inviteFriendsScoreReward->empty())
        return stringWithFormat(
            "<font size=14 color='#E63955'>+%@</font><font size=9 color='#E63955'>分</font>",
            *tip->inviteFriendsScoreReward);
    return stringWithFormat("<font size=14 color='#E63955'>%@</font>", itemText.value_or(""));
}

void KestoPersonalInviteFriendsCell::setObject(std::shared_ptr<Object> object)
{
    KestoCheckInRowCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoPersonalInviteFriendsItem>(object);
    if (!item) return;
    titleLabel_->setText(item->itemTitle);
    addScoreLabel_->setMarkup(rewardMarkup(item->itemAddScoreString));
}

// The base has just put the title at 15, so the new frame must come after that call. 45 is the 15
// margin, the 22 wide icon and a gap of 8.
void KestoPersonalInviteFriendsCell::layoutSubviews()
{
    KestoCheckInRowCell::layoutSubviews();
    const Size size = bounds().size;
    leftIconImageView_->setFrame(Rect {15, (size.height - 22) / 2, 22, 22});
    titleLabel_->setFrame(Rect {45, 0, size.width * 0.5, size.height});
    placeReward(*addScoreLabel_, size);
}

// The arrow and score label are made here, but the icon waits for setObject(), since only the item
// tells which one is needed.
KestoFollowingUsCell::KestoFollowingUsCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoCheckInRowCell(key, style, std::move(reuseIdentifier))
{
    indicatorImageView_ = ImageView::make(QKURLCache::sharedCache()->imageForURL(arrowPicture));
    contentView()->addSubview(indicatorImageView_);
    scoreLabel_ = RichTextLabel::make();
    scoreLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(scoreLabel_);
}

void KestoFollowingUsCell::setObject(std::shared_ptr<Object> object)
{
    KestoCheckInRowCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoFollowingUsItem>(object);
    if (!item) return;
    titleLabel_->setText(item->itemTitle);
    // 0 takes the chat app's picture and 1 the social zone's. The view is made the first time it
    // is needed; after that only its picture is changed, so reuse adds no second icon.
    if (item->FollowMethod == 0 || item->FollowMethod == 1) {
        if (!followWayImageView_) {
            followWayImageView_ = ImageView::make();
            contentView()->addSubview(followWayImageView_);
        }
        followWayImageView_->setImage(QKURLCache::sharedCache()->imageForURL(item->FollowMethod == 0
                ? "bundle://check_in_weixin_icon@2x.png"
                : "bundle://check_in_qq_zone_icon@2x.png"));
    }
    auto tip = tips();
    // Here 0 reads weixinScore and every other value qqScore.
    std::optional<std::string> score
        = tip ? (item->FollowMethod == 0 ? tip->weixinScore : tip->qqScore) : std::nullopt;
    // A missing configuration, a missing score and an empty one all end as "10", so the row always
    // shows a number of points.
    if (!score || score->empty()) score = std::string("10");
    scoreLabel_->setMarkup(stringWithFormat(
        "<font size=14 color='#E63955'>+%@</font><font size=9 color='#E63955'>分</font>", *score));
}

void KestoFollowingUsCell::layoutSubviews()
{
    KestoCheckInRowCell::layoutSubviews();
    const Size size = bounds().size;
    placeReward(*scoreLabel_, size);
    // The title moves right to 45 only when there is an icon to make room for; otherwise it stays
    // at 15, where the base put it.
    if (followWayImageView_) {
        followWayImageView_->setFrame(Rect {15, (size.height - 22) / 2, 22, 22});
        titleLabel_->setFrame(Rect {45, 0, size.width * 0.5, size.height});
    }
}
