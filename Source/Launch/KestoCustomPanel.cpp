/*
 * Fills the pages of the launch introduction with a picture and, on two of them, an enter button
 * that skips the rest. The registered nibs supply two tagged image views, which the panel finds
 * once its nib has loaded. The page's index then selects the pictures, whose pixel sizes are kept
 * and turned into frames at layout. A layout made before the pictures are loaded therefore has no
 * sizes to work with.
 */
#include "Source/Launch/KestoCustomPanel.h"

#include <string>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

// A page nib: a screen-sized view with the picture and the enter button.
std::vector<ObjectPtr> makePanelNib()
{
    const Rect bounds = screenBounds();
    auto view = View::make(Rect {0, 0, bounds.size.width, bounds.size.height});
    view->setBackgroundColor(Color::white());
    // Neither image view gets a frame here, as layout() sets both. The tags are what
    // panelDidLoadNib() finds them by.
    auto picture = ImageView::make();
    picture->setTag(KestoCustomPanel::pictureTag);
    auto enter = ImageView::make();
    enter->setTag(KestoCustomPanel::enterTag);
    view->addSubview(picture);
    view->addSubview(enter);
    return {view};
}

struct PagePictures {
    const char* picture;
    // Without the scale suffix; none for a page without the enter button.
    const char* enter;
};

// The index is not always the picture's number: 7 takes the second cover and 6 the third, the one
// with a button. layout() has special cases for 4 and 6, so the numbers must change in both
// places. An unknown index gives no pictures.
PagePictures picturesOf(int index)
{
    switch (index) {
    case 1:
        return {"help1@2x.png", nullptr};
    case 2:
        return {"help2@2x.png", nullptr};
    case 3:
        return {"help3@2x.png", nullptr};
    case 4:
        return {"help4@2x.png", "helpbtn"};
    case 5:
        return {"myhelp1_cover@2x.png", nullptr};
    case 7:
        return {"myhelp2_cover@2x.png", nullptr};
    case 6:
        return {"myhelp3_cover@2x.png", "myhelpbtn"};
    default:
        return {nullptr, nullptr};
    }
}

ImagePtr bundlePicture(const std::string& name)
{
    return QKURLCache::sharedCache()->imageForURL("bundle://" + name);
}

} // namespace

void KestoCustomPanel::registerNibs()
{
    // The check lets this be called repeatedly. All four names share one factory, so pages differ
    // only by their index.
    for (const char* name : {"lunch1", "lunch2", "lunch3", "lunch4"})
        if (!Nib::hasNib(name)) Nib::registerNib(name, makePanelNib);
}

void KestoCustomPanel::panelDidLoadNib()
{
    for (const auto& sub : subviews()) {
        auto picture = std::dynamic_pointer_cast<ImageView>(sub);
        if (!picture) continue;
        if (sub->tag() == pictureTag) customImageView_ = picture;
        if (sub->tag() == enterTag) {
            tapView_ = picture;
            picture->setUserInteractionEnabled(true);
            // The recogniser belongs to a child of this panel; a strong pointer in its block would
            // form a cycle and keep the panel alive.
            std::weak_ptr<KestoCustomPanel> weak = weakAs<KestoCustomPanel>();
            picture->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
                if (auto self = weak.lock()) self->openHomePage();
            }));
            // The button starts hidden, and neither loading its picture nor layout() shows it.
            picture->setHidden(true);
        }
    }
    setUserInteractionEnabled(true);
}

void KestoCustomPanel::loadImageByPanelIndex(int)
{
    // The page is chosen by panelIndex(), not by the argument, so the panel's index must be set
    // before this call.
    const PagePictures pictures = picturesOf(panelIndex());
    if (pictures.picture) {
        // A missing picture leaves the page empty and its size zero.
        auto image = bundlePicture(pictures.picture);
        setImageSize(image ? image->width() : 0, image ? image->height() : 0);
        if (auto view = customImageView()) view->setImage(image);
    }
    if (pictures.enter) {
        // The table holds the button's name without a suffix because it has a separate 3x picture
        // for the Plus; page pictures are 2x on every phone.
        auto image = bundlePicture(std::string(pictures.enter) + (QKIsIPhone6Plus() ? "@3x.png" : "@2x.png"));
        tapImageWidth_ = image ? image->width() : 0;
        tapImageHeight_ = image ? image->height() : 0;
        if (auto view = tapView()) view->setImage(image);
    }
}

void KestoCustomPanel::openHomePage()
{
    // A panel outside a carousel ignores the tap.
    if (auto carousel = parentIntroductionView()) carousel->skipIntroduction();
}

void KestoCustomPanel::layoutSubviews()
{
    // The base class goes first so that the frames set here are the ones that stay.
    QKIntroPanel::layoutSubviews();
    layout();
}

void KestoCustomPanel::layout()
{
    const double s = screen().scale;
    const Size size = screenBounds().size;
    const double W = size.width;
    const double H = size.height;
    const bool plus = QKIsIPhone6Plus();
    if (auto picture = customImageView()) {
        // On the Plus a 2x picture is divided by a scale of 3 and comes out small, so it is
        // enlarged: 640 pixels give 640 / 3 * 1.75, about 373 points.
        const double factor = plus ? 1.75 : 1;
        const double w = imageWidth() / s * factor;
        const double h = imageHeight() / s * factor;
        // On a screen that matches no case below, the picture stays in the top left corner.
        Point origin {0, 0};
        if (H <= 480 || QKIsIPhone5()) {
            // A third of the free height goes above the picture: with H 568 and h 460 it starts at
            // y 36.
            origin = {(W - w) / 2, (H - h) / 3};
        } else if (QKIsIPhone6()) {
            origin = {(W - w) / 2, (H - h) / 3.5};
        } else if (plus) {
            origin = {(W - w) / 2, (H - h) * 0.25};
        }
        picture->setFrame(Rect {origin.x, origin.y, w, h});
    }
    if (auto enter = tapView()) {
        const double bw = tapImageWidth_ / s;
        const double bh = tapImageHeight_ / s;
        // A share of the free height, not of the screen: with H 568 and a button 40 high, y is
        // 475.2, or 396 on page 6.
        const double y = (panelIndex() == 6 ? 0.75 : 0.9) * (H - bh);
        // On a 3.5-inch screen the installation's sequence ends only by swiping on.
        if (H <= 480 && panelIndex() == 4) {
            enter->setFrame(Rect {});
        } else {
            enter->setFrame(Rect {(W - bw) / 2, y, bw, bh});
        }
    }
}
