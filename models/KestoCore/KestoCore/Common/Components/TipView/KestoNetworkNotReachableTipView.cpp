/*
 * Builds a message banner, slides it in and out of the key window, and reports taps. initWithTitle
 * stores the options and then calls setUp, which creates the children and fixes the text size and
 * banner height that layout and movement rely on. All movement goes through disSelf, whose end
 * point comes from targetY. The shared tag keeps a second banner out until the first has left the
 * window. Children are held weakly here, as the superview or parent layer owns them.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kIconSide = 22;
constexpr double kAnimationDuration = 0.3;

} // namespace

std::shared_ptr<KestoNetworkNotReachableTipView> KestoNetworkNotReachableTipView::initWithTitle(
    const std::string& title, std::weak_ptr<QKVMessageViewDelegate> delegate, std::int32_t style,
    std::int32_t position, bool containRightButton)
{
    auto view = platform::makeShared<KestoNetworkNotReachableTipView>();
    view->frameHeight_ = 40;
    view->delegate_ = std::move(delegate);
    view->position_ = position;
    view->style_ = style;
    view->containRightButton_ = containRightButton;
    // Runs last because it reads style_ and containRightButton_ and adds to the height of 40 set
    // above.
    view->setUp(title);
    return view;
}

KestoNetworkNotReachableTipView::KestoNetworkNotReachableTipView(MakeKey key)
    : Button(key, ButtonType::Custom)
{
}

void KestoNetworkNotReachableTipView::setUp(const std::string& title)
{
    auto label = Label::make();
    label->setFont(Font::systemFont(14));
    label->setNumberOfLines(0);
    label->setBackgroundColor(Color::clear());
    label->setText(title);
    auto left = ImageView::make(Rect::make(0, 0, kIconSide, kIconSide));
    auto right = ImageView::make(Rect::make(0, 0, kIconSide, kIconSide));
    addSubview(label);
    addSubview(left);
    addSubview(right);
    messageLabel_ = label;
    leftImageView_ = left;
    rightImageView_ = right;

    switch (style_) {
    case 0:
        setBackgroundColor(Color::green());
        break;
    case 1:
        setBackgroundColor(Color::red());
        break;
    case 2:
        setBackgroundColor(Color::make(0.5, 0.5, 0.5));
        break;
    case 3: {
        setBackgroundColor(Color::make(1, 0.5, 0));
        auto cache = QKURLCache::sharedCache();
        layer()->setContents(cache->imageForURL("bundle://common_navbar_bg@2x.png"));
        right->setImage(cache->imageForURL("bundle://message_no_network_close@2x.png"));
        right->setBackgroundColor(Color::clear());
        label->setTextColor(Color::fromRGB(0x986D47));
        break;
    }
    default:
        break;
    }

    // The label starts at 28 + 22 + 10 = 60, so on a 320-wide screen 220 points end at 280, short
    // of the right icon at 288; without the icon, 250 end at 310.
    const double textWidth = containRightButton_ ? 220 : 250;
    right->setHidden(!containRightButton_);
    textSize_ = getTextSize(title, textWidth);
    // Text 34 high makes a banner of 74: 20 points above the label and 20 below.
    frameHeight_ += static_cast<float>(textSize_.height);

    setUserInteractionEnabled(true);
    label->setUserInteractionEnabled(true);
    left->setUserInteractionEnabled(true);
    right->setUserInteractionEnabled(true);
    // The banner holds its own action, so the action holds it weakly to avoid a cycle.
    auto weakSelf = weakAs<KestoNetworkNotReachableTipView>();
    addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->handleClick();
        },
        ControlEventTouchUpInside, this);

    auto line = Layer::make();
    line->setBackgroundColor(Color::fromRGB(0xDDC8B7));
    layer()->addSublayer(line);
    bottomLineLayer_ = line;
}

Size KestoNetworkNotReachableTipView::getTextSize(std::string_view text, double width)
{
    return sizeWithFont(text, Font::systemFont(14), Size::make(width, kUnbounded));
}

void KestoNetworkNotReachableTipView::layoutSubviews()
{
    Button::layoutSubviews();
    const Rect b = bounds();
    auto left = leftImageView_.lock();
    if (left) left->setFrame(Rect::make(28, (b.size.height - kIconSide) / 2, kIconSide, kIconSide));
    if (auto right = rightImageView_.lock()) {
        right->setFrame(
            Rect::make(b.size.width - 10 - kIconSide, (b.size.height - kIconSide) / 2, kIconSide, kIconSide));
        // setContainRightButton only changes the flag, so the icon's visibility catches up here.
        right->setHidden(!containRightButton_);
    }
    if (auto label = messageLabel_.lock()) {
        const double x = (left ? left->frame().origin.x + left->frame().size.width : 28 + kIconSide) + 10;
        label->setFrame(Rect::make(x, 20, textSize_.width, textSize_.height));
    }
    if (auto line = bottomLineLayer_.lock()) {
        // The hairline follows the banner's size at once.
        Transaction::begin();
        Transaction::setDisableActions(true);
        const double h = SuitOnePixelHeight();
        line->setFrame(Rect::make(0, b.size.height - h, b.size.width, h));
        Transaction::commit();
    }
}

// For a 74-high banner on a 568-high screen, position 0 runs from -74 to 20 and position 1 from
// 568 to 494. Other positions give 0 both ways, so the banner does not move, yet hiding still
// removes it after the animation.
double KestoNetworkNotReachableTipView::targetY(bool shown) const
{
    const double screenHeight = screenBounds().size.height;
    switch (position_) {
    case 0:
        return shown ? 20 : -static_cast<double>(frameHeight_);
    case 1:
        return shown ? screenHeight - frameHeight_ : screenHeight;
    default:
        return 0;
    }
}

void KestoNetworkNotReachableTipView::show()
{
    auto window = Application::sharedApplication().keyWindow();
    // A banner still sliding out keeps its tag until it is removed, so a show during that time is
    // ignored.
    if (!window || window->viewWithTag(KestoNetworkNotReachableTipViewTag)) return;
    const Rect screen = screenBounds();
    // Placed at the hidden end before it is added, so the slide has a starting point.
    setFrame(Rect::make(0, targetY(false), screen.size.width, frameHeight_));
    setTag(KestoNetworkNotReachableTipViewTag);
    window->addSubview(sharedAs<View>());
    disSelf(true);
}

void KestoNetworkNotReachableTipView::dismissMessageView()
{
    disSelf(false);
}

void KestoNetworkNotReachableTipView::closeSelf()
{
    disSelf(false);
}

void KestoNetworkNotReachableTipView::disSelf(bool show)
{
    // Both blocks hold the banner strongly, so it lives to the end of the slide even if the caller
    // drops it.
    auto self = sharedAs<KestoNetworkNotReachableTipView>();
    const double y = targetY(show);
    View::animate(
        kAnimationDuration,
        [self, y] {
            Rect f = self->frame();
            f.origin.y = y;
            self->setFrame(f);
        },
        [self, show](bool) {
            if (!show) self->removeFromSuperview();
        });
}

void KestoNetworkNotReachableTipView::handleClick()
{
    // The slide starts before the delegate is told, so the delegate sees the frame already at its
    // hidden place while the banner is still in the window.
    disSelf(false);
    if (auto delegate = delegate_.lock()) delegate->didClickMessageView(*this);
}
