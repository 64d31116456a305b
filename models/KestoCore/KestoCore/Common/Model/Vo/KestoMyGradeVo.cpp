/*
 * Turns a member grade into its key in a points table, and archives the grade with the spending.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoMyGradeVo>();
    return true;
}();

} // namespace

std::string KestoMyGradeVo::getGradeKey() const
{
    // Only grades above 0 move down by one: 3 gives "z2", 0 stays "z0" and -2 gives "z-2".
    return "z" + std::to_string(grade > 0 ? grade - 1 : grade);
}

std::string KestoMyGradeVo::currentGradeKey(const platform::Value& myGradeVo)
{
    (void)registered;
    auto record = myGradeVo.objectAs<KestoMyGradeVo>();
    // Without a grade record the key comes from a fresh one, so both paths share the rule of
    // getGradeKey.
    return record ? record->getGradeKey() : KestoMyGradeVo().getGradeKey();
}

void KestoMyGradeVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeInt32(grade, "grade");
    coder.encodeInt32(price, "price");
}

std::shared_ptr<KestoMyGradeVo> KestoMyGradeVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto record = std::make_shared<KestoMyGradeVo>();
    record->grade = coder.decodeInt32ForKey("grade");
    record->price = coder.decodeInt32ForKey("price");
    return record;
}
