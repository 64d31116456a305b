#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoOrderBVO;
class KestoOrderDetailVCL;

// The rows of an order's detail, in the table's order (KestoOrderDetailModel).

// A blank spacer of the given height, with or without a bottom hairline.
class KestoOrderDetailEmptyItem : public platform::Object {
public:
    float emptyCellHeight = 10.0f;
    bool needBottomLine = true;
};

// The status line; its cell reads the screen's count-down text through orderVcl.
class KestoOrderDetailOrderStatusItem : public platform::Object {
public:
    std::shared_ptr<KestoOrderBVO> orderBvo;
    std::int32_t orderStatus = 0;
    std::weak_ptr<KestoOrderDetailVCL> orderVcl;
};

class KestoOrderDetailOrderContactItem : public platform::Object {
public:
    std::int32_t orderStatus = 0;
    platform::Value name, phone, address;
};

// The goods: picture address, title, style text, points price, cash price in yuan.
class KestoOrderDetailDealContentItem : public platform::Object {
public:
    std::int32_t orderStatus = 0;
    platform::Value urlPath, contentInfo;
    std::string styleInfo;
    platform::Value score;
    std::string price;
};

// Postage in whole fen (nil when the order has none) and the number of pieces.
class KestoOrderDetailDealInfoItem : public platform::Object {
public:
    platform::Value freight, count;
};

class KestoOrderDetailSellerInfoItem : public platform::Object {
public:
    platform::Value qqNum;
};

class KestoOrderDetailLogisticsItem : public platform::Object {
public:
    std::string deliverCompany, trackingNumber;
};

class KestoOrderDetailOrderInfoItem : public platform::Object {
public:
    platform::Value orderNum, orderTime;
};
