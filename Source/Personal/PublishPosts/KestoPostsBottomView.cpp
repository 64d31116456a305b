/*
 * Assembles the bar in make(): a stretched picture at the back, then a text label and a button
 * over it. The text and the button's action are left for the holder to set through the public
 * members.
 */
#include "Source/Personal/PublishPosts/KestoPostsBottomView.h"

#include "framework/Core/QKURLCache.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoPostsBottomView> KestoPostsBottomView::make(const Rect& frame)
{
    // The constructor makes a bare view with null members, so a usable bar has to come from
    // make().
    auto bar = makeShared<KestoPostsBottomView>(frame);
    // The bar's pattern picture, stretched over it (its columns are all alike).
    auto pattern = ImageView::make(Rect {0, 0, frame.size.width, frame.size.height});
    pattern->setImage(QKImage("bundle://bottomView@2x.png"));
    pattern->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Added first so that it lies behind the label and the button.
    bar->addSubview(pattern);
    bar->titleLabel = Label::make(Rect {10, 5, 200, 28});
    bar->titleLabel->setTextColor(Color::white());
    bar->titleLabel->setFont(Font::systemFont(12));
    bar->titleLabel->setNumberOfLines(2);
    bar->titleLabel->setBackgroundColor(Color::clear());
    bar->addSubview(bar->titleLabel);
    // Leaves 10 points at the right: in a bar 320 wide the button runs from 233 to 310. The
    // position is worked out once, from the frame given here.
    bar->submitButton = Button::make(Rect {frame.size.width - 87, 7, 77, 24});
    bar->submitButton->setBackgroundImage(QKImage("bundle://personal_scan_bottom_button@2x.png"), ControlStateNormal);
    if (auto label = bar->submitButton->titleLabel()) label->setFont(Font::systemFont(14));
    bar->addSubview(bar->submitButton);
    return bar;
}

KestoPostsBottomView::KestoPostsBottomView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}
