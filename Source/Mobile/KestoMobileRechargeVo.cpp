/*
 * Turns the server's JSON into face values and offers, and writes history entries to a keyed
 * archive and reads them back. Each JSON field goes through one of three readers, which accept
 * text or number, text only, or an amount in range. A value that doesn't fit becomes nullopt
 * instead of an error, so one bad field leaves the others usable and callers must check for
 * absence.
 */
#include "Source/Mobile/KestoMobileRechargeVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMobileRecordVo.h"

using platform::Value;

namespace {

// Runs while the program loads, so the class is known to the unarchiver before a stored history is
// read.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoMobileRechargeHistoryVo>();
    return true;
}();

// A text or a number as text; nullopt for null, absent and other kinds.
std::optional<std::string> text(const Value& json, std::string_view key)
{
    // JSON that is no dictionary counts as a null value and so ends as nullopt; an id of 8050 or
    // "8050" gives the same text.
    const Value value = json.isDictionary() ? json[key] : Value();
    if (value.isString() || value.isNumber()) return value.stringValue();
    return std::nullopt;
}

// A text only: a number there is no name or operator.
std::optional<std::string> textOnly(const Value& json, std::string_view key)
{
    return json.isDictionary() ? json[key].optionalString() : std::nullopt;
}

// An amount in yuan; one out of a top-up's range or of the wrong kind reads as absent.
std::optional<std::string> amount(const Value& json, std::string_view key)
{
    return json.isDictionary() ? kestoTopUpAmount(json[key]) : std::nullopt;
}

} // namespace

std::shared_ptr<KestoFaceValueVo> KestoFaceValueVo::fromJson(const Value& json)
{
    auto vo = std::make_shared<KestoFaceValueVo>();
    vo->price = amount(json, "price");
    vo->title = text(json, "title");
    return vo;
}

// Does not return null: for a reply of {} each field is absent. The phone is not in the reply and
// stays unset here.
std::shared_ptr<KestoFaceValueDetailVo> KestoFaceValueDetailVo::fromJson(const Value& json)
{
    auto vo = std::make_shared<KestoFaceValueDetailVo>();
    vo->curPrice = amount(json, "cur_price");
    vo->descStr = textOnly(json, "desc");
    vo->dealId = text(json, "id");
    vo->nameStr = textOnly(json, "name");
    vo->operatorr = textOnly(json, "operator");
    vo->price = amount(json, "price");
    vo->sellerId = text(json, "seller_id");
    vo->skuNum = text(json, "sku_num");
    return vo;
}

int KestoMobileRechargeHistoryVo::times() const { return Value(rechargeTimes).intValue(); }

void KestoMobileRechargeHistoryVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // The keys are the stored format and must match those in initWithCoder; this one is spelled
    // differently from its member, so renaming it would lose the numbers already archived.
    coder.encodeString(rechargPhone, "rechargePhone");
    coder.encodeString(rechargeDate, "rechargeDate");
    coder.encodeString(rechargeTimes, "rechargeTimes");
    coder.encodeString(rechargeNick, "rechargeNick");
    coder.encodeString(rechargeOpertor, "rechargeOpertor");
}

std::shared_ptr<KestoMobileRechargeHistoryVo> KestoMobileRechargeHistoryVo::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto vo = std::make_shared<KestoMobileRechargeHistoryVo>();
    vo->rechargPhone = coder.decodeStringForKey("rechargePhone");
    vo->rechargeDate = coder.decodeStringForKey("rechargeDate");
    vo->rechargeTimes = coder.decodeStringForKey("rechargeTimes");
    vo->rechargeNick = coder.decodeStringForKey("rechargeNick");
    vo->rechargeOpertor = coder.decodeStringForKey("rechargeOpertor");
    return vo;
}
