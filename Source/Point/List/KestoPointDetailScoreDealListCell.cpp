/*
 * Builds, fills and lays out the row for one points-mall offer. The constructor creates the views
 * once, from one of two sets of positions, hands them to the view tree and keeps weak pointers.
 * setObject then finds the deal in the item, clears what the last offer left behind, and writes
 * texts, badge or mask according to the deal's kind and status. It ends by asking for layout, and
 * layoutSubviews fits the frames to those texts and to the real width. Since rows are reused, both
 * methods must undo whatever an earlier offer changed.
 */
#include "Source/Point/List/KestoPointDetailScoreDealListCell.h"

#include <algorithm>

#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "Source/Point/KestoPointViews.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailRewardDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "Source/Point/List/KestoPointListItems.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr double kTextX = 99;
// Has to stay equal to the size 14 font makeViews gives the title, because layoutSubviews measures
// the title with this one.
const Font kTitleFont = Font::systemFont(14);

using KestoPointViews::bundlePicture;
using KestoPointViews::label;

// A label's text measured in its own font, unbounded in width, at most its height.
Size measured(const Label& l)
{
    // A label without text is measured as an empty string.
    const Size size = sizeWithFont(l.text().value_or(""), l.font(), Size {kUnbounded, l.frame().size.height});
    return Size {size.width, std::min(size.height, l.frame().size.height)};
}

// The shared cell layout (what the row's layout resource holds).
struct Views {
    // These strong pointers last as long as the constructor; afterwards the view tree owns the
    // views.
    std::shared_ptr<View> content;
    std::shared_ptr<QKImageView> picture;
    std::shared_ptr<ImageView> tag, state, grade;
    std::shared_ptr<Label> title, score, value, cash, stateText;
    std::shared_ptr<KestoDealListItemMaskView> mask;
};

// Where the row's views stand: the lists' 99-point row, and the auction page's 90-point
// head, whose picture is smaller so that the grade and price lines stay inside it.
struct Layout {
    // The two tables below fill these fields by position, so a change of order here must be made
    // there too.
    double height, picture, textX, titleY, scoreY, tagY, gradeY, valueY, stateY;
};
// The picture starts at 10 and is 79 wide, ending at 89, which leaves 10 points before the text at
// 99. In the head it ends at 80 and the text starts at 90.
constexpr Layout kListLayout {99, 79, 99, 8, 49, 75, 74, 73, 40};
constexpr Layout kHeadLayout {90, 70, 90, 6, 48, 70, 69, 68, 36};

Views makeViews(double width, const Layout& at)
{
    Views v;
    v.content = View::make(Rect::make(0, 0, width, at.height));
    v.picture = QKImageView::make(Rect::make(10, 10, at.picture, at.picture));
    v.content->addSubview(v.picture);
    // Same frame as the picture and added after it, so the mask covers it exactly.
    v.mask = KestoDealListItemMaskView::make(Rect::make(10, 10, at.picture, at.picture));
    v.content->addSubview(v.mask);
    v.title = label(*v.content, Rect::make(at.textX, at.titleY, width - at.textX - 10, 21), 14,
        Color::fromRGB(0x333333));
    v.title->setNumberOfLines(2);
    v.title->setLineBreakMode(LineBreakMode::TruncateTail);
    v.score = label(*v.content, Rect::make(at.textX, at.scoreY, 80, 21), 16, Color::fromRGB(0xE63955));
    v.cash = label(*v.content, Rect::make(at.textX + 80, at.scoreY, 80, 21), 16, Color::fromRGB(0xE63955));
    v.tag = ImageView::make(Rect::make(at.textX, at.tagY, 32, 14));
    v.tag->setImage(bundlePicture("bundle://scoremall_zero_tag@2x.png"));
    v.content->addSubview(v.tag);
    v.grade = ImageView::make(Rect::make(at.textX, at.gradeY, 26, 16));
    v.content->addSubview(v.grade);
    // The x is the same in both layouts; setObject moves it to the right for auctions.
    v.value = label(*v.content, Rect::make(172, at.valueY, 110, 18), 12, Color::fromRGB(0xA0A0A0));
    // Flush with the right edge: a width of 320 puts the badge at 285 and its text at 290. The
    // text is added later so that it draws over the image.
    v.state = ImageView::make(Rect::make(width - 35, at.stateY, 35, 18));
    v.content->addSubview(v.state);
    v.stateText = label(*v.content, Rect::make(width - 30, at.stateY, 30, 18), 9, Color::white());
    return v;
}

} // namespace

KestoPointDetailScoreDealListCell::KestoPointDetailScoreDealListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPointDetailScoreDealListCell(key, style, std::move(reuseIdentifier), false)
{
}

