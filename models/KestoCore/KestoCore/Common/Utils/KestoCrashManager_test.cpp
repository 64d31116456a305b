/*
 * Runs the crash manager against a loopback server, with user-reported crashes standing in for
 * real ones. Each test puts reports into the shared reporter, starts a manager, taps the alert
 * where one is expected, then checks the callbacks, the requests and the reports left. Callbacks
 * are checked directly after the call or tap that causes them, while uploads need waitFor because
 * their replies come later. The last test reaches the manager through the router instead.
 */
#include "models/KestoCore/KestoCore/Common/Utils/KestoCrashManager.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/LoopbackScreenTest.h"

namespace {

using platform::CrashReporter;

// Gives each test a window and a new manager, and collects the callback values in calls, so a test
// can check both how often and with what value the manager called back.
class CrashManagerTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        showWindow();
        manager = KestoCrashManager::make();
    }
    void TearDown() override
    {
        manager.reset();
        window.reset();
        // The reporter is shared by the whole process, so a report left here would be pending in
        // the next test and break the one that expects none.
        CrashReporter::shared().purgePendingCrashReports();
        LoopbackScreenTest::TearDown();
    }

    // Looks through the window's direct subviews and returns the first alert, or null, which the
    // tests read as no apology on screen.
    std::shared_ptr<KestoAlertView> shownAlert() const
    {
        for (const auto& view : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<KestoAlertView>(view)) return alert;
        return nullptr;
    }

    std::shared_ptr<KestoCrashManager> manager;
    std::vector<bool> calls;
};

TEST_F(CrashManagerTest, WithoutReportsTheStartGoesOnAtOnce)
{
    manager->showCrashInfo(0, [this](bool finished) { calls.push_back(finished); });
    EXPECT_EQ(calls, std::vector<bool> {true});
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(CrashManagerTest, EveryReportIsUploadedAndKeptUntilItsOwnUploadSucceeds)
{
    auto& reporter = CrashReporter::shared();
    ASSERT_TRUE(reporter.reportUserCrash("first", "a"));
    ASSERT_TRUE(reporter.reportUserCrash("second", "b"));
    ASSERT_TRUE(reporter.reportUserCrash("third", "c"));
    // The reply depends on the form's text, not on the order of arrival: the form holding "second"
    // gets 500, the others 200. Two reports are therefore deleted and one must stay.
    server.handle("/WirelessBaseUrl/mobilelog/errorlog/ios", [](const LoopbackRequest& request) {
        const bool refused
            = request.formValue("errorDetail").value_or("").find("second") != std::string::npos;
        return LoopbackReply::json("{}", refused ? 500 : 200);
    });

    manager->showCrashInfo(0, [this](bool finished) { calls.push_back(finished); });
    EXPECT_TRUE(calls.empty()); // the apology first
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), KestoCrashManager::alertTag);
    EXPECT_EQ(alert->greetingView()->titleLabel->text().value_or("").rfind("哈喽，我是工程师", 0), 0u);
    EXPECT_EQ(
        alert->alertTableView()->itemListArray.at(0).word, "很抱歉给你带来不好的体验，我们会尽快修复哦～");

    EXPECT_TRUE(touch::tapCardButton(*alert, 0));
    // The start goes on before the uploads end.
    EXPECT_EQ(calls, std::vector<bool> {true});
    // All three are still pending, because deletion waits for a report's successful reply, not for
    // its sending.
    EXPECT_EQ(reporter.pendingCrashReports().size(), 3u);

    ASSERT_TRUE(waitFor([&] { return server.requestCount() >= 3; }));
    // A second wait is needed: the server has counted a request before the client has handled its
    // reply, and the deletion happens in that handling.
    ASSERT_TRUE(waitFor([&] { return reporter.pendingCrashReports().size() == 1; }));
    const auto left = reporter.pendingCrashReports();
    EXPECT_EQ(left.at(0).name, "second");

    // One form per report, each with its own text.
    std::set<std::string> named;
    // Names are gathered in a set, so the requests may arrive in any order, and three forms
    // carrying the same report would give 1 instead of 3.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.formValue("product"), "kesto");
        EXPECT_EQ(request.formValue("contact"), "");
        EXPECT_EQ(request.formValue("errorType"), "");
        EXPECT_TRUE(request.formValue("platform"));
        EXPECT_TRUE(request.formValue("app_version"));
        const std::string detail = request.formValue("errorDetail").value_or("");
        EXPECT_NE(detail.find("Incident Identifier: "), std::string::npos);
        for (const char* name : {"first", "second", "third"})
            if (detail.find(std::string("Exception Name:  ") + name) != std::string::npos) named.insert(name);
    }
    EXPECT_EQ(named.size(), 3u);
}

