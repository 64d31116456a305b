/*
 * Runs the category tab: a special row on top, a left list of top categories and a right list for
 * the chosen one. Loading is a chain: the tab's model gives its bigCat to the left model, and the
 * left list's saved row decides what the right model loads. Each stage then gives its table a new
 * KestoTagDataSource that points weakly back to the tab. A chosen category is forwarded to a page
 * of its own or pushed as a menu. Search slides a bar over the top bar and puts a suggestion
 * screen into the parent's view. registerClass has to run first, as the lists are created by name.
 */
#include "models/KestoTag/Controllers/KestoTagVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "models/KestoTag/Controllers/KestoTagListOpener.h"
#include "models/KestoTag/Controllers/KestoTagListVCL.h"
#include "models/KestoTag/Model/KestoTagDataSource.h"
#include "models/KestoTag/Views/KestoTagCells.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Transaction.h"

using platform::Rect;
using platform::Value;

namespace {

// Both the height of the special row's table and the distance the two lists keep below its top, so
// the lists begin exactly where the row ends.
constexpr double rowHeight = 65;
constexpr double topBarHeight = 44;

// As this is true, each place that asks counts the 20 points of the status band: the top bar
// starts at 20, and the table and the loading cover at 64.
bool fromSystem7()
{
    return true; // the platform draws in the style of system 7 and later
}

// What the right list loads for a top category: {"catVo", "catArray"}.
platform::Dictionary rightListParams(
    const std::shared_ptr<KestoCategoryVo>& top, const KestoCategoryRecords& list)
{
    platform::Dictionary params;
    // The category is cast to the common base object so that Value keeps it as an object; the
    // array below does the same with each category.
    params.setObject("catVo", Value(std::static_pointer_cast<platform::Object>(top)));
    auto array = platform::makeArray();
    for (const auto& c : list)
        array->addObject(Value(std::static_pointer_cast<platform::Object>(c)));
    params.setObject("catArray", Value(array));
    return params;
}

Value forwardOf(std::initializer_list<std::pair<std::string, Value>> entries)
{
    return Value::dictionary(entries);
}

} // namespace

// The names given here must match the ones viewDidLoad asks for, or the two lists are not found.
// The category list screen and the page openers are registered along with them, since the tab
// leads there.
void KestoTagVCL::registerClass()
{
    platform::Storyboard::registerFactory(
        "KestoTag", "KestoTagVCL", [] { return platform::makeShared<KestoTagVCL>(); });
    platform::Storyboard::registerInitialViewController("KestoTag", "KestoTagVCL");
    platform::Storyboard::registerFactory(
        "KestoTagV2", "KestoTagLeftListVCL", [] { return platform::makeShared<KestoTagLeftListVCL>(); });
    platform::Storyboard::registerFactory(
        "KestoTagV2", "KestoTagRightListVCL", [] { return platform::makeShared<KestoTagRightListVCL>(); });
    KestoTagListVCL::registerClass();
    KestoRegisterCategoryPageOpeners();
}

KestoTagVCL::KestoTagVCL(MakeKey key)
    : KestoTableVCL(key)
{
    setHidesBottomBarWhenPushed(false);
}

KestoTagVCL::~KestoTagVCL() = default;

// Null until viewDidLoad has set the model. loadItems checks for that; reloadTableData does not,
// and relies on running after a load.
std::shared_ptr<KestoTagModel> KestoTagVCL::tagModel() const
{
    return std::dynamic_pointer_cast<KestoTagModel>(model());
}

std::string KestoTagVCL::lotteryPageUrl()
{
    std::string host = QKHost(QKHostKey::OutLinkHost);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    // rfind with position 0 can match only at the very start, so this is a prefix test. A host
    // that begins with https passes it as well.
    if (host.rfind("http", 0) != 0) host = "http://" + host;
    return host + "/m/caipiao/";
}

