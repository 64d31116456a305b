/*
 * Reaches the address API through one shared request helper and works out a province and a city
 * for the position city from the region file. The six API methods give that helper a path, a verb,
 * whether the user's credentials are added, and the shape in which the reply is handed over.
 * Region lookups read and search the file on a global queue and answer on the main thread. Their
 * blocks hold no reference to the service, so an answer does not depend on its lifetime.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"

#include <fstream>
#include <optional>
#include <string>

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoAddressBVO.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Queues.h"

using namespace platform;

namespace {

// Stands in when there is no position city, and when no province can be found for the one there
// is.
constexpr const char* defaultId = "110000";
constexpr const char* defaultName = "北京";

// A file's bytes in one read; nullopt when it cannot be read.
std::optional<std::string> wholeFile(const std::string& path)
{
    // Opening at the end makes tellg() give the file's size, so the buffer is allocated once.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    // If fewer bytes arrive than were measured, the read fails and the result is nullopt instead
    // of a half-filled text. An empty file is no failure: it gives an empty string.
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

} // namespace

std::vector<std::shared_ptr<KestoAddressCityVo>> KestoAddressManageService::readRegions()
{
    std::vector<std::shared_ptr<KestoAddressCityVo>> regions;
    const auto path = QKFileUtil::getDbFilePath(AddressCityFileName);
    if (!path) return regions;
    const auto text = wholeFile(*path);
    if (!text) return regions;
    // Read where the parser left it: the file holds thousands of entries, and a decoded
    // tree of them would be built only to be copied into the records.
    const JsonDocument document(*text);
    const JsonView list = document.root();
    // Text that does not parse ends here as well, as does an object at the top level.
    if (!list.isArray()) return regions;
    regions.reserve(list.count());
    for (const JsonView entry : list.items()) {
        // A damaged file is no file: half a region tree would offer wrong regions.
        if (!entry.isDictionary()) return {};
        // One pass over the fields; a repeated key counts with its last value.
        JsonView id, name, parentId, pinyin;
        for (const auto& [key, value] : entry.fields()) {
            if (key == "id")
                id = value;
            else if (key == "name")
                name = value;
            else if (key == "parentid")
                parentId = value;
            else if (key == "pinyin")
                pinyin = value;
        }
        // A missing key leaves its view empty, which is no string, so one entry without "pinyin"
        // empties the whole list. So does an id written as a number: 110000 is refused, "110000"
        // is taken.
        if (!id.isString() || !name.isString() || !parentId.isString() || !pinyin.isString()) return {};
        auto region = std::make_shared<KestoAddressCityVo>();
        region->cityId.emplace(*id.string());
        region->name.emplace(*name.string());
        region->parentId.emplace(*parentId.string());
        region->pinyin.emplace(*pinyin.string());
        regions.push_back(std::move(region));
    }
    return regions;
}

std::pair<std::shared_ptr<KestoAddressCityVo>, std::shared_ptr<KestoAddressCityVo>>
KestoAddressManageService::locate(
    const std::vector<std::shared_ptr<KestoAddressCityVo>>& regions, const std::string& gpsCity)
{
    // The id "-1" means "not found yet" for both results. The city starts with the position's own
    // name, which the caller gets back if no region can replace it.
    auto province = std::make_shared<KestoAddressCityVo>("-1", defaultName);
    auto city = std::make_shared<KestoAddressCityVo>("-1", gpsCity);
    std::vector<std::shared_ptr<KestoAddressCityVo>> provinces;
    for (const auto& region : regions) {
        // The first region whose name contains the position city wins: "杭州" finds "杭州市", but a
        // longer position name does not find a shorter region name. Once a region is taken, its id
        // replaces "-1" and switches this test off for the entries after it.
        if (city->cityId == "-1" && !gpsCity.empty() && region->name
            && region->name->find(gpsCity) != std::string::npos) {
            city = region;
            continue;
        }
        if (region->parentId == "1") provinces.push_back(region);
    }
    // The match may itself be a province, as with "浙江"; province and city are then the same
    // object.
    if (city->parentId == "1") {
        province = city;
    } else if (city->cityId != "-1") {
        // Searched after the first pass because a province may stand behind its cities in the
        // file, as 330000 behind 330100. A county such as 330106 has the parent 330100, which is
        // no province, so nothing is found and the default applies.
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
    // Without a match the province is the default by now. The loop runs on without a break, so the
    // last region directly under it stays: with 110100 and then 110102 under 110000, the city is
    // 110102. Without such a region the city keeps "-1" and the position's name.
    if (city->cityId == "-1") {
        for (const auto& region : regions)
            if (region->parentId == province->cityId) {
                // A new record with id, name and parent; pinyin is not carried over.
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
    // The name is copied here, before the work leaves this thread, so the block does not depend on
    // the manager's address staying as it is.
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
        auto located = locate(readRegions(), gpsCity);
        dispatchMainAsync([province = located.first, city = located.second, completion] {
            if (completion)
                completion(Value::dictionary(
                    {{"locationProvince", Value(province)}, {"locationCity", Value(city)}}));
        });
    });
}

void KestoAddressManageService::getCitiesList(Completion completion)
{
    dispatchAsync(DispatchQueue::global(), [completion = std::move(completion)] {
        auto items = std::make_shared<Array>();
        // The elements belong to the temporary list, which lives until the loop ends, so they can
        // be moved out.
        for (auto& region : readRegions()) items->addObject(Value(std::move(region)));
        dispatchMainAsync([items, completion] {
            if (completion) completion(Value::dictionary({{"items", Value(items)}}));
        });
    });
}

void KestoAddressManageService::request(const std::string& path, bool post, bool withUser,
    const DictionaryPtr& params, Answer answer, Completion completion, Failure failure)
{
    // A copy: the caller's dictionary is never changed.
    auto sent = params ? std::make_shared<Dictionary>(*params) : std::make_shared<Dictionary>();
    // Must follow the copy: it writes the user's keys into the dictionary, over those the caller
    // may have set.
    if (withUser) KestoAddressBVO::addUserInfo(*sent);
    const std::string url = QKHost(QKHostKey::AddressApiHost) + path;
    // A GET carries the parameters in its URL. A POST keeps the bare URL and gets them as form
    // fields further down.
    auto request = QKASIFormDataRequest::requestWithURL(post ? url : wrapperUrlForRequestMethodGet(url, sent));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(post ? QKRequestMethodPost : QKRequestMethodGet);
    if (post) wrapperPostRequest(sent, request);
    // Shared because two blocks need it: the one for a reply with a bad "ret" and the one for a
    // request that failed.
    auto fail = std::make_shared<Failure>(std::move(failure));
    sendForJson<KestoAddressManageService>(
        request,
        [answer, fail, completion = std::move(completion)](const Value& reply) {
            // Text that is no JSON arrives as an empty dictionary: neither "ret" nor "data".
            const Value ret = reply.isDictionary() ? reply["ret"] : Value();
            const Value data = reply.isDictionary() ? reply["data"] : Value();
            // A reply without "ret" counts as a success. The code may also come as text: "10002"
            // is read as 10002.
            if (!ret.isNilOrNull() && ret.intValue() != 0) {
                auto error = std::make_shared<QKErrorDescription>();
                error->setErrorCode(ret.intValue());
                error->setErrorMessage(reply["msg"].optionalString());
                if (*fail) (*fail)(error);
                return;
            }
            // Tested after the failure branch, so a caller without a completion still hears of
            // errors.
            if (!completion) return;
            switch (answer) {
            case Answer::list: {
                auto items = std::make_shared<Array>();
                for (auto& vo : KestoAddressBVO::wrapperAddressList(data)) items->addObject(Value(std::move(vo)));
                auto result = makeDictionary({{"items", Value(items)}});
                // Added when the reply has it, so the caller can tell a missing code from 0.
                if (!ret.isNilOrNull()) result->setObject("ret", ret);
                completion(Value(result));
                break;
            }
            case Answer::detail:
                // An array or null as "data" gives an empty dictionary, without an "items" key.
                completion(data.isDictionary()
                        ? Value::dictionary({{"items", Value(KestoAddressBVO::wrapperAddressVo(data))}})
                        : Value(makeDictionary()));
                break;
            case Answer::whole:
                completion(reply);
                break;
            }
        },
        [fail](const QKErrorDescriptionPtr& error) {
            if (*fail) (*fail)(error);
        });
}

// Adds no credentials: a caller that needs them in this request puts them into params itself.
void KestoAddressManageService::getAddressList(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/address", false, false, params, Answer::list, std::move(completion), std::move(failure));
}

void KestoAddressManageService::getAddressDetail(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/address/queryAddressById", false, true, params, Answer::detail, std::move(completion),
        std::move(failure));
}

void KestoAddressManageService::addAddress(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/address/add", true, true, params, Answer::whole, std::move(completion), std::move(failure));
}

void KestoAddressManageService::editAddress(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/address/edit", true, true, params, Answer::whole, std::move(completion), std::move(failure));
}

void KestoAddressManageService::getDefaultAddress(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/address/default", false, true, params, Answer::whole, std::move(completion), std::move(failure));
}

void KestoAddressManageService::getDeleteAddress(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/address/delete", false, true, params, Answer::whole, std::move(completion), std::move(failure));
}
