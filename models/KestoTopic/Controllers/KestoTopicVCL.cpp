/*
 * Runs a topic page from its opening parameters to a paged grid of deals. The parameters settle
 * the banner, the origin and the category code; once the view is loaded, the banner is either used
 * as given or fetched first by topic id, and its type then picks the id request or the search.
 * Replies go through reloadTableData, which builds a new data source from the model's items.
 * Paging rests on three numbers: the model's page, the page last requested and the page last
 * answered. The load-more row compares them to ask for a page once, and they must be updated
 * before the table is reloaded.
 */
#include "models/KestoTopic/Controllers/KestoTopicVCL.h"

#include <sstream>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoTopic/Controllers/KestoTopicSectionVCL.h"
#include "models/KestoTopic/Model/KestoTopicDataSource.h"
#include "models/KestoTopic/Model/KestoTopicFetcher.h"
#include "models/KestoTopic/Model/KestoTopicModel.h"
#include "models/KestoTopic/Views/KestoTopicDealListGridItemView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr const char* kHeaderPicture = "bundle://topicheadImage@2x.png";

// Follows std::getline: an empty text gives no parts, "|5000" gives an empty part and "5000", and
// "1000|" gives just "1000" with no empty part after it. Callers therefore check both the number
// of parts and whether a part is empty.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream list(text);
    for (std::string part; std::getline(list, part, separator);)
        parts.push_back(part);
    return parts;
}

} // namespace

double KestoTopicHeaderHeight()
{
    if (QKIsIPhone6()) return 146;
    // The 375-point height scaled by width: 146 * 414 / 375 = 161.184. Writing 146.0 keeps the
    // arithmetic in double; with integers the result would be cut to 161.
    if (QKIsIPhone6Plus()) return 146.0 * 414 / 375;
    return 122;
}

std::shared_ptr<KestoTopicVCL> KestoTopicVCL::make()
{
    return makeShared<KestoTopicVCL>();
}

KestoTopicVCL::KestoTopicVCL(MakeKey key)
    : KestoDealListVCL(key)
    , fetcher_(KestoTopicFetcher::make())
{
    // Set in the constructor so that configureModel finds a model as soon as setParameters is
    // called. The sectioned page inherits this constructor and so gets the same kind of model.
    setModel(std::make_shared<KestoTopicModel>());
}

KestoTopicVCL::~KestoTopicVCL() = default;

void KestoTopicVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
    Storyboard::registerFactory(KestoTopicSectionVCL::storyboardName, KestoTopicSectionVCL::identifier,
        [] { return KestoTopicSectionVCL::make(); });
    Storyboard::registerInitialViewController(
        KestoTopicSectionVCL::storyboardName, KestoTopicSectionVCL::identifier);
}

// Null when there is no model or it is of another type, which is why callers test the result
// before using it.
std::shared_ptr<KestoTopicModel> KestoTopicVCL::topicModel() const
{
    return std::dynamic_pointer_cast<KestoTopicModel>(model());
}

void KestoTopicVCL::setParameters(const Value& params)
{
    KestoDealListVCL::setParameters(params);
    if (auto banner = params["bannerVo"].objectAs<KestoBannerVo>()) setBannerVo(banner);
    // The id may come as text or as a number and is kept as text. An empty string counts as no id,
    // so viewDidLoad then uses the banner directly instead of fetching.
    const Value topic = params["topicId"];
    if (topic.isString() && !topic.stringValue().empty())
        topicId_ = topic.stringValue();
    else if (topic.isNumber())
        topicId_ = topic.stringValue();
    // Comes last because it reads the banner stored above.
    configureModel(params);
}

void KestoTopicVCL::configureModel(const Value& params)
{
    const auto& banner = bannerVo();
    std::int32_t from = banner ? banner->dealDetailFrom : 0;
    // A pageFrom parameter takes precedence over the banner's own origin; null or absent, it
    // leaves the banner's value, or 0 without a banner.
    if (const Value page = params["pageFrom"]; !page.isNilOrNull()) from = page.intValue();
    setDealDetailFrom(from);
    auto topics = topicModel();
    if (!topics) return;
    // For a banner of origin 4 the model takes 4 and the push id whatever pageFrom says. With
    // pageFrom 9, the page itself holds 9 while the model holds 4.
    if (banner && banner->dealDetailFrom == 4) {
        topics->setDealDetailFrom(4);
        topics->setCId(banner->pushId);
        return;
    }
    topics->setDealDetailFrom(from);
    if (from == 25) {
        const Value cId = params["cId"];
        topics->setCId(cId.isNilOrNull() ? std::string() : cId.stringValue());
    } else {
        // A banner without an id gives the empty text, never "(null)".
        const bool hasId = banner && !banner->bannerId.isNilOrNull();
        topics->setCId(hasId ? banner->bannerId.stringValue() : std::string());
    }
}

