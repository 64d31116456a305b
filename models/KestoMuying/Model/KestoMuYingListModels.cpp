/*
 * Holds the models behind the channel's lists and its tab bar. Each list model picks a service
 * method, adds its own parameters to the shared paged ones and passes both to sendList, which
 * later calls back its wrapperReply to append rows. The url names "today" and "last" select
 * separate service methods in the brand and single-deal lists, while other names travel as a
 * parameter. The tab model stands apart: it calls its service directly and adds fixed tabs around
 * those of the reply.
 */
#include "models/KestoMuying/Model/KestoMuYingListModels.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Service/KestoMuYingService.h"

using platform::Value;

namespace {

// Only a JSON string counts. A missing value or a number gives an empty text, which callers treat
// as no url name.
std::string textOf(const Value& value)
{
    return value.isString() ? std::string(*value.string()) : std::string();
}

std::shared_ptr<KestoCategoryVo> fixedTab(const char* name, const char* urlName, int id)
{
    auto tab = std::make_shared<KestoCategoryVo>();
    tab->categoryName = name;
    tab->urlName = urlName;
    tab->categoryId = id;
    return tab;
}

} // namespace

// --- brands

KestoMuYingBrandModel::KestoMuYingBrandModel()
    : wirelessService_(std::make_shared<KestoWirelessService>())
{
}

KestoMuYingBrandModel::~KestoMuYingBrandModel() = default;

void KestoMuYingBrandModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    auto category = params.objectForKey("categoryVo").objectAs<KestoCategoryVo>();
    const std::string urlName = category ? category->urlName.value_or("") : std::string();
    auto request = listParams();
    request->setObject("counts", Value("3"));
    // The service methods share one signature, so a member pointer can hold whichever the url name
    // selects. "today" and "last" are expressed by the method alone and send no "url_name".
    auto method = &KestoMuYingService::getMuYingBrandList;
    if (urlName == "today")
        method = &KestoMuYingService::getMuYingBrandDailyNewList;
    else if (urlName == "last")
        method = &KestoMuYingService::getMuYingBrandLastTimeList;
    else
        request->setObject("url_name", Value(urlName));
    std::weak_ptr<KestoMuYingBrandModel> weak = weakAs<KestoMuYingBrandModel>();
    sendList(
        method, request,
        [weak, completion] {
            auto self = weak.lock();
            if (self && completion) completion(self);
        },
        std::move(failure));
}

void KestoMuYingBrandModel::loadBannerItems(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto weak = weakAs<KestoMuYingBrandModel>();
    wirelessService_->getBanners(
        params,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The list is built aside and then replaces the old one whole, so a reply without an
            // "items" array leaves no banners. It is stored before the completion runs, which can
            // therefore read the new banners from the model.
            std::vector<std::shared_ptr<KestoBannerVo>> banners;
            if (const platform::Array* list = reply["items"].array())
                for (const Value& item : *list)
                    if (auto banner = item.objectAs<KestoBannerVo>()) {
                        banner->dealDetailFrom = 15;
                        banners.push_back(banner);
                    }
            self->banners_ = std::move(banners);
            if (completion) completion(reply);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoMuYingBrandModel::wrapperReply(const Value& reply)
{
    auto& rows = items();
    if (shouldCleanItems()) rows.clear();
    const Value brands = reply["items"];
    // The count covers the elements received, so it can exceed the rows added when brands are
    // skipped below.
    setItemCountInResponse(static_cast<std::int32_t>(brands.isArray() ? brands.count() : 0));
    if (!brands.isArray()) return;
    for (const Value& element : *brands.array()) {
        auto brand = element.objectAs<KestoMuYingBrandVo>();
        if (!brand) continue;
        // Skips brands without deals, whose three addresses are empty texts. An absent address
        // does not equal "", so a brand whose deals merely lack pictures keeps its row.
        if (brand->dealImageURL1 == "" && brand->dealImageURL2 == "" && brand->dealImageURL3 == "") continue;
        auto row = std::make_shared<KestoMuYingBrandItem>();
        row->brandID = std::to_string(brand->brandID);
        row->brandVo = brand;
        // Records the mode at the time of the reply. Rows appended after the switch to other ages
        // carry false, while the earlier ones above them keep true.
        row->isAccurateBrand = isAccurate();
        rows.push_back(std::move(row));
    }
}

// --- single deals

KestoMuYingSingleDeaListModel::KestoMuYingSingleDeaListModel()
{
    setDisplayAsGrid(true);
}

void KestoMuYingSingleDeaListModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    const std::string urlName = textOf(params.objectForKey("url_name"));
    // Neither block is called in this case, so a caller that shows a loader must check the name
    // first, as the single-deal page does.
    if (urlName.empty()) return;
    auto request = listParams();
    auto method = &KestoMuYingService::getMuYingDanpingList;
    if (urlName == "last")
        method = &KestoMuYingService::getMuYingDanpingLastTimeList;
    else if (urlName == "today")
        method = &KestoMuYingService::getMuYingDanpingDailyNewList;
    else
        request->setObject("url_name", Value(urlName));
    // The model owns the service, which holds the request and this block: weakly.
    auto weak = weakAs<KestoMuYingSingleDeaListModel>();
    // The completion receives this model, which lets the page tell a reply for the tab it shows
    // from one for a tab it has left.
    sendList(
        method, request,
        [weak, completion] {
            if (auto self = weak.lock())
                if (completion) completion(self);
        },
        std::move(failure));
}

void KestoMuYingSingleDeaListModel::wrapperReply(const Value& reply)
{
    // The offset makes sortId count over the whole list: page 3 starts at (3 - 1) * 20 = 40. It
    // relies on requests using fixedPageSize; with another page size the positions would no longer
    // line up. This row type has no pageNumber field, so the last argument has no effect here.
    wrapperDealRows<KestoMuYingDealListItem>(reply, (pageNumber() - 1) * fixedPageSize, false, pageNumber());
}

// --- deals of one brand

KestoMuYingBrandDeaListModel::KestoMuYingBrandDeaListModel()
{
    setDisplayAsGrid(true);
}

// "brand_id" and "order" are passed on as the caller gave them, while "url_name" is sent only when
// it is a non-empty string. The completion gets null instead of the model, so the caller reads the
// rows from the model it asked.
void KestoMuYingBrandDeaListModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    auto request = listParams();
    request->setObject("brand_id", params.objectForKey("brand_id"));
    request->setObject("order", params.objectForKey("order"));
    if (const std::string urlName = textOf(params.objectForKey("url_name")); !urlName.empty())
        request->setObject("url_name", Value(urlName));
    sendList(
        &KestoMuYingService::getMuYingBrandDetailList, request,
        [completion] {
            if (completion) completion(nullptr);
        },
        std::move(failure));
}

