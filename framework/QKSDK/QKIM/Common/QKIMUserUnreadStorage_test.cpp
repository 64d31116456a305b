/*
 * Checks the unread store against a real file: sums per peer and per user, lookup by full or
 * differently cased JIDs, counts after a restart, the five-minute limit and recovery from an
 * unreadable file. The count() helper finds or inserts a row, raises its number and saves. Tests
 * reach the store through store() at each use instead of holding a reference across restart().
 */
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/KestoTest.h"

namespace {

class QKIMUserUnreadStorageTest : public KestoTest {
protected:
    static QKIMUserUnreadStorage& store() { return QKIMUserUnreadStorage::shareInstance(); }

    // One message counted as the connection manager counts it.
    static void count(const std::string& own, const std::string& peer)
    {
        // An existing row is raised in place; inserting one for each message would leave several
        // rows for a pair.
        if (auto row = store().getUserUnRead(own, peer)) {
            row->setValue(row->valueForKey("unreadCount").longLongValue() + 1, "unreadCount");
        } else {
            row = store().newQKIMUserUnread();
            // A fatal failure here leaves only count(), not the test that called it.
            ASSERT_TRUE(row);
            row->setValue(own, "jidStr");
            row->setValue(peer, "streamJidStr");
            row->setValue(1, "unreadCount");
        }
        EXPECT_TRUE(store().save());
    }
};

TEST_F(QKIMUserUnreadStorageTest, CountsPerPeerSumPerUserAndSurviveARestart)
{
    EXPECT_EQ(store().getUnReadMessageCount("me@localhost", std::nullopt), 0);
    EXPECT_EQ(store().getUserUnRead("me@localhost", std::nullopt), nullptr);
    count("me@localhost", "agent1@localhost");
    EXPECT_EQ(store().getUnReadMessageCount("me@localhost", std::string("agent1@localhost")), 1);
    count("me@localhost", "agent1@localhost");
    EXPECT_EQ(store().getUnReadMessageCount("me@localhost", std::string("agent1@localhost")), 2);
    count("me@localhost", "agent2@localhost");
    count("other@localhost", "agent1@localhost");
    // Two from agent1 plus one from agent2; the row of other@localhost stays out although it names
    // the same peer.
    EXPECT_EQ(store().getUnReadMessageCount("me@localhost", std::nullopt), 3);
    // A full JID, and another case, find the bare row.
    EXPECT_EQ(
        store().getUnReadMessageCount("Me@LocalHost/tok_iphone", std::string("agent1@localhost/desk")), 2);
    ASSERT_TRUE(store().getUserUnRead("me@localhost/x", std::string("AGENT2@localhost")));

    // count() has saved each change, so the rows come back from the file.
    restart();
    EXPECT_EQ(store().getUnReadMessageCount("me@localhost", std::nullopt), 3);
    EXPECT_EQ(store().serverJid(), std::nullopt); // the in-memory facts start empty
    EXPECT_EQ(store().lastUserJid(), std::nullopt);
}

TEST_F(QKIMUserUnreadStorageTest, TheFiveMinuteRuleCountsFromTheLastChat)
{
    // No last chat is set yet, so the rule holds whatever the date.
    EXPECT_TRUE(store().moreThanFiveMinuteFromLastChatDateByCurrentDate(1000));
    store().setLastChatDate(1000);
    struct Case {
        double after;
        bool more;
    };
    for (const Case c :
        {Case {0, false}, Case {299, false}, Case {299.9, false}, Case {300, true}, Case {301, true}})
        EXPECT_EQ(store().moreThanFiveMinuteFromLastChatDateByCurrentDate(1000 + c.after), c.more) << c.after;
}

TEST_F(QKIMUserUnreadStorageTest, AnUnusableFileIsMovedAsideAndCountsStartAtZero)
{
    // The explicit length of 19 keeps the NUL bytes: 15 characters of text, then four bytes, the
    // last being the literal's own terminator. Without it the string would end at the first NUL.
    const std::vector<std::string> contents = {
        "not a database at all", std::string("SQLite format 3\0\x10\0", 19), // truncated
    };
    for (const auto& bytes : contents) {
        // Lets go of the store opened in the previous round, so that the next access opens the
        // file written below.
        restart();
        std::filesystem::create_directories(
            std::filesystem::path(QKIMUserUnreadStorage::storePath()).parent_path());
        std::ofstream(QKIMUserUnreadStorage::storePath(), std::ios::binary | std::ios::trunc) << bytes;
        // Drops errors of earlier work, so the first one found below belongs to this opening.
        clearStoreErrors();
        // This first read is what opens the store and triggers the recovery.
        EXPECT_EQ(store().getUnReadMessageCount("me@localhost", std::nullopt), 0);
        ASSERT_FALSE(storeErrors().empty());
        EXPECT_EQ(storeErrors().front().operation, "recover");
        count("me@localhost", "agent@localhost");
        EXPECT_EQ(store().getUnReadMessageCount("me@localhost", std::nullopt), 1);
    }
}

} // namespace
