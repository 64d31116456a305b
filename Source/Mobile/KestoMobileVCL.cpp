/*
 * Shows a deal list under a title bar, with a bottom bar that can slide away to give the table its
 * room. Loading goes through the model; success leads to reloadTableData and failure to dealError.
 * Layout passes record the frames of the table and the bar while the bar is shown, and
 * displayNavBar moves both between these frames and the hidden position. Two file-wide flags say
 * whether the bar is shown and whether a slide is running, and layout leaves the bar alone unless
 * it is shown and still.
 */
#include "Source/Mobile/KestoMobileVCL.h"

#include "Source/Mobile/KestoMobileModel.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Rect;

namespace {

// The channel's bar state, shared by all its screens.
bool hidAnimationFlag = false;
// These outlive a screen, so a new one starts with whatever the last one left unless resetBarFlags
// is called.
bool tabBarAppearedFlag = true;

constexpr double kBarHeight = 44;

} // namespace

std::shared_ptr<KestoMobileVCL> KestoMobileVCL::make()
{
    return platform::makeShared<KestoMobileVCL>();
}

KestoMobileVCL::KestoMobileVCL(MakeKey key)
    : KestoDealListVCL(key)
{
}

void KestoMobileVCL::registerClass()
{
    platform::Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

bool KestoMobileVCL::hidAnimation()
{
    return hidAnimationFlag;
}

bool KestoMobileVCL::tabBarAppeared()
{
    return tabBarAppearedFlag;
}

void KestoMobileVCL::resetBarFlags()
{
    // A flag left at true would make displayNavBar ignore further calls.
    hidAnimationFlag = false;
    tabBarAppearedFlag = true;
}

void KestoMobileVCL::viewDidLoad()
{
    // The scene: the title bar at the top, the table under it, the navigator bar (with the
    // back button) at the bottom.
    const auto size = view()->bounds().size;
    // Below the status strip the app lays over the top from system 7 on, and the title.
    const double top = (NeedResetUIStyleLikeIOS7() ? 20 : 0) + kBarHeight;
    // With the strip, top is 20 + 44 = 64, so on a 667-point view the table is 667 - 44 - 64 = 559
    // high and ends where the bar begins.
    auto table = platform::TableView::make(Rect::make(0, top, size.width, size.height - kBarHeight - top));
    table->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);

    KestoDealListVCL::viewDidLoad();
    view()->setBackgroundColor(platform::Color::white());
    setDealDetailFrom(5);
    setModel(std::make_shared<KestoMobileModel>());
    addBackButton(*this);
    titleBar_ = addTitleBar(*this, "手机专享");
    auto bar = qkNavigatorView();
    bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
    bar->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    // The table grows under the bar's place when the bar slides away, so the bar must stay above
    // it.
    view()->bringSubviewToFront(bar.get());
    // Comes last, because the load and its callbacks use the model, table and bar set up above.
    loadItems();
}

void KestoMobileVCL::setParameters(const platform::Value& params)
{
    KestoDealListVCL::setParameters(params);
    // An all-zero frame means not recorded yet, so the next layout takes both again.
    initTableRect_ = {};
    initNavRect_ = {};
}

void KestoMobileVCL::loadItems()
{
    const auto& m = model();
    if (!m) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    // The loading view appears only over an empty list; a reload with items keeps them in sight.
    if (m->items().empty()) showPageLoading(*this, true);
    // Held weakly, so a pending request doesn't keep a closed screen alive and a late reply does
    // nothing.
    auto weakSelf = weakAs<KestoMobileVCL>();
    m->loadItems(
        platform::Dictionary(),
        [weakSelf](std::shared_ptr<platform::Object>) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto button = self->switchButton()) button->setHidden(false);
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoMobileVCL::reloadTableData()
{
    const auto& m = model();
    if (!m) return;
    setDataSource(std::make_shared<KestoDealListDataSource>(m->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    if (m->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

Rect KestoMobileVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoMobileVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    const auto size = view()->bounds().size;
    auto bar = qkNavigatorView();
    // The shown bar sits on the bottom edge whatever the screen's size.
    if (tabBarAppearedFlag && !hidAnimationFlag) {
        Rect frame = bar->frame();
        frame.origin.y = size.height - frame.size.height;
        bar->setFrame(frame);
    }
    auto button = switchButton();
    if (!button) return;
    const Rect own = button->frame();
    const double barHeight = bar->frame().size.height;
    // Placed from the view's size and the bar's height, not the bar's position, so it stays put
    // when the bar is hidden. A 40 by 40 button on 375 by 667 with a 44-point bar goes to x 323, y
    // 580.
    button->setFrame(Rect::make(size.width - own.size.width - 12,
        size.height - barHeight - own.size.height - 3, own.size.width, own.size.height));
}

void KestoMobileVCL::viewDidLayoutSubviews()
{
    KestoDealListVCL::viewDidLayoutSubviews();
    // A first layout before the screen got its final size would leave frames the bar can
    // never come back to: a new size with the bar shown takes both frames again.
    const auto size = view()->bounds().size;
    // A size change counts only with the bar shown and still; otherwise the hidden or moving
    // frames would be recorded as the shown ones.
    const bool resized = size != capturedSize_ && tabBarAppearedFlag && !hidAnimationFlag;
    if (resized) {
        initTableRect_ = {};
        initNavRect_ = {};
    }
    if (initTableRect_ == Rect()) {
        if (auto table = tableView()) initTableRect_ = table->frame();
    }
    if (initNavRect_ == Rect()) initNavRect_ = qkNavigatorView()->frame();
    capturedSize_ = size;
}

void KestoMobileVCL::displayNavBar(bool show)
{
    // A call during a slide is dropped, not queued, and so is one for the state already reached.
    if (hidAnimationFlag || show == tabBarAppearedFlag) return;
    KestoDealListVCL::displayNavBar(show);
    // Both flags change before the animation starts, so a layout pass during it neither pulls the
    // bar back nor records frames in between.
    hidAnimationFlag = true;
    tabBarAppearedFlag = show;
    // The animation holds the screen until it ends.
    auto self = sharedAs<KestoMobileVCL>();
    platform::View::animate(
        barAnimationDuration,
        [self, show] {
            auto table = self->tableView();
            auto bar = self->qkNavigatorView();
            if (show) {
                if (table) table->setFrame(self->initTableRect_);
                bar->setFrame(self->initNavRect_);
                return;
            }
            // Built from the recorded frames, not the current ones, so repeated slides don't add
            // up: a table 559 high becomes 603, and a bar at 623 moves to 667, just below the
            // view.
            Rect tall = self->initTableRect_;
            tall.size.height += self->initNavRect_.size.height;
            if (table) table->setFrame(tall);
            Rect down = self->initNavRect_;
            down.origin.y += down.size.height;
            bar->setFrame(down);
        },
        [self](bool) { hidAnimationFlag = false; });
}
