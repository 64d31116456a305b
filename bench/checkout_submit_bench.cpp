// Checkout submit to the wallet: from the submit tap on the create-order screen to the wallet
// stand-in holding the order string (the create and pay POSTs to a loopback server through
// the order service and the create-order model, the loading view, the pay record); beside two
// bare libcurl POSTs of the same bodies with their simdjson parse.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/BareGet.h"
#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderVCL.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/WalletPay.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

const char* addressReply = R"({"ret": 0, "data": [{"id": "7", "receiverName": "王芳", "mobile": "13900000000",
    "provinceId": "330000", "provinceName": "浙江", "cityName": "杭州市", "countyName": "西湖区",
    "address": "文三路1号", "isDefault": 1}]})";
const char* createReply = R"({"ret": "0", "msg": "", "data": "KS20261217000123"})";
const char* payReply = R"({"successful": true, "payment_info": {"partner": "2088000000000000",
    "seller": "pay@kesto.example", "out_trade_no": "KS20261217000123", "subject": "蓝牙音箱",
    "body": "蓝牙音箱 x1", "total_fee": "19.90", "notify_url": "http://127.0.0.1/orders/credits/notify",
    "sign_type": "RSA", "sign": "c2lnbmVkK2J5L3RoZT1kZW1v"}})";

LoopbackServer& server()
{
    static LoopbackServer* s = [] {
        auto* made = new LoopbackServer;
        made->start();
        made->reply("/AddressApiHost/address", LoopbackReply::json(addressReply));
        made->reply("/OrderServiceHost/orders/credits/create", LoopbackReply::json(createReply));
        made->reply("/OrderServiceHost/orders/credits/pay", LoopbackReply::json(payReply));
        return made;
    }();
    return *s;
}

std::map<std::string, double> seconds;

// The create-order screen in a 375x667 window at scale 2, its receiver loaded.
struct Checkout {
    BenchScreen device {375, 667, 2};
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoPaymentCreateOrderVCL> screen;
    std::shared_ptr<NavigationController> nav;

    Checkout()
    {
        renew();
    }
    // A new screen, its receiver loaded: a screen takes one order until the wallet answers
    // (and then leaves for the order's page), so each submit gets its own.
    void renew()
    {
        QKHostSettings::sharedInstance().pointAllHostsAt(server().url(""));
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        user->token = "t";
        KestoDataModelSingleton::sharedInstance().setUser(user);
        auto product = std::make_shared<KestoPaymentProductVo>();
        product->title = "蓝牙音箱";
        product->productId = "501";
        product->sellerId = "21";
        product->score = "150";
        product->price = "990";
        product->postType = 1;
        product->firstPostPrice = "1000";
        product->addPostPrice = "500";
        product->maxBuyLimit = 5;
        product->stockCount = 9;
        screen = KestoPaymentCreateOrderVCL::make();
        screen->setParameters(Value::dictionary({{"productVo", Value(std::static_pointer_cast<Object>(product))}}));
        nav = KestoNavigationVCL::makeWithRoot(screen);
        window = Window::make(screenBounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        RunLoop::main().runUntil(
            [&] { return screen->createOrderModel() && screen->createOrderModel()->receiver(); }, 10);
    }
    // One tap on submit, until the wallet holds the order string: the seconds it took, or
    // a negative number when the wallet was not asked.
    double submit()
    {
        const std::size_t before = WalletPay::defaultService().requests().size();
        const auto start = std::chrono::steady_clock::now();
        screen->submitButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
        RunLoop::main().runUntil([&] { return WalletPay::defaultService().requests().size() > before; }, 10);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        return WalletPay::defaultService().requests().size() > before ? spent.count() : -1;
    }
};

Checkout& checkout()
{
    static Checkout* c = new Checkout;
    return *c;
}

void BM_SubmitTapToWallet(benchmark::State& state)
{
    auto& c = checkout();
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.renew();
        if (!c.screen->createOrderModel()->receiver()) state.SkipWithError("no receiver");
        state.ResumeTiming();
        const double submitted = c.submit();
        if (submitted < 0) state.SkipWithError("the wallet was not asked");
        spent += submitted;
    }
    seconds["client"] = state.iterations() > 0 ? spent / double(state.iterations()) : 0;
    server().clearRequests();
}
BENCHMARK(BM_SubmitTapToWallet)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The form bodies the client sent, for the bare side to send the same.
struct Sent {
    std::string body, contentType;
};
Sent sentTo(const std::string& path)
{
    for (const auto& request : server().requests())
        if (request.path == path)
            return {request.body, request.header("Content-Type").value_or("application/x-www-form-urlencoded")};
    return {};
}

void BM_BareCreateAndPayPosts(benchmark::State& state)
{
    // One client submit gives the bodies.
    checkout().renew();
    checkout().submit();
    const Sent create = sentTo("/OrderServiceHost/orders/credits/create");
    const Sent pay = sentTo("/OrderServiceHost/orders/credits/pay");
    if (create.body.empty() || pay.body.empty()) state.SkipWithError("no bodies seen");
    BarePost createPost(server().url("/OrderServiceHost/orders/credits/create"), create.body, create.contentType);
    BarePost payPost(server().url("/OrderServiceHost/orders/credits/pay"), pay.body, pay.contentType);
    simdjson::dom::parser parser;
    seconds["bare"] = perRun(state, [&] {
        simdjson::dom::element root;
        std::string_view order;
        if (!createPost.perform() || parser.parse(createPost.body()).get(root) || root["data"].get(order))
            state.SkipWithError("no order number");
        simdjson::dom::object info;
        if (!payPost.perform() || parser.parse(payPost.body()).get(root) || root["payment_info"].get(info))
            state.SkipWithError("no pay parameters");
        benchmark::DoNotOptimize(info);
    });
    server().clearRequests();
}
BENCHMARK(BM_BareCreateAndPayPosts)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CheckoutRatio(benchmark::State& state)
{
    reportRatio(state, "checkout submit to the wallet", seconds["client"], seconds["bare"], 1.3);
}
BENCHMARK(BM_CheckoutRatio)->Iterations(1);

} // namespace
