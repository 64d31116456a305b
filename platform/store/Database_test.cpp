/*
 * Runs the SQLite layer against real files in temporary folders and checks both the statuses it
 * returns and what is left on disk. Tests on the fixture start from an open connection and an
 * empty table t. The recovery and crash tests make their own files, because the file has to be
 * damaged, locked or written by another process before the connection under test opens it.
 * makeRealDatabase writes a healthy store for several of them, and hasOurTable is the schema check
 * they hand to openOrRecreate. Where a test changes state of the whole process (a file size limit,
 * a signal, a forked child), the order of its steps matters.
 */
#include "platform/store/Database.h"

#include <gtest/gtest.h>

#include "platform/foundation/Singleton.h"
#include "platform/foundation/StorageSpace.h"
#include "tests/support/TempSandbox.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using TempFolder = TempSandbox;

// Binary mode and a std::string keep the bytes exact, NULs included, so damaged files can be
// compared whole. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream closes on return, so the bytes are flushed before a test
// opens the path as a database.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may take the
        // open connection and table t as given.
        ASSERT_TRUE(db.open(folder.file("test.sqlite")).ok());
        // Column v has no declared type, so SQLite stores values in it without converting them;
        // the typeof checks rely on that. id is an alias of the rowid, so lastInsertRowId gives
        // the id of the new row.
        ASSERT_TRUE(db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v)").ok());
    }

    // Declared before db, so db is destroyed first and the folder object outlives the connection.
    TempFolder folder;
    Database db;
};

} // namespace

TEST_F(DatabaseTest, OpensInWalModeWithNormalSync)
{
    // WAL mode is recorded in the file, but synchronous belongs to the connection and has to be
    // set on each open.
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").stringValue(), "wal");
    EXPECT_EQ(db.scalar("PRAGMA synchronous").longLongValue(), 1); // NORMAL
    EXPECT_TRUE(fs::exists(folder.file("test.sqlite")));
}

TEST(Database, OpenFailureIsAValue)
{
    TempFolder folder;
    Database db;
    // SQLite creates a missing file but not a missing folder, so this open has to fail.
    auto status = db.open(folder.file("missing-folder/x.sqlite"));
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message().empty());
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.execute("SELECT 1").code(), DatabaseError::NotOpen);
    EXPECT_FALSE(db.query("SELECT 1").ok());
}

TEST_F(DatabaseTest, BoundValuesOfEveryKindRoundTrip)
{
    // bound and expected differ where SQLite has no storage class of that kind: true comes back as
    // integer 1, a date as its REAL seconds, nil as null.
    struct Case {
        const char* label;
        Value bound;
        const char* sqlType;
        Value expected;
    };
    // The length is given because construction from a plain literal would stop at the NUL and
    // leave "a".
    const std::string withNul("a\0b", 3);
    // The int64 limits would be changed by a detour through double, which is exact only up to
    // 2^53. The empty text and empty data must come back with length zero, not as NULL, which is
    // what SQLite binds when handed a null pointer.
    const std::vector<Case> cases = {
        {"nil", Value(), "null", Value::null()},
        {"null", Value::null(), "null", Value::null()},
        {"true", Value(true), "integer", Value(1)},
        {"false", Value(false), "integer", Value(0)},
        {"int64 max", Value(std::numeric_limits<long long>::max()), "integer",
            Value(std::numeric_limits<long long>::max())},
        {"int64 min", Value(std::numeric_limits<long long>::min()), "integer",
            Value(std::numeric_limits<long long>::min())},
        {"double", Value(0.1), "real", Value(0.1)},
        {"large double", Value(1e308), "real", Value(1e308)},
        {"text", Value("hello"), "text", Value("hello")},
        {"utf-8 text", Value("母婴 ✓"), "text", Value("母婴 ✓")},
        {"text with NUL", Value(withNul), "text", Value(withNul)},
        {"empty text", Value(""), "text", Value("")},
        {"data", Value(Data {0, 1, 0xff, 0}), "blob", Value(Data {0, 1, 0xff, 0})},
        {"empty data", Value(Data {}), "blob", Value(Data {})},
        {"date", Value(Date {1767225600.25}), "real", Value(1767225600.25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {c.bound}).ok());
        // Rows of earlier cases stay in the table, so the id picks out the row just inserted.
        auto id = db.lastInsertRowId();
        auto result = db.query("SELECT v, typeof(v) AS kind FROM t WHERE id = ?", {Value(id)});
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(result.rows.size(), 1u);
        const Row& row = result.rows[0];
        EXPECT_EQ(row.string("kind"), c.sqlType);
        Value read = row.value("v");
        // The type is checked apart from the value, so the test does not depend on whether ==
        // tells integer 1 from double 1.0.
        EXPECT_EQ(read.type(), c.expected.type());
        EXPECT_TRUE(read == c.expected) << read.description();
    }
}

