/*
 * Turns the filter state of the category deal list into request parameters and moves the screen's
 * controls as that state changes. A handler for the bar, the drop-down list, the filter panel or
 * the category list stores the choice in fields, goes back to page 1, empties the lists and then
 * asks the screen to load. loadItems reads those fields through requestParameters when it is
 * called, so they must be set before the load starts. The reply passes through wrapperItems, which
 * prepares the today mode before the base class takes over. The screen is held weakly: without
 * one, the choices still change the fields and no load is asked for.
 */
#include "models/KestoTag/Model/KestoTagListModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoMoney.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterBar.h"
#include "models/KestoTag/Components/FilterList/QKVFilterList.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListDataMaker.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListView.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "models/KestoTag/Model/KestoTagUsageLog.h"
#include "models/KestoTag/Views/KestoTaglistSortView.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

using platform::Value;

// Works on the decimal text, because 2.1 or 1.05 has no exact binary form and a product could land
// just below the whole fen. 9.999 shifted by two places is 999.9, and the part before the point
// gives 999.
std::int32_t KestoPriceInFen(double yuan)
{
    // NaN fails both range comparisons below, so it has to be caught before them.
    if (std::isnan(yuan)) return 0;
    constexpr auto most = std::numeric_limits<std::int32_t>::max();
    constexpr auto least = std::numeric_limits<std::int32_t>::min();
    // Far outside the range the digits need not be read.
    if (yuan >= 1e8) return most;
    // Infinities end at these two checks as well. 1e8 yuan would be 1e10 fen, far beyond the
    // 32-bit limit of about 2.1e9, so the early answer equals the clamped one.
    if (yuan <= -1e8) return least;
    const std::string fen = KestoMoneyShift(KestoMoneyDecimalOf(yuan), 2).value_or("0");
    // Without a point, find returns npos and substr keeps the whole text. Cutting the text rounds
    // toward zero for negative prices too: -117.9 becomes -117, not -118.
    const long long whole = std::stoll(fen.substr(0, fen.find('.')));
    // The clamp is done in long long, before the cast: 21474836.48 yuan is 2147483648 fen, one
    // more than the type holds, and becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp<long long>(whole, least, most));
}

namespace {

bool nonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

// A stored birthday the request can use: exactly "yyyy-MM-dd" and a real date.
bool usableBirthday(const std::string& text)
{
    // The shape is checked besides the date because requestParameters cuts year and month out at
    // fixed positions. "2015-03" fails here; "2015-13-45" passes here and is stopped by the date
    // parse.
    static const std::regex form("^[0-9]{4}-[0-9]{2}-[0-9]{2}$");
    return std::regex_match(text, form)
        && platform::DateFormatter("yyyy-MM-dd").dateFromString(text).has_value();
}

} // namespace

// selectedSubSortItem must exist from the start: createDefaultSortItem, openSort and
// selectedItemInFilterList dereference it directly.
KestoTagListModel::KestoTagListModel()
    : selectedSubSortItem(std::make_shared<QKVFilterListSubSortSelectedItem>())
    , dealService_(std::make_shared<KestoDealService>())
    , wirelessService_(std::make_shared<KestoWirelessService>())
{
}

// Asks the configuration on each call and keeps no copy; babyBirthday is the field that remembers
// which value a list was loaded with.
std::optional<std::string> KestoTagListModel::userBirthday() const
{
    return KestoConfigManage().getBabyBirthday();
}

// The category matches by its own name, a sub-category by its parent's url name. An absent
// parentUrlName simply compares unequal.
bool KestoTagListModel::isBabyCategory() const
{
    return categoryVo && (categoryVo->categoryName == "母婴" || categoryVo->parentUrlName == "muying");
}

