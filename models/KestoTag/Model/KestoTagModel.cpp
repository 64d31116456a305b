/*
 * Turns category records into the rows of three tables. The tab model asks the service for tags,
 * and both a reply and the fallback after a failure go through wrapperItems, which updates the
 * shared category store first and then builds the special row and the list behind bigCat(). That
 * list feeds the left model, which keeps the top categories. The right model gets a picked
 * category and a list by parameter, asks the same store for the sub-categories and groups them in
 * threes. The left and right models send no request, so their input must be in place before
 * loadItems.
 */
#include "models/KestoTag/Model/KestoTagModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

namespace {

// For entries that have no record in the reply: just the name and the url name are set, the other
// fields stay as constructed.
std::shared_ptr<KestoCategoryVo> special(const char* name, const char* url)
{
    auto vo = std::make_shared<KestoCategoryVo>();
    vo->categoryName = name;
    vo->urlName = url;
    return vo;
}

// The shipping entries of the special row: the reply's record under the row's own name.
std::shared_ptr<KestoCategoryVo> shippingEntry(const KestoCategoryVo& reply, const char* name)
{
    // A new record takes the row's name, so the reply's record, already handed to the store, keeps
    // its own.
    auto vo = std::make_shared<KestoCategoryVo>();
    vo->categoryName = name;
    vo->categoryId = reply.categoryId;
    vo->urlName = reply.urlName;
    vo->parentId = reply.parentId;
    vo->isHaveNextLevel = reply.isHaveNextLevel;
    vo->parentUrlName = reply.parentUrlName;
    vo->another = reply.another;
    return vo;
}

KestoCategoryRecords records(const platform::Value& list)
{
    // A missing key or a value that is not an array gives an empty list, and elements that are not
    // category records are dropped, so callers need no null checks on the result.
    KestoCategoryRecords result;
    if (const platform::Array* elements = list.array())
        for (const auto& element : *elements)
            if (auto vo = std::dynamic_pointer_cast<KestoCategoryVo>(element.object())) result.push_back(vo);
    return result;
}

bool nonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

KestoTagModel::KestoTagModel()
    : dealService_(std::make_shared<KestoDealService>())
{
}

void KestoTagModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    // The rows go before the request is sent, so a reply too short for a row leaves the table
    // empty. bigCat_ is not cleared here and lasts until a list of three or more records replaces
    // it.
    if (pageNumber() <= 1) items().clear();
    auto params = platform::makeDictionary();
    params->setObject("user_type", platform::Value(KestoDataModelSingleton::sharedInstance().userType()));
    if (auto role = KestoConfigManage().getUserIdentity())
        params->setObject("user_role", platform::Value(*role));
    // The callbacks hold the model weakly, so a pending request does not keep it alive. If it is
    // gone, the rows are skipped but the caller still gets its answer. shared_from_this needs the
    // model to be owned by a shared_ptr.
    auto weak = std::weak_ptr<KestoTagModel>(std::static_pointer_cast<KestoTagModel>(shared_from_this()));
    dealService_->getCategoryTags(
        params,
        [weak, completion](const platform::Value& result) {
            if (auto self = weak.lock()) self->wrapperItems(result);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) {
                auto& store = KestoCatVoSingleton::sharedInstance();
                auto text = store.loadCategoryFromFile();
                if (!nonEmpty(text)) text = store.getStringCategoryFromFile();
                // Text that does not decode to an array becomes an empty list, which wrapperItems
                // ignores.
                const auto json = text ? platform::jsonDecode(*text) : platform::Value();
                auto list = json.isArray() ? platform::Value(KestoCategoryVo::wrapperTags(json))
                                           : platform::Value(platform::makeArray());
                // No "string" is passed, so the fallback text is not written back as if it were a
                // new reply.
                self->wrapperItems(platform::Value::dictionary({{"items", list}}));
            }
            if (failure) failure(error);
        });
}

