/*
 * Lets the base deal parser fill the record, giving null if it refuses, then adds the age, empty
 * when absent.
 */
#include "models/KestoMuying/Model/KestoMuYingDealVo.h"

#include "framework/Core/QKAdditions.h"

std::shared_ptr<KestoMuYingDealVo> KestoMuYingDealVo::fromJson(const platform::Value& json)
{
    auto deal = std::make_shared<KestoMuYingDealVo>();
    if (!KestoDealVo::convertJSONDict(json, deal)) return nullptr;
    const platform::Value age = objectForKey(json, "age");
    deal->age = age.isNil() ? std::string() : age.stringValue();
    return deal;
}
