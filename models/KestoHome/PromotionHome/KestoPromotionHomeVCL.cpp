/*
 * Runs the sale's table page on top of the general home page, supplying its model, top bar, frames
 * and data source through overrides. Banners come in from the model as a delegate call and go on
 * to the base page, and taps in cells go out through the forward controller. Promotion and
 * check-in notifications lead to reloadRows, which rebuilds the model's items and then the table.
 * Screens should be made through make(), which subscribes only after construction.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryCell.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeDataSource.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeForwardController.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationCells.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeTopVCL.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

std::shared_ptr<KestoPromotionHomeVCL> KestoPromotionHomeVCL::make()
{
    // Two steps, because weak handles to the screen need a finished object with a shared owner,
    // and virtual calls made during construction would not reach overrides further down.
    auto screen = makeShared<KestoPromotionHomeVCL>();
    screen->observeNotifications();
    return screen;
}

void KestoPromotionHomeVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    KestoPromotionHomeTopVCL::registerClass();
}

KestoPromotionHomeVCL::KestoPromotionHomeVCL(MakeKey key)
    : KestoHomePageVCL(key, std::make_shared<KestoPromotionHomeModel>())
    , homeForwardController_(KestoPromotionHomeForwardController::make())
    , promotionModel_(std::static_pointer_cast<KestoPromotionHomeModel>(model()))
{
}

KestoPromotionHomeVCL::~KestoPromotionHomeVCL() = default;

std::shared_ptr<KestoPromotionHomeTopVCL> KestoPromotionHomeVCL::homeTopVCL() const
{
    // Null when there is no top bar yet or it is of another class, so callers check before use.
    return std::dynamic_pointer_cast<KestoPromotionHomeTopVCL>(topBarVCL());
}

void KestoPromotionHomeVCL::viewDidLoad()
{
    // Delegate and source screen are set before the base's viewDidLoad, so whatever that starts
    // finds the receiver for banners and the screen to forward from.
    promotionModel_->setDelegate(weakAs<KestoPromotionHomeModelDelegate>());
    homeForwardController_->setSourceVCL(sharedAs<ViewController>());
    KestoHomePageVCL::viewDidLoad();
    // This page's bar reaches under the status bar itself.
    if (auto parent = parentViewController())
        if (auto strip = parent->view()->viewWithTag(parentStatusStripTag)) strip->removeFromSuperview();
    dressSafeView();
}

void KestoPromotionHomeVCL::observeRowChanges()
{
    // The lambda captures nothing and works on the page it is given. The static cast relies on
    // that page being the one that subscribed here.
    auto rows = [](KestoHomePageVCL& self) { static_cast<KestoPromotionHomeVCL&>(self).reloadRows(); };
    hear(KestoPromotionOperationModelDidChangeNotification, rows);
    hear(KestoQueryCheckInInformationFinishNotification, rows);
}

std::shared_ptr<KestoSearchTopBarVCL> KestoPromotionHomeVCL::loadTopBar()
{
    // Needs registerClass to have run, as the factory registered there answers to this name and
    // identifier. A screen of another class turns into null here.
    return std::dynamic_pointer_cast<KestoPromotionHomeTopVCL>(QKForwardSegue::LoadViewControllerFromStoryboard(
        KestoPromotionHomeTopVCL::storyboardName, std::string(KestoPromotionHomeTopVCL::storyboardIdentifier)));
}

// At the very top: from system 7 on it reaches under the status bar.
Rect KestoPromotionHomeVCL::topBarFrame(const Rect& loaded) const
{
    return Rect::make(loaded.origin.x, 0, loaded.size.width, KestoPromotionHomeTopVCL::barHeight());
}

double KestoPromotionHomeVCL::tableTop() const
{
    // The table starts where the bar ends, so this and topBarFrame must go on using the same
    // height.
    return KestoPromotionHomeTopVCL::barHeight();
}

double KestoPromotionHomeVCL::stripTop(double barBottom) const
{
    // Below system 7 the strip tucks under the bar's lower edge.
    return NeedResetUIStyleLikeIOS7() ? barBottom : barBottom - KestoHomeZao9Wan8VCL::bandHeight;
}

void KestoPromotionHomeVCL::viewWillLayoutSubviews()
{
    KestoHomePageVCL::viewWillLayoutSubviews();
    // Dressing again on each layout pass brings the switch picture in line with the current
    // display mode.
    dressSafeView();
}

void KestoPromotionHomeVCL::dressSafeView()
{
    auto bar = safeView();
    if (!bar) return;
    if (const auto& guarantee = bar->guaranteeButton()) guarantee->setHidden(true);
    bar->setDefaultImage(nullptr);
    const auto& flip = bar->switchButton();
    if (!flip) return;
    // The picture shows the mode a tap leads to, not the present one: the list picture while in
    // grid, the grid picture while in list.
    const char* picture
        = promotionModel_->displayAsGrid() ? "bundle://common_list_btn.png" : "bundle://common_grid_btn.png";
    flip->setImage(QKURLCache::sharedCache()->imageForURL(picture), ControlStateNormal);
    const Rect f = flip->frame();
    // Only the size is replaced. Keeping the origin lets this run at every layout without the
    // button wandering.
    flip->setFrame(Rect::make(f.origin.x, f.origin.y, 32, 100));
}

bool KestoPromotionHomeVCL::isHeadRow(const std::shared_ptr<Object>& row) const
{
    // Separators and the loading row do not count as head rows. A sale with six tiles thus has
    // four: banner, category, and one row for each of the two operation items.
    return std::dynamic_pointer_cast<KestoBannerItem>(row)
        || std::dynamic_pointer_cast<KestoPromotionHomeCategoryItem>(row)
        || std::dynamic_pointer_cast<KestoPromotionHomeOperation1Item>(row)
        || std::dynamic_pointer_cast<KestoPromotionHomeOperation2Item>(row);
}

std::shared_ptr<QKTableViewDataSourceInterface> KestoPromotionHomeVCL::makeDataSource(const QKItems& items)
{
    return std::make_shared<KestoPromotionHomeDataSource>(items);
}

void KestoPromotionHomeVCL::reloadRows()
{
    // The model goes first, since the table would otherwise be reloaded from the old rows.
    promotionModel_->reloadItems();
    reloadTableData();
}

void KestoPromotionHomeVCL::homeModel(
    KestoPromotionHomeModel&, const std::vector<std::shared_ptr<KestoBannerVo>>& banners)
{
    showBanners(banners);
}

void KestoPromotionHomeVCL::handleCategoryItem(QKButton& button)
{
    homeForwardController_->handleCategoryItem(button);
}

void KestoPromotionHomeVCL::handleOperateTouchUp(KestoPromotionHomeOperationBaseButton& button)
{
    homeForwardController_->handlerOperationAction(button);
}

void KestoPromotionHomeVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoHomePageVCL::willDisplayCell(tableView, cell, indexPath);
    auto weakSelf = weakAs<KestoPromotionHomeVCL>();
    if (auto category = dynamic_cast<KestoPromotionHomeCategoryCell*>(&cell)) {
        // Set at each display, so a reused cell always calls the present page. The weak handle
        // keeps a cell in the page's own table from holding that page alive.
        category->setCategoryAction([weakSelf](KestoPromotionHomeTabButton& button) {
            if (auto self = weakSelf.lock()) self->handleCategoryItem(button);
        });
        // The badge is brought up to date each time the cell comes on screen, which includes the
        // reload after a check-in notification.
        category->resetCheckInBadge();
        return;
    }
    if (auto tiles = dynamic_cast<KestoPromotionHomeTileCell*>(&cell))
        tiles->setOperationAction([weakSelf](KestoPromotionHomeOperationBaseButton& button) {
            if (auto self = weakSelf.lock()) self->handleOperateTouchUp(button);
        });
}
