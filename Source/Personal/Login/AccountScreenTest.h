#pragma once

// A fixture for the account's form screens: the loopback passport, a window on the
// virtual clock, a router that records what it is asked to open, and the toast and
// alerts the screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkWrapper.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoUserModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TipText.h"
#include "tests/support/WindowTest.h"
#include "tests/support/Touch.h"

// The background loads a login or an identity change queues end before the singletons go.
inline void waitForBackgroundLoadsToEnd()
{
    auto& manager = KestoBackgroundServiceManage::sharedInstance();
    waitUntil([&] {
        for (int flag = 1; flag <= 9; ++flag)
            if (manager.isContainOperationFlag(flag)) return false;
        return true;
    });
}

// After a login: a favourite added while the service is out of reach is queued for the
// user, outlives a restart and goes to the service at the next start.
inline void expectAnOfflineFavouriteToReachTheServiceAfterARestart(
    LoopbackServer& server, const std::function<void()>& restart)
{
    ASSERT_TRUE(KestoDataModelSingleton::sharedInstance().currentFavoriteModel())
        << "the login made no queue";
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 77;
    std::optional<platform::Value> answer;
    std::make_shared<KestoUserModel>()->addFavorite(
        platform::makeDictionary({{"deal", platform::Value(deal)}}),
        [&](const platform::Value& reply) { answer = reply; }, nullptr);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["status"].intValue(), 201);
    restart();
    server.clearRequests();
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"status": 201})"));
    auto queue = KestoDataModelSingleton::sharedInstance().currentFavoriteModel();
    ASSERT_TRUE(queue);
    ASSERT_TRUE(queue->hasPendingBatches());
    queue->synchronizationFavorite();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->finishCount() == 4; }, 10));
    ASSERT_TRUE(server.lastRequest());
    EXPECT_EQ(server.lastRequest()->path, "/CheckInApiHost/cn/favorites");
    EXPECT_EQ(server.lastRequest()->formValue("dealId"), "77");
    EXPECT_FALSE(queue->hasPendingBatches());
}

class AccountRouter : public KestoForwardDelegate {
public:
    void openLoginPage(const platform::Value& p) override
    {
        opened.push_back("login" + (p["phoneNumber"] ? " " + p["phoneNumber"].stringValue() : std::string()));
    }
    void openUserRegistPage(const platform::Value&) override { opened.push_back("register"); }
    void openFetchPasswordPage(const platform::Value&) override { opened.push_back("password"); }
    void openAwakeAcountPage(const platform::Value&) override { opened.push_back("awake"); }
    std::vector<std::string> opened;
};

class AccountScreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(server.start());
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
        router = std::make_shared<AccountRouter>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        WindowTest::TearDown();
    }
    // The toast's text, then the toast goes so the next one can show.
    std::string takeToast() { return takeTipText(*window); }
    // The message of the one alert on screen (title: message), dismissed; "" without one.
    std::string takeAlert(int* tag = nullptr, bool tap = false)
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        if (alerts.empty()) return {};
        auto alert = alerts.back();
        if (tag) *tag = alert->tag();
        std::string text = alert->title().value_or("") + ":" + alert->message().value_or("");
        if (tap) {
            EXPECT_TRUE(touch::tapButton(*alert, 0));
        } else {
            alert->dismissWithClickedButtonIndex(0, false);
        }
        return text;
    }
    // Waits until the server has seen `count` requests in all and the client has taken
    // every answer.
    // With a path, only the requests to that path count.
    void waitForAnswers(std::size_t count, const QKNetworkWrapper& client, std::string_view path = {})
    {
        const auto seen = [&] { return path.empty() ? server.requestCount() : server.requestCount(path); };
        ASSERT_TRUE(waitUntil([&] { return seen() >= count && client.requestArray().empty(); }));
        platform::RunLoop::main().runPending();
    }
    std::shared_ptr<const LoopbackRequest> lastRequestTo(std::string_view path)
    {
        const auto all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == path) return std::make_shared<LoopbackRequest>(*it);
        return nullptr;
    }
    // A favourite added on this device whose change is still to go out; the service takes it.
    void addAFavouriteStillToGoOut()
    {
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.reloadFavoriteModel();
        auto deal = std::make_shared<KestoDealVo>();
        deal->dealId = 5;
        model.currentFavoriteModel()->addFavoriteDeal(deal);
        server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"status": 201})"));
    }
    std::string title(const std::shared_ptr<platform::Button>& button)
    {
        return button->titleForState(platform::ControlStateNormal).value_or("");
    }

    LoopbackServer server;
    std::shared_ptr<AccountRouter> router;
};
