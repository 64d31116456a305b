#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKTableItem.h"
#include "platform/graphics/Color.h"

class KestoPaymentProductVo;

// The rows of the create-order form and of the receiver block other pages reuse. Plain
// records: the model fills them, the cells read them.
class KestoPaymentCreateOrderBaseItem : public QKTableViewItem {
public:
    std::optional<std::string> text;
};

class KestoPaymentCreateOrderReceiverItem : public KestoPaymentCreateOrderBaseItem {
public:
    std::optional<std::string> title; // the label before the value, "收货人："
};

class KestoPaymentCreateOrderReceiverTitleItem : public KestoPaymentCreateOrderBaseItem {
public:
    bool editButtonEnabled = false;
    bool lineEnabled = false;
};

// Closes the receiver block; not a base item.
class KestoPaymentCreateOrderReceiverBottomItem : public platform::Object {
public:
    std::int32_t cellFor = 0; // 0 the create-order form, 1 the lottery detail page
};

class KestoPaymentCreateOrderReceiverSetItem : public KestoPaymentCreateOrderBaseItem {
public:
    bool formLottery = false;
};

class KestoPaymentCreateOrderReceiverErrorItem : public KestoPaymentCreateOrderBaseItem { };

class KestoPaymentCreateOrderCarriageItem : public KestoPaymentCreateOrderBaseItem {
public:
    bool postFree = false;
};

class KestoPaymentCreateOrderCarriageDescriptionItem : public KestoPaymentCreateOrderBaseItem {
public:
    std::int32_t top = 0; // blank space above the note
};

class KestoPaymentCreateOrderDealItem : public KestoPaymentCreateOrderBaseItem {
public:
    std::optional<std::string> title;
    std::optional<std::string> styleText;
    std::shared_ptr<KestoPaymentProductVo> productVo;
};

class KestoPaymentCreateOrderDealCountItem : public KestoPaymentCreateOrderBaseItem {
public:
    std::int32_t productCount = 0;
    std::int32_t limitCount = 0;
};

class KestoPaymentCreateOrderTitleItem : public KestoPaymentCreateOrderBaseItem {
public:
    std::optional<platform::Color> bgColor;
};

class KestoPaymentCreateOrderPayMethodItem : public KestoPaymentCreateOrderBaseItem {
public:
    std::optional<std::string> title;
    std::optional<std::string> subTitle;
    std::optional<std::string> imageUrl;
};