std::optional<std::string> KestoTopicVCL::getCID() const
{
    auto topics = topicModel();
    return topics ? topics->cId() : std::nullopt;
}

void KestoTopicVCL::viewDidLoad()
{
    const Size size = view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? 64 : 44;
    // The table fills the view below the top inset: a 667-point view with an inset of 64 gives a
    // table 603 high. It is stored before createtableHeadView, which returns early without a
    // table.
    auto table = TableView::make(Rect::make(0, top, size.width, size.height - top));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);
    KestoDealListVCL::viewDidLoad();
    addBackButtonToNavigator(*this);
    // With a topic id the header and the deals wait for the fetched banner, so getTopics does both
    // steps in its reply. loadTopicData is virtual: on the sectioned page it leads to loadItems.
    if (topicId_) {
        getTopics();
    } else {
        createtableHeadView();
        loadTopicData();
    }
    // The topic always stays a grid.
    if (auto button = switchButton()) button->removeFromSuperview();
}

void KestoTopicVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    // Set after the base call, so this colour holds over one the base may set.
    view()->setBackgroundColor(Color::fromRGB(backgroundColor));
}

// Needs topicId_ to be set, since it is dereferenced below; viewDidLoad checks that first. The
// callbacks hold the page weakly, so a reply after the page is gone does nothing.
void KestoTopicVCL::getTopics()
{
    showPopupLoadingView(*this, std::string("加载中.."), false);
    auto weak = weakAs<KestoTopicVCL>();
    fetcher_->fetch(
        *topicId_,
        [weak](std::shared_ptr<KestoBannerVo> banner) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            if (!banner) return;
            // The fetched banner has no id and origin 0; the model keeps what the
            // parameters gave it.
            self->setBannerVo(banner);
            // Both this call and loadTopicData read bannerVo(), so the fetched banner has to be
            // stored before them.
            self->createtableHeadView();
            self->loadTopicData();
        },
        [weak](const DictionaryPtr& info) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            ::didNetworkError(*self, info);
        });
}

void KestoTopicVCL::createtableHeadView()
{
    const auto& banner = bannerVo();
    auto table = tableView();
    // A banner without a picture gets no header view, and the rows start at the top of the table.
    if (!table || !banner || !banner->smallImageUrl || banner->smallImageUrl->empty()) return;
    const Rect frame = Rect::make(0, 0, table->bounds().size.width, KestoTopicHeaderHeight());
    auto container = View::make(frame);
    container->setBackgroundColor(Color::clear());
    auto picture = QKImageView::make(frame);
    picture->setBackgroundColor(Color::clear());
    picture->setDefaultImage(QKURLCache::sharedCache()->imageForURL(kHeaderPicture));
    picture->setUrlPath(banner->smallImageUrl);
    container->addSubview(picture);
    table->setTableHeaderView(container);
}

void KestoTopicVCL::loadTopicData()
{
    const auto& banner = bannerVo();
    if (!banner) return;
    const int type = banner->bannerType.intValue();
    if (type == 10)
        getDealDetails();
    else if (type >= 11 && type <= 13)
        getSearchDeals();
}

DictionaryPtr KestoTopicVCL::bannerParameters() const
{
    const auto& banner = bannerVo();
    // The banner's parameters are copied, so the ids that callers add stay out of the banner and
    // out of later requests built from it.
    auto params
        = banner && banner->dealParams ? std::make_shared<Dictionary>(*banner->dealParams) : makeDictionary();
    return params;
}

