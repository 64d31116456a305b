/*
 * Runs a paged list of topic tiles: it builds the title bar and table, loads topics through its
 * model and forwards a tapped topic to the content screen. make gives the screen its model,
 * viewDidLoad sets up the views and starts the first load, and reloadTableData hands the model's
 * items to a new data source. willDisplayCell wires the tiles to clickItem. The navigator's slide
 * state is one variable for the whole file, so all instances share it, and displayNavBar asks it
 * before anything moves.
 */
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomTopicListVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomListScreen.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomNavBarSlide.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListCell.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListDataSource.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListView.h"
#include "platform/device/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kStatusHeight = 20;
// Outlives the screens: a slide under way on one topic list also holds back displayNavBar on
// another.
KestoVFittingRoomNavBarState gNavBar;

} // namespace

std::shared_ptr<KestoVFittingRoomTopicListVCL> KestoVFittingRoomTopicListVCL::make()
{
    auto screen = makeShared<KestoVFittingRoomTopicListVCL>();
    // The model goes in before the screen is handed out. Without one, loadItems and
    // reloadTableData return without doing anything and the list stays empty.
    screen->setModel(std::make_shared<KestoVFittingRoomTopicListModel>());
    return screen;
}

void KestoVFittingRoomTopicListVCL::registerClass()
{
    // Goes through make, so a screen created from the storyboard has its own model and doesn't
    // share topics or page number with another.
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

bool KestoVFittingRoomTopicListVCL::tabBarAppeared()
{
    return gNavBar.tabBarAppeared;
}

bool KestoVFittingRoomTopicListVCL::hidAnimation()
{
    return gNavBar.hidAnimation;
}

std::shared_ptr<KestoVFittingRoomTopicListModel> KestoVFittingRoomTopicListVCL::topicListModel() const
{
    // Null when there is no model or it is of another class; callers check before use.
    return std::dynamic_pointer_cast<KestoVFittingRoomTopicListModel>(model());
}

void KestoVFittingRoomTopicListVCL::setParameters(const Value&)
{
    // The topic list opens the same way from everywhere: nothing is read.
}

void KestoVFittingRoomTopicListVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    // The title bar and table must exist before the base class's viewDidLoad runs, and the steps
    // below style the same parts.
    auto parts = KestoVFittingRoomBuildList(*this, titleHeight, 0);
    parts.title->setText(std::string(titleText));
    titleView_ = parts.titleBar;
    KestoDealListVCL::viewDidLoad();

    // Yesterday's red-dot records are dropped before loadItems below, so the topics that arrive
    // are judged against today's records.
    KestoVFittingRoomDataManager::shareInstance().clearAllRedDotsRecordsOnTopicListPageIfItsANewDay();
    const Color grey = Color::fromRGB(0xEDEDED);
    view()->setBackgroundColor(grey);
    parts.table->setBackgroundColor(grey);
    parts.titleBar->setBackgroundColor(Color::fromRGB(0xF5F5F5));
    auto header = View::make(Rect::make(0, 0, size.width, headerHeight));
    header->setBackgroundColor(grey);
    parts.table->setTableHeaderView(header);
    KestoVFittingRoomFinishList(*this, *parts.titleBar, titleHeight, MinimumLineHeight(), Color::fromRGB(0xCECECE));
    loadItems();
}

void KestoVFittingRoomTopicListVCL::viewWillAppear(bool animated)
{
    KestoDealListVCL::viewWillAppear(animated);
    // Where this answers false, both the strip behind the status bar and the change of status bar
    // style are left out.
    if (!NeedResetUIStyleLikeIOS7()) return;
    auto strip = View::make(Rect::make(0, 0, screenBounds().size.width, kStatusHeight));
    strip->setBackgroundColor(Color::fromRGB(0xF5F5F5));
    view()->addSubview(strip);
    Application::sharedApplication().setStatusBarStyle(0, false);
}

void KestoVFittingRoomTopicListVCL::loadItems()
{
    // The dictionary is empty because the request needs nothing from this screen; the page to
    // fetch is set on the model through its page number.
    if (auto topics = topicListModel()) KestoVFittingRoomLoad(*this, *topics, Dictionary());
}