TEST_F(DatabaseTest, TypedReadersOfARow)
{
    // DATETIME gives the column NUMERIC affinity: 86400.5 stays REAL, but a whole 86400.0 would be
    // stored as INTEGER. That is why date() has to accept both.
    ASSERT_TRUE(db.execute("CREATE TABLE r (name TEXT, n INTEGER, x REAL, b BLOB, d DATETIME, empty)").ok());
    ASSERT_TRUE(
        db.execute("INSERT INTO r VALUES (?, ?, ?, ?, ?, ?)",
              {Value("qk"), Value(42), Value(2.5), Value(Data {7, 8}), Value(Date {86400.5}), Value()})
            .ok());
    auto result = db.query("SELECT * FROM r");
    ASSERT_EQ(result.rows.size(), 1u);
    const Row& row = result.rows[0];
    EXPECT_EQ(row.columnCount(), 6u);
    EXPECT_EQ(row.string("name"), "qk");
    EXPECT_EQ(row.string("NAME"), "qk"); // SQL names ignore case
    EXPECT_EQ(row.string(std::size_t {0}), "qk");
    EXPECT_EQ(row.integer("n"), 42);
    // Reading an INTEGER column as text gives its decimal digits instead of nullopt.
    EXPECT_EQ(row.string("n"), "42");
    EXPECT_DOUBLE_EQ(row.real("x"), 2.5);
    EXPECT_EQ(row.data("b"), (Data {7, 8}));
    ASSERT_TRUE(row.date("d"));
    EXPECT_DOUBLE_EQ(row.date("d")->timeIntervalSince1970, 86400.5);
    EXPECT_TRUE(row.value("empty").isNull());
    EXPECT_TRUE(row.isNull("empty"));
    EXPECT_EQ(row.string("empty"), std::nullopt);
    EXPECT_EQ(row.date("empty"), std::nullopt);
    EXPECT_EQ(row.integer("empty"), 0);
    EXPECT_TRUE(row.value("no_such_column").isNil());
    // The row has six values, so index 99 fails the bounds check in value() and gives nil.
    EXPECT_TRUE(row.value(std::size_t {99}).isNil());
}

TEST_F(DatabaseTest, ContainersAndObjectsAreRefusedAsValues)
{
    for (const Value& v : {Value::array({Value(1)}), Value::dictionary({{"k", Value(1)}})}) {
        auto status = db.execute("INSERT INTO t (v) VALUES (?)", {v});
        EXPECT_EQ(status.code(), DatabaseError::InvalidArgument);
    }
    // The refusal has to come before the statement runs; otherwise a row holding NULL in place of
    // the container would be left behind.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").longLongValue(), 0);
}

TEST_F(DatabaseTest, ValueCountMustMatchPlaceholders)
{
    // SQLite itself treats an unbound parameter as NULL and would insert the row, so the count has
    // to be checked before running. The empty table below shows that nothing ran.
    EXPECT_EQ(db.execute("INSERT INTO t (v) VALUES (?)").code(), DatabaseError::InvalidArgument);
    EXPECT_EQ(db.execute("INSERT INTO t (v) VALUES (?)", {Value(1), Value(2)}).code(),
        DatabaseError::InvalidArgument);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").longLongValue(), 0);
    // The failed run leaves the cached statement usable.
    EXPECT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {Value(1)}).ok());
}

