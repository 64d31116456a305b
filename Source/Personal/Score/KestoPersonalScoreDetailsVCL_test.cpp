// The sample score details: five fixed rows handed over one second after the load starts.
#include "Source/Personal/Score/KestoPersonalScoreDetailsVCL.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class ScoreDetailsTest : public WindowTest { };

// Moves the test clock in steps around the one-second delay, then checks the last row's texts,
// frame and fit.
TEST_F(ScoreDetailsTest, FiveSampleRowsComeAfterOneSecond)
{
    auto screen = makeShared<KestoPersonalScoreDetailsVCL>();
    show(screen);
    auto table = screen->tableView();
    ASSERT_TRUE(table);
    // The model's array is already full here; the table stays empty because its data source was
    // built before the load.
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    clock.advance(0.5);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // 0.5 + 0.6 = 1.1 seconds, just past the delay of 1.0.
    clock.advance(0.6);
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    // Section 0, row 4 is the last of the five rows.
    auto cell = std::dynamic_pointer_cast<KestoPersonalScoreDetailCell>(table->cellForRowAtIndexPath({0, 4}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), std::optional<std::string>("签到"));
    EXPECT_EQ(cell->valueLabel()->text(), std::optional<std::string>("+1"));
    EXPECT_EQ(cell->timeLabel()->text(), std::optional<std::string>("2004-10-22 22:33:10"));
    EXPECT_EQ(cell->titleLabel()->frame(), (Rect {0, 2, 50, 40}));
    EXPECT_EQ(KestoPersonalScoreDetailCell::tableView(*table, nullptr), 44);
    // Each label shows its whole text in the box it is drawn in.
    for (const auto& label : {cell->titleLabel(), cell->valueLabel(), cell->timeLabel()}) {
        // Lays the text out in the label's real size and line limit; the time passes thanks to its
        // smaller font and second line.
        const auto drawn = label->layoutWithin(label->bounds().size, label->numberOfLines());
        ASSERT_TRUE(drawn);
        EXPECT_FALSE(drawn->isTruncated()) << *label->text();
    }
}

} // namespace
