/*
 * Shows the sale text as a strip that slides into a narrow band, stays a moment and slides out
 * again. loadView builds the views and resetContentView parks the strip above the band.
 * getZaoJiuWanBa then asks the model and starts the display only if the strip is due;
 * displayZao9View schedules closeZao9View, which parks the strip again and hides the background.
 */
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8Model.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {
constexpr double slideIn = 0.3;
// Counted from the end of the slide in, so one showing lasts 0.3 + 2.7 + 0.5 = 3.5 s.
constexpr double stay = 2.7;
constexpr double slideOut = 0.5;
} // namespace

void KestoHomeZao9Wan8VCL::registerClass()
{
    Storyboard::registerFactory(
        storyboardName, storyboardIdentifier, [] { return makeShared<KestoHomeZao9Wan8VCL>(); });
}

KestoHomeZao9Wan8VCL::KestoHomeZao9Wan8VCL(MakeKey key)
    : KestoVCL(key)
    , zao9Wan8Model_(std::make_shared<KestoHomeZao9Wan8Model>())
{
}

// The scene: the background container over the whole band, the strip in it with its
// bubble picture, the server's text and a fixed line beside it.
void KestoHomeZao9Wan8VCL::loadView()
{
    KestoVCL::loadView();
    const double width = view()->bounds().size.width;
    auto background = View::make(Rect::make(0, 0, width, bandHeight));
    background->setAutoresizingMask(AutoresizingFlexibleWidth);
    auto strip = View::make(Rect::make(0, 0, width, bandHeight));
    strip->setAutoresizingMask(AutoresizingFlexibleWidth);
    auto bubble = ImageView::make(strip->bounds());
    bubble->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // The two labels split the strip at 62 percent with 12 points free at both ends. At width 375
    // the text runs from 12 to 232.5 and the fixed line from there to 363.
    auto text = Label::make(Rect::make(12, 0, width * 0.62 - 12, bandHeight));
    text->setFont(Font::systemFont(12));
    auto fixed = Label::make(Rect::make(width * 0.62, 0, width * 0.38 - 12, bandHeight));
    fixed->setFont(Font::systemFont(12));
    fixed->setTextAlignment(TextAlignment::Right);
    fixed->setText(std::string("下拉刷新看新品"));
    strip->addSubview(bubble);
    strip->addSubview(text);
    strip->addSubview(fixed);
    background->addSubview(strip);
    view()->addSubview(background);
    zao9BGView_ = background;
    zao9View_ = strip;
    zaoBGImageView_ = bubble;
    zao9Label1_ = text;
    zao9Label2_ = fixed;
}

void KestoHomeZao9Wan8VCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    // Inside its host's band: no status strip and no red of its own.
    if (auto strip = view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
    view()->setBackgroundColor(Color::clear());
    resetContentView();
}

void KestoHomeZao9Wan8VCL::resetContentView()
{
    auto background = zao9BGView();
    auto strip = zao9View();
    if (!background || !strip) return;
    background->setHidden(false);
    background->setBackgroundColor(Color::clear());
    strip->setBackgroundColor(Color::clear());
    if (auto text = zao9Label1()) text->setTextColor(Color::fromRGB(0xE63955));
    if (auto fixed = zao9Label2()) fixed->setTextColor(Color::fromRGB(0x666666));
    if (auto bubble = zaoBGImageView()) {
        // The caps of 10 points keep the picture's border unstretched at any strip width. Without
        // the picture the bubble stays empty and the text still shows.
        if (auto picture = QKURLCache::sharedCache()->imageForURL("bundle://tip_border_bg@2x.png"))
            bubble->setImage(picture->resizableImageWithCapInsets(EdgeInsets {10, 10, 10, 10}));
    }
    Rect parked = strip->frame();
    // At height 25 the strip goes to y -25 and ends exactly at the band's top edge, where the
    // host's top bar lies in front of it.
    parked.origin.y = -parked.size.height;
    strip->setFrame(parked);
    // The band lies over the list, so it must not take the touches meant for the rows.
    view()->setUserInteractionEnabled(false);
}

void KestoHomeZao9Wan8VCL::getZaoJiuWanBa()
{
    auto weakSelf = weakAs<KestoHomeZao9Wan8VCL>();
    zao9Wan8Model_->getZaoJiuWanBa(nullptr,
        [weakSelf](std::shared_ptr<Object>) {
            auto self = weakSelf.lock();
            // The completion brings no data; the decision is read from the model, which has taken
            // in the reply by now.
            if (self && self->zao9Wan8Model_->needShowZao9()) self->displayZao9View();
        },
        {});
}

void KestoHomeZao9Wan8VCL::displayZao9View()
{
    auto background = zao9BGView();
    auto strip = zao9View();
    // Without the views there is nothing to slide, and no close is scheduled either.
    if (!background || !strip) return;
    // The last close left the background hidden, so it has to be shown before the strip moves.
    background->setHidden(false);
    if (auto text = zao9Label1()) text->setText(zao9Wan8Model_->zao9Text1());
    auto weakSelf = weakAs<KestoHomeZao9Wan8VCL>();
    View::animate(
        slideIn,
        [&strip] {
            // The strip is captured by reference, which relies on this block running before
            // animate returns.
            Rect shown = strip->frame();
            shown.origin.y = 0;
            strip->setFrame(shown);
        },
        [weakSelf](bool) {
            RunLoop::main().postDelayed(stay, [weakSelf] {
                if (auto self = weakSelf.lock()) self->closeZao9View();
            });
        });
}

void KestoHomeZao9Wan8VCL::closeZao9View()
{
    auto background = zao9BGView();
    auto strip = zao9View();
    // A hidden background means an earlier close has finished, so a second one does nothing.
    if (!background || !strip || background->isHidden()) return;
    std::weak_ptr<View> weakBackground = background;
    View::animate(
        slideOut,
        [&strip] {
            Rect parked = strip->frame();
            parked.origin.y = -parked.size.height;
            strip->setFrame(parked);
        },
        [weakBackground](bool) {
            // Hidden only once the slide has ended, or the strip would vanish at its start. The
            // weak reference lets the view go if the screen closes meanwhile.
            if (auto view = weakBackground.lock()) view->setHidden(true);
        });
}
