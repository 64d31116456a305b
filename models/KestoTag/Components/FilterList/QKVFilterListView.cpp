/*
 * Opens and closes the drop-down by moving one back view between its parked place above and y = 0.
 * openStatus_ is set when showing begins and runStatus_ when the slide ends, while
 * dropDownAnimating_ marks the time between and holds off layout of the sort list. Closing resets
 * all three, and a slide that was cut short must not set them again.
 */
#include "models/KestoTag/Components/FilterList/QKVFilterListView.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoTag/Components/FilterList/QKVFilterList.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListItem.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"

using platform::Rect;

std::shared_ptr<QKVFilterListView> QKVFilterListView::make(const Rect& frame)
{
    return platform::makeShared<QKVFilterListView>(frame);
}

QKVFilterListView::QKVFilterListView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , backView_(platform::View::make({{0, parkedY}, frame.size}))
    , spaceButton_(platform::Button::make({{0, 0}, frame.size}))
{
    setBackgroundColor(platform::Color::black().withAlpha(0.5));
    setClipsToBounds(true);
    setHidden(true);
    backView_->setUserInteractionEnabled(true);
    addSubview(backView_);
    spaceButton_->setBackgroundColor(platform::Color::clear());
    spaceButton_->addTarget(
        [this](platform::Control&) { handlerSpaceBtn(); }, platform::ControlEventTouchUpInside, this);
    backView_->addSubview(spaceButton_);
}

void QKVFilterListView::initListView(int type)
{
    // A second call keeps the present list, with its rows and selection.
    if (type != 2 || sortView_) return;
    sortView_ = QKVSortFilterList::make({{0, 0}, {platform::screenBounds().size.width, 269}});
    sortView_->setCurLevel(1);
    sortView_->setShowsVerticalScrollIndicator(false);
    sortView_->setShowsHorizontalScrollIndicator(false);
    backView_->addSubview(sortView_);
}

void QKVFilterListView::setListHidden(int type)
{
    if (!sortView_) return;
    if (type == 1 || type == 3) sortView_->setHidden(true);
    if (type == 2) sortView_->setHidden(false);
}

void QKVFilterListView::showListView(int type)
{
    curLayoutType_ = type;
    // Must come before the flag is raised, since layoutSubviews() leaves the sort list alone
    // during a slide. This call takes a new list from its initial height of 269 to 220 before it
    // moves.
    layoutSubviews();
    dropDownAnimating_ = true;
    if (type == 2) setListHidden(2);
    openStatus_ = true;
    setHidden(false);
    Rect target = backView_->frame();
    target.origin.y = 0;
    auto weak = weakAs<QKVFilterListView>();
    platform::View::animate(
        0.3, [this, target] { backView_->setFrame(target); },
        [weak](bool) {
            auto self = weak.lock();
            // hiddenListView() clears the flag, so the end of an interrupted slide does not mark a
            // closed drop-down as running. The weak pointer covers a view destroyed in the
            // meantime.
            if (!self || !self->dropDownAnimating_) return;
            self->runStatus_ = true;
            self->dropDownAnimating_ = false;
            self->layoutSubviews();
        });
}

void QKVFilterListView::hiddenListView()
{
    // Cleared before the animations are removed, so a completion set off by the removal finds
    // nothing to finish.
    dropDownAnimating_ = false;
    Rect parked = backView_->frame();
    parked.origin.y = parkedY;
    backView_->layer()->removeAllAnimations();
    backView_->setFrame(parked);
    setHidden(true);
    runStatus_ = false;
    openStatus_ = false;
    KestoDataModelSingleton::sharedInstance().setIsSlip(false);
}

void QKVFilterListView::handlerSpaceBtn()
{
    // Closes first, so the delegate already sees openStatus() as false.
    hiddenListView();
    if (auto delegate = listViewDelegate()) delegate->didTouchBackgroundView();
}

void QKVFilterListView::layoutSubviews()
{
    View::layoutSubviews();
    if (dropDownAnimating_) return;
    if (curLayoutType_ == 2 && sortView_)
        sortView_->setFrame({{0, 0}, {platform::screenBounds().size.width, 220}});
}