TEST_F(DatabaseTest, InjectionAttemptsInValuesStayData)
{
    // Texts that would alter a statement if spliced into it: they end the string literal, widen a
    // condition, add a second statement or attach another file.
    const std::vector<std::string> attacks = {
        "x'); DROP TABLE t; --",
        "' OR '1'='1",
        "1; DELETE FROM t",
        "\"; ATTACH DATABASE '/tmp/evil' AS evil; --",
    };
    ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {Value("innocent")}).ok());
    for (const auto& attack : attacks)
        ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {Value(attack)}).ok());
    EXPECT_TRUE(db.tableExists("t"));
    EXPECT_EQ(
        db.scalar("SELECT count(*) FROM t").longLongValue(), 1 + static_cast<long long>(attacks.size()));
    for (const auto& attack : attacks) {
        // Finding one row by the same bound text shows that it was stored unchanged.
        auto found = db.query("SELECT v FROM t WHERE v = ?", {Value(attack)});
        ASSERT_EQ(found.rows.size(), 1u) << attack;
        EXPECT_EQ(found.rows[0].string("v"), attack);
    }
    // Spliced in, this text would make the condition true for all five rows; bound, it is merely a
    // text that no row holds.
    EXPECT_TRUE(db.query("SELECT v FROM t WHERE v = ?", {Value("' OR 1=1 --")}).rows.empty());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pragma_database_list").longLongValue(), 1); // nothing attached
}

TEST_F(DatabaseTest, OnlyOneStatementPerExecute)
{
    // SQLite's prepare compiles the first statement and hands back the rest as a tail. The tail
    // must be looked at before stepping, or the insert would run and the remainder be dropped
    // silently.
    auto status = db.execute("INSERT INTO t (v) VALUES (1); DROP TABLE t");
    EXPECT_EQ(status.code(), DatabaseError::InvalidArgument);
    EXPECT_TRUE(db.tableExists("t"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").longLongValue(), 0);
    // Trailing semicolons, blanks and comments are fine.
    EXPECT_TRUE(db.execute("INSERT INTO t (v) VALUES (1);  -- the one row\n").ok());
    EXPECT_TRUE(db.executeScript("CREATE TABLE a (x); CREATE TABLE b (y);").ok());
    EXPECT_TRUE(db.tableExists("a") && db.tableExists("B"));
    // An empty text compiles to no statement at all, which counts as a failure rather than as
    // nothing to do.
    EXPECT_FALSE(db.execute("").ok());
    EXPECT_FALSE(db.execute("SELEC nonsense").ok());
}

TEST(Database, IdentifierCheck)
{
    // name is a std::string, not a const char*, so that the case with an embedded NUL keeps its
    // full length.
    struct Case {
        std::string name;
        bool valid;
    };
    // The refused names include a dotted one, since a schema and a table are two identifiers, and
    // one with a trailing newline, which a regular expression ending in "$" may let through in
    // some dialects.
    const std::vector<Case> cases = {
        {"a", true},
        {"_private", true},
        {"start_log", true},
        {"KestoCoreDeal2", true},
        {"", false},
        {"1abc", false},
        {"a b", false},
        {"a\"b", false},
        {"t; DROP", false},
        {"a-b", false},
        {"schema.table", false},
        {"名字", false},
        {"a\n", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Database::isValidIdentifier(c.name), c.valid) << c.name;
        // A bad name is refused, not escaped: a"b gives nullopt, not the doubled-quote form that
        // SQL would allow.
        auto quoted = Database::quoteIdentifier(c.name);
        if (c.valid)
            EXPECT_EQ(quoted, "\"" + c.name + "\"");
        else
            EXPECT_EQ(quoted, std::nullopt) << c.name;
    }
}

TEST_F(DatabaseTest, LastInsertRowIdAndChanges)
{
    ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {Value("a")}).ok());
    auto first = db.lastInsertRowId();
    ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {Value("b")}).ok());
    EXPECT_EQ(db.lastInsertRowId(), first + 1);
    ASSERT_TRUE(db.execute("UPDATE t SET v = ?", {Value("c")}).ok());
    // An UPDATE without WHERE counts both rows.
    EXPECT_EQ(db.changes(), 2);
    ASSERT_TRUE(db.execute("DELETE FROM t WHERE v = ?", {Value("none")}).ok());
    // A DELETE that matches nothing must bring the count to 0, not leave the 2 of the UPDATE.
    EXPECT_EQ(db.changes(), 0);
}

