/*
 * Registers the share record with the unarchiver during static initialization, and decodes an
 * archived record into a fresh object whose fields outside the archive keep their defaults.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoShareVo>();
    return true;
}();

} // namespace

std::string KestoShareVo::className() const
{
    (void)registered;
    return codingClassName();
}

std::shared_ptr<KestoShareVo> KestoShareVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto record = std::make_shared<KestoShareVo>();
    record->decodeFields(coder);
    return record;
}
