/*
 * Archives one lucky draw and restores it. The two methods mirror each other key by key, so a key
 * changed in one must change in the other, and draws archived under the old key would then lose
 * that field. Decoding checks the kind of the id and of each container, so a value of another kind
 * leaves the field at its default and the rest is still read.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"

using platform::Value;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoMyLuckyDrawVo>();
    return true;
}();

} // namespace

void KestoMyLuckyDrawVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // The id may be a number or a text in memory but is archived as text: 42 comes back as "42".
    // Code that compares ids across a restore should therefore use dealIdText, which reads the
    // same in both cases.
    coder.encodeObject(dealId.isNil() || dealId.isNull() ? Value() : Value(dealId.stringValue()), "orderId");
    coder.encodeObject(Value(title), "title");
    coder.encodeObject(Value(thumbnailUrl), "thumbnailUrl");
    coder.encodeInt32(price, "price");
    coder.encodeInt32(listPrice, "listPrice");
    coder.encodeObject(Value(beginTime), "beginTime");
    coder.encodeObject(Value(expireTime), "expireTime");
    coder.encodeObject(Value(serverTime), "serverTime");
    coder.encodeInt32(drawNum, "drawNum");
    coder.encodeObject(Value(prizeTime), "prizeTime");
    coder.encodeInt32(prizeNum, "prizeNum");
    coder.encodeInt32(status, "status");
    coder.encodeInt32(lotteryStatus, "lotteryStatus");
    coder.encodeInt32(userStatus, "userStatus");
    coder.encodeBool(isBaoyou, "isBaoyou");
    coder.encodeObject(Value(name), "name");
    // A missing list is written as an empty value, not as an empty array, so the decoder can leave
    // the pointer null and the difference is kept.
    coder.encodeObject(orders ? Value(orders) : Value(), "orders");
    coder.encodeObject(Value(phone), "phone");
    coder.encodeObject(Value(deliveryId), "deliveryId");
    coder.encodeObject(Value(express), "express");
    coder.encodeObject(Value(lotteryDetail), "lotteryDetail");
    coder.encodeObject(Value(showUrl), "showUrl");
    coder.encodeObject(winUser ? Value(winUser) : Value(), "winUser");
    coder.encodeObject(lotteryAddress ? Value(lotteryAddress) : Value(), "lotteryAddress");
}

std::shared_ptr<KestoMyLuckyDrawVo> KestoMyLuckyDrawVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto vo = std::make_shared<KestoMyLuckyDrawVo>();
    // Shared by the optional texts: a key without a text leaves its field unset, not filled with
    // an empty text.
    const auto text = [&](const char* key) { return coder.decodeObjectForKey(key).optionalString(); };
    const Value id = coder.decodeObjectForKey("orderId");
    // The encoder writes the id only as text, so nothing else is taken; otherwise dealId stays nil
    // and dealIdText gives the empty text.
    if (id.isString()) vo->dealId = id;
    vo->title = text("title");
    vo->thumbnailUrl = text("thumbnailUrl");
    vo->price = coder.decodeInt32ForKey("price");
    vo->listPrice = coder.decodeInt32ForKey("listPrice");
    vo->beginTime = text("beginTime");
    vo->expireTime = text("expireTime");
    vo->serverTime = text("serverTime");
    vo->drawNum = coder.decodeInt32ForKey("drawNum");
    vo->prizeTime = text("prizeTime");
    vo->prizeNum = coder.decodeInt32ForKey("prizeNum");
    vo->status = coder.decodeInt32ForKey("status");
    vo->lotteryStatus = coder.decodeInt32ForKey("lotteryStatus");
    vo->userStatus = coder.decodeInt32ForKey("userStatus");
    vo->isBaoyou = coder.decodeBoolForKey("isBaoyou");
    vo->name = text("name");
    const Value orders = coder.decodeObjectForKey("orders");
    if (orders.isArray()) vo->orders = orders.arrayPtr();
    vo->phone = text("phone");
    vo->deliveryId = text("deliveryId");
    vo->express = text("express");
    vo->lotteryDetail = text("lotteryDetail");
    vo->showUrl = text("showUrl");
    const Value winners = coder.decodeObjectForKey("winUser");
    if (winners.isArray()) vo->winUser = winners.arrayPtr();
    const Value address = coder.decodeObjectForKey("lotteryAddress");
    // The address is the one container here that is a dictionary; the orders and the winners are
    // arrays.
    if (address.isDictionary()) vo->lotteryAddress = address.dictionaryPtr();
    return vo;
}
