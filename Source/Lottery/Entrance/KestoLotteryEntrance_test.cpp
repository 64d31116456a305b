// The entrance tile: its height on each screen and the default picture without an address;
// the header's height on each screen.
#include "Source/Lottery/Entrance/KestoLotteryEntrance.h"

#include <gtest/gtest.h>

#include "Source/Lottery/Detail/KestoLotteryDetailViews.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "platform/device/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Changes the shared screen size, which the height functions read when called, so no view has to
// be rebuilt between cases.
class LotteryEntranceTest : public WindowTest {
protected:
    static void setScreenSize(double width, double height)
    {
        screen().width = width;
        screen().height = height;
    }
};

TEST_F(LotteryEntranceTest, HeightsOnEveryScreen)
{
    auto table = TableView::make(Rect::make(0, 0, 320, 480));
    struct Case {
        double width, height, tile, header;
    };
    // The tile grows with the width: 88 * 375 / 320 = 103.125 and 88 * 414 / 320 = 113.85. The
    // header does not: 245 scaled the same way would be 287.1 at 375, not 272.5.
    for (const Case& c :
        {Case {320, 568, 88, 245}, Case {375, 667, 103.125, 272.5}, Case {414, 736, 113.85, 292}}) {
        setScreenSize(c.width, c.height);
        // A null object works because the height does not depend on the row.
        EXPECT_NEAR(KestoLotteryEntranceItemCell::tableView(*table, nullptr), c.tile, 0.001) << c.width;
        EXPECT_NEAR(KestoLotteryDetailHeaderView::headerHeight(), c.header, 0.001) << c.width;
    }
}

TEST_F(LotteryEntranceTest, TheDefaultPictureWithoutAnAddress)
{
    auto cell = makeShared<KestoLotteryEntranceItemCell>(TableViewCellStyle::Default, std::string("e"));
    auto item = std::make_shared<KestoLotteryEntranceItem>();
    // A new banner has no imageBigUrl, so setObject passes on an empty address.
    item->dealVo = std::make_shared<KestoBannerVo>();
    cell->setObject(item);
    auto picture = cell->itemView()->topicImg();
    // Ends the test here if the weak reference is empty, before the picture is dereferenced.
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->urlPath());
    EXPECT_EQ(
        picture->defaultImage(), QKURLCache::sharedCache()->imageForURL("bundle://lottery_entrance@2x.png"));
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::Blue);
}

} // namespace