// Plays three starts in a row. Requests add up to four: one at the first start, one at the second,
// and two at the third, when the old and the new report go up together.
TEST_F(CrashManagerTest, TheApologyComesOnceForTheReportsItAnnouncedAndAgainForANewOne)
{
    auto& reporter = CrashReporter::shared();
    ASSERT_TRUE(reporter.reportUserCrash("first", "a"));
    server.reply("/WirelessBaseUrl/mobilelog/errorlog/ios", LoopbackReply::text("down", 503));
    // Returns false both when no alert was up and when it is still there after the tap, so one
    // assertion covers its coming and its going.
    auto closeApology = [&] {
        auto alert = shownAlert();
        if (!alert) return false;
        EXPECT_TRUE(touch::tapCardButton(*alert, 0));
        clock.advance(1); // the card fades out and leaves
        return !shownAlert();
    };
    manager->showCrashInfo(0, [this](bool finished) { calls.push_back(finished); });
    ASSERT_TRUE(closeApology());
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    // Runs the main loop's pending work before the check, so that a handler already queued there
    // cannot delete the report unnoticed afterwards.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(reporter.pendingCrashReports().size(), 1u);

    // The next start, the service still down: no apology, the report goes up again.
    manager = KestoCrashManager::make();
    // Emptied so that the check below sees this start alone. The announced list carries over in
    // the user defaults, which is why no alert is expected now.
    calls.clear();
    manager->showCrashInfo(0, [this](bool finished) { calls.push_back(finished); });
    EXPECT_EQ(calls, std::vector<bool> {true});
    EXPECT_FALSE(shownAlert());
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 2; }));
    platform::RunLoop::main().runPending();
    EXPECT_EQ(reporter.pendingCrashReports().size(), 1u);

    // A new crash brings the apology back; the service answers, both reports go.
    ASSERT_TRUE(reporter.reportUserCrash("second", "b"));
    server.reply("/WirelessBaseUrl/mobilelog/errorlog/ios", LoopbackReply::json("{}"));
    manager = KestoCrashManager::make();
    calls.clear();
    manager->showCrashInfo(0, [this](bool finished) { calls.push_back(finished); });
    // "first" is in the announced list but "second" is not, so the manager waits for the tap
    // again.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(closeApology());
    EXPECT_EQ(calls, std::vector<bool> {true});
    // A report leaves after its own successful reply, so once none is pending both requests have
    // reached the server and the count below needs no wait.
    ASSERT_TRUE(waitFor([&] { return reporter.pendingCrashReports().empty(); }));
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(CrashManagerTest, TheStartWindowClosesWhenTheManagerCallsBack)
{
    auto router = KestoForwardController::make();
    // Serves as an identity: the observer is registered with this pointer and removed by its
    // address.
    auto observer = std::make_shared<int>(0);
    std::vector<platform::Value> closed;
    platform::NotificationCenter::defaultCenter().addObserver(observer, QKBaseViewCTLWillGobackNotifyCation, nullptr,
        [&](const platform::Notification& notification) { closed.push_back(notification.userInfo); });
    const platform::Value params(platform::makeDictionary({{"_windowKey_md5", "abc"}, {"startPage", 1}}));
    // With no report pending the manager calls back at once. The notification must therefore be
    // posted during this call, as the observer is removed right after it.
    EXPECT_TRUE(router->openCrashCommentPage(params, nullptr));
    platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["_windowKey_md5"], platform::Value("abc"));
}

} // namespace
