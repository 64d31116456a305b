/*
 * Fills and lays out one row of the daily-ten table from a KestoDailyTenItem. The static height
 * method and layoutSubviews both measure the reason with dynamicHeight and add deltaHeight, so a
 * change to one set of offsets needs the same change in the other. setObject puts in texts,
 * pictures and keyword buttons, layoutSubviews gives them their frames, and prepareForReuse
 * empties the cell for its next row. The buttons are made only when there are none, so that
 * emptying must come between two rows.
 */
#include "Source/DailyTen/KestoDailyTenCell.h"

#include <cmath>

#include "Source/DailyTen/KestoDailyRecommandButton.h"
#include "Source/DailyTen/KestoDailyTenItem.h"
#include "Source/DailyTen/KestoDailyTenVCL.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transaction.h"

using platform::Color;
using platform::Font;
using platform::Rect;
using platform::Value;

namespace {

constexpr double kTagHeight = 29;
// About half the tag's height, which makes its left end nearly a half circle.
constexpr double kTagRadius = 14;

void labelStyleDefault(platform::Label& label, const Font& font, Color colour)
{
    label.setBackgroundColor(Color::clear());
    label.setFont(font);
    label.setTextColor(colour);
}

std::shared_ptr<platform::Label> label()
{
    return platform::Label::make();
}

// Whether now lies before the text (a deal record carrying it as its begin time).
bool notStarted(const std::optional<std::string>& begin)
{
    // A missing or empty begin time counts as started, without asking KestoUtil.
    if (!begin || begin->empty()) return false;
    KestoDealVo deal;
    deal.beginTime = begin;
    return KestoUtil::isBeginStarted(deal);
}

bool ended(const std::optional<std::string>& expire)
{
    // Unlike the begin time, a missing expiry is passed on, and KestoUtil decides what it means.
    KestoDealVo deal;
    deal.expireTime = expire;
    return KestoUtil::isDealExpired(deal);
}

} // namespace

// Subviews are added from back to front: the tag lies over the deal picture and the state picture
// over the labels. The two hairlines go into the content view's layer after the card, so the card
// doesn't cover them.
KestoDailyTenCell::KestoDailyTenCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    customContent_ = platform::View::make();
    customContent_->setBackgroundColor(Color::white());
    contentView()->addSubview(customContent_);
    contentView()->setBackgroundColor(Color::fromRGB(0xF0F0F0));

    dailyImageView_ = QKImageView::make();
    customContent_->addSubview(dailyImageView_);
    priceImageView_ = platform::View::make();
    priceBackground_ = QKImageView::make();
    priceBackground_->layer()->setCornerRadius(kTagRadius);
    priceBackground_->setClipsToBounds(true);
    priceImageView_->addSubview(priceBackground_);
    priceLabel_ = label();
    priceLabel_->setTextAlignment(platform::TextAlignment::Center);
    priceImageView_->addSubview(priceLabel_);
    customContent_->addSubview(priceImageView_);
    primaryLabel_ = label();
    minorLabel_ = label();
    // Zero lifts the limit on lines, as the label's height comes from the wrapped text.
    minorLabel_->setNumberOfLines(0);
    recommandLabel_ = label();
    for (const auto& l : {primaryLabel_, minorLabel_, recommandLabel_})
        customContent_->addSubview(l);
    soldOutImageView_ = QKImageView::make();
    soldOutImageView_->setHidden(true);
    customContent_->addSubview(soldOutImageView_);

    buttonArray_.reserve(3);
    vLayer1_ = platform::Layer::make();
    vLayer2_ = platform::Layer::make();
    for (const auto& line : {vLayer1_, vLayer2_}) {
        line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
        contentView()->layer()->addSublayer(line);
    }
}

double KestoDailyTenCell::deltaHeight()
{
    // 205 is the picture's height at a width of 320 and the factors are the ratios of the widths:
    // 414 / 320 = 1.29375 and 375 / 320 = 1.171875.
    if (QKIsIPhone6Plus()) return 205 * 1.29375 - 205;
    if (QKIsIPhone6()) return 205 * 1.171875 - 205;
    return 0;
}

platform::Size KestoDailyTenCell::dynamicHeight(
    double width, const Font& font, const std::optional<std::string>& text)
{
    const std::string measured = text && !text->empty() ? *text : std::string(" ");
    platform::Size size = platform::sizeWithFont(measured, font, {width, platform::kUnbounded});
    // The callers subtract this same 37, so h - 37 is the extra height of a long reason and can't
    // fall below zero.
    size.height = std::max(size.height, 37.0);
    return size;
}

