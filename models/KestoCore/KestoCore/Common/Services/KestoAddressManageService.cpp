#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"

#include <fstream>
#include <sstream>

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Queues.h"

using namespace platform;

namespace {

constexpr const char* defaultId = "110000";
constexpr const char* defaultName = "北京";

std::optional<std::string> textOf(const Value& entry, std::string_view key)
{
    return objectForKey(entry, key).optionalString();
}

} // namespace

std::vector<std::shared_ptr<KestoAddressCityVo>> KestoAddressManageService::readRegions()
{
    std::vector<std::shared_ptr<KestoAddressCityVo>> regions;
    const auto path = QKFileUtil::getDbFilePath(AddressCityFileName);
    if (!path) return regions;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return regions;
    std::ostringstream text;
    text << in.rdbuf();
    const Value list = jsonDecode(text.str());
    const Array* entries = list.array();
    if (!entries) return regions;
    for (const Value& entry : *entries) {
        if (!entry.isDictionary()) continue;
        auto region = std::make_shared<KestoAddressCityVo>();
        region->cityId = textOf(entry, "id");
        region->name = textOf(entry, "name");
        region->parentId = textOf(entry, "parentid");
        region->pinyin = textOf(entry, "pinyin");
        regions.push_back(std::move(region));
    }
    return regions;
}

std::pair<std::shared_ptr<KestoAddressCityVo>, std::shared_ptr<KestoAddressCityVo>>
KestoAddressManageService::locate(
    const std::vector<std::shared_ptr<KestoAddressCityVo>>& regions, const std::string& gpsCity)
{
    auto province = std::make_shared<KestoAddressCityVo>("-1", defaultName);
    auto city = std::make_shared<KestoAddressCityVo>("-1", gpsCity);
    std::vector<std::shared_ptr<KestoAddressCityVo>> provinces;
    for (const auto& region : regions) {
        if (city->cityId == "-1" && !gpsCity.empty() && region->name
            && region->name->find(gpsCity) != std::string::npos) {
            city = region;
            continue;
        }
        if (region->parentId == "1") provinces.push_back(region);
    }
    if (city->parentId == "1") {
        province = city;
    } else if (city->cityId != "-1") {
        for (const auto& each : provinces)
            if (each->cityId == city->parentId) {
                province = each;
                break;
            }
    }
    if (province->cityId == "-1") {
        // A copy: the default must not change the region of the list.
        province = std::make_shared<KestoAddressCityVo>(defaultId, province->name.value_or(defaultName));
    }
    if (city->cityId == "-1") {
        for (const auto& region : regions)
            if (region->parentId == province->cityId) {
                auto last = std::make_shared<KestoAddressCityVo>(
                    region->cityId.value_or(""), region->name.value_or(""));
                last->parentId = region->parentId;
                city = last;
            }
    }
    return {province, city};
}

void KestoAddressManageService::getLocationProvince(Completion completion)
{
    const auto& address = QKGpsManagerV2::sharedInstance().gpsAddress();
    const std::string gpsCity = address && address->cityName ? *address->cityName : std::string();
    if (gpsCity.empty()) {
        if (completion)
            completion(Value::dictionary({
                {"locationProvince", Value(std::make_shared<KestoAddressCityVo>(defaultId, defaultName))},
                {"locationCity", Value(std::make_shared<KestoAddressCityVo>(defaultId, defaultName))},
            }));
        return;
    }
    dispatchAsync(DispatchQueue::global(), [gpsCity, completion = std::move(completion)] {
        auto [province, city] = locate(readRegions(), gpsCity);
        dispatchMainAsync([province, city, completion] {
            if (completion)
                completion(Value::dictionary(
                    {{"locationProvince", Value(province)}, {"locationCity", Value(city)}}));
        });
    });
}
