/*
 * Builds and stacks two full-page tips that share their building, measuring and layout, and differ
 * in a Look, a delegate type and the route of a button tap. The factories first create the object
 * and then call setUp, because setUp hands out weak references to it; a subtitle is added last.
 * The view tree keeps the subviews alive while the base holds weak pointers, so layoutSubviews
 * checks each one before placing it. A tap on the page arrives through the recognizer and
 * handleTouch, a tap on the button through its own target and buttonTapped.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"

#include <algorithm>

#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

using namespace platform;

namespace {

constexpr double kPictureHeight = 140;
constexpr double kButtonHeight = 35;

// The old tip's texts keep the platform's default colour.
constexpr KestoScreenTipBaseView::Look kOldLook {
    16, std::nullopt, std::nullopt, 16, 215, 20, 20 + kButtonHeight, 0};
// The gap of 70 appears again in the tail of 70 + 35, so change both together or the stack is no
// longer centred. Without a button the tail is still 100, which lifts the picture 50 points above
// true centre unless the clamp at the top applies.
constexpr KestoScreenTipBaseView::Look kNewLook {
    17, 0x333333, 0x848484, 17, 115, 70, 70 + kButtonHeight, 70 + 30};

// A missing label or one without text measures as an empty size, so the layout can add the result
// without checking. The height is unbounded to let long text wrap within the given width.
Size measure(const std::shared_ptr<Label>& label, double width)
{
    if (!label || !label->hasText()) return {};
    return sizeWithFont(*label->text(), label->font(), Size::make(width, kUnbounded));
}

} // namespace

KestoScreenTipBaseView::KestoScreenTipBaseView(MakeKey key, const Look& look)
    : View(key)
    , look_(look)
{
}

// Must run once on an object already held by a shared pointer. Only style 1 creates a button; with
// any other value centerButton() stays null and the layout uses the tail without a button.
void KestoScreenTipBaseView::setUp(const std::optional<std::string>& title, std::int32_t style)
{
    style_ = style;
    createTitleLabel(title);
    auto picture = ImageView::make(Rect {});
    addSubview(picture);
    // The member is weak, so the picture has to be added to the view before the local pointer goes
    // out of scope.
    centerImageView_ = picture;
    if (style_ == 1) {
        auto button = KestoRectangleBorderButton::make();
        button->setTitle(std::string("查看详情"), ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(look_.buttonFont));
        button->setTitleColor(Color::white(), ControlStateHighlighted);
        // A custom button's title is white until told: on the light border picture it
        // would leave an empty box.
        button->setTitleColor(Color::fromRGB(0x666666), ControlStateNormal);
        button->resetButtonStyle();
        // The button is a subview of this tip, so a strong capture in its handler would make a
        // cycle and neither would be freed.
        auto weakSelf = weakAs<KestoScreenTipBaseView>();
        button->addTarget(
            [weakSelf](Control& sender) {
                if (auto self = weakSelf.lock()) self->buttonTapped(sender);
            },
            ControlEventTouchUpInside, this);
        addSubview(button);
        centerButton_ = button;
    }
    auto weakSelf = weakAs<KestoScreenTipBaseView>();
    auto tap = TapGestureRecognizer::make([weakSelf](GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock()) self->handleGesture(recognizer);
    });
    // Without this delegate shouldReceiveTouch is not asked, and the recognizer would compete with
    // the button for its taps.
    tap->setDelegate(weakAs<GestureRecognizerDelegate>());
    addGestureRecognizer(tap);
}

void KestoScreenTipBaseView::createTitleLabel(const std::optional<std::string>& text)
{
    auto label = Label::make();
    label->setNumberOfLines(0);
    label->setFont(Font::systemFont(look_.titleFont));
    if (look_.titleColor) label->setTextColor(Color::fromRGB(*look_.titleColor));
    label->setText(text);
    addSubview(label);
    titleLabel_ = label;
}

// Separate from setUp because only some factories take a subtitle. A subtitle of nullopt still
// creates a label, so the layout adds its gap of 10 even though the text has no height.
void KestoScreenTipBaseView::createSubTitleLabel(const std::optional<std::string>& text)
{
    auto label = Label::make();
    label->setNumberOfLines(0);
    label->setFont(Font::systemFont(14));
    if (look_.subtitleColor) label->setTextColor(Color::fromRGB(*look_.subtitleColor));
    label->setText(text);
    addSubview(label);
    subtitleLabel_ = label;
}

// The recognizer is attached to the tip itself, so the sender passed on is the tip; delegates can
// compare the two to tell a page tap from a button tap.
void KestoScreenTipBaseView::handleGesture(GestureRecognizer& recognizer)
{
    if (auto view = recognizer.view()) handleTouch(*view);
}

// Refuses touches that land on a Control, so that a button tap is reported once, by the button's
// target, and not a second time as a page tap.
bool KestoScreenTipBaseView::shouldReceiveTouch(GestureRecognizer&, const Touch& touch)
{
    return !std::dynamic_pointer_cast<Control>(touch.view());
}

void KestoScreenTipBaseView::layoutSubviews()
{
    View::layoutSubviews();
    const double W = bounds().size.width;
    const double H = bounds().size.height;
    auto title = titleLabel();
    auto subtitle = subtitleLabel();
    auto button = centerButton();
    // Text wraps at fixed widths of 240 and 280, whatever the width of the view.
    const Size titleSize = measure(title, 240);
    const Size subtitleSize = measure(subtitle, 280);
    Size buttonSize;
    if (button) {
        // The width is the title's own width plus 20 of padding; a button with no normal title
        // ends up 20 wide.
        const auto text = button->titleForState(ControlStateNormal).value_or("");
        buttonSize = Size::make(
            sizeWithFont(text, button->titleLabel()->font(), Size::make(W, kUnbounded)).width + 20,
            kButtonHeight);
    }
    // This sum has to match the offsets used for the frames below. With no texts and no button in
    // a view 480 high, the old look gives 140 + 20 + 0 = 160 and a picture at y 160; the new look
    // adds 100, so the picture is at 110.
    double total = kPictureHeight + 20 + titleSize.height;
    if (subtitle) total += 10 + subtitleSize.height;
    total += button ? look_.tailWithButton : look_.tailWithoutButton;

    // A stack taller than the view would get a negative origin; it is pinned to the top instead
    // and runs past the bottom edge.
    const double pictureY = std::max(0.0, (H - total) / 2);
    if (auto picture = centerImageView())
        picture->setFrame(
            Rect::make((W - look_.pictureWidth) / 2, pictureY, look_.pictureWidth, kPictureHeight));
    // Computed even when there is no title, because its bottom edge is where the subtitle or
    // button starts.
    const Rect titleFrame = Rect::make(
        (W - titleSize.width) / 2, pictureY + kPictureHeight + 20, titleSize.width, titleSize.height);
    if (title) title->setFrame(titleFrame);
    double bottom = titleFrame.maxY();
    if (subtitle) {
        const Rect frame
            = Rect::make((W - subtitleSize.width) / 2, bottom + 10, subtitleSize.width, subtitleSize.height);
        subtitle->setFrame(frame);
        bottom = frame.maxY();
    }
    if (button)
        button->setFrame(Rect::make(
            (W - buttonSize.width) / 2, bottom + look_.buttonGap, buttonSize.width, buttonSize.height));
}

// --- KestoScreenTipView

KestoScreenTipView::KestoScreenTipView(MakeKey key)
    : KestoScreenTipBaseView(key, kOldLook)
{
}

// Skips setUp, so the view has no tap recognizer either, and layoutSubviews finds nothing to
// place.
std::shared_ptr<KestoScreenTipView> KestoScreenTipView::make(const Rect& frame)
{
    auto view = makeShared<KestoScreenTipView>();
    view->setFrame(frame);
    return view;
}

std::shared_ptr<KestoScreenTipView> KestoScreenTipView::initWithTitle(const std::optional<std::string>& title,
    std::weak_ptr<KestoScreenTipViewDelegate> delegate, std::int32_t style)
{
    auto view = makeShared<KestoScreenTipView>();
    view->delegate_ = std::move(delegate);
    view->setUp(title, style);
    return view;
}

std::shared_ptr<KestoScreenTipView> KestoScreenTipView::initWithTitle(const std::optional<std::string>& title,
    const std::optional<std::string>& subtitle, std::weak_ptr<KestoScreenTipViewDelegate> delegate,
    std::int32_t style)
{
    auto view = initWithTitle(title, std::move(delegate), style);
    view->createSubTitleLabel(subtitle);
    return view;
}

// The delegate is held weakly, and once it is gone the tap is dropped. buttonTapped also ends
// here, with the button as sender.
void KestoScreenTipView::handleTouch(View& sender)
{
    if (auto delegate = delegate_.lock()) delegate->didClickScreenTipView(*this, sender);
}

// --- KestoNewScreenTipView

KestoNewScreenTipView::KestoNewScreenTipView(MakeKey key)
    : KestoScreenTipBaseView(key, kNewLook)
{
}

std::shared_ptr<KestoNewScreenTipView> KestoNewScreenTipView::make(const Rect& frame)
{
    auto view = makeShared<KestoNewScreenTipView>();
    view->setFrame(frame);
    return view;
}

std::shared_ptr<KestoNewScreenTipView> KestoNewScreenTipView::initWithTitle(
    const std::optional<std::string>& title, std::weak_ptr<KestoNewScreenTipViewDelegate> delegate,
    std::int32_t style)
{
    auto view = makeShared<KestoNewScreenTipView>();
    view->delegate_ = std::move(delegate);
    view->setUp(title, style);
    return view;
}

std::shared_ptr<KestoNewScreenTipView> KestoNewScreenTipView::initWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& subtitle,
    std::weak_ptr<KestoNewScreenTipViewDelegate> delegate, std::int32_t style)
{
    auto view = initWithTitle(title, std::move(delegate), style);
    view->createSubTitleLabel(subtitle);
    return view;
}

void KestoNewScreenTipView::handleTouch(View& sender)
{
    if (auto delegate = delegate_.lock()) delegate->didClickScreenTipView(*this, sender);
}

// Reached through buttonTapped, so a tap on the button does not call didClickScreenTipView.
void KestoNewScreenTipView::buttonClick(View& sender)
{
    if (auto delegate = delegate_.lock()) delegate->didClickButton(*this, sender);
}