int KestoTagListModel::babayStatue(const std::string& birthday)
{
    const platform::DateFormatter format("yyyy-MM-dd");
    const auto born = format.dateFromString(birthday);
    // Today is written as text and parsed back to drop the time of day; otherwise the equality
    // test below would hardly ever be true on the day itself.
    const std::string todayText = format.stringFromDate(platform::Date::now());
    const auto today = format.dateFromString(todayText);
    if (!born || !today) return -1;
    // A past day wins over the month test: if today is 2026-03-10, then 2026-03-09 gives 2, while
    // 2026-03-28 falls through to the last line and gives 1.
    if (*today > *born) return 2;
    if (*today == *born) return 1;
    // The first seven characters are "yyyy-MM", so the year counts as well: seen from 2026-03-10,
    // both 2026-04-01 and 2027-03-10 give 0.
    return platform::utf16Substring(todayText, 0, 7) == platform::utf16Substring(birthday, 0, 7) ? 1 : 0;
}

// Reads the fields and changes none of them. A parameter without a value is left out rather than
// sent empty.
platform::DictionaryPtr KestoTagListModel::requestParameters() const
{
    auto params = platform::makeDictionary();
    params->setObject("page", Value(pageNumber()));
    params->setObject("per_page", Value(pageSize()));
    // A query string replaces the category keys entirely, even when a category is set; order,
    // price and shop kind are still added below.
    if (nonEmpty(queryString)) {
        params->setObject("queryString", Value(*queryString));
    } else {
        // A category without a url name, or no category, asks for "all". In coupon mode the key is
        // left out instead.
        if (categoryVo && categoryVo->urlName)
            params->setObject("tag_url", Value(*categoryVo->urlName));
        else if (!coupon)
            params->setObject("tag_url", Value("all"));
        if (categoryVo && categoryVo->parentUrlName)
            params->setObject("parent_url_name", Value(*categoryVo->parentUrlName));
    }
    if (orderBy) params->setObject("order", Value(*orderBy));
    // The two bounds may come in either order: low 50 and high 20 send min_price 2000 and
    // max_price 5000.
    if (lowPrice && highPrice) {
        const auto a = KestoPriceInFen(*lowPrice), b = KestoPriceInFen(*highPrice);
        params->setObject("min_price", Value(std::min(a, b)));
        params->setObject("max_price", Value(std::max(a, b)));
    } else if (lowPrice) {
        params->setObject("min_price", Value(KestoPriceInFen(*lowPrice)));
    } else if (highPrice) {
        // A high bound alone gets an explicit minimum of 0, whereas a low bound alone sends no
        // max_price.
        params->setObject("min_price", Value(0));
        params->setObject("max_price", Value(KestoPriceInFen(*highPrice)));
    }
    // Coupon mode outranks the chosen box: with boxSelected 2 it still sends "4". The box number
    // is not the value sent (2 sends "0"), and the default 0 sends no shop_type.
    if (coupon)
        params->setObject("shop_type", Value("4"));
    else if (boxSelected == 4)
        params->setObject("shop_type", Value("4"));
    else if (boxSelected == 2)
        params->setObject("shop_type", Value("0"));
    else if (boxSelected == 1)
        params->setObject("shop_type", Value("1"));
    // The today list is asked for without user keys. Otherwise user_type is sent, and user_role
    // only if an identity is stored.
    if (today) {
        params->setObject("today", Value("true"));
    } else {
        params->setObject("user_type", Value(KestoDataModelSingleton::sharedInstance().userType()));
        if (auto role = KestoConfigManage().getUserIdentity()) params->setObject("user_role", Value(*role));
    }
    if (isBabyCategory()) {
        // A birthday that is no "yyyy-MM-dd" date sends no baby keys.
        const auto birthday = userBirthday();
        if (birthday && usableBirthday(*birthday)) {
            params->setObject("baby_status", Value(babayStatue(*birthday)));
            // The fixed positions hold only after usableBirthday has passed. "2026-03-10" gives
            // the numbers 2026 and 3, so the month loses its leading zero.
            params->setObject("year", Value(Value(birthday->substr(0, 4)).intValue()));
            params->setObject("month", Value(Value(birthday->substr(5, 2)).intValue()));
        }
    }
    return params;
}