KestoPointDetailScoreDealListCell::KestoPointDetailScoreDealListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier, bool auctionHead)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    // A cell created with no width yet is built for 320 points, so the title does not start with a
    // negative width; layoutSubviews adapts it to the real one.
    Views v = makeViews(std::max(320.0, bounds().size.width), auctionHead ? kHeadLayout : kListLayout);
    contentView()->addSubview(v.content);
    setUserInteractionEnabled(true);
    // The fields are weak, so the views must already be under contentView() here, or they would be
    // gone once v is destroyed.
    contentVIewShow_ = v.content;
    dealImageView_ = v.picture;
    dealTagImageView_ = v.tag;
    titleLabel_ = v.title;
    scoreLabel_ = v.score;
    valueLabel_ = v.value;
    cashLabel_ = v.cash;
    stateImg_ = v.state;
    stateLabel_ = v.stateText;
    gradeImageView_ = v.grade;
    maskView2_ = v.mask;
}

std::shared_ptr<KestoPointDetailCommonDealVo> KestoPointDetailScoreDealListCell::deal() const
{
    // List items and the auction head are separate types that both carry a deal, so each is tried
    // in turn. Another item, or none, gives null.
    if (auto holder = std::dynamic_pointer_cast<KestoPointListBaseItem>(item_)) return holder->dealVo;
    auto head = std::dynamic_pointer_cast<KestoPointDetailDealItem>(item_);
    return head ? head->dealVo : nullptr;
}

void KestoPointDetailScoreDealListCell::setterPriceValue(const std::optional<std::string>& text)
{
    // setObject writes the same label for the three known kinds, so this text has to be set after
    // it.
    if (auto value = valueLabel()) value->setText(text);
}

void KestoPointDetailScoreDealListCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    auto vo = deal();
    auto content = contentVIewShow();
    auto title = titleLabel(), score = scoreLabel(), value = valueLabel(), cash = cashLabel(), stateText = stateLabel();
    auto mask = maskView2();
    auto state = stateImg();
    // Without a deal or one of these views the row is left as it was, since nothing has been reset
    // yet.
    if (!vo || !content || !title || !score || !value || !cash || !stateText || !mask || !state) return;

    // From here a reused row goes back to its neutral look: mask and tag hidden, badge without
    // image or text. The branches below turn on just what the offer needs.
    content->setBackgroundColor(Color::clear());
    setBackgroundColor(Color::white());
    title->setTextColor(Color::fromRGB(0x333333));
    value->setTextColor(Color::fromRGB(0xA0A0A0));
    mask->setBackgroundColor(Color::clear());
    if (auto maskTitle = mask->titleLabel()) maskTitle->setText(std::string("未开始"));
    mask->setHidden(true);
    state->setImage(nullptr);
    stateText->setText(std::nullopt);
    if (auto tag = dealTagImageView()) tag->setHidden(true);

    const auto showMask = [&](bool circle, const char* text) {
        mask->setHidden(false);
        mask->setShowCircle(circle);
        if (auto maskTitle = mask->titleLabel()) maskTitle->setText(std::string(text));
    };
    const auto showBadge = [&](const char* text) {
        stateText->setText(std::string(text));
        stateText->setTextColor(Color::white());
        state->setImage(bundlePicture("bundle://common_exchanging_tip@2x.png"));
    };
    // Shared by reward and exchange offers: status 1 masks the picture with the circle, 2 shows
    // the badge, and other values mask it as sold out without the circle.
    const auto runningState = [&](std::int32_t status, const char* badge) {
        if (status == 1)
            showMask(true, "未开始");
        else if (status == 2)
            showBadge(badge);
        else
            showMask(false, "已抢光");
        score->setText(stringWithFormat("%d分", vo->needScore));
        value->setText(stringWithFormat("原价%@元", Value(FenToYuanFormat(vo->price))));
    };
    if (auto reward = std::dynamic_pointer_cast<KestoPointDetailRewardDealVo>(vo)) {
        runningState(reward->rewardStatus, "抽奖中");
    } else if (auto exchange = std::dynamic_pointer_cast<KestoPointDetailExchangeDealVo>(vo)) {
        runningState(exchange->exchangeStatus, "换购中");
        // The amount is held in fen and shown in yuan, so 1250 stands for twelve and a half yuan.
        cash->setText(stringWithFormat("+%@元", Value(FenToYuanFormat(vo->currentPrice))));
    } else if (auto auction = std::dynamic_pointer_cast<KestoPointDetailAuctionVo>(vo)) {
        Rect frame = value->frame();
        // The frame outlives the fill, so the shift must happen once: 172 becomes 202, and on the
        // next fill 202 is no longer below 180.
        if (frame.origin.x < 180) {
            frame.origin.x += 30;
            value->setFrame(frame);
        }
        // Auctions know two looks: 2 is running, and every other status counts as ended.
        if (auction->exchangeStatus == 2)
            showBadge("竞拍中");
        else
            showMask(false, "已结束");
        score->setText(stringWithFormat("%d分", auction->maxConsumeScore));
        value->setText(stringWithFormat("出价%i次", auction->joinCount));
    }
    title->setText(vo->title);

    // A row filled again with the same offer while its picture is on the way keeps that
    // download: clearing the address would cancel it and ask for the picture once more.
    auto picture = dealImageView();
    // Resetting this local pointer just skips the block below; the view stays in the row.
    if (picture && picture->isLoading() && vo->smallImgUrl && picture->urlPath() == vo->smallImgUrl)
        picture.reset();
    if (picture) {
        // The old picture and address go first, so that a reused row does not show the previous
        // offer's picture under the new title.
        picture->setImage(nullptr, false);
        picture->setUrlPath(std::nullopt);
        picture->setDefaultImage(bundlePicture("bundle://common_list_default@2x.png"));
        picture->setUrlPath(vo->smallImgUrl,
            KestoUGCSingleton::sharedInstance().getExposureStringByDealId(vo->dealId, vo->sortId, 13, Value("")));
    }
    cash->setHidden(vo->dealType == 0);
    if (auto grade = gradeImageView()) {
        // Grades up to 1 show no picture. The names run one behind the grade, so grade 2 shows z1
        // and grade 6 shows z5.
        grade->setHidden(vo->grade <= 1);
        if (vo->grade > 1) grade->setImage(bundlePicture(stringWithFormat("bundle://z%d@2x.png", vo->grade - 1)));
    }
    mask->setUserInteractionEnabled(false);
    mask->setNeedsLayout();
    mask->setNeedsDisplay();
    // The frames depend on the new texts, so they have to be worked out again even when the row's
    // size is unchanged.
    setNeedsLayout();
}

void KestoPointDetailScoreDealListCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = bounds().size.width;
    auto content = contentVIewShow();
    auto title = titleLabel(), score = scoreLabel(), cash = cashLabel(), stateText = stateLabel();
    auto state = stateImg(), tag = dealTagImageView(), grade = gradeImageView();
    if (!content || !title || !score || !cash || !stateText || !state || !tag || !grade) return;
    Rect frame = content->frame();
    frame.size.width = width;
    content->setFrame(frame);

    Rect t = title->frame();
    const Size titleSize = sizeWithFont(title->text().value_or(""), kTitleFont,
        Size {width - t.origin.x - 10, kUnbounded}, LineBreakMode::TruncateTail);
    t.size = Size {titleSize.width, titleSize.height > 21 ? 42.0 : 21.0};
    title->setFrame(t);

    Rect s = score->frame();
    s.size = measured(*score);
    score->setFrame(s);
    Rect c = cash->frame();
    // The cash part follows the points directly, so the score has to be measured first: a score 40
    // wide at 99 puts the cash at 139.
    c.origin.x = s.origin.x + s.size.width;
    c.size = measured(*cash);
    cash->setFrame(c);

    if (auto vo = deal()) {
        Rect badge = state->frame();
        // The badge was placed for the width at construction; in a row 375 wide it moves to 340.
        badge.origin.x = width - 35;
        badge.size.width = 35;
        state->setFrame(badge);
        if (std::dynamic_pointer_cast<KestoPointDetailRewardDealVo>(vo)) {
            cash->setHidden(vo->dealType == 0);
        } else if (std::dynamic_pointer_cast<KestoPointDetailExchangeDealVo>(vo)) {
            Rect g = grade->frame();
            if (vo->dealType == 0) {
                cash->setHidden(true);
                tag->setHidden(false);
                // The grade stands after the tag: 99 + 32 + 10 = 141 in the list layout.
                g.origin.x = tag->frame().origin.x + tag->frame().size.width + 10;
            } else {
                cash->setHidden(false);
                tag->setHidden(true);
                // With the tag hidden the grade returns to the left edge of the text, which also
                // undoes the shift a reused row got from the branch above.
                g.origin.x = s.origin.x;
            }
            grade->setFrame(g);
        }
    }
    Rect st = stateText->frame();
    // Read after the badge has moved, so that the text stays 5 points inside it.
    st.origin.x = state->frame().origin.x + 5;
    st.size = measured(*stateText);
    stateText->setFrame(st);
}
