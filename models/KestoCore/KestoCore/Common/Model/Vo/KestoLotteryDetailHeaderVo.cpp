/*
 * Turns a parsed lottery reply into one of two plain records, one for the deal and one for the
 * user's entry in it. Both factories read key by key, so a bad value costs only its own field and
 * the parse goes on. Neither returns nullptr, so the pointer tells a caller nothing about how much
 * of the reply was usable.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoLotteryDetailHeaderVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

using platform::Value;

namespace {

// An array of entries; anything else (a text, an object) reads as no entries.
platform::ArrayPtr ordersOf(const Value& reply)
{
    const Value value = objectForKey(reply, "orders");
    return value.isArray() ? value.arrayPtr() : nullptr;
}

std::int32_t integerOf(const Value& reply, std::string_view key)
{
    const Value value = objectForKey(reply, key);
    // A price sent as "1200" is taken like one sent as 1200. A container or a missing key gives 0,
    // which can't be told from a real 0 afterwards.
    return value.isString() || value.isNumber() ? value.intValue() : 0;
}

} // namespace

std::shared_ptr<KestoLotteryDetailHeaderVo> KestoLotteryDetailHeaderVo::fromReply(const Value& reply)
{
    auto vo = std::make_shared<KestoLotteryDetailHeaderVo>();
    vo->dealId = kestoTextField(reply, "deal_id");
    vo->title = kestoTextField(reply, "title");
    vo->price = integerOf(reply, "price");
    vo->listPrice = integerOf(reply, "list_price");
    vo->beginTime = kestoTextField(reply, "begin_time");
    vo->expireTime = kestoTextField(reply, "expire_time");
    vo->stock = kestoTextField(reply, "stock");
    vo->drawNum = kestoTextField(reply, "draw_num");
    vo->priceNum = kestoTextField(reply, "price_num");
    vo->priceTime = kestoTextField(reply, "price_time");
    vo->lotteryInfo = kestoTextField(reply, "lottery_info");
    vo->thumbnail = kestoTextField(reply, "thumbnail");
    vo->serverTimeString = kestoTextField(reply, "server_time");
    vo->orders = ordersOf(reply);
    return vo;
}

std::shared_ptr<KestoLotteryDetailConfirmVo> KestoLotteryDetailConfirmVo::fromReply(const Value& reply)
{
    auto vo = std::make_shared<KestoLotteryDetailConfirmVo>();
    vo->endTimeString = kestoTextField(reply, "expire_time");
    vo->serverTimeString = kestoTextField(reply, "server_time");
    // The header record keeps the same draw_num as text; here it becomes a number.
    vo->sellerNumber = integerOf(reply, "draw_num");
    vo->orders = ordersOf(reply);
    vo->lotteryStatus = integerOf(reply, "lottery_status");
    return vo;
}