void KestoTopicVCL::getDealDetails()
{
    auto topics = topicModel();
    const auto& banner = bannerVo();
    if (!topics || !banner) return;
    // The kind lets repeatRequest come back here, and the recorded page stops the load-more row
    // from asking for the same page again while the reply is under way.
    requestType_ = 1;
    requestedPage_ = topics->pageNumber();
    hidePageTip(*this);
    showPageLoading(*this, false);
    // The loading view is shown just while the list is empty; later pages load with the deals
    // still in view.
    if (topics->items().empty()) showPageLoading(*this, true);
    topics->setIsCPC(dealDetailFrom() == 16 || dealDetailFrom() == 17);
    auto params = bannerParameters();
    if (banner->value) params->setObject("ids", Value(*banner->value));
    topics->setIdsArray(banner->value ? split(*banner->value, ',') : std::vector<std::string>());
    auto weak = weakAs<KestoTopicVCL>();
    // Captured by value because scrolling can step the model's page before the reply arrives; the
    // answer must count for the page that was asked for.
    const std::int32_t page = topics->pageNumber();
    topics->loadItems(
        *params,
        [weak, page](std::shared_ptr<Object>) {
            if (auto self = weak.lock()) {
                // Recorded before the reload, because the reload can display the load-more row
                // again and willDisplayCell compares this number.
                self->answeredPage_ = page;
                self->reloadTableData();
            }
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoTopicVCL::getSearchDeals()
{
    auto topics = topicModel();
    const auto& banner = bannerVo();
    if (!topics || !banner) return;
    requestType_ = 0;
    requestedPage_ = topics->pageNumber();
    hidePageTip(*this);
    showPageLoading(*this, false);
    if (topics->pageNumber() == 1) showPageLoading(*this, true);
    Dictionary params;
    const int type = banner->bannerType.intValue();
    const std::string value = banner->value.value_or("");
    if (type == 11) {
        params.setObject("keywords", Value(value));
    } else {
        // The parts present are sent; a missing one is left out.
        const auto parts = split(value, '|');
        const char* from = type == 12 ? "priceFrom" : "beginTimeFrom";
        const char* to = type == 12 ? "priceTo" : "beginTimeTo";
        // "1000|5000" sends both ends and "|5000" sends just the upper one. The size test comes
        // first because a value without a separator has no parts[1].
        if (parts.size() > 0 && !parts[0].empty()) params.setObject(from, Value(parts[0]));
        if (parts.size() > 1 && !parts[1].empty()) params.setObject(to, Value(parts[1]));
    }
    auto weak = weakAs<KestoTopicVCL>();
    const std::int32_t page = topics->pageNumber();
    topics->getSearchDeals(
        params,
        [weak, page](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            self->answeredPage_ = page;
            hidePageTip(*self);
            showPageLoading(*self, false);
            self->resetLoadState();
            self->reloadTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

// The request methods read the page from the model themselves, so a caller that wants the next
// page has to step the model's page before calling this.
void KestoTopicVCL::repeatRequest()
{
    if (!topicModel() || !bannerVo()) return;
    if (requestType_ == 1)
        getDealDetails();
    else
        getSearchDeals();
}

void KestoTopicVCL::reloadTableData()
{
    auto topics = topicModel();
    if (!topics) return;
    // Built anew from the model's full item list, so a later page shows together with the earlier
    // ones.
    setDataSource(std::make_shared<KestoTopicDataSource>(topics->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    if (topics->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoTopicVCL::dealError(const QKErrorDescriptionPtr& error)
{
    // The retry asks for the page again.
    requestedPage_ = 0;
    // A page past the end of the id list fails without a record: the list ends there.
    if (!error && topicModel() && topicModel()->pageNumber() > 1) {
        // A failure without a record on page 3 ends the list and skips the base's error handling;
        // the same failure on page 1 goes to the base.
        topicModel()->setHasNext(false);
        topicModel()->setLoading(false);
        return;
    }
    KestoDealListVCL::dealError(error);
}

void KestoTopicVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
    auto topics = topicModel();
    if (!dynamic_cast<KestoLoadMoreCell*>(&cell) || !topics) return;
    // Each page is asked for once from the row; the grid's scroll steps the page.
    if (topics->pageNumber() != requestedPage_) return repeatRequest();
    // A reply of fewer deals than asked for (ids the service does not answer) can leave the
    // row in view, where no scroll brings it into view again: the row asks for the next page.
    if (answeredPage_ != requestedPage_ || !topics->hasNext()) return;
    // Posted rather than called here, so that the visible cells are looked at after this display
    // pass, not in the middle of it.
    auto weak = weakAs<KestoTopicVCL>();
    RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->askNextPageFromTheRow();
    });
}

void KestoTopicVCL::askNextPageFromTheRow()
{
    auto topics = topicModel();
    auto table = tableView();
    if (!topics || !table || !topics->hasNext()) return;
    // Checked again because the state can change before the posted call runs. If two calls were
    // posted at page 1, the first moves requestedPage_ to 2; the second finds answeredPage_ still
    // 1 and stops, so page 2 is asked for once.
    if (answeredPage_ != requestedPage_ || topics->pageNumber() != requestedPage_) return;
    bool rowShown = false;
    for (const auto& cell : table->visibleCells())
        rowShown = rowShown || dynamic_cast<KestoLoadMoreCell*>(cell.get());
    // With the row out of sight, scrolling can bring it back into view, and willDisplayCell asks
    // then.
    if (!rowShown) return;
    topics->setLoading(true);
    // Stepped before repeatRequest, which would otherwise ask for the answered page again.
    topics->setPageNumber(topics->pageNumber() + 1);
    repeatRequest();
}

std::int32_t KestoTopicVCL::dealPlaceOfTile(const KestoDealListGridItemView& tile, std::int32_t tag) const
{
    if (dynamic_cast<const KestoTopicDealListGridItemView*>(&tile)) return dealPlaceOnPage(tag);
    return KestoDealListVCL::dealPlaceOfTile(tile, tag);
}

Rect KestoTopicVCL::getLoadingRect()
{
    auto table = tableView();
    // Keeps the loading view within the table, clear of the strip above it; before the table
    // exists the whole view is used.
    return table ? table->frame() : view()->bounds();
}