// The dictionary passed in is ignored; the request is built from the fields. The model must be
// owned by a shared_ptr, since shared_from_this is called below.
void KestoTagListModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    if (pageNumber() <= 1) {
        setLoading(true);
        deals().clear();
        // The deals have just been emptied, so the table is cut off from its data source and
        // cannot ask for rows that are gone.
        if (auto s = screen())
            if (auto table = s->listTableView()) table->setDataSource({});
    }
    setCId(categoryVo ? categoryVo->urlName : std::nullopt);
    const auto params = requestParameters();
    // Taken together with the parameters, so that babyBirthday records the birthday of this
    // request even if the saved one changes before the reply.
    const auto birthday = isBabyCategory() ? userBirthday() : std::nullopt;
    auto weak
        = std::weak_ptr<KestoTagListModel>(std::static_pointer_cast<KestoTagListModel>(shared_from_this()));
    dealService_->getDeals(
        params,
        [weak, completion, birthday](const Value& result) {
            // A reply that outlives the model is dropped without calling completion; the failure
            // callback does not depend on the model.
            auto self = weak.lock();
            if (!self) return;
            // The page is read when the reply arrives. Later pages leave the lists already loaded
            // in place.
            if (self->pageNumber() == 1) {
                self->deals().clear();
                self->items().clear();
            }
            if (self->isBabyCategory()) self->babyBirthday = birthday;
            self->wrapperItems(result);
            // Called after wrapperItems, so the caller finds the model's lists already updated.
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoTagListModel::wrapperItems(const Value& result)
{
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
    }
    // Set before the base call so that both values are in place when it runs. The empty list id
    // replaces the one loadItems took from the category.
    if (today) {
        setDealDetailFrom(7);
        setCId(std::string());
    }
    KestoDealListModel::wrapperItems(result);
}

// Rebuilds the rows without a new result: items are cleared here, but deals are left alone.
void KestoTagListModel::wrapperItems()
{
    items().clear();
    if (today) {
        setDealDetailFrom(7);
        setCId(std::string());
    }
    KestoDealListModel::wrapperItems();
}

void KestoTagListModel::loadBannerItems(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto weak
        = std::weak_ptr<KestoTagListModel>(std::static_pointer_cast<KestoTagListModel>(shared_from_this()));
    wirelessService_->getBanners(
        params,
        [weak, completion](const Value& result) {
            // The banners are stored before completion runs. Unlike in loadItems, completion is
            // called even if the model is gone.
            if (auto self = weak.lock()) self->resetBannerData(result);
            if (completion) completion(result);
        },
        std::move(failure));
}

// Replaces the banners as a whole. Entries of another type are skipped, and a result without an
// "items" array leaves the list empty.
void KestoTagListModel::resetBannerData(const Value& result)
{
    std::vector<std::shared_ptr<KestoBannerVo>> fresh;
    if (const platform::Array* list = result["items"].array())
        for (const auto& entry : *list)
            if (auto banner = std::dynamic_pointer_cast<KestoBannerVo>(entry.object())) {
                banner->dealDetailFrom = 15;
                fresh.push_back(banner);
            }
    banners = std::move(fresh);
}

std::vector<std::shared_ptr<QKVFilterBarItem>> KestoTagListModel::topFilterDataMaker()
{
    auto sort = QKVFilterBarItem::make();
    sort->title = "";
    sort->buttonType = 0;
    sort->selectedBigImg = "bundle://v6_category_filterbar_arrow_down_sel.png";
    auto category = QKVFilterBarItem::make();
    category->buttonType = 0;
    // Two url names have fixed titles; for the rest a non-empty another is preferred to
    // categoryName.
    if (!categoryVo || !categoryVo->urlName)
        category->title = "全部";
    else if (categoryVo->urlName == "baoyou")
        category->title = "9.9包邮";
    else if (categoryVo->urlName == "fengding")
        category->title = "20元封顶";
    else
        category->title = nonEmpty(categoryVo->another) ? categoryVo->another : categoryVo->categoryName;
    auto filter = QKVFilterBarItem::make();
    filter->title = "筛选";
    filter->buttonType = 5;
    filter->normalBigImg = "bundle://v6_category_filter_icon2@2x.png";
    filter->selectedBigImg = "bundle://v6_category_filter_icon2_selected@2x.png";
    // Overrides titles and button type set above, so this block has to come after them.
    if (coupon) {
        filter->buttonType = 0;
        filter->title = "";
        category->title = "优惠券使用专区";
    }
    // The order is a contract: didFilterBarSelectIndex handles 0 as sort, 1 as category and 2 as
    // filter, and selectedCategoryInLeftList writes its title at index 1.
    topItems = {sort, category, filter};
    return topItems;
}

// Changes only the option marked in the drop-down list; orderBy, and with it the request, stays as
// it was.
void KestoTagListModel::createDefaultSortItem(const std::string& order)
{
    selectedSubSortItem->leftListItem = QKVFilterListDataMaker::wrapperSortItem("", order, true);
}

void KestoTagListModel::deselectBar()
{
    if (auto s = screen())
        if (auto bar = s->topFilerBar()) bar->setSelectedIndex(-1);
}

void KestoTagListModel::removeTableHeader()
{
    if (auto s = screen())
        if (auto table = s->listTableView()) table->setTableHeaderView(nullptr);
}

// Empties the carousel on screen but keeps the banners field.
void KestoTagListModel::clearBannerView()
{
    if (auto s = screen())
        if (auto carousel = s->bannerView()) carousel->setBannerArray({});
}

void KestoTagListModel::didFilterBarSelectIndex(int index)
{
    auto s = screen();
    switch (index) {
    case 0:
        openSort(2);
        break;
    case 1:
        switchArrowView();
        KestoTagLogEvent("cc");
        break;
    case 2:
        // While the drop-down is open, a tap on the filter button only closes it; the right panel
        // takes another tap.
        if (s && s->filterList() && s->filterList()->runStatus()) {
            s->filterList()->hiddenListView();
            deselectBar();
        } else if (s && s->menu()) {
            s->menu()->showRightController(true);
        }
        break;
    default:
        break;
    }
}

void KestoTagListModel::didTouchBackgroundView()
{
    deselectBar();
}

void KestoTagListModel::openSort(int type)
{
    auto s = screen();
    if (!s) return;
    auto dropDown = s->filterList();
    auto view = s->screenView();
    if (!dropDown || !view) return;
    // showFilterList puts the left menu's view inside the drop-down, so it is taken out before the
    // sort list is shown there.
    if (auto menu = s->menu();
        menu && menu->leftViewController() && menu->leftViewController()->isViewLoaded())
        menu->leftViewController()->view()->removeFromSuperview();
    if (type == theLastSelectedSegmentBarIndex) {
        // Read before hiding, since hiding may change the status. A second tap on the same type
        // thus closes the list instead of opening it again.
        const bool shown = dropDown->runStatus();
        dropDown->hiddenListView();
        if (shown) {
            deselectBar();
            return;
        }
        view->bringSubviewToFront(dropDown.get());
    } else {
        dropDown->hiddenListView();
        view->bringSubviewToFront(dropDown.get());
        theLastSelectedSegmentBarIndex = type;
    }
    // The list view is built once and reused, with its delegate set at that time; switchArrowView
    // is what replaces it.
    if (!dropDown->sortView()) {
        dropDown->initListView(type);
        if (dropDown->sortView())
            dropDown->sortView()->setFilterListDelegate(
                std::static_pointer_cast<KestoTagListModel>(shared_from_this()));
    }
    auto list = dropDown->sortView();
    QKVSortFilterListDataMaker::loadDefaultSortListByFromPage(1, false, list);
    // The options are loaded first because the mark is put on one of them. Both steps run at each
    // opening, so the mark follows the latest choice.
    QKVSortFilterListDataMaker::checkAndMarkWithLeftItem(selectedSubSortItem->leftListItem, list);
    dropDown->showListView(type);
}

// Both flags are ignored: a sort option reloads whichever list it came from, and an item of
// another type changes nothing.
void KestoTagListModel::selectedItemInFilterList(const std::shared_ptr<QKVFilterListItem>& item, bool, bool)
{
    auto option = std::dynamic_pointer_cast<QKVFilterListSubSortItem>(item);
    if (!option) return;
    selectedSubSortItem->leftListItem = option;
    setPageNumber(1);
    // An empty value becomes no value, so requestParameters omits "order" instead of sending an
    // empty one.
    orderBy = option->requestVal && !option->requestVal->empty() ? option->requestVal : std::nullopt;
    removeTableHeader();
    auto s = screen();
    if (!s) return;
    // The title goes to the button that is still selected, so deselectBar has to come later.
    if (auto bar = s->topFilerBar()) bar->setTitle(option->name, bar->selectedIndex());
    s->loadItems();
    if (auto dropDown = s->filterList()) dropDown->hiddenListView();
    deselectBar();
}

void KestoTagListModel::switchArrowView()
{
    auto s = screen();
    if (!s) return;
    auto menu = s->menu();
    auto dropDown = s->filterList();
    if (!menu || !dropDown || !menu->leftViewController()) return;
    auto panel = menu->leftViewController()->view();
    panel->removeFromSuperview();
    menu->resetLeftDelegate();
    if (auto delegate = menu->delegate()) delegate->menuController(*menu, menu->leftViewController());
    // The old list must leave its parent view before the reference is dropped; afterwards it could
    // not be reached here to be removed.
    if (auto old = dropDown->sortView()) old->removeFromSuperview();
    dropDown->setSortView(nullptr);
    dropDown->initListView(2);
    if (auto list = dropDown->sortView()) {
        list->setFilterListDelegate(std::static_pointer_cast<KestoTagListModel>(shared_from_this()));
        list->setBackgroundColor(platform::Color::clear());
    }
    panel->setClipsToBounds(true);
    // The toggle looks at the drop-down as a whole, so an open one is closed whatever it shows.
    if (!dropDown->runStatus()) {
        showFilterList();
    } else {
        dropDown->hiddenListView();
        deselectBar();
    }
}

void KestoTagListModel::showFilterList()
{
    auto s = screen();
    if (!s) return;
    auto view = s->screenView();
    auto dropDown = s->filterList();
    auto menu = s->menu();
    if (!view || !dropDown) return;
    if (auto bar = s->topFilerBar()) view->sendSubviewToBack(bar.get());
    view->bringSubviewToFront(dropDown.get());
    // Coming from switchArrowView the list already exists; this covers a direct call.
    if (!dropDown->sortView()) {
        dropDown->initListView(2);
        if (auto list = dropDown->sortView())
            list->setFilterListDelegate(std::static_pointer_cast<KestoTagListModel>(shared_from_this()));
    }
    // The left menu's view is lent to the drop-down, and added before the drop-down opens so that
    // it appears with it.
    if (menu && menu->leftViewController())
        dropDown->backView()->addSubview(menu->leftViewController()->view());
    dropDown->showListView(2);
    view->bringSubviewToFront(dropDown.get());
}

void KestoTagListModel::actionDefault()
{
    if (auto s = screen())
        if (auto bar = s->sortView()) bar->styleReset(std::string());
    isPriceASC = false;
    // Category id 0 asks for "all" explicitly; another id, or no category, sends no order.
    orderBy = categoryVo && categoryVo->categoryId == 0 ? std::optional<std::string>("all") : std::nullopt;
    actionSort();
}

void KestoTagListModel::actionSalesVolume()
{
    orderBy = DealOrderSalesVolume;
    // Cleared so that the next press on price starts with ascending again.
    isPriceASC = false;
    if (auto s = screen())
        if (auto bar = s->sortView()) bar->styleReset(orderBy);
    actionSort();
}

void KestoTagListModel::actionPrice()
{
    // Flipped before the order is chosen: from false, successive presses send "price", "priced",
    // "price".
    isPriceASC = !isPriceASC;
    orderBy = isPriceASC ? DealOrderPrice : DealOrderPriced;
    if (auto s = screen())
        if (auto bar = s->sortView()) bar->styleReset(orderBy);
    actionSort();
}

void KestoTagListModel::actionSoldCount()
{
    // The order sent here is "publishTime".
    orderBy = DealOrderPriceNew;
    isPriceASC = false;
    if (auto s = screen())
        if (auto bar = s->sortView()) bar->styleReset(orderBy);
    actionSort();
}

// The page and lists are reset before the screen is checked, so that much happens without a screen
// too. The load comes after them because it must ask for page 1.
void KestoTagListModel::actionSort()
{
    setPageNumber(1);
    removeTableHeader();
    sortGlobalQuery();
    auto s = screen();
    if (!s) return;
    s->loadItems();
    if (auto dropDown = s->filterList()) dropDown->hiddenListView();
    deselectBar();
}

// Starts no load; the caller does that once its other fields are set.
void KestoTagListModel::orderByReset()
{
    orderBy.reset();
    isPriceASC = false;
    if (auto s = screen())
        if (auto bar = s->sortView()) bar->styleResetAndPicInitial(std::string());
}

void KestoTagListModel::sortGlobalQuery()
{
    items().clear();
    deals().clear();
    clearBannerView();
}

// Unlike sortGlobalQuery it also reloads the table, so the old rows disappear at once.
void KestoTagListModel::filterGlobalQuery()
{
    items().clear();
    deals().clear();
    clearBannerView();
    if (auto s = screen()) s->reloadTableData();
}

void KestoTagListModel::defaultFliterData()
{
    // 0 is the value for which requestParameters sends no shop_type.
    boxSelected = 0;
    lowPrice.reset();
    highPrice.reset();
    filterGlobalQuery();
}

void KestoTagListModel::didTouchCommit(int shopType, std::optional<double> low, std::optional<double> high)
{
    KestoDataModelSingleton::sharedInstance().setIsSlip(false);
    // Compared before the fields are overwritten. Committing 4, 10, 20 twice reloads once; the
    // second time only the panel closes. Two absent bounds count as equal.
    const bool unchanged = shopType == boxSelected && low == lowPrice && high == highPrice;
    boxSelected = shopType;
    lowPrice = low;
    highPrice = high;
    auto s = screen();
    if (!unchanged) {
        setPageNumber(1);
        removeTableHeader();
        // Set before filterGlobalQuery, which reloads the emptied table, so the flag is already on
        // at that point.
        setLoading(true);
        filterGlobalQuery();
        if (s) s->loadItems();
    }
    if (s && s->menu()) s->menu()->showRootController(true);
    deselectBar();
}

void KestoTagListModel::selectedCategoryInLeftList(
    const std::shared_ptr<KestoCategoryVo>& category, bool isSubList)
{
    if (!category) return;
    setPageNumber(1);
    KestoDataModelSingleton::sharedInstance().setIsSlip(false);
    std::optional<std::string> title = category->categoryName;
    // In the sub-list, a name containing "全部" is replaced on the bar by the category's another
    // text.
    if (isSubList && title && title->find("全部") != std::string::npos) title = category->another;
    setLoading(true);
    defaultFliterData();
    auto s = screen();
    // Worked out before categoryVo is replaced below, as it compares the old category with the
    // new. The banner header stays only if one is shown and the url name is the same.
    const bool keepHeader = s && s->listTableView() && s->listTableView()->tableHeaderView() && categoryVo
        && category->urlName == categoryVo->urlName;
    if (s && !keepHeader) s->createHomeBannerView();
    categoryVo = category;
    setCId(category->urlName);
    orderByReset();
    // Without a screen the category, page and filters have still been switched; only the load and
    // the controls are skipped.
    if (!s) return;
    if (auto bar = s->topFilerBar()) bar->imagePathSetAtIndex(1, category);
    s->loadItems();
    if (auto menu = s->menu()) menu->showRootController(true);
    if (auto bar = s->topFilerBar()) bar->setTitle(title, 1);
    deselectBar();
}
