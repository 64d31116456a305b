/*
 * Puts the home tab together on top of KestoHomePageVCL: it answers the base's questions (which
 * top bar, which frame, which data source, which rows are head rows) and adds what only the home
 * has. One KestoHomeModel is made in the constructor and shared with the base, so both levels read
 * the same rows. A change of the operation model rebuilds the rows, reloads the table and asks for
 * the fitting-room entrance. Taps inside cells return through closures set as a cell is displayed
 * and go on to the forward controller; the closures hold the screen weakly.
 */
#include "models/KestoHome/Home/KestoHomeVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoHome/Home/KestoBlurVCL.h"
#include "models/KestoHome/Home/KestoHomeCategoryCell.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeDataSource.h"
#include "models/KestoHome/Home/KestoHomeForwardController.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/Home/KestoHomeOperationCells.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "models/KestoHome/Home/KestoHomeTabButton.h"
#include "models/KestoHome/Home/KestoHomeTopVCL.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kEntranceReloadDelay = 1.0;

} // namespace

std::shared_ptr<KestoHomeVCL> KestoHomeVCL::make()
{
    auto screen = makeShared<KestoHomeVCL>();
    // Subscribed at creation, not in viewDidLoad, so a notification posted while the screen exists
    // without a view is still heard.
    screen->observeNotifications();
    return screen;
}

void KestoHomeVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    KestoHomeTopVCL::registerClass();
    KestoHomeZao9Wan8VCL::registerClass();
    KestoBlurVCL::registerClass();
}

KestoHomeVCL::KestoHomeVCL(MakeKey key)
    : KestoHomePageVCL(key, std::make_shared<KestoHomeModel>())
    , homeForwardController_(std::make_shared<KestoHomeForwardController>())
    , homeModel_(std::static_pointer_cast<KestoHomeModel>(model()))
{
}

KestoHomeVCL::~KestoHomeVCL() = default;

double KestoHomeVCL::barTop()
{
    return NeedResetUIStyleLikeIOS7() ? 20 : 0;
}

std::shared_ptr<KestoHomeTopVCL> KestoHomeVCL::homeTopVCL() const
{
    return std::dynamic_pointer_cast<KestoHomeTopVCL>(topBarVCL());
}

void KestoHomeVCL::viewDidLoad()
{
    // Delegate and source are set before the base's viewDidLoad, so whatever the base starts there
    // finds both in place.
    homeModel_->setDelegate(weakAs<KestoHomeModelDelegate>());
    homeForwardController_->setSourceVCL(sharedAs<ViewController>());
    KestoHomePageVCL::viewDidLoad();
}

void KestoHomeVCL::observeRowChanges()
{
    hear(KestoOperationModelDidChangeNotification,
        [](KestoHomePageVCL& self) { static_cast<KestoHomeVCL&>(self).operationDidChange(); });
}

std::shared_ptr<KestoSearchTopBarVCL> KestoHomeVCL::loadTopBar()
{
    // The storyboard can only build this bar after registerClass() has registered its factory; a
    // controller of another type comes out of the cast as null.
    return std::dynamic_pointer_cast<KestoHomeTopVCL>(QKForwardSegue::LoadViewControllerFromStoryboard(
        KestoHomeTopVCL::storyboardName, std::string(KestoHomeTopVCL::storyboardIdentifier)));
}

Rect KestoHomeVCL::topBarFrame(const Rect& loaded) const
{
    // Only y and height are fixed here; x and width stay as loaded, so the bar keeps the width of
    // its host.
    return Rect::make(loaded.origin.x, barTop(), loaded.size.width, topBarHeight);
}

bool KestoHomeVCL::isHeadRow(const std::shared_ptr<Object>& row) const
{
    // A row of another type answers false, and so does a null row, since casting null gives null.
    return std::dynamic_pointer_cast<KestoBannerItem>(row) || std::dynamic_pointer_cast<KestoHomeCategoryItem>(row)
        || std::dynamic_pointer_cast<KestoHomeOperation1Item>(row)
        || std::dynamic_pointer_cast<KestoHomeOperation2Item>(row);
}

std::shared_ptr<QKTableViewDataSourceInterface> KestoHomeVCL::makeDataSource(const QKItems& items)
{
    return std::make_shared<KestoHomeDataSource>(items);
}

void KestoHomeVCL::operationDidChange()
{
    // The model rebuilds first because the table reads its rows on reload. The entrance comes
    // last: its reply arrives later and brings a reload of its own.
    homeModel_->reloadItems();
    reloadTableData();
    loadVirtualFittingEntrance();
}

void KestoHomeVCL::loadVirtualFittingEntrance()
{
    auto weakSelf = weakAs<KestoHomeVCL>();
    homeModel_->loadVirtualFittingEntranceItem(
        nullptr,
        [weakSelf](std::shared_ptr<Object>) {
            // The reply and the delayed reload can each outlive the screen, so the weak reference
            // is locked only when the delay ends. On failure the table stays as it is.
            RunLoop::main().postDelayed(kEntranceReloadDelay, [weakSelf] {
                if (auto self = weakSelf.lock()) self->reloadTableData();
            });
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoHomeVCL::homeModel(KestoHomeModel&, const std::vector<std::shared_ptr<KestoBannerVo>>& banners)
{
    showBanners(banners);
}

void KestoHomeVCL::handleCategoryItem(QKButton& button)
{
    homeForwardController_->handleCategoryItem(button);
}

void KestoHomeVCL::handleOperateTouchUp(KestoHomeOperationBaseButton& button)
{
    if (const auto& slot = button.operationVo()) homeForwardController_->handlerOperationAction(*slot);
}

void KestoHomeVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoHomePageVCL::willDisplayCell(tableView, cell, indexPath);
    auto weakSelf = weakAs<KestoHomeVCL>();
    if (auto category = dynamic_cast<KestoHomeCategoryCell*>(&cell)) {
        category->setCategoryAction([weakSelf](KestoHomeTabButton& button) {
            if (auto self = weakSelf.lock()) self->handleCategoryItem(button);
        });
        return;
    }
    // One closure serves both slot cells. A cell that is neither type passes both casts below
    // untouched.
    auto slot = [weakSelf](KestoHomeOperationBaseButton& button) {
        if (auto self = weakSelf.lock()) self->handleOperateTouchUp(button);
    };
    if (auto small = dynamic_cast<KestoHomeOperation1Cell*>(&cell)) small->setOperationAction(slot);
    if (auto large = dynamic_cast<KestoHomeOperation2Cell*>(&cell)) large->setOperationAction(slot);
}

void KestoHomeVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    KestoHomePageVCL::didSelectRowAtIndexPath(tableView, indexPath);
    const auto& rows = homeModel_->items();
    // With 7 rows, 0 to 6 pass and 7 returns. The sign is tested before the cast because a
    // negative row would turn into a huge unsigned number.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return;
    if (!std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(rows[static_cast<std::size_t>(indexPath.row)]))
        return;
    // The target is named as storyboard, then "@", then identifier. Rows other than the entrance
    // have returned by now, so they get the base's handling alone.
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier",
                                     Value("KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL")}}),
        sharedAs<ViewController>());
    auto& log = KestoUGCSingleton::sharedInstance();
    log.paramsLog("b",
        Value::dictionary({{"d", Value("room")}, {"s", Value("1")},
            {"u", Value(log.getUserTypeUserRoleStudentString())}, {"t", Value("13")}}));
}
