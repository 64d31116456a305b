/*
 * One table pairs each field's name with a pointer to its member, and lookup by name, JSON
 * loading, copying, archiving and unarchiving all run over it. Incoming JSON goes through fromJson
 * to setField and slot, while the coder methods and copy walk the table directly.
 */
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderV6Vo.h"

#include <array>
#include <utility>

using platform::Value;

namespace {

// The bool only gives the registration call an initialiser to run in, so it happens during static
// initialisation.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKOrderV6Vo>();
    return true;
}();

using Member = Value QKOrderV6Vo::*;
// The member's identifier is turned into its string, so renaming a member also changes the JSON
// key it accepts and the key it is archived under.
#define QK_FIELD(name) std::pair<const char*, Member> { #name, &QKOrderV6Vo::name }
// A member left out of this table still compiles, but is not loaded, copied or archived.
constexpr std::array fields {QK_FIELD(appointment), QK_FIELD(clientMarkUsed), QK_FIELD(clientOrderStatus),
    QK_FIELD(clientOrderStatusDesc), QK_FIELD(code), QK_FIELD(content), QK_FIELD(couponPrice),
    QK_FIELD(createTime), QK_FIELD(cue), QK_FIELD(daiGouType), QK_FIELD(dealId), QK_FIELD(expireTime),
    QK_FIELD(img), QK_FIELD(mobile), QK_FIELD(orderNo), QK_FIELD(orderProcess), QK_FIELD(orderProcessDesc),
    QK_FIELD(orderStatus), QK_FIELD(orderStatusDesc), QK_FIELD(orderStatusTime), QK_FIELD(orderType),
    QK_FIELD(passBookUrls), QK_FIELD(payMethod), QK_FIELD(payTime), QK_FIELD(payment), QK_FIELD(productName),
    QK_FIELD(productNum), QK_FIELD(productPackageId), QK_FIELD(productPackageName),
    QK_FIELD(productPackagePrice), QK_FIELD(productPrice), QK_FIELD(readFlag), QK_FIELD(refund),
    QK_FIELD(refundDescription), QK_FIELD(refundUrl), QK_FIELD(shopId), QK_FIELD(siteOrderNO),
    QK_FIELD(subOrders), QK_FIELD(supplier), QK_FIELD(tel), QK_FIELD(total), QK_FIELD(voucherType),
    QK_FIELD(url), QK_FIELD(wpUrl), QK_FIELD(wapCpsPayUrl), QK_FIELD(wapCpsViewUrl), QK_FIELD(lotteriesUrl),
    QK_FIELD(couponNo)};
#undef QK_FIELD

// Built at compile time with static storage, so the span from fieldNames stays valid; its order is
// that of the table.
constexpr auto names = [] {
    std::array<const char*, fields.size()> out {};
    for (std::size_t i = 0; i < fields.size(); ++i)
        out[i] = fields[i].first;
    return out;
}();

} // namespace

std::span<const char* const> QKOrderV6Vo::fieldNames() { return names; }

// Linear search by exact, case-sensitive match: "siteOrderNO" finds its member, "siteOrderNo"
// yields nullptr. The pointer refers into this object and must not outlive it.
Value* QKOrderV6Vo::slot(std::string_view name)
{
    for (const auto& [fieldName, member] : fields)
        if (name == fieldName) return &(this->*member);
    return nullptr;
}

bool QKOrderV6Vo::setField(std::string_view name, const Value& value)
{
    Value* target = slot(name);
    if (!target) return false;
    *target = value.isNull() ? Value() : value;
    return true;
}

// An unknown name and an unset field both give a default Value; setField's result tells whether a
// name exists.
Value QKOrderV6Vo::field(std::string_view name) const
{
    // The cast lets a const method reuse slot; the target is only read here.
    Value* target = const_cast<QKOrderV6Vo*>(this)->slot(name);
    return target ? *target : Value();
}

std::shared_ptr<QKOrderV6Vo> QKOrderV6Vo::fromJson(const Value& order)
{
    auto record = std::make_shared<QKOrderV6Vo>();
    // Input that is not a dictionary still yields a record, with its fields left at their
    // defaults, never a null pointer.
    if (order.isDictionary())
        for (const auto& [key, value] : *order.dictionary())
            record->setField(key, value);
    return record;
}

std::shared_ptr<QKOrderV6Vo> QKOrderV6Vo::copy() const
{
    auto record = std::make_shared<QKOrderV6Vo>();
    for (const auto& [name, member] : fields)
        (*record).*member = (this->*member).deepCopy();
    return record;
}

void QKOrderV6Vo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    for (const auto& [name, member] : fields)
        coder.encodeObject(this->*member, name);
}

std::shared_ptr<QKOrderV6Vo> QKOrderV6Vo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto record = std::make_shared<QKOrderV6Vo>();
    // Reads by the same names encodeWithCoder writes, so reordering the table does not change
    // which key fills which member.
    for (const auto& [name, member] : fields)
        (*record).*member = coder.decodeObjectForKey(name);
    return record;
}
