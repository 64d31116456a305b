/*
 * Tests the start log on a database file in the fixture's sandbox: creating the table, replacing a
 * day, the inclusive date limit and a path that cannot be opened.
 */
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoStartLogDao.h"

#include <gtest/gtest.h>

#include "tests/support/KestoTest.h"

using platform::Date;

namespace {

class KestoStartLogDaoTest : public KestoTest {
protected:
    std::string path_ = sandbox.file("qk.sqlite");
};

TEST_F(KestoStartLogDaoTest, CreatesItsTableWhenOpened)
{
    KestoStartLogDao dao(path_);
    // The names are expected in the order in which the create statement declares them.
    EXPECT_EQ(dao.db().columnNames("start_log"),
        (std::vector<std::string> {"start_id", "start_one", "start_updated"}));
    KestoStartLogDao again(path_); // "if not exists": a second object is fine
    EXPECT_TRUE(again.db().isOpen());
}

TEST_F(KestoStartLogDaoTest, OneRowPerDayReplacedOnSave)
{
    KestoStartLogDao dao(path_);
    EXPECT_FALSE(dao.getLogById("20260101").has_value());
    ASSERT_TRUE(dao.saveUlog(KestoStartLogVo {"20260101", Date {1767225600.5}, 1}));
    // The same day with a later time and another count: the row must hold 3, not the sum 4.
    ASSERT_TRUE(dao.saveUlog(KestoStartLogVo {"20260101", Date {1767229200}, 3}));
    const auto day = dao.getLogById("20260101");
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->startCount, 3);
    EXPECT_EQ(day->date->timeIntervalSince1970, 1767229200);
    EXPECT_EQ(dao.db().scalar("select count(*) from start_log").intValue(), 1);
}

TEST_F(KestoStartLogDaoTest, StartDaysUpToADate)
{
    KestoStartLogDao dao(path_);
    const std::vector<std::pair<const char*, double>> days
        = {{"20260101", 1767225600}, {"20260102", 1767312000}, {"20260105", 1767571200}};
    for (const auto& [id, time] : days)
        ASSERT_TRUE(dao.saveUlog(KestoStartLogVo {id, Date {time}, 1}));

    EXPECT_EQ(dao.getLogsBefore(Date {1767312000}).size(), 2u); // the day at the date counts
    // One second below the second day's time leaves only the first day.
    EXPECT_EQ(dao.getLogsBefore(Date {1767311999}).size(), 1u);
    EXPECT_TRUE(dao.getLogsBefore(Date {0}).empty());

    ASSERT_TRUE(dao.deleteUlogsWhereTimeLessThan(Date {1767312000}));
    // 2e9 is later than all the dates used here, so this reads whatever the delete has left: the
    // first two days are gone, the one at the limit included.
    const auto left = dao.getLogsBefore(Date {2e9});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].startId, "20260105");
}

TEST_F(KestoStartLogDaoTest, UnopenableFileGivesNoRows)
{
    // The parent folders do not exist, so the database cannot be opened; the constructor still
    // completes and each call reports failure or an empty result.
    KestoStartLogDao dao(sandbox.file("no/such/folder/qk.sqlite"));
    EXPECT_FALSE(dao.saveUlog(KestoStartLogVo {"20260101", Date {1}, 1}));
    EXPECT_FALSE(dao.getLogById("20260101").has_value());
    EXPECT_TRUE(dao.getLogsBefore(Date {2e9}).empty());
}

} // namespace
