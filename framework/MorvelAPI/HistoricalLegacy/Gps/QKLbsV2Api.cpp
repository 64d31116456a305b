#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKLbsV2Api.h"

#include <map>

#include "framework/Core/QKCoreString.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Format.h"

using platform::Value;

void QKLbsV2Api::getAddressByCoordinateFromGoogle(platform::LocationCoordinate2D coordinate)
{
    const std::string base = QKHost(QKHostKey::GeocodingHost) + "/maps/api/geocode/json";
    sendGeocoding(platform::stringWithFormat("%@?latlng=%f,%f&sensor=true&language=zh-CN", Value(base),
                      Value(coordinate.latitude), Value(coordinate.longitude)),
        reverseGeocodingFlag);
}

void QKLbsV2Api::getCoordinateByAddressFromGoogle(const std::string& address)
{
    const std::string base = QKHost(QKHostKey::GeocodingHost) + "/maps/geo";
    sendGeocoding(
        urlEncoded(platform::stringWithFormat("%@?q=%@", Value(base), Value(address))), forwardGeocodingFlag);
}

void QKLbsV2Api::sendGeocoding(const std::string& url, std::int32_t flag)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setServiceMethodFlag(flag);
    request->setDelegate(requestDelegate());
    sendWithoutRequestKey(request);
}

void QKLbsV2Api::requestFinished(const QKASIFormDataRequestPtr& request)
{
    // nil after a status outside 200...299 (the delegate heard of it, the cached
    // answer is gone); an empty dictionary when the body does not decode.
    const Value reply = getResponseJsonResult(request);
    if (!reply.isNil()) {
        const Value dictionary = reply.isDictionary() ? reply : Value::dictionary({});
        if (request->serviceMethodFlag() == forwardGeocodingFlag)
            doGetCoordinateByAddress(dictionary);
        else if (request->serviceMethodFlag() == reverseGeocodingFlag)
            doGetGetAddressByCoordinate(dictionary);
    }
    QKBaseNetworkApi::requestFinished(request);
}

std::optional<std::string> QKLbsV2Api::convertJsonToAddress(const Value& components)
{
    const platform::Array* list = components.array();
    if (!list) return std::nullopt;
    std::map<int, std::string> byRank;
    for (const Value& component : *list) {
        const Value type = component["types"][0];
        const Value shortName = component["short_name"];
        const std::optional<std::string> name = shortName.optionalString();
        if (!type.isString()) continue;
        const std::string_view kind = *type.string();
        if (kind == "locality")
            byRank[0] = platform::stringWithFormat("%@市", Value(name));
        else if (kind == "sublocality")
            byRank[1] = name.value_or("");
        else if (kind == "route")
            byRank[2] = name.value_or("");
        else if (kind == "street_number")
            byRank[3] = name.value_or("");
    }
    std::string address;
    for (const auto& [rank, text] : byRank)
        address += text;
    return address;
}

void QKLbsV2Api::doGetGetAddressByCoordinate(const Value& reply)
{
    auto record = std::make_shared<QKGpsAddressVo>();
    record->addressState = QKGpsAddressVo::Failed;
    const Value results = reply["results"];
    const bool none = reply["status"] == Value("ZERO_RESULTS") || !results.isArray() || results.count() == 0;
    if (!none) {
        const Value first = results[0];
        std::optional<std::string> address = first["formatted_address"].optionalString();
        const Value components = first["address_components"];
        std::optional<std::string> city;
        if (const platform::Array* list = components.array()) {
            for (const Value& component : *list)
                if (component["types"][0] == Value("locality"))
                    city = component["short_name"].optionalString();
        }
        if (auto joined = convertJsonToAddress(components)) address = joined;
        if (address) {
            record->addressState = QKGpsAddressVo::Known;
            record->address = address;
            record->cityName = city;
        }
    }
    callAddressByCoordinate(record);
}

void QKLbsV2Api::doGetCoordinateByAddress(const Value& reply)
{
    Value latitude("0");
    Value longitude("0");
    const Value placemarks = reply["Placemark"];
    if (placemarks.isArray() && placemarks.count() > 0) {
        const Value coordinates = placemarks[0]["Point"]["coordinates"];
        if (coordinates.isArray() && coordinates.count() > 1) {
            latitude = coordinates[1];
            longitude = coordinates[0];
        }
    }
    coordinateByAddressCallback(platform::makeDictionary({{"latitude", latitude}, {"longitude", longitude}}));
}

Value QKLbsV2Api::reversedArray(const Value& list)
{
    auto reversed = platform::makeArray();
    if (const platform::Array* items = list.array())
        for (std::size_t i = items->count(); i > 0; --i)
            reversed->addObject(items->objectAtIndex(i - 1));
    return Value(reversed);
}

void QKLbsV2Api::callAddressByCoordinate(const std::shared_ptr<QKGpsAddressVo>& address)
{
    if (auto d = lbsDelegate())
        d->getAddressByCoordinateFromGoogleFinish(platform::makeDictionary({{"addressVo", Value(address)}}));
}

void QKLbsV2Api::coordinateByAddressCallback(const platform::DictionaryPtr& info)
{
    if (auto d = lbsDelegate()) d->getCoordinateByAddressFinish(info);
}

std::shared_ptr<QKLbsV2ApiDelegate> QKLbsV2Api::lbsDelegate() const
{
    return std::dynamic_pointer_cast<QKLbsV2ApiDelegate>(delegate());
}