TEST_F(DatabaseTest, AWriteTheDiskHasNoRoomForFailsKeepsTheRowsAndIsNoted)
{
    // What hadNoSpace reports lives outside this connection, so it is reset here, and again at the
    // end to keep the noted failure out of later tests.
    resetSingletons();
    ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {Value("kept")}).ok());
    EXPECT_FALSE(hadNoSpace());
    // No file of the process may grow (a full disk, with EFBIG for ENOSPC).
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit { };
    // SIGXFSZ is ignored because its default action ends the process; ignored, the write fails
    // with EFBIG instead. The old limit is kept for restoring, and just the soft limit is lowered,
    // since an unprivileged process cannot raise its hard limit again.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit full = limit;
    full.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    // 64 KiB spans many pages, so the write needs room that the limit denies.
    const auto status = db.execute("INSERT INTO t (v) VALUES (?)", {Value(std::string(64 * 1024, 'x'))});
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Limit and signal handler go back before the result is checked: a fatal assertion returns
    // from the test and would leave the whole process unable to grow files.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(hadNoSpace()) << status.code() << " " << status.message();
    // A second connection reads the files themselves, not the page cache of the one whose write
    // failed.
    Database again;
    ASSERT_TRUE(again.open(folder.file("test.sqlite")).ok());
    const auto rows = again.query("SELECT v FROM t");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].string("v"), "kept");
    resetSingletons();
}

TEST_F(DatabaseTest, Transactions)
{
    // Counts through the same connection, so it would also see rows of a transaction still open.
    auto count = [&] { return db.scalar("SELECT count(*) FROM t").longLongValue(); };

    ASSERT_TRUE(db.begin().ok());
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (1)").ok());
    ASSERT_TRUE(db.rollback().ok());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(), 0);

    EXPECT_TRUE(db.transaction([&] { return db.execute("INSERT INTO t (v) VALUES (1)").ok(); }).ok());
    EXPECT_EQ(count(), 1);

    auto failed = db.transaction([&] {
        (void)db.execute("INSERT INTO t (v) VALUES (2)");
        // The insert itself succeeds; answering false is enough to have it undone.
        return false;
    });
    EXPECT_EQ(failed.code(), DatabaseError::Aborted);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(), 1);

    // The exception must reach the caller after the rollback, not be turned into a status. The "->
    // bool" is needed because a body that only throws would be deduced as void, which
    // std::function<bool()> does not take.
    EXPECT_THROW((void)db.transaction([&]() -> bool {
        (void)db.execute("INSERT INTO t (v) VALUES (3)");
        throw std::runtime_error("boom");
    }),
        std::runtime_error);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(), 1);

    // A failing inner transaction undoes only its own work.
    auto outer = db.transaction([&] {
        (void)db.execute("INSERT INTO t (v) VALUES ('outer')");
        // SQLite refuses a BEGIN inside a transaction, so this inner call has to work through a
        // savepoint, and its rollback must leave the outer transaction open.
        auto inner = db.transaction([&] {
            (void)db.execute("INSERT INTO t (v) VALUES ('inner')");
            return false;
        });
        EXPECT_FALSE(inner.ok());
        EXPECT_TRUE(db.inTransaction());
        // The outer work answers true despite the inner failure, so 'outer' is committed and the
        // count goes from 1 to 2.
        return true;
    });
    EXPECT_TRUE(outer.ok());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t WHERE v = 'inner'").longLongValue(), 0);
}

