/*
 * Checks the data-access classes against real database files in the sandbox folder. The tests
 * write through one handle and read back through the same one or a second one on the same path.
 * They pin down the order of log lines, which rows a deletion takes, how null columns read, and
 * that failures come back as false or as no rows. Log tests call createTable first, because
 * opening a QKLogDao does not make its table.
 */
#include "framework/Core/Dao/QKCoreConfigDao.h"
#include "framework/Core/Dao/QKCoreDao.h"
#include "framework/Core/Dao/QKLogDao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/KestoTest.h"

using platform::Data;
using platform::Date;

namespace {

class QKCoreDaoTest : public KestoTest {
protected:
    std::string dbPath() const { return sandbox.file("qk.sqlite"); }
};

QKLogVo line(double time, std::string content)
{
    return QKLogVo {Date {time}, std::move(content), 0};
}

TEST_F(QKCoreDaoTest, OpensItsOwnHandleAndCreatesTheFile)
{
    // A default-made object has no file, and a statement on it has to fail quietly instead of
    // crashing.
    QKCoreDao none;
    EXPECT_FALSE(none.db().isOpen());
    EXPECT_FALSE(none.createTable("create table t (a)"));

    QKCoreDao dao(dbPath());
    EXPECT_TRUE(dao.db().isOpen());
    EXPECT_TRUE(dao.createTable("create table t (a)"));
    EXPECT_TRUE(dao.db().tableExists("t"));

    // SQLite creates a missing file but not missing folders, so this open fails.
    QKCoreDao unopenable(sandbox.file("missing/folder/x.sqlite"));
    EXPECT_FALSE(unopenable.db().isOpen());
    EXPECT_FALSE(unopenable.createTable("create table t (a)"));
}

TEST_F(QKCoreDaoTest, ADamagedFileIsSetAsideAndMadeAgain)
{
    namespace fs = std::filesystem;
    // Three kinds of damage: a block of zeros, a file that begins like a real header but goes
    // wrong at its 16th byte, and plain text.
    for (const std::string& damage : {std::string(4096, '\0'), std::string("SQLite format 3") + std::string(90, 'x'),
             std::string("not a database at all")}) {
        // The folder is emptied each round, so the count below sees only the file set aside for
        // this damage.
        fs::remove_all(sandbox.file("store"));
        fs::create_directories(sandbox.file("store"));
        const std::string path = sandbox.file("store/qk.sqlite");
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the handle opens it.
        std::ofstream(path, std::ios::binary) << damage;
        QKLogDao dao(path);
        ASSERT_TRUE(dao.db().isOpen());
        EXPECT_TRUE(dao.createTable());
        EXPECT_TRUE(dao.saveUlog(line(1, "x")));
        // The suffix holds a time, so entries are matched by prefix, each match adding 1.
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(sandbox.file("store")))
            aside += entry.path().filename().string().starts_with("qk.sqlite.corrupt-");
        EXPECT_EQ(aside, 1);
        // The new file serves the next handle as it is.
        QKLogDao again(path);
        EXPECT_TRUE(again.getLastUlog().has_value());
    }
}

TEST_F(QKCoreDaoTest, UlogKeepsLinesOldestFirst)
{
    QKLogDao dao(dbPath());
    ASSERT_TRUE(dao.createTable());
    EXPECT_EQ(
        dao.db().columnNames("ulog"), (std::vector<std::string> {"log_time", "log_content", "log_size"}));
    EXPECT_FALSE(dao.getLastUlog().has_value());

    // Written newest first, so the order comes from log_time and not from insertion.
    for (int i = 25; i >= 1; --i)
        ASSERT_TRUE(dao.saveUlog(line(1000 + i, "line " + std::to_string(i))));

    const auto first20 = dao.getUlogs(20);
    ASSERT_EQ(first20.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(first20[i].logtime->timeIntervalSince1970, 1001 + i);
        EXPECT_EQ(first20[i].content, "line " + std::to_string(i + 1));
    }
    EXPECT_EQ(dao.getUlogs(100).size(), 25u);
    EXPECT_TRUE(dao.getUlogs(0).empty());
    EXPECT_EQ(dao.getLastUlog()->content, "line 1"); // the oldest, not the newest

    // An equal log_time is refused by the primary key; the first line stays.
    EXPECT_FALSE(dao.saveUlog(line(1001, "again")));
    EXPECT_EQ(dao.getLastUlog()->content, "line 1");
}

