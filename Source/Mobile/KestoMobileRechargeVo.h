#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One face value offered for top-up.
class KestoFaceValueVo : public platform::Object {
public:
    std::optional<std::string> price; // whole yuan, the key of the offer store
    std::optional<std::string> title;
    std::optional<std::string> payValue;

    static std::shared_ptr<KestoFaceValueVo> fromJson(const platform::Value& json);
};

// The offer for one number and one face value.
class KestoFaceValueDetailVo : public platform::Object {
public:
    std::optional<std::string> curPrice; // yuan, decimal text
    std::optional<std::string> descStr;
    std::optional<std::string> dealId;
    std::optional<std::string> nameStr;
    std::optional<std::string> operatorr;
    std::optional<std::string> price;
    std::optional<std::string> sellerId;
    std::optional<std::string> skuNum;
    std::optional<std::string> phone;

    static std::shared_ptr<KestoFaceValueDetailVo> fromJson(const platform::Value& json);
};

// The current choice of the top-up screen.
class KestoMobileRechargeVo : public platform::Object {
public:
    std::shared_ptr<KestoFaceValueVo> faceVo = std::make_shared<KestoFaceValueVo>();
    // Absent after a failed offer request.
    std::shared_ptr<KestoFaceValueDetailVo> detailVo = std::make_shared<KestoFaceValueDetailVo>();
    std::optional<std::string> phone; // 11 digits
    std::optional<std::string> nick;
};

// One number of the top-up history, archived with the data model under "rechargePhones".
class KestoMobileRechargeHistoryVo : public platform::Object, public platform::Coding {
public:
    std::optional<std::string> rechargPhone; // archived as "rechargePhone"
    std::optional<std::string> rechargeDate;
    std::optional<std::string> rechargeTimes; // decimal text
    std::optional<std::string> rechargeNick;
    std::optional<std::string> rechargeOpertor;

    int times() const;

    static constexpr const char* codingClassName() { return "KestoMobileRechargeHistoryVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoMobileRechargeHistoryVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