void KestoTagVCL::loadView()
{
    // The storyboard's scene: the status band, the top bar with its title and search
    // button, and the special row's table under them.
    const auto bounds = platform::screenBounds();
    auto root = platform::View::make(bounds);
    root->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // The status band (tag 8009) is the list screen base's strip.
    const double top = fromSystem7() ? 20 : 0;
    // The parts stack from the top: 20 points of band, the 44 point bar from 20 to 64, and the
    // special row's table from 64 to 129. layoutLists reads the table's frame to place the lists
    // under it.
    auto bar = platform::View::make({{0, top}, {bounds.size.width, topBarHeight}});
    bar->setBackgroundColor(platform::Color::white());
    auto title = platform::Label::make({{0, 0}, {bounds.size.width, topBarHeight}});
    title->setText("分类");
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(platform::Font::boldSystemFont(18));
    title->setTextColor(colorWithHex(0x333333));
    bar->addSubview(title);
    auto search = platform::Button::make({{bounds.size.width - 44, 0}, {44, topBarHeight}});
    search->addTarget(
        [this](platform::Control&) { handleSearch(); }, platform::ControlEventTouchUpInside, this);
    bar->addSubview(search);
    root->addSubview(bar);
    topView_ = bar;
    searchButton_ = search;
    auto table = platform::TableView::make({{0, top + topBarHeight}, {bounds.size.width, rowHeight}});
    // The table belongs to this screen, so it gets a weak reference back; a strong one would keep
    // both alive for good.
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    root->addSubview(table);
    setTableView(table);
    setView(root);
}

// Creates the hairline at the foot of the top bar on the first call and returns the same layer
// afterwards. Its frame is set just that once, so the top bar and the view have to exist by then.
std::shared_ptr<platform::Layer> KestoTagVCL::lineLayer()
{
    if (!lineLayer_) {
        // Setting a layer's properties can start implicit animations. Turning actions off for this
        // transaction makes the line appear at once in its place.
        platform::Transaction::begin();
        platform::Transaction::setDisableActions(true);
        lineLayer_ = platform::Layer::make();
        lineLayer_->setBackgroundColor(colorWithHex(0xD7D7D7));
        if (auto bar = topView()) {
            // With a line height of 0.5 the line lies at y = 43.5 of the 44 point bar, so its
            // lower edge meets the bar's foot.
            const double h = SuitOnePixelHeight();
            lineLayer_->setFrame({{0, bar->bounds().size.height - h}, {view()->bounds().size.width, h}});
            bar->layer()->addSublayer(lineLayer_);
        }
        platform::Transaction::commit();
    }
    return lineLayer_;
}

namespace {

// Screens embedded in the tab draw no status strip of their own: the tab has its band.
void dropStatusStrip(platform::View& view)
{
    if (auto strip = view.viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
}

} // namespace

void KestoTagVCL::viewDidLoad()
{
    KestoTableVCL::viewDidLoad();
    // isViewLoaded is asked first because view() would otherwise load the parent's view from here.
    // The parent's band is taken out so that it does not lie over the one of this screen.
    if (auto parent = parentViewController(); parent && parent->isViewLoaded())
        if (auto other = parent->view()->viewWithTag(KestoTagStatusBandTag)) other->removeFromSuperview();
    if (auto band = view()->viewWithTag(KestoTagStatusBandTag))
        band->setBackgroundColor(colorWithHex(0xF0F0F0));
    // Called for its side effect: it creates the line and adds it to the top bar. The result is
    // not needed.
    lineLayer();
    // Says whether a load has gone all the way through to the left list. loadItems sets it to true
    // at the end, and the picture callback below reads it.
    asyncFlag_ = false;
    tableView()->setScrollEnabled(false);
    tableView()->setScrollsToTop(false);
    setModel(std::make_shared<KestoTagModel>());

    auto self = sharedAs<KestoTagVCL>();
    // A failed load or a wrong type leaves the pointer null. The methods that use the lists check
    // for that, so the tab then works with what it has.
    leftListVCL_ = std::dynamic_pointer_cast<KestoTagLeftListVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard("KestoTagV2", "KestoTagLeftListVCL"));
    rightListVCL_ = std::dynamic_pointer_cast<KestoTagRightListVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard("KestoTagV2", "KestoTagRightListVCL"));
    if (leftListVCL_) {
        // Creates the left model and sets the saved row to 0. loadItems uses that model without a
        // check, so this has to come before the first load.
        leftListVCL_->setParameters(Value());
        leftListVCL_->setTagVcl(self);
        addChildViewController(leftListVCL_);
        view()->addSubview(leftListVCL_->tableView() ? leftListVCL_->tableView() : leftListVCL_->view());
    }
    if (rightListVCL_) {
        // Must come before setParameters, which copies the target into the new right model. In the
        // other order the model would get an empty reference and keep it.
        rightListVCL_->setTagVcl(self);
        rightListVCL_->setParameters(Value());
        addChildViewController(rightListVCL_);
        view()->addSubview(rightListVCL_->tableView() ? rightListVCL_->tableView() : rightListVCL_->view());
        // Neither the right list's view nor its table is clipped, so cells may draw beyond the
        // list's frame.
        rightListVCL_->view()->setClipsToBounds(false);
        if (auto table = rightListVCL_->tableView()) table->setClipsToBounds(false);
    }
    layoutLists();

    // The search picture is read off the main thread; the first load starts once it is in.
    auto weak = weakAs<KestoTagVCL>();
    auto cache = QKURLCache::sharedCache();
    // Reading the picture may take time, so it runs on a global queue, and views are touched only
    // after the hop back to the main queue. The weak pointer lets the screen go away meanwhile;
    // the callback then does nothing.
    platform::dispatchAsync(platform::DispatchQueue::global(), [weak, cache] {
        auto picture = cache->imageForURL("bundle://tag_search.png");
        platform::dispatchMainAsync([weak, picture] {
            auto screen = weak.lock();
            if (!screen) return;
            if (auto button = screen->searchButton()) button->setImage(picture, platform::ControlStateNormal);
            // If another call to loadItems has already finished by now, the lists are filled and a
            // second load is not started.
            if (!screen->asyncFlag_) screen->loadItems();
        });
    });
    // The cover goes up now, although the load starts later, so the empty lists are not seen while
    // the picture is read. reloadTableData takes it down.
    showPageLoading(*this, true);
    view()->setClipsToBounds(false);
    view()->setBackgroundColor(colorWithHex(0xF9F9F9));
}

