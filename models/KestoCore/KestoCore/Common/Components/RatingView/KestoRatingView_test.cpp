/*
 * Checks that a score sets the foreground's width from the background's.
 */
#include "models/KestoCore/KestoCore/Common/Components/RatingView/KestoRatingView.h"

#include <gtest/gtest.h>

#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class KestoRatingViewTest : public KestoTest { };

TEST_F(KestoRatingViewTest, RatingCutsTheForegroundToTheScoresShare)
{
    auto rating = KestoRatingView::make(Rect::make(0, 0, 120, 20));
    auto background = rating->backgroundImageView();
    auto foreground = rating->foregroundImageView();
    ASSERT_TRUE(background && foreground);
    EXPECT_EQ(rating->subviews().front(), background); // background first
    EXPECT_TRUE(foreground->clipsToBounds());
    background->setFrame(Rect::make(0, 0, 100, 18));
    // The heights 16 and 18 differ, so the check below also shows that the foreground keeps its
    // own height.
    foreground->setFrame(Rect::make(0, 0, 100, 16));
    struct Case {
        double score, width;
    };
    // A score of 6 gives 100 * 6 / 5 = 120. These results are exact in a double, so whole frames
    // can be compared with EXPECT_EQ.
    for (const Case& c : std::vector<Case> {{2.5, 50}, {0, 0}, {5, 100}, {6, 120}}) {
        rating->setRating(c.score);
        EXPECT_EQ(rating->rating(), c.score);
        EXPECT_EQ(foreground->frame(), Rect::make(0, 0, c.width, 16)) << c.score;
    }
}

} // namespace
