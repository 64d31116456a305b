/*
 * Builds the alert's card from top to bottom: title, detail, check row, buttons. Each part's frame
 * starts where the previous one ends, while contentHeight_ adds up the same heights to size the
 * card at the end. The buttons carry their index as tag, which the base class passes to reportTap
 * and on to the delegate. The delegate and the check button are held weakly, so either may be
 * absent when used. An image check box with its own picture and title layout is defined here as
 * well.
 */
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"

using platform::Rect;

namespace {

constexpr std::uint32_t red = 0xE63955;
// The platform's dark grey: one third white.
constexpr platform::Color darkGray {1.0 / 3, 1.0 / 3, 1.0 / 3, 1};

} // namespace

// The check box -------------------------------------------------------------------------

std::shared_ptr<KestoAlertCheckBox> KestoAlertCheckBox::make(const Rect& frame)
{
    return platform::makeShared<KestoAlertCheckBox>(frame);
}

KestoAlertCheckBox::KestoAlertCheckBox(MakeKey key, const Rect& frame)
    : Button(key, platform::ButtonType::Custom, frame)
{
    settingCheckBox();
}

void KestoAlertCheckBox::settingCheckBox()
{
    setSelected(false);
    // The picture size is chosen once, from the device; the button then swaps the two pictures by
    // its selected state.
    const bool large = QKIsIPhone6Plus();
    auto cache = QKURLCache::sharedCache();
    setImage(cache->imageForURL(large ? "bundle://alert_unselect@3x.png" : "bundle://alert_unselect@2x.png"),
        platform::ControlStateNormal);
    setImage(cache->imageForURL(large ? "bundle://alert_select@3x.png" : "bundle://alert_select@2x.png"),
        platform::ControlStateSelected);
}

Rect KestoAlertCheckBox::imageRectForContentRect(const Rect&) const
{
    // The given content rect is ignored: the picture sits 10 from the left and is centred by
    // height, so a box 40 high puts it at y 12.
    return {{10, (bounds().size.height - 16) / 2}, {20, 16}};
}

Rect KestoAlertCheckBox::titleRectForContentRect(const Rect&) const
{
    // Left margin, picture width and gap give 35, so the title of a box 280 wide gets 245. These
    // numbers must follow the picture's rect above.
    const double x = 10 + 20 + 5;
    return {{x, (bounds().size.height - 16) / 2}, {bounds().size.width - x, 16}};
}

// The alert ------------------------------------------------------------------------------

std::shared_ptr<EFAlertView> EFAlertView::make(const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::weak_ptr<EFAlertViewDelegate> delegate, int style,
    const std::vector<std::string>& buttonTitles)
{
    auto alert = platform::makeShared<EFAlertView>(Rect {});
    // The content is built after construction because attaching the button actions needs a weak
    // pointer to the alert, which exists only once a shared pointer owns it.
    alert->initContent(title, detail, std::move(delegate), style, buttonTitles);
    return alert;
}

std::shared_ptr<EFAlertView> EFAlertView::make(const Rect& frame)
{
    // No card exists until initContent is called; the base class checks for that before it places
    // or scales one.
    return platform::makeShared<EFAlertView>(frame);
}

EFAlertView::EFAlertView(MakeKey key, const Rect& frame)
    : AlertCardView(key, frame)
{
}

