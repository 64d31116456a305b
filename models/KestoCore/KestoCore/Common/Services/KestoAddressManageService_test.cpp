#include <gtest/gtest.h>

#include <fstream>

#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class KestoAddressManageServiceTest : public KestoTest {
protected:
    void writeRegions(const std::string& json)
    {
        QKFileUtil::createDir(QKFileUtil::getBaseDir());
        std::ofstream(QKFileUtil::getBaseDir() + "/" + AddressCityFileName) << json;
    }
    void setGpsCity(std::optional<std::string> city)
    {
        auto address = std::make_shared<QKGpsAddressVo>();
        address->cityName = std::move(city);
        QKGpsManagerV2::sharedInstance().setGpsAddress(address);
    }
    // {province id, province name, city id, city name} of a lookup run to its end.
    std::vector<std::string> lookUp()
    {
        Value heard;
        KestoAddressManageService::make()->getLocationProvince([&](const Value& v) { heard = v; });
        waitUntil([&] { return !heard.isNil(); });
        auto province = heard["locationProvince"].objectAs<KestoAddressCityVo>();
        auto city = heard["locationCity"].objectAs<KestoAddressCityVo>();
        if (!province || !city) return {};
        return {province->cityId.value_or(""), province->name.value_or(""), city->cityId.value_or(""),
            city->name.value_or("")};
    }
};

const char* regions = R"([
 {"id":"110000","name":"北京","parentid":"1","pinyin":"beijing"},
 {"id":"110100","name":"北京市","parentid":"110000","pinyin":"beijingshi"},
 {"id":"110101","name":"东城区","parentid":"110100","pinyin":"dongcheng"},
 {"id":"110102","name":"西城区","parentid":"110000","pinyin":"xicheng"},
 {"id":"330100","name":"杭州市","parentid":"330000","pinyin":"hangzhou"},
 {"id":"330000","name":"浙江","parentid":"1","pinyin":"zhejiang"},
 {"id":"330106","name":"西湖区","parentid":"330100","pinyin":"xihu"}])";

} // namespace

TEST_F(KestoAddressManageServiceTest, WithoutAPositionCityBothAreBeijingAtOnce)
{
    setGpsCity(std::nullopt);
    Value heard;
    KestoAddressManageService::make()->getLocationProvince([&](const Value& v) { heard = v; });
    ASSERT_FALSE(heard.isNil()); // before the call returned
    auto province = heard["locationProvince"].objectAs<KestoAddressCityVo>();
    auto city = heard["locationCity"].objectAs<KestoAddressCityVo>();
    ASSERT_TRUE(province && city);
    EXPECT_EQ(province->cityId, "110000");
    EXPECT_EQ(province->name, "北京");
    EXPECT_EQ(city->cityId, "110000");
    EXPECT_EQ(city->name, "北京");
}

TEST_F(KestoAddressManageServiceTest, PositionCityMatchedAgainstTheRegionFile)
{
    writeRegions(regions);
    struct Case {
        const char* gps;
        std::vector<std::string> expected;
    } cases[] = {
        {"杭州", {"330000", "浙江", "330100", "杭州市"}}, {"浙江", {"330000", "浙江", "330000", "浙江"}},
        {"西湖", {"110000", "北京", "330106", "西湖区"}}, // a county: no province has its parent
        {"拉萨", {"110000", "北京", "110102", "西城区"}}, // the last entry under the default
    };
    for (const auto& c : cases) {
        setGpsCity(std::string(c.gps));
        EXPECT_EQ(lookUp(), c.expected) << c.gps;
    }
    writeRegions("not json");
    setGpsCity(std::string("杭州"));
    EXPECT_EQ(lookUp(), (std::vector<std::string> {"110000", "北京", "-1", "杭州"}));
}
