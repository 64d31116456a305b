#include "framework/MorvelAPI/Store/vo/QKCityVo.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKGpsAddressVo.h"
#include "platform/foundation/KeyedArchive.h"

TEST(CityRecordTest, ArchiveCopyAndDescription)
{
    QKCityVo city;
    city.cityId = "1";
    city.name = "北京";
    city.pinyin = "beijing";
    city.shopNextUpdateTime = "2014-01-01";
    city.latitude = 39.9;
    city.longitude = 116.4;
    city.flag = 1;
    city.cityOrder = 7;
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(
        platform::Value(std::make_shared<QKCityVo>(city)));
    ASSERT_TRUE(data);
    const auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<QKCityVo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "北京");
    EXPECT_EQ(back->pinyin, "beijing");
    EXPECT_EQ(back->shopNextUpdateTime, "2014-01-01");
    EXPECT_EQ(back->latitude, 39.9);
    EXPECT_EQ(back->longitude, 116.4);
    EXPECT_EQ(back->flag, 1);
    EXPECT_EQ(back->cityOrder, 0); // not archived

    const auto copy = city.copy();
    EXPECT_EQ(copy->cityId, "1");
    EXPECT_EQ(copy->flag, 1);
    EXPECT_FALSE(copy->shopNextUpdateTime);
    EXPECT_EQ(copy->cityOrder, 0);
    EXPECT_EQ(city.description(), "<QKCityVo: self.cityId=1, self.name=北京>");

    auto address = std::make_shared<QKGpsAddressVo>();
    address->address = "北京市东城区";
    address->cityName = "北京";
    address->addressState = QKGpsAddressVo::Known;
    const auto addressData = platform::KeyedArchiver::archivedDataWithRootObject(platform::Value(address));
    ASSERT_TRUE(addressData);
    const auto addressBack
        = platform::KeyedUnarchiver::unarchiveObjectWithData(*addressData).objectAs<QKGpsAddressVo>();
    ASSERT_TRUE(addressBack);
    EXPECT_EQ(addressBack->address, "北京市东城区");
    EXPECT_EQ(addressBack->cityName, "北京");
    EXPECT_EQ(addressBack->addressState, 0); // not archived
}