void KestoTagVCL::layoutLists()
{
    const auto table = tableView();
    if (!table) return;
    // The special row's table starts at 64, so the lists start at 129. On a 667 point high screen
    // they are 667 - 65 - 44 - 48 - 20 = 490 high and end at 619, which is 48 above the foot.
    const double y = table->frame().origin.y + rowHeight;
    // The sizes take the whole screen's height, tab bar included (the 48 below): in the tab
    // container the view is already short of the bar, and the lists would stop above its foot.
    const double height
        = platform::screenBounds().size.height - rowHeight - 44 - 48 - (fromSystem7() ? 20 : 0);
    // The widths 105 and 270 add up to 375 and go through the same scaling, and the right list
    // starts at the left one's width, so the two meet without a gap.
    const double leftWidth = KestoTagScaled(105);
    if (leftListVCL_ && leftListVCL_->tableView())
        leftListVCL_->tableView()->setFrame({{0, y}, {leftWidth, height}});
    if (rightListVCL_ && rightListVCL_->tableView())
        rightListVCL_->tableView()->setFrame({{leftWidth, y}, {KestoTagScaled(270), height}});
}

// Sets the frames again on every layout pass, so a size the tables were given in between does not
// last.
void KestoTagVCL::viewWillLayoutSubviews()
{
    KestoTableVCL::viewWillLayoutSubviews();
    view()->setBackgroundColor(colorWithHex(0xF9F9F9));
    layoutLists();
}

// The tab has a light band, so the status bar needs dark text while it shows. viewWillDisappear
// sets the light style again.
void KestoTagVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyleDefault);
}

void KestoTagVCL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    // The other tabs sit under red bars.
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyleLightContent);
}

// Starts under the top bar, so title and search button stay visible while loading. On a 667 point
// screen the cover is 603 high.
platform::Rect KestoTagVCL::getLoadingRect()
{
    const auto screen = platform::screenBounds().size;
    const double y = fromSystem7() ? 64 : 44;
    return {{0, y}, {screen.width, screen.height - y}};
}

