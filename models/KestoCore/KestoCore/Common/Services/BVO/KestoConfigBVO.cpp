#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKCoreString.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoConfigBVO>();
    return true;
}();

// The "soft" dictionary (or nothing: an empty release record).
std::shared_ptr<KestoSoftVo> wrapperSoftVo(const platform::Value& soft)
{
    auto release = std::make_shared<KestoSoftVo>();
    release->url = kestoTextField(soft, "url");
    release->minVersion = kestoTextField(soft, "min_version");
    release->version = kestoTextField(soft, "version");
    release->mustUpdate = kestoBoolField(soft, "must-update");
    release->softDescription = kestoTextField(soft, "description");
    release->minimumSystemVersion = kestoTextField(soft, "minimum_system_version");
    release->resetNullProperty();
    return release;
}

} // namespace

std::shared_ptr<KestoConfigBVO> KestoConfigBVO::wrapperConfigBVO(const platform::Value& reply)
{
    if (!reply.isDictionary()) return nullptr;
    const platform::Value soft = objectForKey(reply, "soft");
    const platform::Value tips = objectForKey(reply, "tips");
    if (!(soft.isNil() || soft.isDictionary()) || !(tips.isNil() || tips.isArray())) return nullptr;

    auto config = std::make_shared<KestoConfigBVO>();
    config->softVo = wrapperSoftVo(soft);
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    if (tips.isArray()) {
        for (const platform::Value& entry : *tips.array()) {
            if (!entry.isDictionary()) return nullptr;
            const platform::Value key = objectForKey(entry, "key");
            if (!key.isString()) continue;
            const std::optional<std::string> content = kestoTextField(entry, "content");
            if (*key.string() == "kesto.shangcheng.checkconfig") {
                const platform::Value rules = content ? JSONValue(*content) : platform::Value();
                config->taoBaoSwitchBVO
                    = KestoCheckConfigTaoBaoSwitchBVO::convertKestoCheckConfigTaoBaoSwitchBVO(rules);
                continue;
            }
            config->configTipBVO->applyTip(*key.string(), content);
        }
    }
    return config;
}

std::shared_ptr<KestoConfigBVO> KestoConfigBVO::copy() const
{
    auto other = std::make_shared<KestoConfigBVO>();
    other->softVo = softVo ? softVo->copy() : nullptr;
    other->configTipBVO = configTipBVO;
    other->taoBaoSwitchBVO = taoBaoSwitchBVO;
    return other;
}

void KestoConfigBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(softVo ? platform::Value(softVo) : platform::Value(), "softVo");
    coder.encodeObject(configTipBVO ? platform::Value(configTipBVO) : platform::Value(), "configTipBVO");
}

std::shared_ptr<KestoConfigBVO> KestoConfigBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto config = std::make_shared<KestoConfigBVO>();
    config->softVo = coder.decodeObjectOfClass<KestoSoftVo>("softVo");
    config->configTipBVO = coder.decodeObjectOfClass<KestoConfigTipBVO>("configTipBVO");
    return config;
}
