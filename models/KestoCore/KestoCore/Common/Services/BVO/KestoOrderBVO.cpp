/*
 * Reads exchange orders from list and detail replies and archives them, with one table of keys and
 * member pointers driving parsing, encoding and decoding alike. The style lines in skuDesc are a
 * vector of objects, so they stay outside the table and each path handles them separately. List
 * parsing leaves the detail fields nil and skuDesc empty.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"

#include <iterator>

#include "framework/Core/QKAdditions.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderSkuDescBVO.h"

using platform::Value;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoOrderBVO>();
    return true;
}();

// Ties a key to the member it fills. inList marks the keys that are also read from a list reply;
// archiving ignores it and covers the whole table.
struct Field {
    const char* key;
    Value KestoOrderBVO::*member;
    bool inList;
};

// The text fields in declaration order; each JSON and archive key is the field's name.
constexpr Field kFields[] = {{"orderId", &KestoOrderBVO::orderId, true},
    {"createTime", &KestoOrderBVO::createTime, true}, {"cancelTime", &KestoOrderBVO::cancelTime, true},
    {"orderState", &KestoOrderBVO::orderState, true}, {"stateDesc", &KestoOrderBVO::stateDesc, true},
    {"amount", &KestoOrderBVO::amount, true}, {"score", &KestoOrderBVO::score, true},
    {"count", &KestoOrderBVO::count, true}, {"curPrice", &KestoOrderBVO::curPrice, true},
    {"curScore", &KestoOrderBVO::curScore, true}, {"productName", &KestoOrderBVO::productName, true},
    {"imagesUrl", &KestoOrderBVO::imagesUrl, true}, {"receiverName", &KestoOrderBVO::receiverName, false},
    {"receiverMobile", &KestoOrderBVO::receiverMobile, false},
    {"receiverAddress", &KestoOrderBVO::receiverAddress, false}, {"postage", &KestoOrderBVO::postage, false},
    {"sellerQq", &KestoOrderBVO::sellerQq, false}, {"expressId", &KestoOrderBVO::expressId, false},
    {"expressName", &KestoOrderBVO::expressName, false}, {"expressNo", &KestoOrderBVO::expressNo, false},
    {"productId", &KestoOrderBVO::productId, false}};

// Never returns nullptr: json that is no object gives a record of nils. With listOnly set, 12 of
// the 21 table entries are read and the other 9 members keep their nil default.
std::shared_ptr<KestoOrderBVO> read(const Value& json, bool listOnly)
{
    auto order = std::make_shared<KestoOrderBVO>();
    for (const Field& field : kFields)
        if (field.inList || !listOnly) (*order).*field.member = objectForKey(json, field.key);
    return order;
}

} // namespace

std::vector<std::shared_ptr<KestoOrderBVO>> KestoOrderBVO::wrapperOrderBVOList(const Value& list)
{
    std::vector<std::shared_ptr<KestoOrderBVO>> orders;
    if (const platform::Array* elements = list.array()) {
        orders.reserve(elements->count());
        for (const Value& element : *elements)
            orders.push_back(read(element, true));
    }
    return orders;
}

// Elements of "skuDesc" that are no objects are dropped, so two objects followed by a 5 give two
// lines. A "skuDesc" that is no array gives none.
std::shared_ptr<KestoOrderBVO> KestoOrderBVO::wrapperOrderDetail(const Value& json)
{
    auto order = read(json, false);
    if (const platform::Array* lines = objectForKey(json, "skuDesc").array())
        for (const Value& element : *lines)
            if (auto line = KestoOrderSkuDescBVO::wrapperSkuDesc(element)) order->skuDesc.push_back(line);
    return order;
}

void KestoOrderBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    for (const Field& field : kFields)
        coder.encodeObject(this->*field.member, field.key);
    // Stays nil when there are no lines, so an empty skuDesc is encoded as nil rather than as an
    // empty array; initWithCoder then finds no array and leaves the vector empty.
    Value lines;
    if (!skuDesc.empty()) {
        auto array = platform::makeArray();
        for (const auto& line : skuDesc)
            array->addObject(Value(line));
        lines = Value(array);
    }
    coder.encodeObject(lines, "skuDesc");
}

// Fills the members through the same table as encodeWithCoder, so the keys of the two cannot drift
// apart; only "skuDesc" has to be matched by hand.
std::shared_ptr<KestoOrderBVO> KestoOrderBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto order = std::make_shared<KestoOrderBVO>();
    for (const Field& field : kFields)
        (*order).*field.member = coder.decodeObjectForKey(field.key);
    if (const platform::Array* lines = coder.decodeObjectForKey("skuDesc").array())
        for (const Value& line : *lines)
            if (auto desc = line.objectAs<KestoOrderSkuDescBVO>()) order->skuDesc.push_back(desc);
    return order;
}