void KestoTagVCL::loadItems()
{
    auto tab = tagModel();
    if (!tab) return;
    showPageLoading(*this, true);
    auto weak = weakAs<KestoTagVCL>();
    // Runs after success and after failure alike, so the lists are filled from whatever the tab's
    // model holds even when its request failed. It keeps a weak pointer and stops when the screen
    // is gone.
    const auto finish = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->reloadTableData();
        auto left = self->leftListVCL_;
        if (!left) return;
        auto leftModel = left->leftModel();
        // Has to be set before the left model loads, and it stays there:
        // refreshRightTableByIndexPath and the row selection later pass the same list on to the
        // right model.
        leftModel->leftCat = self->tagModel()->bigCat();
        leftModel->loadItems(
            {},
            [weak](std::shared_ptr<platform::Object>) {
                auto self = weak.lock();
                if (!self || !self->leftListVCL_) return;
                auto left = self->leftListVCL_;
                auto source = std::make_shared<KestoTagDataSource>(left->leftModel()->items());
                // The screen holds the list, and the list's source points back to the screen.
                // Keeping that last link weak avoids a cycle.
                source->tagVcl = weak;
                left->setDataSource(source);
                // Brings the saved row, the highlighted row and the right list back to the first
                // category together. It has to come before refreshRightTableByIndexPath, which
                // reads the saved row.
                left->setIndexPathSave({0, 0});
                // With no categories there is no row 0, and selecting it would be out of range.
                if (auto table = left->tableView(); table && table->numberOfRowsInSection(0) > 0) {
                    table->selectRowAtIndexPath(
                        platform::IndexPath {0, 0}, false, platform::TableViewScrollPosition::Top);
                }
                self->refreshRightTableByIndexPath();
                self->asyncFlag_ = true;
                // Each call puts its view above the earlier ones, so the final order from below is
                // the special row, the top bar and the status band.
                self->view()->bringSubviewToFront(self->tableView().get());
                if (auto bar = self->topView()) self->view()->bringSubviewToFront(bar.get());
                if (auto band = self->view()->viewWithTag(KestoTagStatusBandTag))
                    self->view()->bringSubviewToFront(band.get());
            },
            nullptr);
    };
    tab->loadItems(
        {}, [finish](std::shared_ptr<platform::Object>) { finish(); },
        [weak, finish](std::shared_ptr<QKErrorDescription>) {
            // Takes the cover down before the rest runs. finish does so again through
            // reloadTableData, which does no harm.
            if (auto self = weak.lock()) showPageLoading(*self, false);
            finish();
        });
}

void KestoTagVCL::reloadTableData()
{
    auto source = std::make_shared<KestoTagDataSource>(tagModel()->items());
    source->tagVcl = weakAs<KestoTagVCL>();
    setDataSource(source);
    showPageLoading(*this, false);
}

// Loads the right list for the saved row. The range check covers a left list that came back
// shorter or empty: with no rows, row 0 is already out of range and the right list stays as it
// was.
void KestoTagVCL::refreshRightTableByIndexPath()
{
    if (!leftListVCL_) return;
    const auto& rows = leftListVCL_->leftModel()->items();
    const auto saved = leftListVCL_->indexPathSave();
    if (saved.row < 0 || saved.row >= static_cast<int>(rows.size())) return;
    auto item = std::dynamic_pointer_cast<KestoTagLeftItem>(rows[saved.row]);
    loadRightItem(rightListParams(item->categoryVo, leftListVCL_->leftModel()->leftCat));
}

// Used by the first fill and by each new choice on the left. The callback reads the items from the
// model when it runs, so after two quick choices it shows what the model holds at that moment and
// not a list captured earlier.
void KestoTagVCL::loadRightItem(const platform::Dictionary& params)
{
    if (!rightListVCL_) return;
    auto weak = weakAs<KestoTagVCL>();
    rightListVCL_->rightModel()->loadItems(
        params,
        [weak](std::shared_ptr<platform::Object>) {
            auto self = weak.lock();
            if (!self || !self->rightListVCL_) return;
            auto source = std::make_shared<KestoTagDataSource>(self->rightListVCL_->rightModel()->items());
            source->tagVcl = weak;
            self->rightListVCL_->setDataSource(source);
        },
        nullptr);
}

void KestoTagVCL::forward(const Value& params)
{
    KestoForwardSegue::ForwardTo(params, navigationController());
}

// Two url names lead to pages of their own: the lottery page in the web screen and the mobile
// recharge. All other categories go on to handleTagRight, which has its own special cases.
void KestoTagVCL::handleTagButton(const std::shared_ptr<KestoCategoryVo>& category)
{
    if (!category) return;
    if (category->urlName == "caipiao") {
        forward(forwardOf({{"_standard_identifier", Value("QKVWebViewCTL@KestoWebVCL")},
            {"url", Value(lotteryPageUrl())}}));
        return;
    }
    if (category->urlName == "chongzhi") {
        forward(forwardOf({{"_standard_identifier", Value("KestoMobileRecharge@KestoMobileRechargeVCL")}}));
        return;
    }
    handleTagRight(category);
}