double KestoDailyTenCell::tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoDailyTenItem>(object);
    const double h
        = dynamicHeight(KestoDailyTenTextWidth(), Font::systemFont(13), item ? item->minorText : std::nullopt)
              .height;
    // With a reason 60 high and no extra picture height the row is 60 - 37 + 316 + 20 = 359. An
    // object of another type is measured as having no reason, which gives 336 when the text needs
    // no more than 37.
    return h - 37 + 316 + 20 + deltaHeight();
}

std::shared_ptr<KestoDailyTenItem> KestoDailyTenCell::dailyItem() const
{
    return std::dynamic_pointer_cast<KestoDailyTenItem>(item());
}

void KestoDailyTenCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(object);
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto row = dailyItem();
    if (!row || !row->dealVo) return;
    const auto& record = *row->dealVo;

    dailyImageView_->setDefaultImage(QKURLCache::sharedCache()->imageForURL(gridDefault));
    const std::string referrer = KestoUGCSingleton::sharedInstance().getExposureStringByDealId(
        record.dealId, row->sortId, row->dealDetailFrom, Value(row->cId));
    dailyImageView_->setUrlPath(row->urlPath, referrer);

    priceImageView_->setClipsToBounds(true);
    priceImageView_->setBackgroundColor(Color::clear());
    // The row holds this picture weakly; once its owner is gone the tag gets a null image.
    priceBackground_->setDefaultImage(row->priceImage.lock());
    priceLabel_->setText(platform::stringWithFormat("¥ %@", row->price));

    const std::string title = row->primaryText.value_or("");
    primaryLabel_->setText(record.isBaoyou ? platform::stringWithFormat("【包邮】%@", title) : title);
    minorLabel_->setText(row->minorText);
    recommandLabel_->setText(std::string("相关推荐"));

    labelStyleDefault(*priceLabel_, Font::systemFont(19), Color::fromRGB(0xE63B53));
    labelStyleDefault(*primaryLabel_, Font::systemFont(15), Color::fromRGB(0x444444));
    // The height method measures with this size 13 as a literal, while layoutSubviews reads it
    // from the label: change both together or the row and its text will disagree.
    labelStyleDefault(*minorLabel_, Font::systemFont(13), Color::fromRGB(0x848484));
    labelStyleDefault(*recommandLabel_, Font::systemFont(12), Color::fromRGB(0xA0A0A0));

    soldOutCal();

    // Setting an object again keeps the buttons already there instead of doubling them.
    if (!row->recommandTextArray || !buttonArray_.empty()) return;
    const auto& words = *row->recommandTextArray;
    // Empty words make no button.
    int tag = 0;
    // Tags count the buttons made, not the words: from "a", "", "b", "c", "d" come a, b and c with
    // tags 0, 1 and 2, and "d" is left out.
    for (const std::string& word : words) {
        if (buttonArray_.size() == 3) break;
        if (word.empty()) continue;
        auto button = KestoDailyRecommandButton::make(Rect(), word);
        button->setTag(tag++);
        button->setClipsToBounds(true);
        button->setBackgroundImage(row->recommandImage.lock(), platform::ControlStateHighlighted);
        // The title is also what recommandForward reads back as the search keyword.
        button->setTitle(button->recommandString(), platform::ControlStateNormal);
        // The cell owns the button and the button owns this handler, so a strong reference here
        // would keep the cell alive for good.
        auto weakSelf = weakAs<KestoDailyTenCell>();
        button->addTarget(
            [weakSelf](platform::Control& sender) {
                auto self = weakSelf.lock();
                if (auto pressed = dynamic_cast<platform::Button*>(&sender); self && pressed)
                    self->recommandForward(*pressed);
            },
            platform::ControlEventTouchUpInside);
        customContent_->addSubview(button);
        buttonArray_.push_back(button);
    }
}

void KestoDailyTenCell::soldOutCal()
{
    // Hidden first, so a row without a state doesn't keep an earlier picture. As layoutSubviews
    // calls this too, a deal that starts or ends while shown is brought up to date at the next
    // layout.
    soldOutImageView_->setHidden(true);
    auto row = dailyItem();
    if (!row || !row->dealVo) return;
    const auto& record = *row->dealVo;
    const char* picture = nullptr;
    const bool beforeStart = notStarted(record.beginTime);
    if (beforeStart) picture = noStartPicture;
    // Being sold out replaces the not-started picture chosen above, and the expiry is looked at
    // only for a deal that has started and isn't sold out.
    if (record.oos == 1)
        picture = soldOutPicture;
    else if (!beforeStart && ended(record.expireTime))
        picture = expirePicture;
    if (!picture) return;
    soldOutImageView_->setHidden(false);
    soldOutImageView_->setDefaultImage(QKURLCache::sharedCache()->imageForURL(picture));
}

void KestoDailyTenCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    auto row = dailyItem();
    if (!row) return;
    const double w = bounds().size.width;
    const double H = bounds().size.height;
    const double t = SuitOnePixelHeight();
    const double e = deltaHeight();
    const double h = dynamicHeight(KestoDailyTenTextWidth(), minorLabel_->font(), row->minorText).height;

    // The card starts 5 down and is 331 high for the shortest reason, which adds up to the 336 of
    // tableView, so it reaches the row's lower edge.
    customContent_->setFrame(Rect::make(0, 5, w, h - 37 + 331 + e));
    dailyImageView_->setFrame(Rect::make(5, 18, w - 10, 205 + e));

    const double D = platform::sizeWithFont(priceLabel_->text().value_or(""), priceLabel_->font(),
        {platform::kUnbounded, kTagHeight}, platform::LineBreakMode::Clip)
                         .width;
    // The label is centred across the whole tag, so the 30 leaves 15 on each side. A price 40 wide
    // in a row of 320 gives a tag of 70 from x 245 to 315, level with the picture's right edge.
    const double tagWidth = D + 30;
    priceImageView_->setFrame(Rect::make(w - 5 - tagWidth, e + 185, tagWidth, kTagHeight));
    priceLabel_->setFrame(Rect::make(0, 0, tagWidth, kTagHeight));
    // Wider by its radius than the tag, so only the left corners show rounded.
    priceBackground_->setFrame(Rect::make(0, 0, tagWidth + kTagRadius, kTagHeight));

    soldOutCal();
    if (!soldOutImageView_->isHidden()) {
        // H is the cell's height but the frame is in the card, which starts 5 lower; the extra 5
        // sets the picture on the card's bottom edge.
        soldOutImageView_->setFrame(Rect::make(w - 61 - 15, H - 44 - 5, 61, 44));
        soldOutImageView_->setBackgroundColor(Color::clear());
    }

    primaryLabel_->setFrame(Rect::make(10, e + 229, w - 20, 21));
    minorLabel_->setFrame(Rect::make(10, e + 255, w - 20, h));
    // Moves down with the reason and stays 4 below it: with h at 37 the reason ends at 292 and
    // this label starts at 296.
    recommandLabel_->setFrame(Rect::make(10, h - 37 + 296 + e, 68, 21));

    const double y = h - 37 + 298 + e + t;
    double x = recommandLabel_->frame().maxX();
    for (const auto& button : buttonArray_) {
        const double width = button->buttonSizeWithRecommandText().width + 22;
        // Rounding down keeps each button on a whole point. From x 78 a text 30.5 wide gives a
        // button of 52.5, and the next one starts at 142.5, cut to 142.
        x = std::floor(x);
        button->setFrame(Rect::make(x, y, width, 16));
        x += width + 12;
    }

    platform::Transaction::begin();
    // These are bare layers without a view; with actions off they jump to their new frames instead
    // of sliding there.
    platform::Transaction::setDisableActions(true);
    vLayer1_->setFrame(Rect::make(0, 5, w, t));
    vLayer2_->setFrame(Rect::make(0, H - t, w, t));
    platform::Transaction::commit();
}

void KestoDailyTenCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    for (const auto& l : {priceLabel_, primaryLabel_, minorLabel_, recommandLabel_})
        l->setText(std::string());
    dailyImageView_->setUrlPath(std::nullopt);
    soldOutImageView_->setUrlPath(std::nullopt);
    soldOutImageView_->setDefaultImage(nullptr);
    // The card holds the buttons too, so emptying the array alone would leave the old row's words
    // on screen. The empty array is what lets setObject build new ones.
    for (const auto& button : buttonArray_)
        button->removeFromSuperview();
    buttonArray_ = {};
    buttonArray_.reserve(3);
}

void KestoDailyTenCell::recommandForward(platform::Button& button)
{
    const auto keyword = button.titleForState(platform::ControlStateNormal);
    if (!keyword) return;
    // Logged before the way to the search page is looked up, so a press counts even when the
    // screen or its navigation controller is gone.
    KestoUGCSingleton::sharedInstance().paramsLog(
        Event_Dsearch, Value::dictionary({{Event_Dsearch_D, Value(*keyword)}}));
    auto row = dailyItem();
    auto screen = row ? row->vcl.lock() : nullptr;
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return;
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("KestoSearchHomeVCL@KestoSearchHomeVCLID")},
            {"keyword", Value(*keyword)}}),
        nav);
}
