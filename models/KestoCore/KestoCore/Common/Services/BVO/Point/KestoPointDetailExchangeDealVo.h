#pragma once

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailCommonDealVo.h"

// A zero-yuan exchange or a points-plus-cash offer. The detail of the latter adds the
// fields from htmlString on.
class KestoPointDetailExchangeDealVo : public KestoPointDetailCommonDealVo {
public:
    std::int32_t exchangeStatus = 0; // "status": 1 not started, 2 running, else over
    platform::DictionaryPtr dealProperty; // "sku"
    std::optional<std::string> htmlString; // "desc"
    platform::Value sellerId; // "seller_info" -> "seller_id"
    std::int32_t maxLimit = 0; // "max_buy_limit"
    platform::DictionaryPtr postInfo; // "post"
    std::optional<std::string> zId; // "zid": product id of the cash order
    bool noAddr = false;
    bool mustMemo = false;
    std::optional<std::string> memoContent; // typed on the exchange page
    std::optional<std::string> memoPlaceholder; // "memo"
};