// The order of the checks decides: the category muying itself, then any child of it, then the
// general menu. The first two are forwarded by identifier, while the last is built here and
// pushed.
void KestoTagVCL::handleTagRight(const std::shared_ptr<KestoCategoryVo>& category)
{
    if (!category) return;
    if (category->categoryName == "全部") KestoUGCSingleton::sharedInstance().paramsLog(Event_Allc, Value());
    const auto object = Value(std::static_pointer_cast<platform::Object>(category));
    if (category->urlName == "muying") {
        forward(forwardOf(
            {{"_standard_identifier", Value("KestoMuYing@KestoMuYingMainVCL")}, {"catVo", object}}));
        return;
    }
    // A child of muying passes its url name and, if it has one, its name, where the top category
    // passes the whole object under catVo.
    if (category->parentUrlName == "muying") {
        auto params = platform::makeDictionary();
        params->setObject("_standard_identifier", Value("KestoMuYing@KestoMuYingMainVCL"));
        params->setObject("urlName", Value(category->urlName));
        if (category->categoryName) params->setObject("catName", Value(*category->categoryName));
        forward(Value(params));
        return;
    }
    auto params = platform::makeDictionary();
    params->setObject("catVo", object);
    // For entries with a negative id the parent is looked up among the left rows by url name, and
    // its name goes along as bigName. Other categories are passed without it, as they are when no
    // row matches.
    if (category->categoryId < 0 && leftListVCL_) {
        for (const auto& row : leftListVCL_->leftModel()->items()) {
            auto item = std::dynamic_pointer_cast<KestoTagLeftItem>(row);
            if (item && item->categoryVo && item->categoryVo->urlName
                && item->categoryVo->urlName == category->parentUrlName) {
                if (item->categoryVo->categoryName)
                    params->setObject("bigName", Value(*item->categoryVo->categoryName));
                break;
            }
        }
    }
    auto menu = KestoMakeCategoryMenu(Value(params));
    auto navigation = navigationController();
    // Nothing is pushed when no menu could be made or the tab is in no navigation controller.
    if (menu && navigation) navigation->pushViewController(menu, true);
}

// ---- search ----

void KestoTagVCL::handleSearch()
{
    displaySearchVCL();
}

void KestoTagVCL::displaySearchVCL()
{
    auto bar = topView();
    // A bar that is already open ends the call here, so a second tap on the search button does not
    // put another one on top.
    if (!bar || qkSearchBar()) return;
    const double width = view()->bounds().size.width;
    // Starts one view width to the left, outside the visible area: on a 375 point wide view it
    // moves from x = -375 to 0 in 0.3 s.
    auto search = QKSearchBar::make({{-width, 0}, bar->bounds().size});
    bar->setUserInteractionEnabled(true);
    search->setNeedShowCancelButton(true);
    search->setDelegate(weakAs<QKSearchBarDelegate>());
    search->setBackgroundColor(colorWithHex(0xE63955));
    search->setHorizontalPadding(10);
    search->setVerticalPadding(7);
    const auto& field = search->searchTextField();
    field->setKeyboardType(platform::KeyboardType::Default);
    field->setPlaceholder("寻找商品");
    field->setFont(platform::Font::systemFont(14));
    bar->addSubview(search);
    qkSearchBar_ = search;
    if (auto band = view()->viewWithTag(KestoTagStatusBandTag))
        band->setBackgroundColor(colorWithHex(0xE63955));
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyleLightContent);
    const Rect target = bar->bounds();
    std::weak_ptr<QKSearchBar> weakBar = search;
    platform::View::animate(
        0.3, [search, target] { search->setFrame(target); },
        [weakBar](bool) {
            // The keyboard comes up after the slide. The bar is held weakly because it may have
            // been removed by then. Focusing it also leads to the editing callback, which shows
            // the search history.
            if (auto b = weakBar.lock()) b->searchTextField()->becomeFirstResponder();
        });

    auto suggestion = std::dynamic_pointer_cast<KestoSearchSuggestionVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoSearchHomeStoryboard, KestoSearchSuggestionVCL::storyboardIdentifier));
    auto parent = parentViewController();
    // Without a suggestion screen or a parent the search bar still works. suggestionVCL_ stays
    // null, and the delegate methods below check for that.
    if (!suggestion || !parent) return;
    suggestionVCL_ = suggestion;
    suggestion->setEnableControlTableViewBG(true);
    // Added to the parent and not to the tab, because its view is put into the parent's view and
    // covers the lists from there.
    parent->addChildViewController(suggestion);
    auto weak = weakAs<KestoTagVCL>();
    // The tab holds the suggestion screen, so its blocks hold the tab weakly; a strong capture
    // would make a cycle.
    suggestion->setGoBackBlock([weak](bool, const platform::DictionaryPtr& params) {
        auto self = weak.lock();
        if (!self || !params) return;
        self->openSearchHomePage(params->objectForKey("searchKeyword").stringValue());
    });
    suggestion->setTapBgCallBack([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto b = self->qkSearchBar()) b->searchTextField()->setText(std::string());
        self->removeSearchVCL(true);
    });
    auto list = suggestion->view();
    // The bar starts at 20 and is 44 high, so the suggestions start at 64 and reach down to the
    // foot of the parent's view.
    const double top = bar->frame().origin.y + 44;
    auto frame = list->frame();
    frame.origin.y = top;
    frame.size.height = parent->view()->bounds().size.height - top;
    list->setFrame(frame);
    parent->view()->addSubview(list);
    // Hidden until there is something to show. qkSearchBar shows it on the first editing or text
    // callback.
    if (auto table = suggestion->tableView()) table->setHidden(true);
}