void KestoMuYingBrandDeaListModel::wrapperReply(const Value& reply)
{
    // With offset 0, sortId starts again at 0 for each reply, so a place in the whole list needs
    // the row's pageNumber as well. The true argument switches off the "today" mark on the deals
    // received.
    wrapperDealRows<KestoMuYingBrandDealListItem>(reply, 0, true, pageNumber());
}

// --- tabs and counts

KestoMuYingMainModel::KestoMuYingMainModel()
    : service_(std::make_shared<KestoMuYingService>())
    , configManage_(std::make_shared<KestoConfigManage>())
{
}

KestoMuYingMainModel::~KestoMuYingMainModel() = default;

void KestoMuYingMainModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    // Works on a copy, because the baby parameters are written into it and the caller's dictionary
    // is const. Passing nullopt leaves "accurate" out, as the tabs have no age-matching mode.
    auto request = std::make_shared<platform::Dictionary>(params);
    KestoMuYingBaseModel::addBabyParams(*configManage_, *request, std::nullopt);
    auto weak = weakAs<KestoMuYingMainModel>();
    service_->getMuYingTags(
        request,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperItems(reply);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoMuYingMainModel::getUpdateInfo(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto weak = weakAs<KestoMuYingMainModel>();
    // The service gets a dictionary of its own in either case: a copy of the caller's, or an empty
    // one when params is null.
    service_->getMuYingUpdateInfo(
        params ? std::make_shared<platform::Dictionary>(*params) : std::make_shared<platform::Dictionary>(),
        [weak, completion](const Value& reply) {
            if (weak.lock() && completion) completion(reply);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

// Rebuilds the tabs from scratch, so repeated loads do not pile up. A reply without usable tags
// still leaves the three fixed tabs.
void KestoMuYingMainModel::wrapperItems(const Value& reply)
{
    auto& tabs = items();
    tabs.clear();
    if (const platform::Array* tags = reply["items"].array())
        for (const Value& tag : *tags)
            if (auto category = tag.objectAs<KestoCategoryVo>()) tabs.push_back(category);
    tabs.push_back(fixedTab("全部", "all", 0));
    // Both insertions go to the front, so the later one ends up first: "today", "last", the tabs
    // of the reply, then "all". Swapping these lines would swap the first two tabs. Both carry the
    // same category id, so the url name is what tells them apart.
    tabs.insert(tabs.begin(), fixedTab("最后疯抢", "last", 20));
    tabs.insert(tabs.begin(), fixedTab("上新", "today", 20));
}
