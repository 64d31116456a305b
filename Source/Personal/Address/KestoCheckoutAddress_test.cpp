// The create-order screen with the real address list behind the router, against the
// loopback server: what a receiver becomes when the user goes through the list and back.
#include <gtest/gtest.h>

#include "Source/Personal/Address/KestoAddressListVCL.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderVCL.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoPaymentCreateOrderCells.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"

using namespace platform;

namespace {

// The first path is counted and given a canned reply; the second is the one that must not turn up
// after the submit.
constexpr const char* kAddressPath = "/AddressApiHost/address";
constexpr const char* kCreatePath = "/OrderServiceHost/orders/credits/create";

// Adds nothing of its own, so a forward in these tests runs the code of KestoForwardController
// itself.
class Router : public KestoForwardController { };

class CheckoutAddressTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // Both screens are registered before the test builds or forwards to one, because the
        // router reaches the list without the test ever making it.
        KestoAddressListVCL::registerClass();
        KestoPaymentCreateOrderVCL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        user->token = "t";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void TearDown() override
    {
        // The fixture lets go of its screens before the base teardown, so they are not kept alive
        // from here while that runs.
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    std::size_t addressLoads() const
    {
        // Counts from the last clearRequests. Each comparison adds 1 for a match and 0 otherwise.
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.path == kAddressPath;
        return n;
    }
    // Waits until the n-th address load has been answered and no loader covers the top screen.
    bool settle(std::size_t loads)
    {
        // Every poll moves the test clock on by 0.1, so timed work can go on during the wait. The
        // count is cumulative: settle(1) covers the checkout's own load and settle(2) the list's
        // after it. The loader tags are checked as well, since a logged request does not show that
        // its reply has been handled.
        return waitFor([&] {
            clock.advance(0.1);
            auto top = nav->viewControllers().back();
            return addressLoads() >= loads && !top->view()->viewWithTag(kKestoPopupLoadingViewTag)
                && !top->view()->viewWithTag(kKestoPageLoadingViewTag);
        });
    }
    void tap(const View& view)
    {
        // The centre of the view in window coordinates, so the tap goes in through the window like
        // a user's and not straight to the control.
        const Rect at = view.convertRectToView(view.bounds(), nullptr);
        window->sendTap({at.midX(), at.midY()});
        clock.advance(0.6);
    }
    template <typename Cell> std::shared_ptr<Cell> visibleCell()
    {
        // Finds the first cell of the wanted type among the visible ones; a row scrolled out of
        // sight gives null.
        for (const auto& cell : screen->tableView()->visibleCells())
            if (auto found = std::dynamic_pointer_cast<Cell>(cell)) return found;
        return nullptr;
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoPaymentCreateOrderVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(CheckoutAddressTest, LeavingAFailedListLeavesNoReceiverAndNoOrderGoesOut)
{
    // A well-formed reply whose ret is 9, not 0: the request itself succeeds and the load still
    // counts as failed.
    server.reply(kAddressPath, LoopbackReply::json(R"({"ret": 9, "msg": "x"})"));
    auto product = std::make_shared<KestoPaymentProductVo>();
    product->productId = "501";
    product->score = "150";
    product->price = "990";
    product->maxBuyLimit = 5;
    product->stockCount = 9;
    screen = KestoPaymentCreateOrderVCL::make();
    screen->setParameters(
        Value::dictionary({{"productVo", Value(std::static_pointer_cast<Object>(product))}}));
    nav = showNavigation<QKUINavigationController>(screen);
    KestoForwardSingleton::sharedInstance().setNavigationController(nav);
    ASSERT_TRUE(settle(1));
    // The cells have to be laid out before one can be looked up and its position used for a tap.
    window->layoutIfNeeded();
    auto error = visibleCell<KestoPaymentCreateOrderReceiverErrorCell>();
    ASSERT_TRUE(error && error->button());

    // The error row opens the list, whose load fails too; the user leaves it.
    tap(*error->button());
    auto list = std::dynamic_pointer_cast<KestoAddressListVCL>(nav->viewControllers().back());
    ASSERT_TRUE(list);
    ASSERT_TRUE(settle(2));
    auto bar = list->qkNavigatorView();
    ASSERT_TRUE(bar);
    const Rect frame = bar->convertRectToView(bar->bounds(), nullptr);
    // Taps 23 points in from the bar's left edge at half its height. The assertion on the top
    // screen below holds only if this tap leads back.
    window->sendTap({frame.origin.x + 23, frame.origin.y + frame.size.height / 2});
    clock.advance(1);
    ASSERT_EQ(nav->viewControllers().back(), screen);
    EXPECT_FALSE(screen->createOrderModel()->receiver());

    // Forgets the address loads, so the loop at the end sees only what was sent from the submit
    // tap on.
    server.clearRequests();
    tap(*screen->submitButton());
    ASSERT_TRUE(screen->alert());
    EXPECT_EQ(screen->alert()->tag(), KestoPaymentCreateOrderVCL::setAddressAlertTag);
    // The alert alone would not prove that nothing was sent, so the logged paths are checked too;
    // an empty log passes.
    for (const auto& r : server.requests())
        EXPECT_NE(r.path, kCreatePath);
}

} // namespace
