/*
 * Checks the row height and carousel width on four screen sizes, and that setting a list of equal
 * length keeps the page. The carousel's timer is driven by a virtual clock, so the turn to the
 * next page takes no real waiting.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerCell.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "platform/device/Screen.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

// Banner ids start at 1 and the addresses differ, so item(3) holds ids 1, 2 and 3 with the
// pictures 0.jpg, 1.jpg and 2.jpg.
std::shared_ptr<KestoBannerItem> item(int count)
{
    auto i = std::make_shared<KestoBannerItem>();
    for (int n = 0; n < count; ++n) {
        auto b = std::make_shared<KestoBannerVo>();
        b->bannerId = platform::Value(n + 1);
        b->imageBigUrl = "http://p/" + std::to_string(n) + ".jpg";
        i->bannerArray.push_back(b);
    }
    return i;
}

class KestoBannerCellTest : public KestoTest {
protected:
    VirtualClockScope clock;
};

TEST_F(KestoBannerCellTest, RowHeightsFollowTheScreen)
{
    const struct {
        double width, height, row;
    } screens[] = {{320, 480, 122}, {320, 568, 122}, {375, 667, 146}, {414, 736, 161.184}};
    for (const auto& s : screens) {
        platform::screen().width = s.width;
        platform::screen().height = s.height;
        EXPECT_DOUBLE_EQ(KestoBannerCell::bannerCellHeight(), s.row) << s.height;
        // Made after the screen is set, since the constructor reads the screen width once for the
        // carousel's frame.
        auto cell = KestoBannerCell::make();
        EXPECT_EQ(cell->bannerView()->frame().size.width, s.width);
    }
}

TEST_F(KestoBannerCellTest, ARedisplayedRowKeepsItsPage)
{
    auto cell = KestoBannerCell::make();
    cell->setObject(item(3));
    // One 5 second turn falls within 5.5 seconds and the second, at 10, does not, so page 0
    // becomes page 1.
    clock.advance(5.5);
    ASSERT_EQ(cell->bannerView()->currentPage(), 1);
    cell->setObject(item(3));
    EXPECT_EQ(cell->bannerView()->currentPage(), 1);
    cell->setObject(item(2)); // another count starts over
    EXPECT_EQ(cell->bannerView()->currentPage(), 0);
}

} // namespace