TEST_F(DatabaseTest, CommittedWorkIsSeenByAnotherConnection)
{
    Database other;
    ASSERT_TRUE(other.open(folder.file("test.sqlite")).ok());
    ASSERT_TRUE(db.begin().ok());
    ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (1)").ok());
    EXPECT_EQ(other.scalar("SELECT count(*) FROM t").longLongValue(), 0); // WAL: readers see the last commit
    ASSERT_TRUE(db.commit().ok());
    EXPECT_EQ(other.scalar("SELECT count(*) FROM t").longLongValue(), 1);
    // The lock holder is on this same thread and cannot let go while the other connection waits,
    // so the default timeout would just cost five seconds before the same failure.
    other.setBusyTimeout(0);
    // BEGIN IMMEDIATE takes the write lock at once: the other connection is refused although db
    // has written nothing yet.
    ASSERT_TRUE(db.begin().ok());
    EXPECT_FALSE(other.execute("INSERT INTO t (v) VALUES (2)").ok()); // one writer at a time
    ASSERT_TRUE(db.rollback().ok());
    EXPECT_TRUE(other.execute("INSERT INTO t (v) VALUES (2)").ok());
}

TEST_F(DatabaseTest, PreparedStatementsAreCachedWithinCapacity)
{
    db.setStatementCacheCapacity(2);
    // The five inserts share one SQL text and so need one cached statement. i starts at 0 and ids
    // at 1, so the row with id 2 holds 1, the value expected further down.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(db.execute("INSERT INTO t (v) VALUES (?)", {Value(i)}).ok());
    EXPECT_LE(db.cachedStatementCount(), 2u);
    // Three different texts against a capacity of 2: this one is the least recently used after the
    // other two, so it is evicted and then run again below.
    ASSERT_TRUE(db.query("SELECT v FROM t WHERE id = ?", {Value(1)}).ok());
    ASSERT_TRUE(db.query("SELECT count(*) FROM t").ok());
    ASSERT_TRUE(db.query("SELECT max(v) FROM t").ok());
    EXPECT_EQ(db.cachedStatementCount(), 2u);
    // An evicted statement still runs, prepared anew.
    EXPECT_EQ(db.query("SELECT v FROM t WHERE id = ?", {Value(2)}).rows.at(0).integer("v"), 1);
    // Lowering the capacity drops statements already held, and with 0 a query still runs without
    // being kept.
    db.setStatementCacheCapacity(0);
    EXPECT_EQ(db.cachedStatementCount(), 0u);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").longLongValue(), 5);
}

TEST_F(DatabaseTest, TableAndColumnNames)
{
    EXPECT_TRUE(db.tableExists("t"));
    EXPECT_TRUE(db.tableExists("T"));
    EXPECT_FALSE(db.tableExists("missing"));
    // Spliced into a lookup, this name would match some table; taken as a value, it is just a
    // table that does not exist.
    EXPECT_FALSE(db.tableExists("t' OR '1'='1"));
    EXPECT_EQ(db.columnNames("t"), (std::vector<std::string> {"id", "v"}));
    EXPECT_TRUE(db.columnNames("missing").empty());
}

// Recovery of files that are not usable stores.

namespace {

// Uses EXPECT, not ASSERT, because a fatal assertion returns without a value and does not compile
// in a function returning a string.
std::string makeRealDatabase(const TempFolder& folder, const std::string& name, int rows)
{
    std::string path = folder.file(name);
    Database db;
    EXPECT_TRUE(db.open(path).ok());
    EXPECT_TRUE(db.execute("CREATE TABLE ours (id INTEGER PRIMARY KEY, payload BLOB)").ok());
    // One transaction gives one commit for all the rows. At 900 bytes a row, 400 rows fill some
    // 360,000 bytes, enough pages for the truncation case to cut into.
    EXPECT_TRUE(
        db.transaction([&] {
              for (int i = 0; i < rows; ++i)
                  if (!db.execute("INSERT INTO ours (payload) VALUES (?)", {Value(Data(900, 0x5a))}).ok())
                      return false;
              return true;
          }).ok());
    db.close(); // the last connection checkpoints the WAL into the file
    return path;
}

// The check of these tests: a store of ours, or a new empty file.
bool hasOurTable(Database& db)
{
    // sqlite_master has no rows in a database without tables, so a new or zero-length file passes,
    // while a file that holds only someone else's table fails.
    return db.tableExists("ours") || db.query("SELECT name FROM sqlite_master").rows.empty();
}

} // namespace

