/*
 * Requests one page of brands from the endpoint its category key selects, and merges a reply into
 * the rows already held. The current page number drives both halves: it is sent with the request,
 * and it decides whether a reply replaces the rows or adds to them.
 */
#include "Source/Brand/KestoBrandModel.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoPageReplies.h"

using platform::Value;

KestoBrandModel::KestoBrandModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    setDealDetailFrom(6);
    setCId(std::string());
}

KestoBrandModel::~KestoBrandModel() = default;

void KestoBrandModel::loadItems(const platform::Dictionary& params, Completion completion, Failure failure)
{
    const Value urlName = params.objectForKey("urlName");
    // A missing or non-string key becomes an empty string, which matches none of the fixed
    // categories and so goes to getBrand.
    const std::string key = urlName.isString() ? std::string(*urlName.string()) : std::string();
    auto request = platform::makeDictionary({{"page", Value(pageNumber())}, {"per_page", Value(pageSize())}});
    auto [done, failed] = pageReplies(*this, std::move(completion), std::move(failure));
    if (key == "today") return dealService_->getTodayBrand(request, done, failed);
    if (key == "yesterday") return dealService_->getYesterdayBrand(request, done, failed);
    if (key == "last") return dealService_->getLastBrand(request, done, failed);
    request->setObject("url_name", Value(key));
    dealService_->getBrand(request, done, failed);
}

void KestoBrandModel::wrapperItems(const Value& reply)
{
    auto& rows = items();
    // Clearing comes before the sections check, so a first page without sections empties the list,
    // while a later one leaves it unchanged.
    if (pageNumber() <= 1) rows.clear();
    const platform::Array* sections = reply["sections"].array();
    if (!sections) return;
    for (const Value& object : *sections) {
        if (!object.isDictionary()) continue;
        auto brand = KestoBrandItem::fromJson(object);
        // The search also covers rows added earlier in this loop, so repeats within one reply are
        // dropped too. With A and B held, a page of B, C, C leaves A, B, C.
        const bool listed
            = std::any_of(rows.begin(), rows.end(), [&](const std::shared_ptr<platform::Object>& row) {
                  auto other = std::dynamic_pointer_cast<KestoBrandItem>(row);
                  return other && other->isEqual(*brand);
              });
        if (!listed) rows.push_back(std::move(brand));
    }
}
