#include "Source/Main/KestoAppDelegate.h"

#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/ShareKit/QKShareBaseModel.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/device/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ChatApp.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/QKIMRecordingStream.h"

namespace {

using Calls = std::vector<std::string>;

// The delegate queues the start's background loads: answered by the loopback server, and
// waited for before the singletons go, so no load is left waiting on the main loop.
class KestoAppDelegateTest : public LoopbackScreenTest {
protected:
    void TearDown() override
    {
        delegate.reset();
        endStart();
        LoopbackScreenTest::TearDown();
    }
    // Lets the start's loads end and forgets the simulated network, keeping the sandbox.
    void endStart()
    {
        auto& loads = KestoBackgroundServiceManage::sharedInstance();
        waitUntil([&] {
            for (int flag = 1; flag <= 9; ++flag)
                if (loads.isContainOperationFlag(flag)) return false;
            return true;
        });
        platform::Reachability::clearSimulatedStatus();
    }
    // A new start for the next case.
    void reset()
    {
        delegate.reset();
        window.reset();
        endStart();
        restart();
        platform::resetDeviceSettings();
    }

    // The chat manager holds everything it needs to connect, over a recording stream.
    std::shared_ptr<QKIMRecordingStream> chatReadyToConnect(bool connected)
    {
        auto stream = std::make_shared<QKIMRecordingStream>();
        stream->jid = "u1@im.example/tok_iphone";
        stream->connected = connected;
        auto& chat = QKIMManage::sharedInstance();
        chat.setXmppStream(stream);
        chat.setPassword(std::string("secret"));
        chat.setToken(std::string("tok"));
        chat.setEnableAutoConnect(true);
        return stream;
    }

    // The watcher reports a change on the main loop.
    void networkBecomes(platform::NetworkStatus status)
    {
        platform::Reachability::setSimulatedStatus(status);
        platform::RunLoop::main().runPending();
    }

    std::shared_ptr<KestoAppDelegate> delegate;
};

enum class Tagged { Nothing, Banner, OtherView };

TEST_F(KestoAppDelegateTest, NetworkChangesDismissTheBannerAndMoveTheChat)
{
    struct Case {
        const char* name;
        platform::NetworkStatus from;
        platform::NetworkStatus to;
        bool chatConnected;
        Tagged tagged;
        Calls chatCalls;
        bool taggedViewStays;
    };
    const std::vector<Case> cases = {
        {"back on Wi-Fi under a banner", platform::NotReachable, platform::ReachableViaWiFi, false,
            Tagged::Banner, {"connect"}, false},
        {"back on mobile, the tag on another view", platform::NotReachable, platform::ReachableViaWWAN, false,
            Tagged::OtherView, {"connect"}, true},
        {"back with the chat still connected", platform::NotReachable, platform::ReachableViaWiFi, true,
            Tagged::Nothing, {}, true},
        {"lost while chatting", platform::ReachableViaWiFi, platform::NotReachable, true, Tagged::Banner,
            {"presence:unavailable", "disconnect"}, true},
        {"lost while not chatting", platform::ReachableViaWiFi, platform::NotReachable, false,
            Tagged::Nothing, {}, true},
    };
    for (const Case& c : cases) {
        reset();
        platform::Reachability::setSimulatedStatus(c.from);
        showWindow();
        delegate = std::make_shared<KestoAppDelegate>();
        // The watcher's own first notification, before anything is set up.
        platform::RunLoop::main().runPending();
        auto stream = chatReadyToConnect(c.chatConnected);

        std::shared_ptr<platform::View> taggedView;
        if (c.tagged == Tagged::Banner) {
            auto banner = KestoNetworkNotReachableTipView::initWithTitle(
                "当前处于无网络连接，请检查设置", {}, 3, 1, true);
            banner->show();
            clock.advance(0.31);
            taggedView = banner;
        } else if (c.tagged == Tagged::OtherView) {
            taggedView = platform::View::make(platform::Rect::make(0, 0, 100, 40));
            taggedView->setTag(KestoNetworkNotReachableTipViewTag);
            window->addSubview(taggedView);
        }
        const platform::Rect restingFrame = taggedView ? taggedView->frame() : platform::Rect {};

        networkBecomes(c.to);
        EXPECT_EQ(stream->calls, c.chatCalls) << c.name;
        if (!taggedView) continue;
        EXPECT_EQ(taggedView->superview(), window) << c.name << ": leaves only when its slide ends";
        clock.advance(0.31);
        EXPECT_EQ(taggedView->superview() == window, c.taggedViewStays) << c.name;
        if (c.taggedViewStays) {
            EXPECT_EQ(taggedView->frame(), restingFrame) << c.name;
        }
    }
}

TEST_F(KestoAppDelegateTest, OnlyTheWatchersNotificationsReachTheBlock)
{
    networkBecomes(platform::ReachableViaWiFi);
    auto stream = chatReadyToConnect(false);
    // The report made while the watcher is created comes before the block is given.
    delegate = std::make_shared<KestoAppDelegate>();
    EXPECT_TRUE(stream->calls.empty());
    // Its first notification, on the main loop, does; no key window: only the chat moves.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(stream->calls, Calls {"connect"});

    stream->connected = true;
    networkBecomes(platform::NotReachable);
    networkBecomes(platform::ReachableViaWWAN);
    EXPECT_EQ(stream->calls, (Calls {"connect", "presence:unavailable", "disconnect", "connect"}));

    // Gone with the delegate: later changes reach nobody.
    delegate.reset();
    networkBecomes(platform::NotReachable);
    EXPECT_EQ(stream->calls.size(), 4u);
}

// A share through the chat app hears its answer however the run began: the delegate
// listens to the app from its start.
TEST_F(KestoAppDelegateTest, TheChatAppsAnswerReachesTheAppFromTheStart)
{
    int heard = 0;
    auto key = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter().addObserver(
        key, QKVAppWeixinDidResponseNotification, nullptr, [&](const platform::Notification&) { ++heard; });
    delegate = std::make_shared<KestoAppDelegate>();
    platform::ChatApp::shared().respond(std::make_shared<platform::ChatApp::SendMessageResponse>());
    EXPECT_EQ(heard, 1);
}

} // namespace
