#include "framework/QKSDK/QKIM/Common/QKIMManage.h"

#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/support/KestoTest.h"
#include "tests/support/QKIMRecordingStream.h"

namespace {

using Calls = std::vector<std::string>;

class QKIMManageTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        stream = std::make_shared<QKIMRecordingStream>();
        manager().setXmppStream(stream);
    }
    static QKIMManage& manager() { return QKIMManage::sharedInstance(); }

    // Everything autoConnect asks for.
    void readyToConnect()
    {
        stream->jid = "u1@im.example/tok_iphone";
        manager().setPassword(std::string("secret"));
        manager().setToken(std::string("tok"));
        manager().setEnableAutoConnect(true);
    }

    std::shared_ptr<QKIMRecordingStream> stream;
};

TEST_F(QKIMManageTest, ANewManagerWaitsToBeAllowedToConnect)
{
    EXPECT_FALSE(manager().enableAutoConnect());
    EXPECT_FALSE(manager().isConnected());
    EXPECT_EQ(stream->delegate().get(), &manager());
}

TEST_F(QKIMManageTest, AutoConnectConnectsOnlyWithEverythingInPlace)
{
    struct Case {
        const char* name;
        void (*spoil)(QKIMManage&, QKIMRecordingStream&);
        bool connects;
    };
    const std::vector<Case> cases = {
        {"all set", [](QKIMManage&, QKIMRecordingStream&) {}, true},
        {"no account", [](QKIMManage&, QKIMRecordingStream& s) { s.jid.reset(); }, false},
        {"empty account", [](QKIMManage&, QKIMRecordingStream& s) { s.jid = ""; }, false},
        {"no password", [](QKIMManage& m, QKIMRecordingStream&) { m.setPassword(std::nullopt); }, false},
        {"empty password", [](QKIMManage& m, QKIMRecordingStream&) { m.setPassword(std::string()); }, false},
        {"no token", [](QKIMManage& m, QKIMRecordingStream&) { m.setToken(std::nullopt); }, false},
        {"already connected", [](QKIMManage&, QKIMRecordingStream& s) { s.connected = true; }, false},
        {"auto-connect off", [](QKIMManage& m, QKIMRecordingStream&) { m.setEnableAutoConnect(false); },
            false},
        // The login reply's JID on the manager is not the stream's own JID.
        {"only the manager knows the JID",
            [](QKIMManage& m, QKIMRecordingStream& s) {
                m.setFromJidString(s.jid);
                s.jid.reset();
            },
            false},
    };
    for (const Case& c : cases) {
        SetUp();
        readyToConnect();
        c.spoil(manager(), *stream);
        manager().autoConnect();
        EXPECT_EQ(stream->calls, c.connects ? Calls {"connect"} : Calls {}) << c.name;
    }
}

TEST_F(QKIMManageTest, ARefusedAutoConnectIsDroppedAndTriedAgainNextTime)
{
    readyToConnect();
    stream->refusal = "socket refused";
    manager().autoConnect();
    stream->refusal.reset();
    manager().autoConnect();
    EXPECT_EQ(stream->calls, (Calls {"connect", "connect"}));
}

TEST_F(QKIMManageTest, BecomingActiveAutoConnects)
{
    readyToConnect();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        platform::ApplicationDidBecomeActiveNotification);
    EXPECT_EQ(stream->calls, Calls {"connect"});
}

TEST_F(QKIMManageTest, DisconnectingAConnectedStreamSaysGoodbyeFirstAndCompletesOnce)
{
    stream->connected = true;
    std::vector<std::shared_ptr<QKIMConnectResultVo>> results;
    manager().disconnect([&](std::shared_ptr<QKIMConnectResultVo> r) { results.push_back(std::move(r)); });
    EXPECT_EQ(stream->calls, (Calls {"presence:unavailable", "disconnect"}));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(results[0], nullptr);
    EXPECT_FALSE(results[0]->connectSuccessful);
    EXPECT_FALSE(results[0]->authenticateSuccessful);
    EXPECT_EQ(results[0]->message, "断开连接");
    EXPECT_FALSE(manager().connectCallback());

    // A later stream event finds no completion to call.
    manager().xmppStreamDidDisconnect(std::string("gone"));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(QKIMManageTest, DisconnectingWithoutAConnectionCompletesAtOnceWithNothing)
{
    for (bool withStream : {true, false}) {
        SetUp();
        if (!withStream) manager().setXmppStream(nullptr);
        int calls = 0;
        std::shared_ptr<QKIMConnectResultVo> result = std::make_shared<QKIMConnectResultVo>();
        manager().disconnect([&](std::shared_ptr<QKIMConnectResultVo> r) {
            ++calls;
            result = std::move(r);
        });
        EXPECT_EQ(calls, 1) << withStream;
        EXPECT_EQ(result, nullptr) << withStream;
        EXPECT_TRUE(stream->calls.empty()) << withStream;
        // No block at all is fine too.
        manager().disconnect(nullptr);
    }
}

TEST_F(QKIMManageTest, WithoutAStreamAutoConnectDoesNothing)
{
    readyToConnect();
    manager().setXmppStream(nullptr);
    manager().autoConnect();
    EXPECT_TRUE(stream->calls.empty());
    EXPECT_EQ(stream->delegate(), nullptr);
}

TEST_F(QKIMManageTest, ADisconnectedEventCompletesWithTheErrorDescription)
{
    for (const std::optional<std::string>& error :
        {std::optional<std::string>("reset by peer"), std::optional<std::string>()}) {
        std::shared_ptr<QKIMConnectResultVo> result;
        manager().setConnectCallback([&](std::shared_ptr<QKIMConnectResultVo> r) { result = std::move(r); });
        manager().xmppStreamDidDisconnect(error);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->message, error.value_or(""));
        EXPECT_FALSE(result->connectSuccessful);
    }
}

} // namespace
