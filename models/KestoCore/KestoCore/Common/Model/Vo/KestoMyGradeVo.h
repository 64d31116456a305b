#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The user's member grade, held by the data model; an empty record (grade 0) stands for
// no grade, as after a logout.
class KestoMyGradeVo : public platform::Object, public platform::Coding {
public:
    KestoMyGradeVo() = default;

    // Counts from 1; 0 when there is none.
    std::int32_t grade = 0;
    // Counted spending in fen.
    std::int32_t price = 0;

    // The key of this grade in a deal's points table: grades 0 and 1 both read "z0".
    std::string getGradeKey() const;
    // The key of the record the data model holds ("z0" when it holds none).
    static std::string currentGradeKey(const platform::Value& myGradeVo);

    static constexpr const char* codingClassName() { return "KestoMyGradeVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoMyGradeVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