TEST(DatabaseRecovery, UnusableFilesAreMovedAsideAndReplaced)
{
    struct Case {
        const char* label;
        std::function<std::string(const TempFolder&)> make; // writes the file, returns its path
    };
    const std::vector<Case> cases = {
        {"random bytes",
            [](const TempFolder& f) {
                // The fixed seed yields the same bytes on each run, so a failure can be repeated.
                std::mt19937 random(7);
                std::string bytes(8192, '\0');
                for (auto& c : bytes)
                    c = static_cast<char>(random());
                writeFile(f.file("store.sqlite"), bytes);
                return f.file("store.sqlite");
            }},
        {"truncated database",
            [](const TempFolder& f) {
                auto path = makeRealDatabase(f, "store.sqlite", 400);
                // A third of the file keeps the valid header but not all the pages it accounts
                // for, so this damage cannot be told from the header text alone.
                fs::resize_file(path, fs::file_size(path) / 3);
                return path;
            }},
        {"foreign schema",
            [](const TempFolder& f) {
                std::string path = f.file("store.sqlite");
                Database db;
                EXPECT_TRUE(db.open(path).ok());
                // The file is a healthy database; just the schema check gives a reason to replace
                // it.
                EXPECT_TRUE(db.execute("CREATE TABLE theirs (x)").ok());
                return path;
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        std::string path = c.make(folder);
        // Must be read before openOrRecreate, which moves the file away from this path.
        std::string original = readFile(path);

        Database db;
        auto outcome = db.openOrRecreate(path, hasOurTable);
        ASSERT_TRUE(outcome.ok()) << outcome.status.message();
        ASSERT_TRUE(outcome.recovery);
        EXPECT_FALSE(outcome.recovery->message.empty());
        const std::string& aside = outcome.recovery->movedAsidePath;
        // Fourteen digits make up yyyyMMddHHmmss. The match allows no added number, because a new
        // folder per case means the name cannot be taken yet.
        EXPECT_TRUE(std::regex_match(aside, std::regex(".*/store\\.sqlite\\.corrupt-[0-9]{14}"))) << aside;
        EXPECT_EQ(readFile(aside), original);

        // A fresh, working store in its place.
        EXPECT_TRUE(db.query("SELECT name FROM sqlite_master").rows.empty());
        EXPECT_TRUE(db.execute("CREATE TABLE ours (id INTEGER PRIMARY KEY, payload BLOB)").ok());
        EXPECT_TRUE(db.execute("INSERT INTO ours (payload) VALUES (?)", {Value(Data {1})}).ok());
    }
}

TEST(DatabaseRecovery, HealthyFileIsKept)
{
    TempFolder folder;
    auto path = makeRealDatabase(folder, "store.sqlite", 10);
    Database db;
    auto outcome = db.openOrRecreate(path, hasOurTable);
    ASSERT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome.recovery);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ours").longLongValue(), 10);
    // An empty file is an empty database, not damage.
    writeFile(folder.file("empty.sqlite"), "");
    Database empty;
    // The schema check runs on this file too; if it did not accept a database without tables, the
    // empty file would be moved aside.
    EXPECT_FALSE(empty.openOrRecreate(folder.file("empty.sqlite"), hasOurTable).recovery);
}

TEST(DatabaseRecovery, TwoRecoveriesInOneSecondKeepBothFiles)
{
    TempFolder folder;
    std::string path = folder.file("store.sqlite");
    std::vector<std::string> asides;
    for (int i = 0; i < 2; ++i) {
        // The first round writes 'a's and the second 'b's, so the two moved files can be told
        // apart. Neither begins with an SQLite header, so both count as damaged without a schema
        // check.
        writeFile(path, std::string(4096, static_cast<char>('a' + i)));
        Database db;
        auto outcome = db.openOrRecreate(path);
        ASSERT_TRUE(outcome.recovery);
        asides.push_back(outcome.recovery->movedAsidePath);
    }
    // Both rounds normally fall in the same second, so the second name needs its added number to
    // avoid replacing the first file. The check also holds if the clock ticks over in between.
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_EQ(readFile(asides[0]), std::string(4096, 'a'));
    EXPECT_EQ(readFile(asides[1]), std::string(4096, 'b'));
}

TEST(DatabaseRecovery, ABusyFileIsReportedAndLeftAsItIs)
{
    TempFolder folder;
    auto path = makeRealDatabase(folder, "store.sqlite", 3);
    // Another connection holds the file exclusively.
    Database holder;
    ASSERT_TRUE(holder.open(path).ok());
    ASSERT_TRUE(holder.execute("PRAGMA locking_mode=EXCLUSIVE").ok());
    ASSERT_TRUE(holder.execute("INSERT INTO ours (payload) VALUES (?)", {Value(Data {9})}).ok());

    Database db;
    // Set before opening, because the lock is already met during the open; 50 ms keeps the wait
    // short.
    db.setBusyTimeout(0.05);
    auto outcome = db.openOrRecreate(path, hasOurTable);
    ASSERT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.status.error()->isDamage()) << outcome.status.message();
    EXPECT_FALSE(outcome.recovery);
    EXPECT_FALSE(db.isOpen());
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();

    // Once the other lets go, the same file opens with everything in it.
    holder.close();
    // The same Database object can be opened again after a failed attempt.
    auto later = db.openOrRecreate(path, hasOurTable);
    ASSERT_TRUE(later.ok()) << later.status.message();
    EXPECT_FALSE(later.recovery);
    // Three rows from makeRealDatabase and the one the holder inserted.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ours").longLongValue(), 4);
}

