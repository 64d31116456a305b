/*
 * Runs the coming-soon screen: a title at the top, the deal list, and a navigator bar along the
 * bottom that can slide away. viewDidLoad creates the model and asks for the first page; each
 * reply builds a new data source, and scrolling to the end asks for the next page. Taps come back
 * from the tiles through a block set as each cell is displayed, and resetRemindState then updates
 * the reminder store. Whether the bar is shown or moving is kept in file-level flags, which all
 * instances of the screen share.
 */
#include "Source/Forenotice/KestoForenoticeVCL.h"

#include <algorithm>

#include "Source/Forenotice/KestoForenoticeCell.h"
#include "Source/Forenotice/KestoForenoticeDataSource.h"
#include "Source/Forenotice/KestoForenoticeItemView.h"
#include "Source/Forenotice/KestoForenoticeModel.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Color;
using platform::Rect;
using platform::Value;

namespace {

// True when the bar is in view or sliding into view. It changes at the start of a slide, not at
// its end.
bool tabBarAppearedFlag = true;
// True while the bar slides. displayNavBar ignores calls and viewWillLayoutSubviews leaves the
// frames alone for that time.
bool hidAnimationFlag = false;

// A 6-point gap above the 35-point label.
constexpr double kHeaderHeight = 41;

} // namespace

std::shared_ptr<KestoForenoticeVCL> KestoForenoticeVCL::make()
{
    return platform::makeShared<KestoForenoticeVCL>();
}

KestoForenoticeVCL::KestoForenoticeVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Runs when the last owner lets go. A running bar animation is such an owner, so the exit
// notification can come only after the slide has ended.
KestoForenoticeVCL::~KestoForenoticeVCL()
{
    auto& centre = platform::NotificationCenter::defaultCenter();
    centre.removeObserver(this, platform::ApplicationDidBecomeActiveNotification);
    centre.postNotificationName(KestoForenoticeVCLDidExitNotification);
}

void KestoForenoticeVCL::registerClass()
{
    platform::Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

bool KestoForenoticeVCL::tabBarAppeared()
{
    return tabBarAppearedFlag;
}

bool KestoForenoticeVCL::hidAnimation()
{
    return hidAnimationFlag;
}

void KestoForenoticeVCL::resetBarFlags()
{
    tabBarAppearedFlag = true;
    hidAnimationFlag = false;
}

std::shared_ptr<KestoForenoticeModel> KestoForenoticeVCL::forenoticeModel() const
{
    return std::dynamic_pointer_cast<KestoForenoticeModel>(model());
}

void KestoForenoticeVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    const double barHeight = 44;
    // The title stays at the top; the navigator with the back button lies along the bottom,
    // where sliding it down by its own height takes it off the screen.
    const double top = barHeight + (NeedResetUIStyleLikeIOS7() ? 20 : 0);
    // On a 320 × 568 view with top = 64, the list is 568 - 64 - 44 = 460 points high and ends
    // where the bar begins.
    auto table = platform::TableView::make(Rect::make(0, top, size.width, size.height - top - barHeight));
    table->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);

    KestoTableVCL::viewDidLoad();
    // The flag keeps a second viewDidLoad from registering the observer twice.
    if (!observing_) {
        // Registered here: shared_from_this is not there in the constructor.
        observing_ = true;
        auto weakSelf = weakAs<KestoForenoticeVCL>();
        platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
            platform::ApplicationDidBecomeActiveNotification, nullptr,
            [weakSelf](const platform::Notification&) {
                if (auto self = weakSelf.lock()) self->appActive();
            });
    }
    // Must precede loadItems(), which returns at once when there is no model.
    setModel(std::make_shared<KestoForenoticeModel>());
    setTitle(std::string("精选预告"));
    titleBar_ = addTitleBar(*this, "精选预告");
    loadItems();
    addBackButtonToNavigator(*this);
    auto bar = qkNavigatorView();
    bar->setFrame(Rect::make(0, size.height - barHeight, size.width, barHeight));
    bar->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    // The list grows down behind the bar while the bar slides out, so the bar has to lie above it.
    view()->bringSubviewToFront(bar.get());
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
}

void KestoForenoticeVCL::viewWillLayoutSubviews()
{
    KestoTableVCL::viewWillLayoutSubviews();
    // During a slide the frames belong to the animation, and setting them here would make the bar
    // or the list jump.
    if (hidAnimationFlag) return;
    // The bar on the bottom edge (or just below it while hidden) whatever the screen's size,
    // the list from the title down to it.
    const auto size = view()->bounds().size;
    auto bar = qkNavigatorView();
    Rect barFrame = bar->frame();
    // In a view 568 high the bar sits at y = 524 when shown and at 568 when hidden. A list
    // starting at y = 64 is then 460 or 504 points high.
    barFrame.origin.y = size.height - (tabBarAppearedFlag ? barFrame.size.height : 0);
    bar->setFrame(barFrame);
    if (auto table = tableView()) {
        Rect frame = table->frame();
        frame.size.height = std::min(barFrame.origin.y, size.height) - frame.origin.y;
        table->setFrame(frame);
    }
}