// Undoes displaySearchVCL. Suggestion screen and bar are handled separately, as either may be
// missing, and the band and status bar get their normal colours back in any case.
void KestoTagVCL::removeSearchVCL(bool animated)
{
    if (suggestionVCL_) {
        suggestionVCL_->removeFromParentViewController();
        suggestionVCL_->view()->removeFromSuperview();
        suggestionVCL_.reset();
    }
    if (auto search = qkSearchBar()) {
        search->searchTextField()->resignFirstResponder();
        Rect away = search->frame();
        away.origin.x = -view()->bounds().size.width;
        std::weak_ptr<QKSearchBar> weakBar = search;
        const auto done = [weakBar](bool) {
            if (auto b = weakBar.lock()) b->removeFromSuperview();
        };
        // Both ways end in the same step that takes the bar out of its superview: after the slide
        // when animated, at once otherwise.
        if (animated)
            platform::View::animate(
                0.3, [search, away] { search->setFrame(away); }, done);
        else {
            search->setFrame(away);
            done(true);
        }
        // Cleared right away and not after the slide, so a new search can open meanwhile. The
        // animation block holds the old bar for as long as it needs it.
        qkSearchBar_.reset();
    }
    if (auto band = view()->viewWithTag(KestoTagStatusBandTag))
        band->setBackgroundColor(colorWithHex(0xF0F0F0));
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyleDefault);
}

void KestoTagVCL::openSearchHomePage(const std::string& keyword)
{
    // Not animated, because the search page is opened straight after and the tab should be back in
    // its normal state before it is covered.
    removeSearchVCL(false);
    forward(forwardOf({{"_standard_identifier", Value("KestoSearchHomeVCL@KestoSearchHomeVCLID")},
        {"keyword", Value(keyword)}}));
}

void KestoTagVCL::qkSearchBarTextDidBeginEditing(QKSearchBar& bar)
{
    // Passing an empty text selects the history branch, whatever the field holds when editing
    // begins.
    qkSearchBar(bar, std::string());
}

void KestoTagVCL::qkSearchBar(QKSearchBar&, const std::string& text)
{
    if (!suggestionVCL_) return;
    const std::string trimmed = platform::trimWhitespaceAndNewlines(text);
    auto model = suggestionVCL_->suggestionModel();
    if (auto table = suggestionVCL_->tableView()) table->setHidden(false);
    if (trimmed.empty()) {
        // Forgets the last keyword. Otherwise typing a word, clearing it and typing it again would
        // count as unchanged and ask for no suggestions.
        model->setKeyword(std::nullopt);
        suggestionVCL_->getSearchHistory();
        return;
    }
    // Compares the trimmed text, so adding a space after a word does not ask for the same
    // suggestions again.
    if (model->keyword() == trimmed) return;
    model->setKeyword(trimmed);
    suggestionVCL_->getSearchSuggestion();
}