void KestoVFittingRoomTopicListVCL::reloadTableData()
{
    auto topics = topicListModel();
    if (!topics) return;
    // When the helper reports that no rows will show, the navigator is raised above the other
    // views so that the reader can still leave. The data source is set in both cases, with an
    // empty list too.
    if (!KestoVFittingRoomWillShowRows(*this, topics->items().empty())) bringNavToFront();
    setDataSource(std::make_shared<KestoVFittingRoomTopicListDataSource>(topics->items()));
}

void KestoVFittingRoomTopicListVCL::resetLoadState()
{
    // Names KestoTableVCL on purpose: KestoDealListVCL's own version of this step, if it has one,
    // is passed over, and the end footer is set here instead.
    KestoTableVCL::resetLoadState();
    KestoVFittingRoomSetEndFooter(*this, [this] {
        // The wish strip's end-of-list line alone: cut to 40 points, its button out of reach.
        auto footer = KestoAddToWishTipView::make(Rect::make(0, 0, view()->bounds().size.width, 154));
        footer->setFrame(Rect::make(0, 0, view()->bounds().size.width, footerHeight));
        // Views draw beyond their frame by default, so without clipping the part below 40 points
        // would still be seen.
        footer->setClipsToBounds(true);
        return std::static_pointer_cast<View>(footer);
    });
}

void KestoVFittingRoomTopicListVCL::willDisplayCell(
    TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
    auto row = dynamic_cast<KestoVFittingRoomTopicListCell*>(&cell);
    // Rows of another class, such as the load-more row, have no tiles to wire; the base class has
    // already dealt with them.
    if (!row) return;
    for (const auto& tile : row->itemViews()) {
        auto mask = tile->maskButton();
        if (!mask) continue;
        // Cells are reused as the list scrolls, so the title is cleared and the tap wired whenever
        // a row is about to show.
        mask->setTitle(std::string(), ControlStateNormal);
        KestoVFittingRoomWireMask(*mask, *this, &KestoVFittingRoomTopicListVCL::clickItem);
    }
}

void KestoVFittingRoomTopicListVCL::clickItem(Control& sender)
{
    KestoDealListVCL::clickItem(sender);
    // The sender must be a direct child of its tile. If the button were nested a level deeper, the
    // cast would give null and the tap would open nothing.
    auto tile = std::dynamic_pointer_cast<KestoVFittingRoomTopicListView>(sender.superview());
    if (!tile) return;
    auto topic = tile->topicRecord();
    // A visible dot is the sole case that writes a record; a tap on a tile without one leaves the
    // day's dot where it is. The dot is hidden by hand since the row isn't reloaded.
    if (auto dot = tile->haveNewImage(); dot && !dot->isHidden()) {
        KestoVFittingRoomDataManager::shareInstance().recordTopicListRedDotClicked();
        dot->setHidden(true);
    }
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("KestoVFittingRoomTopicContentVCL")},
            {"topic_vo", Value(topic)}}),
        sharedAs<ViewController>());
}

std::shared_ptr<ViewController> KestoVFittingRoomTopicListVCL::goBack(bool animated)
{
    // The observing of the model ends first, while the screen is still in place; then the base
    // class does the going back.
    if (auto topics = model()) QKRemoveObserver(topics);
    return KestoDealListVCL::goBack(animated);
}

void KestoVFittingRoomTopicListVCL::displayNavBar(bool show)
{
    // Asked before the base class is told, so a call refused during a slide leaves no trace in
    // either. A second call isn't queued: it is simply dropped.
    if (!KestoVFittingRoomNavBarWouldSlide(gNavBar, show)) return;
    KestoDealListVCL::displayNavBar(show);
    KestoVFittingRoomSlideNavBar(*this, show, gNavBar, [](KestoDealListVCL& screen) {
        if (auto table = screen.tableView(); table && screen.qkNavigatorView()) {
            Rect frame = table->frame();
            // Takes back the room the table gained while the navigator was away. With a bar 50
            // high, a table of 420 grows to 470 when the bar leaves and returns to 470 - 50 = 420.
            frame.size.height -= screen.qkNavigatorView()->frame().size.height;
            table->setFrame(frame);
        }
    });
}

Rect KestoVFittingRoomTopicListVCL::getLoadingRect()
{
    auto table = tableView();
    // An empty rectangle until the table exists.
    return table ? table->frame() : Rect();
}

void KestoVFittingRoomTopicListVCL::bringNavToFront()
{
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}
