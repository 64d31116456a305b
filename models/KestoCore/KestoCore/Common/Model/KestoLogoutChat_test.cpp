/*
 * Runs KestoLogoutLocally against a recording stream placed in the shared chat manager, then
 * checks what was sent and what state is left. The manager and the unread storage are shared
 * instances, so the test first sets the values it later expects to see changed.
 */
#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "tests/support/KestoTest.h"
#include "tests/support/QKIMRecordingStream.h"

namespace {

using KestoLogoutChatTest = KestoTest;

TEST_F(KestoLogoutChatTest, TheLocalLogoutDisconnectsTheChatAndStopsItsReconnection)
{
    auto stream = std::make_shared<QKIMRecordingStream>();
    stream->connected = true;
    stream->jid = "shopper@localhost/tok_iphone";
    auto& manager = QKIMManage::sharedInstance();
    manager.setXmppStream(stream);
    manager.setEnableAutoConnect(true);
    manager.setPassword(std::string("secret"));
    manager.setToken(std::string("tok"));
    QKIMUserUnreadStorage::shareInstance().setServerJid(std::string("agent@localhost"));

    KestoLogoutLocally();

    EXPECT_FALSE(manager.enableAutoConnect());
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().serverJid(), std::nullopt);
    EXPECT_EQ(stream->calls, (std::vector<std::string> {"presence:unavailable", "disconnect"}));
    EXPECT_FALSE(manager.isConnected());
    // Reconnection is off by now, so this call must add nothing after the recorded disconnect.
    manager.autoConnect(); // what the network watcher or the app's activation would call next
    EXPECT_EQ(stream->calls.back(), "disconnect");

    // Emptied so that the next check sees only what the second logout sends.
    stream->calls.clear();
    KestoLogoutLocally(); // a second logout, with nothing connected, sends nothing
    EXPECT_TRUE(stream->calls.empty());
}

} // namespace