void KestoTagVCL::qkSearchBarSearchButtonClicked(QKSearchBar& bar)
{
    const std::string trimmed = platform::trimWhitespaceAndNewlines(bar.searchTextField()->text());
    if (trimmed.empty()) return;
    // Has to come before openSearchHomePage, which removes the suggestion screen; after that there
    // would be no model to save the keyword through.
    if (suggestionVCL_) suggestionVCL_->suggestionModel()->saveSearchKeyword(trimmed);
    bar.searchTextField()->setText(trimmed);
    openSearchHomePage(trimmed);
}

void KestoTagVCL::qkSearchBarCancelButtonClicked(QKSearchBar* bar)
{
    if (bar) bar->searchTextField()->setText(std::string());
    removeSearchVCL(true);
}

// ---- the two lists ----

KestoTagLeftListVCL::KestoTagLeftListVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Null until setParameters has created the model, so the row selection checks it before use.
std::shared_ptr<KestoTagLeftModel> KestoTagLeftListVCL::leftModel() const
{
    return std::dynamic_pointer_cast<KestoTagLeftModel>(model());
}

// The table is the view itself. It starts with an empty frame, and the tab gives it its size in
// layoutLists.
void KestoTagLeftListVCL::loadView()
{
    auto table = platform::TableView::make({}, platform::TableViewStyle::Plain);
    table->setShowsVerticalScrollIndicator(false);
    table->setBackgroundColor(colorWithHex(0xF9F9F9));
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    setTableView(table);
    setView(table);
}

void KestoTagLeftListVCL::viewDidLoad()
{
    KestoTableVCL::viewDidLoad();
    dropStatusStrip(*view());
    view()->setBackgroundColor(colorWithHex(0xF9F9F9));
}

// Each call starts afresh with a new model and row 0 as the saved one, so nothing from an earlier
// load remains.
void KestoTagLeftListVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    setModel(std::make_shared<KestoTagLeftModel>());
    indexPathSave_ = {0, 0};
}

// Loads the right list for the tapped category and, when it has no subcategories, opens its page
// as well. Tapping the row that is already chosen does nothing, so the right list is not loaded
// twice.
void KestoTagLeftListVCL::didSelectRowAtIndexPath(
    platform::TableView& tableView, platform::IndexPath indexPath)
{
    auto left = leftModel();
    auto screen = tagVcl();
    if (!left || !screen || indexPath.row < 0 || indexPath.row >= static_cast<int>(left->items().size()))
        return;
    if (indexPath.row == indexPathSave_.row && indexPath.section == indexPathSave_.section) return;
    auto item = std::dynamic_pointer_cast<KestoTagLeftItem>(left->items()[indexPath.row]);
    screen->loadRightItem(rightListParams(item->categoryVo, left->leftCat));
    indexPathSave_ = indexPath;
    KestoCategoryList list(left->leftCat.begin(), left->leftCat.end());
    // A category with no small categories under it has nothing to choose on the right, so the tap
    // goes straight to its page.
    const bool childless
        = KestoCatVoSingleton::sharedInstance().fetchSmallCat(list, item->categoryVo).empty();
    if (childless) screen->handleTagRight(item->categoryVo);
    // Moves the chosen row to the top. The move is animated when the list stays in view, and
    // immediate when a page is being opened over it.
    tableView.scrollToRowAtIndexPath(indexPath, platform::TableViewScrollPosition::Top, !childless);
}

KestoTagRightListVCL::KestoTagRightListVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

std::shared_ptr<KestoTagRightModel> KestoTagRightListVCL::rightModel() const
{
    return std::dynamic_pointer_cast<KestoTagRightModel>(model());
}

void KestoTagRightListVCL::loadView()
{
    auto table = platform::TableView::make({}, platform::TableViewStyle::Plain);
    table->setShowsVerticalScrollIndicator(false);
    table->setBackgroundColor(platform::Color::white());
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    setTableView(table);
    setView(table);
}

void KestoTagRightListVCL::viewDidLoad()
{
    KestoTableVCL::viewDidLoad();
    dropStatusStrip(*view());
    view()->setBackgroundColor(platform::Color::white());
}

// Creates the right model and copies the current target into it as a weak reference. The target
// must therefore be set before this call, since one set later does not reach this model.
void KestoTagRightListVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    auto right = std::make_shared<KestoTagRightModel>();
    right->tagVcl = std::weak_ptr<KestoTagRightTarget>(tagVcl());
    setModel(right);
}