TEST(DatabaseRecovery, ADamagedFileThatCannotBeMovedAsideIsKeptAndNotOpened)
{
    TempFolder folder;
    // A name so long that no ".corrupt-..." name fits beside it.
    const std::string path = folder.file(std::string(245, 'n'));
    const std::string damaged(4096, 'x');
    writeFile(path, damaged);
    Database db;
    // The new name would take 245 + 9 + 14 = 268 bytes, over the 255 that common file systems
    // allow, so the rename fails. The name itself fits, even with -wal or -shm added (249).
    auto outcome = db.openOrRecreate(path, hasOurTable);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.status.code(), DatabaseError::Damaged);
    ASSERT_TRUE(outcome.recovery);
    // The recovery is set although nothing moved: an empty path is how a caller tells a kept file
    // from a moved one.
    EXPECT_TRUE(outcome.recovery->movedAsidePath.empty());
    EXPECT_NE(outcome.recovery->message.find("kept it"), std::string::npos) << outcome.recovery->message;
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(readFile(path), damaged);
}

TEST(DatabaseRecovery, OnlyCorruptAndNotADatabaseCountAsDamage)
{
    struct Case {
        int code;
        bool damage;
    };
    // An extended code carries its primary code in the low byte. 11 | (1 << 8) is 267 and masks to
    // 11, damage; 10 | (11 << 8) is 2826 and masks to 10, an I/O error, although its upper part is
    // 11.
    const Case cases[] = {
        {11, true}, // corrupt
        {26, true}, // not a database
        {11 | (1 << 8), true}, // corrupt, extended (virtual table)
        {DatabaseError::Damaged, true},
        {5, false}, // busy
        {6, false}, // locked
        {7, false}, // out of memory
        {10, false}, // I/O
        {10 | (11 << 8), false}, // I/O, extended (short read)
        {14, false}, // cannot open
        {3, false}, // no permission
        {DatabaseError::NotOpen, false},
        {0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ((DatabaseError {c.code, ""}.isDamage()), c.damage) << c.code;
}

TEST(DatabaseRecovery, FilesThatCannotBeOpenedForOtherReasonsAreLeftAlone)
{
    TempFolder folder;
    // A folder in place of the file makes the open fail without saying anything about damage, so
    // it must not be renamed.
    fs::create_directory(folder.file("a-folder"));
    Database db;
    auto outcome = db.openOrRecreate(folder.file("a-folder"));
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.recovery);
    EXPECT_TRUE(fs::is_directory(folder.file("a-folder")));
}

// A process killed at any point keeps every committed transaction and none of the one
// it was in.
TEST(DatabaseCrash, KilledMidTransactionLosesNothingCommitted)
{
    TempFolder folder;
    const std::string path = folder.file("crash.sqlite");
    constexpr int committedBatches = 40;
    constexpr int rowsPerBatch = 25;
    // report carries batch numbers from child to parent. Nothing is ever written to hold; it
    // exists to block the child's read.
    int report[2], hold[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(hold), 0);

    // Forked before this process opens the file, since an SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        // With its own copy of the write end closed, the child's read on hold ends if the parent
        // dies, so the child does not linger.
        close(hold[1]);
        Database db;
        // _exit skips destructors and exit handlers, so the child neither closes the database in
        // an orderly way nor runs the copied test framework's shutdown.
        if (!db.open(path).ok()) _exit(3);
        if (!db.execute("CREATE TABLE rows (batch INTEGER, seq INTEGER, payload BLOB)").ok()) _exit(3);
        // Has no end condition: the child leaves through _exit on an error, or is killed in batch
        // 40.
        for (int batch = 0;; ++batch) {
            if (!db.begin().ok()) _exit(3);
            // The last batch is far larger than the page cache, so it spills into the WAL
            // before the kill.
            int rows = batch < committedBatches ? rowsPerBatch : 6000;
            for (int seq = 0; seq < rows; ++seq)
                if (!db.execute("INSERT INTO rows VALUES (?, ?, ?)",
                           {Value(batch), Value(seq), Value(Data(1000, 1))})
                         .ok())
                    _exit(3);
            if (batch == committedBatches) {
                // -1 cannot be a batch number, so it tells the parent that the large batch is
                // written but not committed.
                int marker = -1;
                if (write(report[1], &marker, sizeof marker) != sizeof marker) _exit(3);
                char c;
                (void)!read(hold[0], &c, 1); // wait here, mid-transaction, for the kill
                _exit(4);
            }
            if (!db.commit().ok()) _exit(3);
            // Sent after commit has returned, so a number the parent has read stands for a batch
            // that must survive the kill.
            if (write(report[1], &batch, sizeof batch) != sizeof batch) _exit(3);
        }
    }
    // The parent has to drop its copy of the write end; otherwise its read would never see the end
    // of the pipe if the child stopped early, and the test would hang.
    close(report[1]);
    close(hold[0]);
    int lastCommitted = -1, value = 0;
    // Ends at the marker or at the end of the pipe. In the second case value still holds 0 or the
    // last batch number, which the check for -1 below catches.
    while (read(report[0], &value, sizeof value) == sizeof value && value >= 0)
        lastCommitted = value;
    ASSERT_EQ(value, -1) << "the child stopped early";
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so its file locks are released before the database is opened
    // here.
    waitpid(child, &status, 0);
    close(report[0]);
    // Closed after the kill: closing it sooner would end the child's read and let it leave by
    // itself through _exit(4).
    close(hold[1]);
    // Shows that the signal ended the child, not one of its own _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(lastCommitted, committedBatches - 1);
    EXPECT_TRUE(fs::exists(path + "-wal")); // the kill left the log for recovery

    Database db;
    // Opening recovers from the WAL: frames after the last commit record are ignored, which
    // discards what batch 40 had spilled.
    ASSERT_TRUE(db.open(path).ok());
    EXPECT_TRUE(db.quickCheck());
    auto batches = db.query("SELECT batch, count(*) AS n FROM rows GROUP BY batch ORDER BY batch");
    // Exactly 40 groups, numbered 0 to 39 with 25 rows each: nothing committed is lost, and no row
    // of batch 40 shows.
    ASSERT_EQ(batches.rows.size(), static_cast<std::size_t>(committedBatches));
    for (int b = 0; b < committedBatches; ++b) {
        EXPECT_EQ(batches.rows[b].integer("batch"), b);
        EXPECT_EQ(batches.rows[b].integer("n"), rowsPerBatch);
    }
}
