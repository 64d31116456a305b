#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoCheckConfigTaoBaoSwitchBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The remote configuration: the newest release, the switches and texts, and the
// marketplace cookie and address rules. Archived with the global data model.
class KestoConfigBVO : public platform::Object, public platform::Coding {
public:
    KestoConfigBVO() = default;

    std::shared_ptr<KestoSoftVo> softVo;
    std::shared_ptr<KestoConfigTipBVO> configTipBVO;
    // Absent when the configuration has no marketplace rules; not archived.
    std::shared_ptr<KestoCheckConfigTaoBaoSwitchBVO> taoBaoSwitchBVO;

    // The decoded configuration reply. nullptr when the reply cannot be read: a reply
    // that is not a dictionary, a "soft" that is not a dictionary, a "tips" that is not
    // an array or holds an element that is not a dictionary.
    static std::shared_ptr<KestoConfigBVO> wrapperConfigBVO(const platform::Value& reply);

    // A copy of softVo, the same configTipBVO and taoBaoSwitchBVO.
    std::shared_ptr<KestoConfigBVO> copy() const;

    static constexpr const char* codingClassName() { return "KestoConfigBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoConfigBVO> initWithCoder(platform::KeyedUnarchiver& coder);
};