void EFAlertView::initContent(const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::weak_ptr<EFAlertViewDelegate> delegate, int style,
    const std::vector<std::string>& buttonTitles)
{
    delegate_ = std::move(delegate);
    enableClose_ = true;
    const bool check = style == 1;

    contentView_ = platform::View::make();
    contentView_->layer()->setCornerRadius(3);
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);

    // The label is made even without a title, so later code can set its frame, but it joins the
    // card only when there is one.
    titleLabel_ = platform::Label::make();
    if (title) {
        titleLabel_->setTextColor(colorWithHex(0x444444));
        titleLabel_->setFont(platform::Font::systemFont(16));
        titleLabel_->setTextAlignment(platform::TextAlignment::Center);
        titleLabel_->setBackgroundColor(platform::Color::white());
        titleLabel_->setText(title);
        contentView_->addSubview(titleLabel_);
        // 107 is the title's 45, a gap of 15 and the buttons' 47; without a title, 67 is a top
        // margin of 20 and the same 47. The check row and the detail are added below. With a
        // title, style 1 and a detail 32 high the card is 107 + 40 + 32 = 179. A change to any of
        // these frames must be made in the sum too.
        contentHeight_ = 107;
    } else {
        contentHeight_ = 67;
    }
    contentHeight_ += check ? 40 : 20;

    auto detailLabel = platform::Label::make();
    const platform::Font detailFont = platform::Font::systemFont(13);
    detailLabel->setFont(detailFont);
    detailLabel->setTextColor(colorWithHex(0xA0A0A0));
    detailLabel->setText(detail);
    detailLabel->setNumberOfLines(0);
    contentView_->addSubview(detailLabel);
    detailLabel_ = detailLabel;

    titleLabel_->setFrame(title ? Rect {{0, 0}, {cardWidth, 45}} : Rect {{0, 0}, {0, 20}});
    // Measured with the label's own font and width, 260 being the card less 10 on each side, so
    // the wrapped text fits its frame. An absent detail takes no height.
    const double detailHeight
        = detail ? platform::sizeWithFont(*detail, detailFont, {260, platform::kUnbounded}).height : 0;
    const double detailY = title ? titleLabel_->frame().maxY() + 15 : 20;
    detailLabel->setFrame({{10, detailY}, {260, detailHeight}});
    contentHeight_ += detailHeight;

    // Without the check box this container remains as a 20-point space between detail and buttons.
    checkContainer_
        = platform::View::make({{0, detailLabel->frame().maxY()}, {cardWidth, check ? 40.0 : 20.0}});
    contentView_->addSubview(checkContainer_);
    if (check) {
        auto box = platform::Button::make();
        box->setTitle("不再提示", platform::ControlStateNormal);
        const platform::Font boxFont = platform::Font::systemFont(13);
        box->titleLabel()->setFont(boxFont);
        box->setTitleColor(colorWithHex(0xA0A0A0), platform::ControlStateNormal);
        box->setTitleColor(colorWithHex(red), platform::ControlStateHighlighted);
        const platform::Size size = platform::sizeWithFont("不再提示", boxFont, {200, 100});
        // Right-aligned with a margin of 10: a text 52 wide starts at x 218.
        box->setFrame({{cardWidth - size.width - 10, 10}, size});
        checkContainer_->addSubview(box);
        checkBtn_ = box;
    }

    buttonContainer_
        = platform::View::make({{0, checkContainer_->frame().maxY()}, {cardWidth, buttonHeight}});
    contentView_->addSubview(buttonContainer_);
    layoutButtons(buttonTitles);
    // Added after the buttons, so the line lies over their top edge, also when a pressed
    // background fills them.
    addAlertHairline(*buttonContainer_, {{0, 0}, {cardWidth, SuitOnePixelHeight()}});

    // Only the size matters here; the origin is set when show() centres the card.
    contentView_->setFrame({{0, 0}, {cardWidth, contentHeight_}});
}

void EFAlertView::layoutButtons(const std::vector<std::string>& titles)
{
    // An empty list would make the division below divide by zero.
    if (titles.empty()) return;
    // Whole-number division plus 1 makes the row always a little wider than the card, so rounding
    // leaves no gap at the right. Three titles get 94 each, 282 in all, and the card's clipping
    // cuts off the extra 2.
    const double width = double(int(cardWidth) / int(titles.size()) + 1);
    // A single one-point picture, stretched to the button's size, serves as the pressed background
    // of all the buttons.
    const auto pressed = KestoUtil::imageWithColor(colorWithHex(red), {{0, 0}, {1, 1}});
    double x = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto button = platform::Button::make({{x, 0}, {width, buttonHeight}});
        button->setTag(int(i));
        button->setTitle(titles[i], platform::ControlStateNormal);
        // The comparison is exact; a title that differs in any character gets the red.
        button->setTitleColor(
            titles[i] == "取消" ? darkGray : colorWithHex(red), platform::ControlStateNormal);
        button->setTitleColor(platform::Color::white(), platform::ControlStateHighlighted);
        attachTitleAction(*button);
        button->setBackgroundImage(pressed, platform::ControlStateHighlighted);
        button->titleLabel()->setFont(platform::Font::systemFont(15));
        buttonContainer_->addSubview(button);
        x += width;
        // x has already moved on, so the line stands at the button's right edge. After the last
        // button it falls beyond the card, at 282 for three titles, and is clipped away.
        addAlertHairline(*buttonContainer_, {{x, 0}, {SuitOnePixelHeight(), buttonHeight}});
    }
}

void EFAlertView::reportTap(int index)
{
    // If the delegate is gone the tap is simply not reported; the base class still goes on to
    // close the alert.
    if (auto delegate = delegate_.lock()) delegate->EFAlertViewClickedButtonAtIndex(*this, index);
}

void EFAlertView::handleCheckBtn()
{
    // Does nothing for styles other than 1, where no box was made.
    if (auto box = checkBtn_.lock()) box->setSelected(!box->isSelected());
}
