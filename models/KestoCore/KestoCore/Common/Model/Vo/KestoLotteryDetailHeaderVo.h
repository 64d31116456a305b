#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The deal a zero-yuan lottery gives away, as the lottery detail reply describes it.
// Money in fen; times as "yyyy-MM-dd HH:mm:ss" texts of the server's clock.
class KestoLotteryDetailHeaderVo : public platform::Object {
public:
    KestoLotteryDetailHeaderVo() = default;

    std::optional<std::string> dealId;
    std::optional<std::string> title;
    std::optional<std::string> shortTitle; // never filled
    std::int32_t price = 0;
    std::int32_t listPrice = 0;
    std::optional<std::string> beginTime;
    std::optional<std::string> expireTime;
    std::optional<std::string> stock;
    std::optional<std::string> drawNum;
    std::optional<std::string> priceNum;
    std::optional<std::string> priceTime;
    std::optional<std::string> lotteryInfo;
    std::optional<std::string> content; // never filled
    std::optional<std::string> thumbnail;
    std::optional<std::string> serverTimeString;
    platform::ArrayPtr orders;
    // Set just before the lottery is shared: the share text then says free shipping.
    bool isBaoyou = false;

    // Fills the record from a lottery detail reply; values of the wrong kind read as absent.
    static std::shared_ptr<KestoLotteryDetailHeaderVo> fromReply(const platform::Value& reply);
};

// The user's standing in one lottery. lotteryStatus: -2 not entered, -1 entered and
// holding the codes of `orders`, 0 and above any later state of the entry.
class KestoLotteryDetailConfirmVo : public platform::Object {
public:
    std::optional<std::string> endTimeString;
    std::optional<std::string> serverTimeString;
    std::int32_t sellerNumber = 0;
    platform::ArrayPtr orders;
    std::int32_t lotteryStatus = 0;

    static std::shared_ptr<KestoLotteryDetailConfirmVo> fromReply(const platform::Value& reply);
};
