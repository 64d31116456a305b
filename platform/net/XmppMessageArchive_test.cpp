/*
 * Checks that archived messages can be read at once and reach the file at the end of the turn.
 * Stanzas are fed straight into a stream, so no server is needed. One archive is attached to that
 * stream, while a second one opened on the same file shows what has been committed.
 */
#include "platform/net/XmppMessageArchive.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "tests/support/TempSandbox.h"

namespace platform {
namespace {

constexpr const char* own = "shopper@kesto.example";

class XmppMessageArchiveTest : public ::testing::Test {
protected:
    // Needed before anything is received: the archive skips messages while the stream has no JID
    // of its own.
    void SetUp() override { stream->setMyJID(Jid::parse(std::string(own) + "/phone")); }

    std::shared_ptr<XmppMessageArchive> attached()
    {
        auto archive = XmppMessageArchive::make(sandbox.file("archive.sqlite"));
        archive->activate(stream);
        return archive;
    }
    // Another reader of the file: what is committed.
    std::shared_ptr<XmppMessageArchive> reader()
    {
        return XmppMessageArchive::make(sandbox.file("archive.sqlite"));
    }
    void receive(const std::string& peer, const std::string& body)
    {
        XmlElement message("message");
        // The sender carries a resource, while the tests look up the bare JID, so finding the
        // message also proves that "/desk" was dropped.
        message.setAttribute("type", "chat").setAttribute("from", peer + "/desk");
        message.addChild(XmlElement("body")).addText(body);
        stream->receiveStanza(std::move(message));
    }
    static std::vector<std::string> bodies(const XmppMessageArchive& archive, const std::string& peer)
    {
        std::vector<std::string> out;
        for (const auto& m : archive.messages(own, peer))
            out.push_back(m.body);
        return out;
    }

    TempSandbox sandbox;
    std::shared_ptr<XmppStream> stream = XmppStream::make();
};

TEST_F(XmppMessageArchiveTest, ABurstOfOneTurnIsReadAtOnceAndInTheFileWhenTheTurnEnds)
{
    auto archive = attached();
    const std::vector<std::string> peers = {"agent1@kesto.example", "agent2@kesto.example"};
    // Kept across both turns: each peer gets 20 of the 40 messages in a turn, so the lists hold 20
    // and then 40 bodies.
    std::vector<std::string> expected[2];
    for (int turn = 0; turn < 2; ++turn) {
        for (int i = 0; i < 40; ++i) {
            const std::string body = "t" + std::to_string(turn) + "m" + std::to_string(i);
            receive(peers[i % 2], body);
            expected[i % 2].push_back(body);
        }
        // The loop has not run yet, so these reads are answered from unsaved records.
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(bodies(*archive, peers[p]), expected[p]) << turn;
            EXPECT_EQ(archive->contact(own, peers[p])->mostRecentMessageBody, expected[p].back()) << turn;
        }
        // The file has them once the turn's work has run.
        RunLoop::main().runPending();
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(bodies(*reader(), peers[p]), expected[p]) << turn;
        // One contact record per peer, however many bursts.
        const auto contacts = reader()->contacts();
        ASSERT_EQ(contacts.size(), 2u) << turn;
        // agent1 wrote first, so its record comes first; after the first turn it ends with "t0m38"
        // and agent2 with "t0m39".
        EXPECT_EQ(contacts[0].mostRecentMessageBody, expected[0].back());
        EXPECT_EQ(contacts[1].mostRecentMessageBody, expected[1].back());
    }
}

TEST_F(XmppMessageArchiveTest, AnArchiveThatGoesBeforeItsTurnEndsKeepsWhatItReceived)
{
    auto archive = attached();
    for (int i = 0; i < 5; ++i)
        receive("agent@kesto.example", "m" + std::to_string(i));
    // The stream was given a weak pointer, so this destroys the archive while its save is still
    // outstanding.
    archive.reset();
    EXPECT_EQ(
        bodies(*reader(), "agent@kesto.example"), (std::vector<std::string> {"m0", "m1", "m2", "m3", "m4"}));
    // Whatever the turn still had queued must not write the five messages a second time.
    RunLoop::main().runPending();
    EXPECT_EQ(bodies(*reader(), "agent@kesto.example").size(), 5u);
}

} // namespace
} // namespace platform
