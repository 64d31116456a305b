#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

class KestoDealService;
class KestoSearchSuggestionVo;

// A row of the search history: the header or one keyword.
class KestoSearchHistoryItem : public platform::Object {
public:
    bool isHeader = false;
    std::optional<std::string> keyword;
};

// A row of the server's suggestions.
class KestoSearchSuggestionItem : public platform::Object {
public:
    std::shared_ptr<KestoSearchSuggestionVo> vo;
};

// The rows under every search bar: the stored history (one list for all search bars,
// newest first, never shortened) or the suggestions for the text typed. Main thread.
class KestoSearchSuggestionModel : public QKModel {
public:
    // Rows of history shown at most.
    static constexpr std::size_t historyRowsShown = 20;

    KestoSearchSuggestionModel();

    const std::optional<std::string>& keyword() const { return keyword_; }
    void setKeyword(std::optional<std::string> keyword) { keyword_ = std::move(keyword); }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

    // The stored history, or nil.
    platform::Value getSearchKeywords();
    // The keyword goes first, the stored entries equal to it go; nil clears the history
    // and the rows.
    void saveSearchKeyword(const std::optional<std::string>& keyword);
    // The header and the first 20 keywords, or no rows without a history.
    void loadHistoryItems();
    // The suggestions for keyword(); an earlier request still out is cancelled. The
    // completion gets nil; a failure leaves the rows as they were.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // One row per suggestion of reply["items"]; none gives one row of the keyword itself.
    void wrapperSearchSuggestionItems(const platform::Value& reply);

private:
    std::optional<std::string> keyword_;
    std::shared_ptr<KestoDealService> dealService_;
};
