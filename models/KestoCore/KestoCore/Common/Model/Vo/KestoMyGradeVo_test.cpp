/*
 * Checks the grade keys at and around their lower end, and that a record survives archiving.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"

#include <gtest/gtest.h>

#include "tests/support/ArchiveRoundTrip.h"

namespace {

TEST(KestoMyGradeVoTest, GradeKeysCountFromTheFirstGrade)
{
    const struct {
        int grade;
        const char* key;
    } cases[] = {{0, "z0"}, {1, "z0"}, {2, "z1"}, {3, "z2"}, {-2, "z-2"}};
    for (const auto& c : cases) {
        KestoMyGradeVo vo;
        vo.grade = c.grade;
        EXPECT_EQ(vo.getGradeKey(), c.key) << c.grade;
    }
    EXPECT_EQ(KestoMyGradeVo::currentGradeKey(platform::Value()), "z0");
    // A text that looks like a key is still not a record, so it counts as no grade and is not
    // passed through.
    EXPECT_EQ(KestoMyGradeVo::currentGradeKey(platform::Value("z5")), "z0");
}

TEST(KestoMyGradeVoTest, ArchivesGradeAndPrice)
{
    auto vo = std::make_shared<KestoMyGradeVo>();
    vo->grade = 4;
    vo->price = 123456;
    auto back = archiveRoundTrip(platform::Value(vo)).objectAs<KestoMyGradeVo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->grade, 4);
    EXPECT_EQ(back->price, 123456);
    // The restored record must also work as the data model's value: grade 4 gives "z3".
    EXPECT_EQ(KestoMyGradeVo::currentGradeKey(platform::Value(back)), "z3");
}

} // namespace
