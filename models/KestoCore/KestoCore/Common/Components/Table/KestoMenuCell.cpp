/*
 * Slides a row sideways over a button column and reports the result to a delegate. The first
 * layout moves the cell's subviews onto a KestoMenuScrollView, with the column beneath them. From
 * then on the scroll offset drives the state: scrollViewDidScroll turns it into isShowingMenu_ and
 * the scroll view's menuAppeared_, which decides what pans may begin, while
 * scrollViewWillEndDragging settles a released row at 0 or 74. Touches and taps read the same
 * offset to choose between selecting the row, pressing the button and closing the menu.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

// Both the column's width and the offset at which the menu counts as open; the scroll view's
// slideWidth_ is separate and not read here.
constexpr double kSlideWidth = 74;

} // namespace

// --- KestoMenuScrollView

std::shared_ptr<KestoMenuScrollView> KestoMenuScrollView::make(const Rect& frame)
{
    auto view = makeShared<KestoMenuScrollView>();
    view->setFrame(frame);
    view->panGestureRecognizer()->setDelegate(view->weakAs<GestureRecognizerDelegate>());
    return view;
}

KestoMenuScrollView::KestoMenuScrollView(MakeKey key)
    : ScrollView(key)
{
}

void KestoMenuScrollView::touchesBegan(const TouchSet& touches)
{
    if (touchesBeganCallback_) touchesBeganCallback_(touches, 1);
}

void KestoMenuScrollView::touchesEnded(const TouchSet& touches)
{
    if (touchesBeganCallback_) touchesBeganCallback_(touches, 3);
}

bool KestoMenuScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
    if (!pan) return true;
    // On a closed row an x velocity of -20 begins the pan, 0 or 20 does not; scrollViewDidScroll
    // keeps menuAppeared_ current.
    if (pan->velocityInView(superviewPointer()).x < 0) return true;
    return menuAppeared_;
}

// --- KestoMenuCell

KestoMenuCell::KestoMenuCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
}

KestoMenuCell::~KestoMenuCell()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Needs the cell's bounds and a shared_ptr owner, so it runs from layout and not from the
// constructor. Views added to the content view later stay outside the scroll view and do not
// slide.
void KestoMenuCell::resetContentView()
{
    if (built_) return;
    built_ = true;
    isShowingMenu_ = false;
    const Size size = bounds().size;
    auto content = contentView();
    // Taken before the scroll view is added, or it would be among the views moved into itself.
    const auto held = content->subviews();

    auto scroll = KestoMenuScrollView::make(Rect::make(0, 0, size.width, size.height));
    scroll->setContentSize(Size::make(size.width + kSlideWidth, size.height));
    scroll->setDelegate(weakAs<ScrollViewDelegate>());
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setBackgroundColor(Color::fromRGB(0xF6F6F6));
    // Left on, it would compete with the table for the status bar's scroll-to-top tap.
    scroll->setScrollsToTop(false);
    // Weak, since the cell's own views hold these closures and a strong pointer would form a
    // cycle.
    auto weakSelf = weakAs<KestoMenuCell>();
    scroll->setTouchesBeganCallback([weakSelf](const TouchSet&, int phase) {
        if (auto self = weakSelf.lock()) self->touchesOnRow(phase);
    });
    content->addSubview(scroll);
    scrollView_ = scroll;

    auto column = View::make(Rect::make(size.width - kSlideWidth, 0, kSlideWidth, size.height));
    scroll->addSubview(column);
    buttonView_ = column;

    auto button = Button::make(Rect::make(0, 0, kSlideWidth, size.height));
    button->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->userPressedFavoriteButton();
        },
        ControlEventTouchUpInside, this);
    column->addSubview(button);
    menuButton1_ = button;
    resetMenuButton();
    // The row content above it has a clear background, so a visible button would show through the
    // closed row.
    button->setHidden(true);

    auto rowContent = View::make(Rect::make(0, 0, size.width, size.height));
    rowContent->setBackgroundColor(Color::clear());
    for (const auto& view : held)
        rowContent->addSubview(view);
    scroll->addSubview(rowContent);
    scrollContentView_ = rowContent;

    auto tap = TapGestureRecognizer::make([weakSelf](GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock()) self->gestureAction(recognizer);
    });
    scroll->addGestureRecognizer(tap);
    scroll->setUserInteractionEnabled(true);

    // Moved to the content view's layer after the scroll view, so the line lies above it and stays
    // put while the row slides.
    if (auto line = lineLayer()) {
        line->removeFromSuperlayer();
        content->layer()->addSublayer(line);
    }
    NotificationCenter::defaultCenter().addObserver(shared_from_this(),
        KestoMenuCellShouldHideMenuNotification, nullptr, [weakSelf](const Notification&) {
            if (auto self = weakSelf.lock()) self->hideMenuOptions();
        });
}

// Phase 1 highlights a closed row, phase 3 selects it if the highlight is still there; a scroll in
// between clears it, so a swipe does not select.
void KestoMenuCell::touchesOnRow(int phase)
{
    auto scroll = scrollView();
    if (!scroll) return;
    if (phase == 1) {
        if (scroll->contentOffset().x > 1) return;
        if (auto button = menuButton1()) button->setHidden(true);
        setSelected(true);
    } else if (phase == 3 && isSelected()) {
        cellDidSelect();
    }
}

void KestoMenuCell::hideMenuOptions()
{
    setSelected(false);
    if (auto scroll = scrollView()) scroll->setContentOffset(Point::make(0, 0), true);
}

void KestoMenuCell::userPressedFavoriteButton()
{
    if (auto delegate = delegate_.lock()) delegate->cellDidSelectFavorite(*this);
}

void KestoMenuCell::userPressedDeleteButton()
{
    if (auto scroll = scrollView()) scroll->setContentOffset(Point::make(0, 0), true);
}

void KestoMenuCell::cellDidSelect()
{
    if (auto delegate = delegate_.lock()) delegate->cellDidSelect(*this);
}

void KestoMenuCell::gestureAction(GestureRecognizer& recognizer)
{
    auto scroll = scrollView();
    if (!scroll) return;
    if (scroll->contentOffset().x <= 1) {
        cellDidSelect();
        return;
    }
    auto button = menuButton1();
    auto column = scrollViewButtonView();
    const Point touch = recognizer.locationInView(scroll.get());
    // In a 375-point row open at 74 the column starts at 375 in scroll coordinates: a tap 345
    // points from the row's left edge lies at 419 and presses the button, one at 100 lies at 174
    // and closes.
    if (button && column && column->convertRectToView(button->frame(), scroll.get()).contains(touch))
        userPressedFavoriteButton();
    else
        hideMenuOptions();
}

ImagePtr KestoMenuCell::buttonImageWithColor(const Color& color) const
{
    const Size size = bounds().size;
    return KestoUtil::imageWithColor(color, Rect::make(0, 0, size.width, size.height));
}

void KestoMenuCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    resetContentView();
    const Size size = bounds().size;
    if (auto scroll = scrollView()) {
        scroll->setContentSize(Size::make(size.width + kSlideWidth, size.height));
        scroll->setFrame(Rect::make(0, 0, size.width, size.height));
    }
    if (auto column = scrollViewButtonView())
        column->setFrame(Rect::make(size.width - kSlideWidth, 0, kSlideWidth, size.height));
    if (auto content = scrollViewContentView()) content->setFrame(Rect::make(0, 0, size.width, size.height));
    // Overrides run on every layout, and twice on the first, so they must stand repeated calls.
    resetMenuButton();
}

void KestoMenuCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    if (auto scroll = scrollView()) scroll->setContentOffset(Point::make(0, 0), false);
}

void KestoMenuCell::setEditing(bool editing, bool animated)
{
    KestoBaseCell::setEditing(editing, animated);
    if (auto scroll = scrollView()) scroll->setScrollEnabled(!editing);
    if (auto column = scrollViewButtonView()) column->setHidden(editing);
}

void KestoMenuCell::scrollViewDidScroll(ScrollView& scrollView)
{
    const double x = scrollView.contentOffset().x;
    const Size size = bounds().size;
    // The corrected offset comes back as a nested call with x 0, and that call closes an open
    // menu; here x stays negative.
    if (x < 0) scrollView.setContentOffset(Point::make(0, 0));
    setSelected(false);
    auto button = menuButton1();
    if (x > 0 && button) button->setHidden(false);
    // Moving the column along with the offset holds it at the row's right edge: offset 76 in a
    // 375-point row puts it at 377.
    if (auto column = scrollViewButtonView())
        column->setFrame(Rect::make(x + size.width - kSlideWidth, 0, kSlideWidth, size.height));
    auto scroll = this->scrollView();
    // Opens at 74 or more, closes only at exactly 0; anything between, such as 30, keeps the last
    // state, so the delegate hears each change once.
    if (x >= kSlideWidth && !isShowingMenu_) {
        isShowingMenu_ = true;
        if (scroll) scroll->setMenuAppeared(true);
        if (auto delegate = delegate_.lock()) delegate->cell(*this, true);
    } else if (x == 0 && isShowingMenu_) {
        if (button) button->setHidden(true);
        isShowingMenu_ = false;
        if (scroll) scroll->setMenuAppeared(false);
        if (auto delegate = delegate_.lock()) delegate->cell(*this, false);
    }
}

void KestoMenuCell::scrollViewWillEndDragging(ScrollView& scrollView, Point, Point& targetContentOffset)
{
    // Strictly beyond: released at 80 the row rests at 74, released at exactly 74 it closes.
    if (scrollView.contentOffset().x > kSlideWidth) {
        targetContentOffset.x = kSlideWidth;
        return;
    }
    targetContentOffset = Point::make(0, 0);
    if (auto button = menuButton1()) button->setHidden(true);
    std::weak_ptr<KestoMenuScrollView> weakScroll = this->scrollView();
    RunLoop::main().post([weakScroll] {
        if (auto scroll = weakScroll.lock()) scroll->setContentOffset(Point::make(0, 0), true);
    });
}
