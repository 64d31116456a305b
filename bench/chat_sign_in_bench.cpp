// The chat's sign-in against a real XMPP server (prosody, started by the benchmark): from
// the connect the online box's tap leads to, over TCP, STARTTLS with the certificate
// checked, SCRAM-SHA-1 and binding the token's resource, to the manager's completion
// with an authenticated stream. No baseline: the figure is reported as it stands.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BareScene.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/XmppTestServer.h"

using namespace platform;

namespace {

constexpr double kGuard = 60;

void BM_ChatSignIn(benchmark::State& state)
{
    static BenchScreen screen(375, 667, 2);
    std::string error;
    auto server = XmppTestServer::start(screen.root + "/xmpp", &error);
    if (!server) {
        state.SkipWithError(("no XMPP server: " + error).c_str());
        return;
    }
    const std::string user = uniqueXmppUser("bench");
    server->registerUser(user, "localhost", "pw-" + user);
    auto& settings = QKIMSettings::shared();
    settings.xmppPort = server->port;
    settings.xmppCaFile = server->caFile;
    auto& manager = QKIMManage::sharedInstance();
    manager.setXmppStream(QKIMXmppStream::make());
    manager.setHostName("127.0.0.1", server->port);
    manager.setToken(std::string("tok"));
    for (auto _ : state) {
        std::shared_ptr<QKIMConnectResultVo> result;
        manager.connectWithUserId(user + "@localhost/tok_iphone", "pw-" + user,
            [&](std::shared_ptr<QKIMConnectResultVo> r) { result = r ? r : std::make_shared<QKIMConnectResultVo>(); });
        RunLoop::main().runUntil([&] { return result != nullptr; }, kGuard);
        if (!result || !result->authenticateSuccessful) {
            state.SkipWithError("the stream did not sign in");
            break;
        }
        state.PauseTiming();
        manager.disconnect(nullptr);
        RunLoop::main().runUntil([&] { return !manager.isConnected(); }, kGuard);
        state.ResumeTiming();
    }
    server->stop();
}
BENCHMARK(BM_ChatSignIn)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
