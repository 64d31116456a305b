/*
 * Builds a dimmed help overlay in code and lays it out from its current bounds. build creates the
 * subviews once without frames, and layoutSubviews places them and draws the help picture to fit.
 * The view hierarchy owns the subviews while the members are weak, so the layout checks most of
 * them before use. Closing only calls tapToClose, so taking the overlay away is left to whoever
 * set it.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTipView.h"

#include "framework/Core/QKURLCache.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// The help picture: the three gestures drawn as hands of dots and arrows.
ImagePtr helpPicture(Size size)
{
    Canvas canvas(size, 2);
    const Color ink = Color::white();
    const double w = size.width, h = size.height;
    canvas.setStrokeColor(ink);
    canvas.setFillColor(ink);
    canvas.setLineWidth(3);
    const double third = w / 3;
    for (int i = 0; i < 3; ++i) {
        // Each gesture is centred in its own third. A picture of 280 by 160 puts the dots at x =
        // 46.7, 140 and 233.3, with y = 64.
        const double cx = third * (i + 0.5), cy = h * 0.4;
        canvas.fillEllipse({{cx - 10, cy - 10}, {20, 20}});
        // Only the zoom gesture gets a second dot, for the second finger.
        if (i == 1) canvas.fillEllipse({{cx + 16, cy - 24}, {20, 20}});
        canvas.beginPath();
        if (i == 0) {
            canvas.moveTo({cx - 30, cy + 24});
            canvas.lineTo({cx + 30, cy + 24});
        } else if (i == 1) {
            canvas.moveTo({cx - 20, cy + 20});
            canvas.lineTo({cx + 40, cy - 40});
        } else {
            // Angles are in radians and y grows downwards, so the arc passes below the dot.
            canvas.addArc({cx, cy}, 26, 0.3, 2.6, false);
        }
        canvas.strokePath();
    }
    const Font font = Font::systemFont(14);
    const char* words[] = {"移动", "缩放", "旋转"};
    // The words stand in the same order as the shapes above, so both lists have to change
    // together.
    for (int i = 0; i < 3; ++i)
        drawText(canvas, words[i], {{third * i, h * 0.72}, {third, 24}}, font, ink, TextAlignment::Center,
            LineBreakMode::TruncateTail, 1);
    return canvas.image();
}

} // namespace

std::shared_ptr<KestoVFittingRoomTipView> KestoVFittingRoomTipView::make()
{
    auto view = makeShared<KestoVFittingRoomTipView>(Rect::make(0, 0, 320, 480));
    // Called after makeShared because build takes a weak pointer to the view, which needs a shared
    // owner.
    view->build();
    return view;
}

void KestoVFittingRoomTipView::build()
{
    setBackgroundColor(Color::clear());
    auto background = View::make(bounds());
    background->setBackgroundColor(Color::fromRGB(0x000000, 0.75));
    // Added first so that it lies beneath the title, picture and buttons.
    addSubview(background);
    theBackgroundView_ = background;
    auto title = Label::make();
    title->setText(std::string("调整照片"));
    title->setTextColor(Color::white());
    title->setFont(Font::boldSystemFont(18));
    title->setTextAlignment(TextAlignment::Center);
    addSubview(title);
    titleLabel_ = title;
    auto top = ImageView::make();
    addSubview(top);
    topImgView_ = top;
    auto help = ImageView::make();
    help->setBackgroundColor(Color::clear());
    addSubview(help);
    helpImgView_ = help;
    std::weak_ptr<KestoVFittingRoomTipView> weak = weakAs<KestoVFittingRoomTipView>();
    // Both buttons share this closure. It holds the view weakly, since the view owns the buttons
    // and a strong pointer would form a cycle.
    const auto closing = [weak](Control&) {
        if (auto self = weak.lock()) self->closeTipView();
    };
    auto cross = Button::make();
    cross->setImage(QKURLCache::sharedCache()->imageForURL("bundle://vfroom_close_btn@2x.png"), ControlStateNormal);
    cross->addTarget(closing, ControlEventTouchUpInside);
    addSubview(cross);
    closeBtn_ = cross;
    auto button = Button::make();
    button->setTitle(std::string("我知道了"), ControlStateNormal);
    button->setTitleColor(Color::white(), ControlStateNormal);
    button->addTarget(closing, ControlEventTouchUpInside);
    addSubview(button);
    closeButton_ = button;
}

void KestoVFittingRoomTipView::closeTipView()
{
    // Calling an empty std::function throws, so a tap without a handler is ignored.
    if (tapToClose) tapToClose();
}

void KestoVFittingRoomTipView::layoutSubviews()
{
    const Rect box = bounds();
    // All rows hang from a quarter of the height. With H = 480 that is 120: title from 120 to 150,
    // picture from 170 to 330, lower button from 360 to 400.
    const double W = box.size.width, H = box.size.height;
    if (auto v = theBackgroundView()) v->setFrame(box);
    if (auto v = titleLabel()) v->setFrame(Rect::make(0, H * 0.25, W, 30));
    if (auto help = helpImgView()) {
        const Rect frame = Rect::make(20, H * 0.25 + 50, W - 40, 160);
        help->setFrame(frame);
        // Layout can run many times, so the picture is drawn again only when it is absent or its
        // size no longer fits.
        if (!help->image() || help->image()->size() != frame.size) help->setImage(helpPicture(frame.size));
    }
    // The 44 wide button starts 54 from the right edge, which leaves a margin of 10.
    if (auto v = closeBtn()) v->setFrame(Rect::make(W - 54, H * 0.25 - 10, 44, 44));
    if (auto v = closeButton()) {
        v->setFrame(Rect::make((W - 120) / 2, H * 0.25 + 240, 120, 40));
        v->layer()->setBorderColor(Color::white());
        v->layer()->setBorderWidth(1);
        v->layer()->setCornerRadius(3);
    }
}