TEST_F(QKCoreDaoTest, UlogDeletion)
{
    QKLogDao dao(dbPath());
    ASSERT_TRUE(dao.createTable());
    // The times are 100.5, 201, 301.5, 402 and 502.5, all exact in binary, so the comparisons
    // below need no tolerance.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(dao.saveUlog(QKLogVo {Date {100.5 * i}, "x", i}));
    EXPECT_EQ(dao.getLastUlog()->contentSize, 1);

    // The content and size differ from the stored line's, so this passes only if the row is found
    // by its time alone.
    ASSERT_TRUE(dao.deleteUlog(line(100.5, "")));
    EXPECT_EQ(dao.getLastUlog()->logtime->timeIntervalSince1970, 201);
    // The line at exactly the date goes too.
    ASSERT_TRUE(dao.deleteUlogsWhereTimeLessThan(Date {301.5}));
    // 201 and 301.5 are gone, which leaves 402 and 502.5.
    const auto left = dao.getUlogs(10);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].logtime->timeIntervalSince1970, 402);
}

TEST_F(QKCoreDaoTest, NullColumnsReadAsAbsent)
{
    QKLogDao dao(dbPath());
    ASSERT_TRUE(dao.createTable());
    ASSERT_TRUE(dao.saveUlog(QKLogVo {Date {5.25}, std::nullopt, 0}));
    const auto vo = dao.getLastUlog();
    ASSERT_TRUE(vo.has_value());
    EXPECT_FALSE(vo->content.has_value());
    // The fraction of a second survives only if the time is stored as a real number.
    EXPECT_EQ(dao.db().scalar("select typeof(log_time) from ulog").stringValue(), "real");
}

TEST_F(QKCoreDaoTest, FailuresReadAsNothing)
{
    QKLogDao dao(dbPath()); // no "ulog" table
    EXPECT_FALSE(dao.saveUlog(line(1, "x")));
    EXPECT_FALSE(dao.getLastUlog().has_value());
    EXPECT_TRUE(dao.getUlogs(5).empty());
}

TEST_F(QKCoreDaoTest, ConfigTableMapsIntegerKeysToBytes)
{
    {
        // The table has to be made here, as QKCoreConfigDao does not create it. The inner scope
        // releases this handle before the next one opens.
        QKCoreDao setup(dbPath());
        ASSERT_TRUE(setup.createTable("CREATE TABLE qk_config (qk_key INTEGER PRIMARY KEY, qk_value BLOB)"));
    }
    QKCoreConfigDao dao(dbPath());
    const Data one {1, 2, 3};
    ASSERT_TRUE(dao.saveValue(platform::Dictionary {{"pKey", -99999}, {"pValue", one}}));
    ASSERT_TRUE(dao.saveValue(platform::Dictionary {{"pKey", 7}, {"pValue", Data {9}}}));
    ASSERT_TRUE(dao.saveValue(platform::Dictionary {{"pKey", 7}, {"pValue", Data {8}}})); // replaces
    ASSERT_TRUE(dao.saveValue(platform::Dictionary {{"pKey", 8}})); // no bytes

    EXPECT_EQ(dao.getValue(-99999), one);
    EXPECT_EQ(dao.getValue(7), Data {8});
    // Key 8 has a row without bytes and key 1 has no row, yet both read as absent. That is why
    // getValues returns two entries from three rows.
    EXPECT_FALSE(dao.getValue(8).has_value());
    EXPECT_FALSE(dao.getValue(1).has_value());
    const auto values = dao.getValues();
    EXPECT_EQ(values, (std::map<std::int64_t, Data> {{-99999, one}, {7, Data {8}}}));
}

TEST_F(QKCoreDaoTest, TwoHandlesOnOneFile)
{
    QKLogDao writer(dbPath());
    ASSERT_TRUE(writer.createTable());
    // Opened before the line is written, so the reader has to pick up a change made later through
    // another handle.
    QKLogDao reader(dbPath());
    ASSERT_TRUE(writer.saveUlog(line(1, "shared")));
    EXPECT_EQ(reader.getLastUlog()->content, "shared");
}

} // namespace
