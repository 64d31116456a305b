#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A points rule kept in archives, under the keys of its fields. A copy is a new record
// holding the same values.
class QKPointRuleVo : public platform::Object, public platform::Coding {
public:
    platform::Value pointRuleId;
    platform::Value pointRuleScore;
    std::optional<std::string> pointRuleDescription;
    std::optional<std::string> pointRuleKey;
    std::optional<std::string> title;

    std::shared_ptr<QKPointRuleVo> copy() const { return std::make_shared<QKPointRuleVo>(*this); }

    static constexpr const char* codingClassName() { return "QKPointRuleVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKPointRuleVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