void KestoTagModel::wrapperItems(const platform::Value& result)
{
    const auto list = records(result["items"]);
    const auto text = result["string"];
    auto& store = KestoCatVoSingleton::sharedInstance();
    // An empty list leaves the store and the saved text as they were. Otherwise the order counts:
    // bigCat is drawn from the netCategory just merged.
    if (!list.empty()) {
        store.netCategory = store.sortCategoryArray(store.getCustomCategory(), list);
        store.bigCat = store.fetchBigCat(store.netCategory);
        if (text.isString() && !text.stringValue().empty()) store.setCategoryByString(text.stringValue());
    }
    // One or two records reach the store but give no row and do not touch bigCat_.
    if (list.size() <= 2) return;
    auto row = std::make_shared<KestoTagHorizontalItem>();
    // The two fixed entries lead, and the shipping entries follow in list order: fengding before
    // baoyou gives 充值, 彩票, 20元封顶, 9.9包邮.
    row->items = {special("充值", "chongzhi"), special("彩票", "caipiao")};
    KestoCategoryRecords categories;
    categories.reserve(20);
    for (const auto& record : list) {
        if (record->urlName == "baoyou")
            row->items.push_back(shippingEntry(*record, "9.9包邮"));
        else if (record->urlName == "fengding")
            row->items.push_back(shippingEntry(*record, "20元封顶"));
        else
            categories.push_back(record);
    }
    bigCat_ = std::move(categories);
    row->alignToTop = true;
    items().push_back(row);
}

// Works on leftCat alone and rebuilds the rows on each call; the completion runs before loadItems
// returns.
void KestoTagLeftModel::loadItems(const platform::Dictionary&, Completion completion, Failure)
{
    items().clear();
    for (const auto& record : leftCat) {
        // One-character parent names count as none: such records show as top categories.
        if (!record || (record->parentUrlName && platform::utf16Length(*record->parentUrlName) > 1)) continue;
        auto item = std::make_shared<KestoTagLeftItem>();
        item->categoryVo = record;
        items().push_back(item);
    }
    if (completion) completion(nullptr);
}

void KestoTagRightModel::loadItems(const platform::Dictionary& params, Completion completion, Failure)
{
    const auto top = std::dynamic_pointer_cast<KestoCategoryVo>(params.objectForKey("catVo").object());
    KestoCategoryList list;
    for (const auto& record : records(params.objectForKey("catArray")))
        list.push_back(record);
    auto rows = KestoCatVoSingleton::sharedInstance().fetchSmallCat(list, top);
    // Reached when the store finds no sub-categories for a top category, so that the right list
    // still offers one entry. A one-character parent name counts as a parent here, unlike in the
    // left list, and such a category gets no rows.
    if (rows.empty() && top && !nonEmpty(top->parentUrlName)) {
        auto all = std::make_shared<KestoCategoryVo>();
        all->categoryId = top->categoryId;
        // Without a name the record is all of it: never "全部(null)".
        all->categoryName = "全部" + top->categoryName.value_or("");
        all->urlName = top->urlName;
        // The record is its own parent: id 4 gives the parentId "4".
        all->parentId = platform::stringWithFormat("%d", top->categoryId);
        all->isHaveNextLevel = false;
        // The plain name goes here; the right cell takes a non-empty value as the sign to title
        // the button 全部.
        all->another = top->categoryName;
        all->pic = top->pic;
        all->remoteUrl = top->remoteUrl;
        rows.push_back(all);
    }
    right = std::move(rows);
    wrapperItem();
    if (completion) completion(nullptr);
}

void KestoTagRightModel::wrapperItem()
{
    items().clear();
    std::shared_ptr<KestoTagRightItem> row;
    // Index 0, 3, 6 and so on opens a row and the next two fill it, so seven records give rows of
    // three, three and one. Unfilled places stay null. Each row takes tagVcl as it is now, so it
    // must be set before loading.
    for (std::size_t k = 0; k < right.size(); ++k) {
        if (k % 3 == 0) {
            row = std::make_shared<KestoTagRightItem>();
            row->leftCatVo = right[k];
            row->tagVcl = tagVcl;
            items().push_back(row);
        } else if (k % 3 == 1) {
            row->middleCatVo = right[k];
        } else {
            row->rightCatVo = right[k];
        }
    }
}
