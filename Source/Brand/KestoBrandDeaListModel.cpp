/*
 * Requests one page of a brand's deals and turns the reply into two-deal rows appended to the
 * shared items() list. The page number drives both ends: it goes out with the request, and on the
 * reply it decides whether old rows are dropped and where the sort numbers start.
 */
#include "Source/Brand/KestoBrandDeaListModel.h"

#include "Source/Brand/KestoBrandDealListItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoPageReplies.h"

using platform::Value;

KestoBrandDeaListModel::KestoBrandDeaListModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    setDisplayAsGrid(true);
    setDealDetailFrom(6);
    setCId(std::string());
}

KestoBrandDeaListModel::~KestoBrandDeaListModel() = default;

void KestoBrandDeaListModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    const Value given = params.objectForKey("url_name");
    const std::string urlName = given.isString() ? std::string(*given.string()) : std::string();
    auto request = platform::makeDictionary({{"page", Value(pageNumber())}, {"per_page", Value(pageSize())},
        {"brand_id", params.objectForKey("brand_id")}});
    // These three words are left out of the request; another url name, even one missing from the
    // params, is sent as a string.
    if (urlName != "today" && urlName != "yesterday" && urlName != "last")
        request->setObject("url_name", Value(urlName));
    auto [done, failed] = pageReplies(*this, std::move(completion), std::move(failure));
    dealService_->getBrandDeals(request, std::move(done), std::move(failed));
}

void KestoBrandDeaListModel::wrapperItems(const Value& reply)
{
    auto& rows = items();
    if (pageNumber() <= 1) rows.clear();
    const platform::Array* deals = reply["items"].array();
    if (!deals) return;
    std::shared_ptr<KestoBrandDealListItem> row;
    int i = 0;
    for (const Value& value : *deals) {
        auto deal = value.objectAs<KestoDealVo>();
        // A value that is not a deal is skipped without advancing i, so it leaves no gap in a row.
        if (!deal) continue;
        if (i % 2 == 0) {
            row = std::make_shared<KestoBrandDealListItem>();
            row->items.reserve(2);
            // The row's first deal counted over all pages: with 20 a page, the row starting at i =
            // 2 on page 2 gets 2 + 20 = 22.
            row->sortId = i + pageSize() * (pageNumber() - 1);
            row->dealDetailFrom = dealDetailFrom();
            row->cId = cId();
            rows.push_back(row);
        }
        row->items.push_back(std::move(deal));
        ++i;
    }
    // Five deals give three rows, the last one paired with an empty deal, so each row holds two
    // entries. The next page then begins a row of its own.
    if (row && row->items.size() == 1) row->items.push_back(std::make_shared<KestoDealVo>());
}
