/*
 * Keeps a list of child controllers and shows the selected one's view above a tab bar. Both code
 * and taps end in show, which swaps the views and sends the appearance calls; taps pass through
 * selectByUser and the delegate first. The index selected_ is the shared state: it is -1 without a
 * selection, and layout, bar and appearance handling all read it.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/foundation/Assert.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/View.h"

namespace platform {

void TabBarController::loadView()
{
    auto container = makeShared<ContainerView>(screenBounds());
    container->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    container->setBackgroundColor(Color::white());
    // The closures hold a weak pointer because this controller owns the container and the bar that
    // store them; a strong one would form a cycle and keep all of them alive.
    std::weak_ptr<TabBarController> weak = std::static_pointer_cast<TabBarController>(shared_from_this());
    container->setLayout([weak] {
        if (auto self = weak.lock()) self->layoutContainer();
    });
    bar_ = TabBar::make();
    bar_->setSelectAction([weak](int index) {
        if (auto self = weak.lock()) self->selectByUser(index);
    });
    container->addSubview(bar_);
    setView(container);
    updateTabBar();
    if (auto selected = selectedViewController()) container->insertSubviewBelow(selected->view(), bar_.get());
    layoutContainer();
}

std::shared_ptr<TabBar> TabBarController::tabBar()
{
    // Asking for the view runs loadView if needed, and that is where bar_ is created.
    view();
    return bar_;
}

void TabBarController::layoutContainer()
{
    if (!isViewLoaded()) return;
    Rect bounds = view_->bounds();
    bar_->setFrame(Rect {{0, bounds.size.height - TabBarHeight}, {bounds.size.width, TabBarHeight}});
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded())
        selected->view()->setFrame(
            Rect {bounds.origin, {bounds.size.width, bounds.size.height - TabBarHeight}});
}

void TabBarController::updateTabBar()
{
    if (!bar_) return;
    std::vector<TabBarItem> items;
    for (auto& c : controllers_) {
        TabBarItem item = c->tabBarItem();
        // A controller without an item title shows its own title; the change is made to a copy, so
        // its tab bar item stays as it was.
        if (!item.title) item.title = c->title();
        items.push_back(std::move(item));
    }
    bar_->setItems(std::move(items));
    bar_->setSelectedIndex(selected_);
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const
{
    if (auto selected = selectedViewController()) return {selected};
    return {};
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const
{
    if (selected_ < 0 || selected_ >= static_cast<int>(controllers_.size())) return nullptr;
    return controllers_[static_cast<size_t>(selected_)];
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool)
{
    assertMainThread();
    auto previous = selectedViewController();
    bool shown
        = appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
    std::vector<std::shared_ptr<ViewController>> unique;
    // Null entries, this controller itself and repeats are dropped; the first of several equal
    // entries keeps its place.
    for (auto& c : controllers)
        if (c && c.get() != this && std::find(unique.begin(), unique.end(), c) == unique.end())
            unique.push_back(c);
    for (auto& c : controllers_) {
        if (std::find(unique.begin(), unique.end(), c) != unique.end()) continue;
        // Only the controller that was on screen gets the disappearance calls, and its view is
        // removed between begin and end.
        if (c == previous && shown) c->beginAppearanceTransition(false, false);
        if (c->isViewLoaded() && view_ && c->view()->superviewPointer() == view_.get())
            c->view()->removeFromSuperview();
        if (c == previous && shown) c->endAppearanceTransition();
        c->willMoveToParentViewController(nullptr);
        c->removeFromParentViewController();
    }
    controllers_ = std::move(unique);
    for (auto& c : controllers_) {
        if (c->parentViewController().get() == this) continue;
        addChildViewController(c);
        c->didMoveToParentViewController(this);
    }
    int index = -1;
    if (previous) {
        auto it = std::find(controllers_.begin(), controllers_.end(), previous);
        if (it != controllers_.end()) index = static_cast<int>(it - controllers_.begin());
    }
    // If the selected controller is gone, its slot number is kept where possible: with B selected
    // in A, B, C, a new list A, C selects C at index 1. A number past the new end falls back to 0.
    if (index < 0 && !controllers_.empty())
        index = selected_ >= 0 && selected_ < static_cast<int>(controllers_.size()) ? selected_ : 0;
    // Cleared so that show finds no outgoing controller; the old one has already been taken down
    // above.
    selected_ = -1;
    if (index >= 0) {
        if (controllers_[static_cast<size_t>(index)] == previous)
            selected_ = index;
        else
            show(index);
    }
    // Runs last because show may have set the index while the bar still had its old items, where a
    // number past their end turns into -1.
    updateTabBar();
}

void TabBarController::setSelectedIndex(int index)
{
    assertMainThread();
    if (index < 0 || index >= static_cast<int>(controllers_.size()) || index == selected_) return;
    show(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller)
{
    auto it = std::find(controllers_.begin(), controllers_.end(), controller);
    if (it != controllers_.end()) setSelectedIndex(static_cast<int>(it - controllers_.begin()));
}

void TabBarController::show(int index)
{
    auto from = selectedViewController();
    auto to = controllers_[static_cast<size_t>(index)];
    bool shown
        = appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
    // The view is loaded before the appearance calls begin, so the incoming controller has it when
    // they arrive.
    if (isViewLoaded() || shown) to->view();
    if (shown) {
        if (from) from->beginAppearanceTransition(false, false);
        to->beginAppearanceTransition(true, false);
    }
    selected_ = index;
    if (isViewLoaded()) {
        if (from && from->isViewLoaded() && from->view()->superviewPointer() == view_.get())
            from->view()->removeFromSuperview();
        view_->insertSubviewBelow(to->view(), bar_.get());
        layoutContainer();
        if (bar_) bar_->setSelectedIndex(index);
    }
    if (shown) {
        if (from) from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
}

bool TabBarController::selectByUser(int index)
{
    if (index < 0 || index >= static_cast<int>(controllers_.size())) return false;
    // This copy keeps the controller alive for didSelect, even if the delegate replaces the list
    // meanwhile.
    auto controller = controllers_[static_cast<size_t>(index)];
    auto d = delegate();
    if (d && !d->shouldSelectViewController(*this, *controller)) return false;
    setSelectedIndex(index);
    if (d) d->didSelectViewController(*this, *controller);
    return true;
}

} // namespace platform