void KestoForenoticeVCL::loadItems()
{
    auto m = forenoticeModel();
    if (!m) return;
    hidePageTip(*this);
    // Only the first page covers the list with the loading view. Later pages have the load-more
    // row for that.
    if (m->pageNumber() <= 1) showPageLoading(*this, true);
    auto weakSelf = weakAs<KestoForenoticeVCL>();
    // The handlers hold the screen weakly, so a reply that arrives after it is gone does nothing.
    m->loadItems(
        platform::Dictionary(),
        [weakSelf](std::shared_ptr<platform::Object>) {
            if (auto self = weakSelf.lock()) self->reloadTableData();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoForenoticeVCL::reloadTableData()
{
    auto m = forenoticeModel();
    if (!m) return;
    // Opens the way for the next page: scrollToLoadItems asks for nothing while this flag is set.
    m->setLoading(false);
    std::vector<QKItems> sections;
    for (const auto& element : m->items())
        if (auto rows = std::dynamic_pointer_cast<KestoTableRows>(element)) sections.push_back(rows->rows);
    // Rows and headers are passed as parallel lists, so section i of the table belongs to header i
    // of the model. The rows in the model stay as they are, since the next page is merged into
    // them.
    setDataSource(std::make_shared<KestoForenoticeDataSource>(std::move(sections), m->sections()));
    showPageLoading(*this, false);
    // A load-more section counts as a section, so the tip appears only when there are no deals and
    // no further page.
    if (m->sections().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

Rect KestoForenoticeVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoForenoticeVCL::appActive()
{
    auto table = tableView();
    auto m = forenoticeModel();
    // While the app was away, deals may have started or come within five minutes of their start.
    // Reloading fills the tiles again, and each then works out its reminder panel for the present
    // time.
    if (table && dataSource() && m && !m->items().empty()) table->reloadData();
}

bool KestoForenoticeVCL::isLoadMoreSection(int section)
{
    auto m = forenoticeModel();
    if (!m || m->sections().empty()) return false;
    // Both tests are needed: the section must be the last one, and the last header must be the
    // blank one that the model adds.
    return section == static_cast<int>(m->sections().size()) - 1 && m->sections().back().empty();
}

std::optional<double> KestoForenoticeVCL::heightForHeaderInSection(platform::TableView&, int section)
{
    auto m = forenoticeModel();
    if (!m || m->sections().empty() || isLoadMoreSection(section)) return 1;
    return kHeaderHeight;
}

std::shared_ptr<platform::View> KestoForenoticeVCL::viewForHeaderInSection(
    platform::TableView& tableView, int section)
{
    auto m = forenoticeModel();
    // The range check protects the header lookup below, because the model's list may have changed
    // since the table last loaded.
    if (!m || m->sections().empty() || isLoadMoreSection(section) || section < 0
        || section >= static_cast<int>(m->sections().size()))
        return nullptr;
    const double width = tableView.frame().size.width;
    auto header = platform::View::make(Rect::make(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    auto label = platform::Label::make(Rect::make(6, 6, width - 12, 35));
    label->setText(m->sections()[static_cast<std::size_t>(section)]);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::boldSystemFont(15));
    label->setTextColor(Color::fromRGB(0xED818D));
    label->setBackgroundColor(Color::white());
    header->addSubview(label);
    return header;
}

std::optional<double> KestoForenoticeVCL::heightForFooterInSection(platform::TableView&, int)
{
    return NeedResetUIStyleLikeIOS7() ? 1 : 0;
}

std::shared_ptr<platform::View> KestoForenoticeVCL::viewForFooterInSection(platform::TableView&, int)
{
    auto footer = platform::View::make();
    footer->setBackgroundColor(Color::clear());
    return footer;
}

void KestoForenoticeVCL::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, platform::IndexPath)
{
    // Only the tiles' blocks: the base's load-more handling does not run here.
    auto* row = dynamic_cast<KestoForenoticeCell*>(&cell);
    if (!row) return;
    auto weakSelf = weakAs<KestoForenoticeVCL>();
    for (const auto& tile : row->itemViews()) {
        if (tile->isHidden()) continue;
        // The tile keeps this block and the screen's own table holds the tile, so a strong pointer
        // here would keep the screen alive. It is set again at each display because a refilled row
        // may show a tile that was hidden before.
        tile->itemViewClickBlock = [weakSelf](KestoForenoticeItemView& tapped) {
            if (auto self = weakSelf.lock()) self->resetRemindState(tapped);
        };
    }
}

// Called by the tile at once when the sale is near, otherwise after the panel's slide. The
// reminder store decides whether the tap sets or cancels, not the panel's position.
void KestoForenoticeVCL::resetRemindState(KestoForenoticeItemView& tile)
{
    if (tile.onSaleSoon()) {
        showTextTip(*this, std::string("此宝贝将要开卖"));
        return;
    }
    const auto deal = tile.dealVo;
    if (!deal) return;
    auto& store = KestoStartSellSingleton::sharedInstance();
    // Cancelling comes before the time checks, so a stored reminder can still be removed if the
    // deal reaches the five-minute limit during the slide.
    if (store.getStartSellByDealId(deal->dealId)) {
        store.deleteStartSell(deal);
        showTextTip(*this, std::string("取消提醒成功"));
        return;
    }
    const std::string begin = deal->beginTime.value_or("");
    if (CompareNowDate(begin) != 1) {
        // Started, or a begin time that does not read.
        showTextTip(*this, std::string("此宝贝已经开卖"));
        return;
    }
    // The tile made the same check when tapped, but its two slides take 0.5 + 0.2 s. A deal 300.5
    // s from its start at the tap is only 299.8 s away here.
    if (CompareDateIn5Minutes(begin)) {
        showTextTip(*this, std::string("此宝贝将要开卖"));
        return;
    }
    // The reminder is stored locally before the server is told. Both reply handlers below are
    // empty, so it stands whatever the server answers.
    store.saveStartSell(deal);
    showTextTip(*this, std::string("设置成功，开抢前5分钟提醒你"));
    const std::string id = platform::stringWithFormat("%d", deal->dealId);
    KestoUGCSingleton::sharedInstance().paramsLog(
        Event_Forenotice_Clock, Value::dictionary({{Event_Forenotice_Clock_PARAM_D, Value(id)}}));
    if (auto m = forenoticeModel())
        m->addDealSubscribe(
            platform::makeDictionary({{"deal_id", Value(id)}}), [](const Value&) {},
            [](const QKErrorDescriptionPtr&) {});
}

void KestoForenoticeVCL::scrollViewDidScroll(platform::ScrollView& scrollView)
{
    KestoTableVCL::scrollViewDidScroll(scrollView);
    scrollToLoadItems(scrollView);
}

void KestoForenoticeVCL::scrollToLoadItems(platform::ScrollView& scrollView)
{
    auto m = forenoticeModel();
    if (!m) return;
    // With a list 460 points high and 1000 points of content, this holds from an offset of 540.
    // Content shorter than the list meets it at offset 0.
    if (scrollView.contentOffset().y + scrollView.frame().size.height >= scrollView.contentSize().height
        && !m->loading() && m->hasNext()) {
        // Scrolling reports many positions, so the flag is set before the request. Without it,
        // each report at the end would raise the page number and ask again.
        m->setLoading(true);
        m->setPageNumber(m->pageNumber() + 1);
        loadItems();
    }
}

void KestoForenoticeVCL::displayNavBar(bool show)
{
    // A call during a slide is dropped, not queued, and so is one that asks for the present state.
    if (hidAnimationFlag || show == tabBarAppearedFlag) return;
    tabBarAppearedFlag = show;
    hidAnimationFlag = true;
    auto table = tableView();
    auto bar = qkNavigatorView();
    const double barHeight = bar->frame().size.height;
    // When hiding, the list grows before the slide starts, say from 460 to 504, so that rows are
    // already there as the bar uncovers them. When showing, it shrinks inside the animation,
    // together with the bar's move.
    if (!show && table) {
        Rect frame = table->frame();
        frame.size.height += barHeight;
        table->setFrame(frame);
    }
    // The animation holds the screen until it ends.
    auto self = sharedAs<KestoForenoticeVCL>();
    platform::View::animate(
        barAnimationDuration,
        [self, show, barHeight] {
            auto bar = self->qkNavigatorView();
            Rect barFrame = bar->frame();
            // The move is relative to the bar's present place, so it depends on the check above:
            // two hides in a row would push the bar down twice.
            barFrame.origin.y += show ? -barHeight : barHeight;
            bar->setFrame(barFrame);
            if (!show) return;
            if (auto table = self->tableView()) {
                Rect frame = table->frame();
                frame.size.height -= barHeight;
                table->setFrame(frame);
            }
        },
        [](bool) { hidAnimationFlag = false; });
}

void KestoForenoticeVCL::tapMaskView()
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(Value(""), "ForenoticeVCLHelpTip");
    // Written out at once, so the entry is kept even if the app ends soon afterwards.
    defaults.synchronize();
}
