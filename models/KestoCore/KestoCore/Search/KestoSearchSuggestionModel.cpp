/*
 * Fills a single row list, items(), either from the stored history or from a reply of the
 * suggestion service. Both ways clear the list first, so the two kinds of row never mix. The
 * history itself is not cached here: it is read from KestoConfigManage on each use. Changing the
 * rows does not redraw anything; the caller rebuilds its table afterwards.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSearchSuggestionVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

using namespace platform;

KestoSearchSuggestionModel::KestoSearchSuggestionModel()
    : dealService_(std::make_shared<KestoDealService>())
{
}

Value KestoSearchSuggestionModel::getSearchKeywords()
{
    return KestoConfigManage().getSearchKeywords();
}

void KestoSearchSuggestionModel::saveSearchKeyword(const std::optional<std::string>& keyword)
{
    KestoConfigManage config;
    if (!keyword) {
        items().clear();
        config.saveSearchKeywords(Value());
        return;
    }
    // Held in a local because entries points into it. A store without an array simply gives a list
    // of the new keyword alone.
    const Value stored = config.getSearchKeywords();
    auto keywords = makeArray();
    keywords->addObject(Value(*keyword));
    if (const Array* entries = stored.array())
        for (const Value& entry : *entries)
            if (entry.optionalString() != keyword) keywords->addObject(entry);
    config.saveSearchKeywords(Value(keywords));
}

void KestoSearchSuggestionModel::loadHistoryItems()
{
    auto& rows = items();
    rows.clear();
    const Value stored = getSearchKeywords();
    const Array* entries = stored.array();
    // No header is added without keywords, so an empty row list means an empty history.
    if (!entries || entries->empty()) return;
    auto header = std::make_shared<KestoSearchHistoryItem>();
    header->isHeader = true;
    rows.push_back(header);
    // Entry i becomes row i + 1 under the header; 25 stored keywords give 21 rows.
    for (std::size_t i = 0; i < entries->count() && i < historyRowsShown; ++i) {
        auto row = std::make_shared<KestoSearchHistoryItem>();
        row->keyword = entries->objectAtIndex(i).optionalString();
        rows.push_back(row);
    }
}

// The dictionary passed in is ignored: the query is built from keyword_, which must be set before
// the call, and asks for the first page only.
void KestoSearchSuggestionModel::loadItems(const Dictionary&, Completion completion, Failure failure)
{
    // Dropped before the new request goes out, so a late reply to an older text cannot replace the
    // newer rows.
    dealService_->removeAllRequestFromArray();
    auto params
        = makeDictionary({{"q", Value(keyword_)}, {"per_page", Value(pageSize())}, {"page", Value("1")}});
    // shared_from_this() needs a model owned by a shared_ptr; one on the stack cannot call this
    // method.
    std::weak_ptr<KestoSearchSuggestionModel> weakSelf
        = std::static_pointer_cast<KestoSearchSuggestionModel>(shared_from_this());
    dealService_->getSearchSuggestion(
        params,
        [weakSelf, completion](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The rows are in place before the completion runs, so it can read them at once. If
            // the model is gone, the completion is not called.
            self->wrapperSearchSuggestionItems(reply);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoSearchSuggestionModel::wrapperSearchSuggestionItems(const Value& reply)
{
    auto& rows = items();
    rows.clear();
    const Value suggestions = reply["items"];
    if (const Array* entries = suggestions.array())
        for (const Value& entry : *entries)
            if (auto vo = entry.objectAs<KestoSearchSuggestionVo>()) {
                auto row = std::make_shared<KestoSearchSuggestionItem>();
                row->vo = std::move(vo);
                rows.push_back(row);
            }
    // Entries that do not convert are skipped, so a reply holding only such entries also falls
    // through to the typed row.
    if (!rows.empty()) return;
    auto typed = std::make_shared<KestoSearchSuggestionVo>();
    // The typed row carries no result count, so the cell shows it as 查找"abc" and not as a bare
    // word.
    typed->word = keyword_;
    auto row = std::make_shared<KestoSearchSuggestionItem>();
    row->vo = std::move(typed);
    rows.push_back(row);
}
