/*
 * Builds the header's views and gives the finished state its own look and its own way back to
 * normal. A state change picks the arrow's picture and then lays out at once, which centres arrow
 * and text as a group and gives the spinner the arrow's frame. When loading ends in the finished
 * state, the table slides back first and the callback sets the normal state. build() must run
 * before a state is set, since the state code uses the label and the arrow unchecked.
 */
#include "models/KestoCore/KestoCore/Common/Components/RefreshHeader/KestoRefreshTableHeaderView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableCommon.h"
#include "models/KestoCore/KestoCore/Common/Components/ActivityIndicatorView/KestoActivityIndicatorView.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

constexpr const char* kUpArrow = "bundle://message_up_arrow@2x.png";
constexpr const char* kRefreshOk = "bundle://message_refresh_ok@2x.png";

void setArrowPicture(Layer& arrow, const char* url)
{
    arrow.setContents(QKURLCache::sharedCache()->imageForURL(url));
}

} // namespace

std::shared_ptr<KestoRefreshTableHeaderView> KestoRefreshTableHeaderView::make(const Rect& frame)
{
    auto view = platform::makeShared<KestoRefreshTableHeaderView>(frame);
    // Runs after construction, so virtual calls made while building reach a subclass's overrides;
    // inside a constructor they would stop at this class.
    view->build();
    return view;
}

KestoRefreshTableHeaderView::KestoRefreshTableHeaderView(MakeKey key, const Rect& frame)
    : RefreshTableHeaderView(key, frame)
{
}

void KestoRefreshTableHeaderView::build()
{
    buildBase();
    const double h = frame().size.height;
    const double w = frame().size.width;
    auto tip = ImageView::make();
    tip->setImage(QKURLCache::sharedCache()->imageForURL("bundle://message_header_tip@2x.png"));
    backgroundView_->addSubview(tip);
    tipImageView_ = tip;
    placeTipImage();

    statusLabel_ = RefreshTableMakeLabel(
        Rect::make(0, h - 48, w, 20), Font::systemFont(13), TextAlignment::Center, true);
    statusLabel_->setTextColor(Color::fromRGB(0xA0A0A0));
    addSubview(statusLabel_);
    arrowImage_ = RefreshTableMakeArrow(Rect::make(25, 20, 22, 22), kUpArrow);
    layer()->addSublayer(arrowImage_);
    auto indicator = KestoActivityIndicatorView::make(Rect::make(25, h - 38, 20, 20));
    indicator->setActivityIndicatorViewStyle(1);
    if (auto picture = indicator->centerImageView())
        picture->setImage(QKURLCache::sharedCache()->imageForURL("bundle://message_small_loading@2x.png"));
    activityView_ = indicator;
    addSubview(indicator);
    // Comes last, because entering a state changes the arrow and lays out the views made above.
    setState(RefreshTableNormal);
}

// Centres the tip across the header: for a width of 300, x is (300 - 130) / 2 = 85. Each layout
// calls it again, so the tip follows a change of size.
void KestoRefreshTableHeaderView::placeTipImage()
{
    auto tip = tipImageView();
    if (!tip || !backgroundView_) return;
    const double w = frame().size.width;
    const double backgroundHeight = backgroundView_->frame().size.height;
    tip->setFrame(Rect::make((w - 130) / 2, backgroundHeight - 20 - 60, 130, 20));
}

// Null when activityView_ is unset or is another kind of view; the three activity methods below
// then do nothing.
std::shared_ptr<KestoActivityIndicatorView> KestoRefreshTableHeaderView::spinner() const
{
    return std::dynamic_pointer_cast<KestoActivityIndicatorView>(activityView_);
}

void KestoRefreshTableHeaderView::startActivity()
{
    if (auto s = spinner()) s->startAnimating();
}

void KestoRefreshTableHeaderView::stopActivity()
{
    if (auto s = spinner()) s->stopAnimating();
}

void KestoRefreshTableHeaderView::setActivityIndicatorStyle(int style)
{
    if (auto s = spinner()) s->setActivityIndicatorViewStyle(style);
}

// Handles the finished state here and leaves the others to the base class, after putting the up
// arrow back so that the refresh-ok picture can't outlast its state.
void KestoRefreshTableHeaderView::setStateForDefaultStyle(int state)
{
    if (state == RefreshTableFinished) {
        stopActivity();
        statusLabel_->setText(finishMessage());
        // Changes the layer without an implicit animation. The identity transform undoes a turn
        // left from pulling, which would otherwise turn the refresh-ok picture too.
        QKPerformWithoutActions([&] {
            arrowImage_->setHidden(false);
            arrowImage_->setTransform(AffineTransform::identity());
            setArrowPicture(*arrowImage_, kRefreshOk);
        });
        // The base method isn't called on this branch, so the state has to be stored here.
        storeState(state);
    } else {
        QKPerformWithoutActions([&] { setArrowPicture(*arrowImage_, kUpArrow); });
        RefreshTableHeaderView::setStateForDefaultStyle(state);
    }
    // The new text may have another width, so the group is centred again now and not at some later
    // layout.
    setNeedsLayout();
    layoutIfNeeded();
}

void KestoRefreshTableHeaderView::layoutSubviews()
{
    RefreshTableHeaderView::layoutSubviews();
    if (!statusLabel_ || !arrowImage_) return;
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    const Size text = sizeWithFont(statusLabel_->text().value_or(""), statusLabel_->font(), {200, 300});
    // The bounds keep their size while the arrow is turned, whereas its frame would be the box
    // around the turned layer.
    const Size arrow = arrowImage_->bounds().size;
    // With w = 300, a text 60 wide and an arrow 22 wide, x0 is (300 - 87) / 2 = 106.5; the arrow
    // ends at 128.5 and the text starts at 133.5.
    const double x0 = (w - (text.width + 5 + arrow.width)) / 2;
    statusLabel_->setFrame(
        Rect::make(x0 + 5 + arrow.width, (h - text.height) / 2 + 2, text.width, text.height));
    const Rect arrowFrame = Rect::make(x0, (h - arrow.height) / 2 + 2, arrow.width, arrow.height);
    // Through the position, so a turned arrow keeps its turn.
    QKPerformWithoutActions(
        [&] { arrowImage_->setPosition(Point::make(arrowFrame.midX(), arrowFrame.midY())); });
    if (activityView_) activityView_->setFrame(arrowFrame);
    placeTipImage();
}

void KestoRefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(ScrollView& scrollView)
{
    if (state() != RefreshTableFinished) {
        RefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(scrollView);
        return;
    }
    std::weak_ptr<KestoRefreshTableHeaderView> weak
        = std::static_pointer_cast<KestoRefreshTableHeaderView>(shared_from_this());
    slideTableBack(scrollView, [weak](bool) {
        auto self = weak.lock();
        // The state may have changed during the slide, for example because a new load began; the
        // callback must not force that back to normal.
        if (!self || self->state() != RefreshTableFinished) return;
        QKPerformWithoutActions([&] { setArrowPicture(*self->arrowImage_, kUpArrow); });
        self->setState(RefreshTableNormal);
    });
}
