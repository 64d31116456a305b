#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoOrderSkuDescBVO;

// One exchange order of the points mall, from the order service's list or detail reply.
// Each field holds its JSON value as it came (text, or a number where the service writes
// one); absent and null read as nil. A record is shared by the list row, its buttons and
// the detail opened from it, and the list changes orderState and stateDesc in place.
class KestoOrderBVO : public platform::Object, public platform::Coding {
public:
    platform::Value orderId; // text; sent back as "order_id"
    platform::Value createTime;
    platform::Value cancelTime; // "yyyy-MM-dd HH:mm:ss", device zone: the end of payment
    platform::Value orderState; // the state number (KestoOrderStates.h)
    platform::Value stateDesc;
    platform::Value amount; // cash total, whole fen
    platform::Value score; // points total
    platform::Value count;
    platform::Value curPrice; // cash price of one piece, whole fen
    platform::Value curScore; // points price of one piece; not 0 for points plus cash
    platform::Value productName;
    platform::Value imagesUrl;
    platform::Value receiverName;
    platform::Value receiverMobile;
    platform::Value receiverAddress;
    platform::Value postage; // whole fen
    platform::Value sellerQq;
    // The chosen style's lines in reply order; empty when there are none.
    std::vector<std::shared_ptr<KestoOrderSkuDescBVO>> skuDesc;
    platform::Value expressId;
    platform::Value expressName;
    platform::Value expressNo;
    platform::Value productId;

    // One record per element of the list reply's "data", reading the twelve list keys;
    // an element that is no object gives a record of nils.
    static std::vector<std::shared_ptr<KestoOrderBVO>> wrapperOrderBVOList(const platform::Value& list);
    // Every field of the detail reply's "data" object.
    static std::shared_ptr<KestoOrderBVO> wrapperOrderDetail(const platform::Value& json);

    // The order number as text; nullopt when it is absent or not text.
    std::optional<std::string> orderIdText() const { return orderId.optionalString(); }

    static constexpr const char* codingClassName() { return "KestoOrderBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoOrderBVO> initWithCoder(platform::KeyedUnarchiver& coder);
};
