// The client's driver, what `./kesto run` starts: the demo service (unless KESTO_HOSTS
// names real hosts), the application in a sandbox, and then either a desktop window of
// the phone's screen or, without a display, pictures of what the client shows.
#include "platform/device/Camera.h"
#include "platform/device/Contacts.h"
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Source/Main/KestoAppDelegate.h"
#include "Source/Main/KestoMainTabBar.h"
#include "Source/Main/KestoMainVCL.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextView.h"
#include "framework/QKUI/Intro/QKIntroView.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/AlertCardView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoHome/Home/KestoHomeVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/TimeZone.h"
#include "platform/graphics/FontSetup.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/PaymentApps.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/DesktopHost.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tools/client/ClientDriver.h"
#include "tools/client/Gallery.h"
#include "tools/client/SceneRecord.h"
#include "tools/demo-service/DemoChat.h"
#include "tools/demo-service/DemoService.h"

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int)
{
    interrupted = 1;
}

// The notice of an address handed to another app, while it shows (showOpenedAddress).
std::shared_ptr<platform::Window> notice;
platform::TimerId noticeEnds;

struct Options {
    bool headless = false;
    bool fresh = false;
    bool info = false;
    std::string out = "out";
    std::string script;
    std::string data = KESTO_DEMO_DATA_DIR;
    client::ScreenChoice screen;
    double settle = 8;
    // --after-update: an older version is recorded in the sandbox before the start.
    bool afterUpdate = false;
    // --sale: the demo service answers as during a big sale.
    bool sale = false;
    // --update: the demo service's configuration offers a newer version.
    bool update = false;
    // --refuse-favorites N: the demo service refuses the first N favourite changes.
    int refusedFavoriteChanges = 0;
    // --open: the screen the router opens after the start, with its parameters.
    std::string open;
    std::vector<std::string> openPairs;
    std::vector<std::string> cameraFiles;
    // --until-home: end once the first frame with the home tab's deals is written.
    bool untilHome = false;
    // --scene DIR: what the home's picture draws, as steps (see SceneRecord.h).
    std::string scene;
    // --screens: every screen the router opens, one picture each, and an index page.
    bool screens = false;
    bool resume = false;
    std::vector<std::string> only;
    // --virtual-clock: the process clock stands at a fixed time and moves only in steps
    // the run makes, each once the requests of the last one are answered.
    bool virtualClock = false;
    // Where a virtual clock starts (--clock-start): 2026-01-01 10:00 in Shanghai unless told.
    double clockStart = 1767225600 + 2 * 3600;
};

// Its steps, and the virtual time a settle lasts at least.
constexpr double virtualStep = 0.05;
constexpr double virtualSettle = 1.5;

// The version an --after-update run says was installed before.
constexpr const char* olderVersion = "0.9.0";

const char* const usageText = R"(usage: kesto-client [options]
  --headless        no window: write out/home.png and out/tab-N.png, print their paths
                    (also when no display is there)
  --script FILE     run the commands of FILE after the start: tap X Y, double-tap X Y,
                    drag X1 Y1 X2 Y2, type TEXT, back (touches the top screen's back
                    control where it is drawn), tab N, wait SECONDS, shot NAME, key NAME, push JSON,
                    background, foreground, open IDENTIFIER [key=value ...] (as --open);
                    and the checks expect TEXT, expect-none TEXT, expect-request METHOD
                    PATH and expect-requests N METHOD PATH (exactly N since the last such
                    check), which wait a few seconds for what they want and end the run
                    with status 1 and FILE:LINE when it does not come
  --out DIR         where pictures and the demo service's record go (default out)
  --screen WxH      320x480, 320x568, 375x667 (default) or 414x736
  --fresh           a new empty sandbox for this run instead of KESTO_HOME
  --after-update    record an older version in the sandbox first, so the start is the
                    first one after an update (the update tip shows once)
  --sale            the demo service runs a big sale: the promotion home in the first tab
  --update          the demo service's configuration offers a newer version: the about
                    page offers 立即更新 and the settings' about row carries the badge
  --refuse-favorites N
                    the demo service answers the first N favourite changes 503, as if
                    the phone were off the network; they are sent again at a later start
  --settle SECONDS  the longest wait for the start's requests to end (default 8)
  --until-home      headless: write out/home.png as soon as the start windows are done (or
                    one waits for the user) and the home tab shows its deals, then end (what
                    the cold-start benchmark times)
  --scene DIR       with --until-home: also write what the home's picture draws as plain
                    drawing steps and its pictures into DIR (the cold-start benchmark's
                    bare side draws the same)
  --screens         headless, on the virtual clock: open every screen the router can open,
                    write one picture each and index.html into the --out folder, then end
                    (status 1 when a screen could not be opened or pictured)
  --only A,B        with --screens: only the screens of these names
  --resume          with --screens: go on from the folder's journal, past the screen a
                    run that ended early was opening
  --virtual-clock   the clock stands at 2026-01-01 10:00 (Shanghai) and moves in fixed steps
                    once the requests of each step are answered: the same pictures every run
  --clock-start YYYY-MM-DDTHH:MM[:SS]
                    on the virtual clock, which this implies, start at that moment in
                    Shanghai instead (the gallery on another day or hour)
  --data DIR        the demo service's data folder
  --info            print the version, the sandbox folders and the device record, then end
  --camera FILE...  the pictures the camera stand-in shows the QR reader, one a second
                    in turn, and the fitting room's camera (no camera is used; a folder
                    stands for its files); demo:campaign, demo:deal-soon and
                    demo:deal-on-sale are the demo service's QR codes
  --open IDENTIFIER [key=value ...]
                    after the start, open that screen ("Storyboard@Screen") through the
                    router with the pairs as its parameters (all-digit values as numbers)
)";

int usage(const std::string& error)
{
    if (!error.empty()) std::fprintf(stderr, "kesto: %s\n", error.c_str());
    std::fputs(usageText, stderr);
    return 2;
}

std::optional<Options> parse(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--until-home") {
            options.untilHome = true;
            options.headless = true;
        } else if (arg == "--after-update") {
            options.afterUpdate = true;
        } else if (arg == "--sale") {
            options.sale = true;
        } else if (arg == "--update") {
            options.update = true;
        } else if (arg == "--refuse-favorites" && hasValue) {
            const std::string count = argv[++i];
            if (count.empty() || count.size() > 6 || !std::all_of(count.begin(), count.end(), ::isdigit)) {
                error = "--refuse-favorites: a count of changes, not " + count;
                return std::nullopt;
            }
            options.refusedFavoriteChanges = std::stoi(count);
        } else if (arg == "--screens") {
            // Pictured on the virtual clock: settled, whatever the machine's speed.
            options.screens = true;
            options.headless = true;
            options.virtualClock = true;
        } else if (arg == "--virtual-clock") {
            options.virtualClock = true;
        } else if (arg == "--clock-start" && hasValue) {
            const auto start = client::parseClockStart(argv[++i]);
            if (!start) {
                error = std::string("--clock-start: a moment as 2026-02-01T10:00, not ") + argv[i];
                return std::nullopt;
            }
            options.clockStart = *start;
            options.virtualClock = true;
        } else if (arg == "--resume") {
            options.resume = true;
        } else if (arg == "--only" && hasValue) {
            std::istringstream names(argv[++i]);
            for (std::string name; std::getline(names, name, ',');)
                if (!name.empty()) options.only.push_back(name);
        } else if (arg == "--info") {
            options.info = true;
        } else if (arg == "--help" || arg == "-h") {
            error.clear();
            return std::nullopt;
        } else if (arg == "--script" && hasValue) {
            options.script = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (arg == "--screen" && hasValue) {
            const auto screen = client::parseScreen(argv[++i]);
            if (!screen) {
                error = std::string("--screen: no phone screen ") + argv[i];
                return std::nullopt;
            }
            options.screen = *screen;
        } else if (arg == "--camera" && hasValue) {
            while (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--"))
                options.cameraFiles.emplace_back(argv[++i]);
            // A folder stands for its files, in name order.
            std::vector<std::string> files;
            for (const auto& named : options.cameraFiles) {
                std::error_code why;
                if (!std::filesystem::is_directory(named, why)) {
                    files.push_back(named);
                    continue;
                }
                std::vector<std::string> inside;
                for (const auto& entry : std::filesystem::directory_iterator(named, why))
                    if (entry.is_regular_file()) inside.push_back(entry.path().string());
                std::sort(inside.begin(), inside.end());
                if (inside.empty()) {
                    error = "--camera: no pictures in " + named;
                    return std::nullopt;
                }
                files.insert(files.end(), inside.begin(), inside.end());
            }
            options.cameraFiles = std::move(files);
            for (const auto& file : options.cameraFiles) {
                if (file.starts_with("demo:")) continue;
                if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
                    std::fclose(f);
                } else {
                    error = "--camera: cannot read " + file;
                    return std::nullopt;
                }
            }
        } else if (arg == "--open" && hasValue) {
            options.open = argv[++i];
            while (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--"))
                options.openPairs.emplace_back(argv[++i]);
        } else if (arg == "--settle" && hasValue) {
            char* end = nullptr;
            options.settle = std::strtod(argv[++i], &end);
            if (!end || *end || !(options.settle >= 0 && options.settle <= 600)) {
                error = "--settle takes 0 to 600 seconds";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return options;
}

void printLine(const char* key, const std::optional<std::string>& value)
{
    std::printf("%s: %s\n", key, value ? value->c_str() : "(null)");
}

int printInfo()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    printLine("version", model.currentVersion());
    printLine("displayName",
        platform::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName").optionalString());
    printLine("home", platform::Sandbox::root());
    printLine("Documents", platform::Sandbox::documentsPath());
    printLine("Library/Caches", platform::Sandbox::cachesPath());
    printLine("Library/Application Support", platform::Sandbox::applicationSupportPath());
    printLine("tmp", platform::Sandbox::tmpPath());
    const auto header = model.getHeaderVo();
    printLine("phoneModel", header->phoneModel);
    printLine("systemName", header->systemName);
    printLine("resolution", header->resolution);
    printLine("carrier", header->carrier ? header->carrier->carrierName : std::nullopt);
    printLine("appName", header->appName);
    printLine("deviceId", header->deviceId);
    printLine("partner", header->partner);
    printLine("telNum", header->telNum);
    printLine("phoneVersion", header->phoneVersion);
    printLine("appVersion", header->appVersion);
    printLine("networkStatus", std::to_string(header->networkStatus));
    printLine("macAddress", header->macAddress);
    printLine("platform", header->platform);
    return 0;
}

// The start's report: one line, each step added as it is done.
// Whether the start line is open (written, not yet ended).
bool progressOpen = false;

void progress(const std::string& step)
{
    static bool first = true;
    std::printf("%s%s", first ? "kesto: " : " · ", step.c_str());
    first = false;
    progressOpen = true;
    std::fflush(stdout);
}

// Ends the start line; nothing when it is ended already.
void endProgress()
{
    if (!progressOpen) return;
    progressOpen = false;
    std::printf("\n");
    std::fflush(stdout);
}

// The five-tab container under the navigation controller of the key window, else of the
// top window that holds one (no window may be key for a moment, as after a window of the
// app's own went), if shown.
std::shared_ptr<KestoMainVCL> mainScreen()
{
    const auto inWindow = [](const std::shared_ptr<platform::Window>& window) -> std::shared_ptr<KestoMainVCL> {
        auto controller = window ? window->rootViewController() : nullptr;
        while (controller) {
            if (auto main = std::dynamic_pointer_cast<KestoMainVCL>(controller)) return main;
            const auto& children = controller->childViewControllers();
            controller = children.empty() ? nullptr : children.front();
        }
        return nullptr;
    };
    auto& application = platform::Application::sharedApplication();
    if (auto main = inWindow(application.keyWindow())) return main;
    const auto windows = application.windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto main = inWindow(*it)) return main;
    return nullptr;
}

// The tabs are the container's five buttons, touched at their centres where the bar draws
// them: a tab a person cannot reach (the bar covered or hidden) is not reached either.
void nameTabs()
{
    client::setTabs({
        [] { return mainScreen() ? int(mainScreen()->tabBar()->buttons().size()) : 0; },
        [](int index) -> std::string {
            auto main = mainScreen();
            if (!main) return "no tab bar";
            const auto& button = main->tabBar()->buttons().at(std::size_t(index));
            const platform::Rect bounds = button->bounds();
            const std::string why = client::touchWhereDrawn(
                *button, {bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
            return why.empty() ? why : "the tab bar is " + why;
        },
    });
}

// --open: the screen through the router, over the first screen.
bool openScreen(const platform::Value& params)
{
    const std::string name = params["_standard_identifier"].optionalString().value_or("");
    // A router open operation by its name, for the screens the router opens by class.
    using Operation = void (KestoForwardDelegate::*)(const platform::Value&);
    static const std::map<std::string, Operation> operations {
        {"openMyRewardPage", &KestoForwardDelegate::openMyRewardPage},
        {"openMyPresentDetailPage", &KestoForwardDelegate::openMyPresentDetailPage},
        {"openScoreAuctionDetailPage", &KestoForwardDelegate::openScoreAuctionDetailPage},
        {"openMyPresentAuctionDetailPage", &KestoForwardDelegate::openMyPresentAuctionDetailPage},
        {"openScoreFeedbackOrderListPage", &KestoForwardDelegate::openScoreFeedbackOrderListPage},
        {"openMyScorePage", &KestoForwardDelegate::openMyScorePage},
        {"openPointRulePage", &KestoForwardDelegate::openPointRulePage}};
    if (auto found = operations.find(name); found != operations.end()) {
        auto& router = KestoForwardSingleton::sharedInstance().forward();
        (router.*found->second)(params);
        return true;
    }
    // A screen the router opens by class (no scene names it) when no scene does.
    return client::openThroughRouter(name, params, false) || client::openThroughRouter(name, params, true);
}

// The first run's introduction over the window, if it is there.
std::shared_ptr<QKIntroView> shownIntroduction()
{
    for (const auto& window : platform::Application::sharedApplication().windows())
        for (const auto& sub : window->subviews())
            if (auto intro = std::dynamic_pointer_cast<QKIntroView>(sub)) return intro;
    return nullptr;
}

// An alert is up: a start window (an upgrade or rating prompt) waits for the user.
bool alertShown()
{
    if (!platform::AlertView::visibleAlerts().empty()) return true;
    for (const auto& window : platform::Application::sharedApplication().windows())
        for (const auto& sub : window->subviews())
            if (std::dynamic_pointer_cast<AlertCardView>(sub) && !sub->isHidden()) return true;
    return false;
}

// The home tab's first page of deals is in (a container without the ordinary home counts
// at once).
bool homeDealsShown()
{
    auto main = mainScreen();
    if (!main) return false;
    if (auto home = std::dynamic_pointer_cast<KestoHomeVCL>(main->homeVCL())) {
        const auto& model = home->homeModel();
        if (!model || model->deals().empty() || model->loading()) return false;
    }
    return true;
}

// The start queue has opened its last window, or one of its windows waits for the user.
bool startWindowsDone()
{
    return KestoForwardSingleton::sharedInstance().queueCount() == 0 || alertShown();
}

// The start is over: both of the above.
bool startFinished()
{
    return homeDealsShown() && startWindowsDone();
}

// The start's two halves as they end, on the start line: the home's deals and the last
// start window (whose time is the start windows' own, timers included).
void reportStartSteps()
{
    static bool deals = false, windows = false;
    if (!deals && homeDealsShown()) {
        deals = true;
        progress("deals");
    }
    if (!windows && mainScreen() && startWindowsDone()) {
        windows = true;
        progress("start windows");
    }
}

// Until the start has finished and its requests have ended (the service has seen nothing new
// for half a second, at least a second in all; quiet false skips that), or the longest wait
// is over.
// Until the requests under way are answered and the demo service has seen nothing new for
// a moment (the web engine's requests do not pass the HTTP client).
// True when something was asked or answered meanwhile.
bool awaitAnswers(const DemoService* service, bool always = false)
{
    using clock = std::chrono::steady_clock;
    static std::size_t lastSeen = 0;
    std::size_t seen = service ? service->requestCount() : 0;
    const std::size_t before = lastSeen;
    if (interrupted) return false;
    platform::RunLoop::main().runPending();
    const auto working = [] { return client::answersInFlight() || client::webPagesLoading(); };
    // Nothing new since the last step: the step goes on at once.
    if (!always && seen == lastSeen && !working()) return false;
    auto quietSince = clock::now();
    platform::RunLoop::main().runUntil(
        [&] {
            if (interrupted) return true;
            const std::size_t count = service ? service->requestCount() : 0;
            if (count != seen || working()) {
                seen = count;
                quietSince = clock::now();
                return false;
            }
            return clock::now() - quietSince >= std::chrono::milliseconds(150);
        },
        client::webPagesLoading() ? 5 : 60);
    lastSeen = seen;
    return seen != before;
}

// The virtual clock's settle: fixed steps, each once what the last one set off is answered,
// so the same run reaches the same state whatever the machine's load.
void settleVirtually(const DemoService* service, double longest, bool startToo)
{
    const int least = int(virtualSettle / virtualStep);
    const int most = std::max(least, int(longest / virtualStep));
    for (int step = 0, quietSteps = 0; !interrupted; ++step) {
        // A request may wait in a queue before it is sent: the last steps wait a moment of
        // real time for it.
        const bool busy = awaitAnswers(service, step >= least);
        quietSteps = busy ? 0 : quietSteps + 1;
        const bool started = !startToo || startFinished() || shownIntroduction();
        if ((started && step >= least && quietSteps >= 2) || step >= most) break;
        platform::RunLoop::main().advanceVirtualClock(virtualStep);
    }
}

void settle(const DemoService* service, double longest, bool quiet = true, bool startToo = true,
    bool reportSteps = false)
{
    if (platform::clock::isVirtual()) {
        settleVirtually(service, longest, startToo);
        return;
    }
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto quietSince = start;
    std::size_t seen = service ? service->requestCount() : 0;
    const auto tick = platform::RunLoop::main().scheduleTimer(0.05, true, [] {});
    platform::RunLoop::main().runUntil(
        [&] {
            if (interrupted) return true;
            const auto now = clock::now();
            const std::size_t count = service ? service->requestCount() : 0;
            if (count != seen) {
                seen = count;
                quietSince = now;
            }
            if (reportSteps) reportStartSteps();
            // The first run's introduction waits for its enter button before the start goes on.
            if (startToo && !startFinished() && !shownIntroduction()) return false;
            return !quiet
                || (now - start >= std::chrono::seconds(1)
                    && now - quietSince >= std::chrono::milliseconds(500));
        },
        longest);
    platform::RunLoop::main().cancel(tick);
}

// The client's parts go before the service: its HTTP connections close with them, so the
// service's stop does not wait out their keep-alive.
void closeClient()
{
    platform::RunLoop::main().cancel(noticeEnds);
    notice.reset();
    platform::resetSingletons();
}

bool writeRecord(const DemoService& service, const std::string& path)
{
    std::ofstream out(path, std::ios::trunc);
    for (const DemoRequest& r : service.requests())
        out << r.status << ' ' << r.method << " /" << r.host << r.path << (r.query.empty() ? "" : "?")
            << r.query << '\n';
    return bool(out);
}

// The machine's time zone, as a phone's is its owner's: TZ when it names a zone ("Europe/Berlin",
// ":Europe/Berlin" or a zoneinfo file), else the zone /etc/localtime links to, else the one
// /etc/timezone names. Empty when none of them names a zone the zoneinfo folder has.
std::string machineTimeZone()
{
    const auto known = [](std::string name) -> std::string {
        if (name.starts_with(":")) name.erase(0, 1);
        if (const auto at = name.find("zoneinfo/"); at != std::string::npos) name = name.substr(at + 9);
        std::error_code why;
        if (name.empty() || name.starts_with("/") || name.find("..") != std::string::npos
            || !fs::is_regular_file(fs::path("/usr/share/zoneinfo") / name, why))
            return {};
        return name;
    };
    if (const char* tz = std::getenv("TZ"); tz && *tz) return known(tz);
    std::error_code why;
    const fs::path link = fs::read_symlink("/etc/localtime", why);
    if (!why) {
        if (auto name = known(link.string()); !name.empty()) return name;
    }
    std::ifstream file("/etc/timezone");
    std::string name;
    std::getline(file, name);
    return known(name);
}

// "$BASE" in an --open value names the demo service's own address of this run.
void nameServiceIn(const platform::Value& params, const std::string& base)
{
    const platform::DictionaryPtr values = params.dictionaryPtr();
    if (!values) return;
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& [key, value] : *values)
        if (value.isString() && value.stringValue().find("$BASE") != std::string::npos)
            named.emplace_back(key, value.stringValue());
    for (auto& [key, text] : named) {
        text.replace(text.find("$BASE"), 5, base);
        values->setObject(key, platform::Value(text));
    }
}

// What a script checks the run against: its file and the demo service's requests; and the
// screens it opens as --open does.
client::ScriptContext scriptContext(const std::string& file, const DemoService* service)
{
    client::ScriptContext context;
    context.file = file;
    context.open = [service](const std::string& identifier, const std::vector<std::string>& pairs) {
        std::string error;
        const platform::Value params = client::openParameters(identifier, pairs, error);
        if (params.isNil()) return error;
        if (service) nameServiceIn(params, service->baseUrl());
        return openScreen(params) ? std::string() : "the router opened nothing for " + identifier;
    };
    if (service)
        context.requests = [service] {
            std::vector<std::string> seen;
            for (const DemoRequest& r : service->requests())
                seen.push_back(r.method + " /" + r.host + r.path);
            return seen;
        };
    return context;
}

// What stands in for the other apps an address is handed to (the store's review page, the
// dialler, the chat app): nothing leaves the machine, and a notice over the top of the screen
// shows for a few seconds where the address would have gone. It takes no touch, so what lies
// under it is touched as before. Answers as the phone does: a web address is always taken.
bool showOpenedAddress(const std::string& url)
{
    auto& loop = platform::RunLoop::main();
    auto& hide = noticeEnds;
    loop.cancel(hide);
    const double width = platform::screen().width;
    notice = platform::Window::make({10, 70, width - 20, 64});
    notice->setWindowLevel(platform::WindowLevelStatusBar);
    notice->setUserInteractionEnabled(false);
    notice->setBackgroundColor(platform::Color::make(0, 0, 0, 0.75));
    notice->layer()->setCornerRadius(6);
    auto text = platform::Label::make({10, 4, width - 40, 56});
    text->setNumberOfLines(3);
    text->setFont(platform::Font::systemFont(12));
    text->setTextColor(platform::Color::white());
    text->setText("交给其他应用打开：" + url);
    notice->addSubview(text);
    notice->setHidden(false);
    hide = loop.scheduleTimer(3, false, [] {
        if (notice) notice->setHidden(true);
        notice.reset();
    });
    const auto colon = url.find("://");
    const std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    return scheme == "http" || scheme == "https";
}

// Without real hosts the demo service answers, with its own keys unless some are set.
// Before any thread starts: setenv may move the environment under a reader.
void setDemoKeys()
{
    if (const char* hosts = std::getenv(QKHostSettings::overrideVariable); hosts && *hosts) return;
    // The fitting room's upload signing key.
    ::setenv("KESTO_FITTING_SIGN_KEY", DemoService::fittingSignKey, 0);
    // The device-id sign's prefix of the framework order API.
    ::setenv("KESTO_DEVICE_SIGNING_PREFIX", "KESTODMO", 0);
    // The add-points API key of the demo's points server.
    ::setenv("KESTO_POINTS_API_KEY", DemoService::pointsApiKey, 0);
}

} // namespace

int main(int argc, char** argv)
{
    setDemoKeys();
    // The fonts are set up on a thread of their own while the sandbox, the service and the
    // launch come up: the first text laid out would otherwise wait for them.
    std::jthread fonts(platform::prepareFonts);
    std::string error;
    const auto parsed = parse(argc, argv, error);
    if (!parsed) return usage(error);
    const Options& options = *parsed;
    // The delegate's first date loads ICU's locale and zone data: made ready here on a thread
    // of its own, for the zone the start sets below.
    std::jthread dates([zone = options.virtualClock ? std::string() : machineTimeZone()] {
        platform::DateFormatter formatter("yyyyMMdd");
        formatter.setTimeZone(zone);
        (void)formatter.stringFromDate(platform::Date {});
    });
    platform::Value openParams;
    if (!options.open.empty()) {
        openParams = client::openParameters(options.open, options.openPairs, error);
        if (openParams.isNil()) return usage(error);
    }

    // The script is read before anything is made: a bad one leaves nothing behind.
    client::Script script;
    if (!options.script.empty()) {
        std::ifstream file(options.script);
        if (!file) {
            std::fprintf(stderr, "kesto: cannot read the script %s\n", options.script.c_str());
            return 1;
        }
        std::ostringstream text;
        text << file.rdbuf();
        script = client::parseScript(text.str());
        if (!script.error.empty()) {
            std::fprintf(stderr, "kesto: %s: %s\n", options.script.c_str(), script.error.c_str());
            return 1;
        }
    }
    // Ctrl-C (and a plain kill) ends the run in order, in the window and headless: the
    // client, the chat server it started and the service stop, the record is written and a
    // fresh sandbox goes; a headless run or a script cut short exits 130, as a shell reports an
    // interrupted job. The gallery keeps the signals' own end: its journal lets the next run
    // go on (--resume).
    if (!options.screens) {
        std::signal(SIGINT, onInterrupt);
        std::signal(SIGTERM, onInterrupt);
    }

    // The sandbox: KESTO_HOME (kept between runs), the platform's default, or a fresh one.
    std::string freshHome;
    // Removes the fresh sandbox on every way out, an early error's too.
    struct FreshSandbox {
        std::string folder;
        ~FreshSandbox()
        {
            std::error_code why;
            if (!folder.empty()) fs::remove_all(folder, why);
        }
    } freshGone;
    if (options.fresh) {
        std::string pattern = (fs::temp_directory_path() / "kesto-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(
                stderr, "kesto: cannot make a fresh sandbox in %s\n", fs::temp_directory_path().c_str());
            return 1;
        }
        freshHome = pattern;
        platform::Sandbox::setRoot(freshHome);
        freshGone.folder = freshHome;
    } else {
        const char* home = std::getenv("KESTO_HOME");
        platform::Sandbox::setRoot(home && *home ? home : "");
    }
    if (options.info) return printInfo();
    if (options.afterUpdate) {
        // As an installation over an older version leaves the sandbox.
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setOldCurrVersion(std::string(olderVersion));
        if (!model.archive()) {
            std::fprintf(stderr, "kesto: cannot record the older version in %s\n",
                platform::Sandbox::documentsPath().c_str());
            return 1;
        }
        // The start reads the sandbox afresh, as a new process would.
        platform::resetSingletons();
    }

    std::error_code made;
    fs::create_directories(options.out, made);
    if (made || !fs::is_directory(options.out)) {
        std::fprintf(stderr, "kesto: cannot make the folder %s\n", options.out.c_str());
        return 1;
    }

    auto& screen = platform::screen();
    screen.width = options.screen.width;
    screen.height = options.screen.height;
    screen.scale = options.screen.scale;

    // The service: real hosts when KESTO_HOSTS names them, else the demo service.
    std::unique_ptr<DemoService> service;
    std::unique_ptr<DemoChat> chat;
    std::vector<std::string> cameraFiles = options.cameraFiles;
    if (const char* hosts = std::getenv(QKHostSettings::overrideVariable); hosts && *hosts) {
        if (!fs::is_regular_file(hosts)) {
            std::fprintf(stderr, "kesto: %s names %s, which is not a readable property list\n",
                QKHostSettings::overrideVariable, hosts);
            return 1;
        }
        progress(std::string("hosts of ") + hosts);
    } else {
        DemoService::Options demo {options.data, 0, stderr, false};
        if (options.sale) demo.settings.push_back("sale");
        if (options.update) demo.settings.push_back("update");
        demo.refusedFavoriteChanges = options.refusedFavoriteChanges;

        service = std::make_unique<DemoService>(demo);
        if (!service->start()) {
            endProgress();
            std::fprintf(stderr, "kesto: the demo service did not start: %s\n", service->error().c_str());
            return 1;
        }
        QKHostSettings::sharedInstance().pointAllHostsAt(service->baseUrl());
        progress("demo service " + service->baseUrl());
        // The chat's server and agent of the demo, for a person at the window, a script or
        // the gallery's chat (a headless run without one has nobody to chat). The server's
        // certificate comes from a CA made for this run, which the client trusts, so the
        // chat runs over TLS.
        if (!options.headless || !options.script.empty() || options.screens) {
            chat = std::make_unique<DemoChat>(DemoChat::Options {
                platform::Sandbox::tmpPath() + "/demo-chat-" + std::to_string(::getpid()), service->baseUrl()});
            if (chat->start()) {
                QKIMSettings::shared().xmppPort = chat->port();
                QKIMSettings::shared().xmppCaFile = chat->caFile();
            }
        }
        nameServiceIn(openParams, service->baseUrl());
        // The demo's QR codes name its own address, so they are made for this run.
        for (auto& file : cameraFiles) {
            if (!file.starts_with("demo:")) continue;
            const std::string name = file.substr(5);
            const auto png = service->qrPicture("MobileSiteHost", "/demo/qr/" + name + ".png");
            if (!png) {
                std::fprintf(stderr, "kesto: --camera: the demo service has no QR code %s\n", name.c_str());
                return 2;
            }
            file = (fs::path(options.out) / ("qr-" + name + ".png")).string();
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        }
    }

    // What the QR reader's camera stand-in sees.
    if (!cameraFiles.empty()) {
        platform::Camera::setAuthorizationStatusForVideo(platform::CameraAuthorizationStatus::Authorized);
        platform::Camera::setFrameFiles(cameraFiles);
    }

    // The payment apps answer by themselves, after a short delay, with KESTO_PAY_RESULT's
    // outcome; the chat app is there to pay with.
    platform::PaymentAppSettings::answerAutomaticallyFromEnvironment();
    // A paid order is reported to its notify address, so the demo service marks it paid.
    platform::PaymentAppSettings::shared().paid = [](const std::string& orderString) {
        const std::string key = "notify_url=\"";
        const std::size_t start = orderString.find(key);
        if (start == std::string::npos) return;
        const std::size_t end = orderString.find('"', start + key.size());
        if (end == std::string::npos) return;
        platform::HttpRequest notice;
        notice.url = orderString.substr(start + key.size(), end - start - key.size());
        platform::HttpClient::shared().start(std::move(notice), [](platform::HttpResponse) {});
    };
    platform::ChatApp::shared().setInstalled(true);
    // The gallery pictures the screens alone.
    if (!options.screens) platform::Application::sharedApplication().setOpenURLHandler(showOpenedAddress);
    // The demo address book the top-up picks from: this file, never a phone's own.
    if (!fs::exists(platform::AddressBook::contactsPath())) {
        using platform::Contact;
        platform::AddressBook::writeContacts({
            Contact {std::string("三"), std::nullopt, std::string("张"), {"010-62345678", "138 0000 0000"}},
            Contact {std::string("四"), std::nullopt, std::string("李"), {"139-1234-5678", "186 0000 1111", "133 0000 2222"}},
            Contact {std::string("小明"), std::nullopt, std::string("王"), {"+86 158 0000 3333"}},
            Contact {std::string("六"), std::nullopt, std::string("赵"), {"13100004444"}},
        });
    }

    const char* display = std::getenv("DISPLAY");
    const bool headless
        = options.headless || !display || !*display || !platform::DesktopHost::displayAvailable();
    // Web pages load and draw only with a display: a headless run without one has the web
    // view start its own when the first page is made, not before the first frame.
    auto& application = platform::Application::sharedApplication();
    // The same start as the process entry: the delegate by class name, the main storyboard
    // in a screen-sized window, the launch step, then the window shown and active.
    // The stand-ins as a user's phone has them: the chat app installed, a camera, and a
    // bundle picture as what the picker hands over.
    platform::ChatApp::shared().setInstalled(true);
    platform::ImagePickerController::settings().cameraAvailable = true;
    // The pictures are decoded once the home is shown: no screen of the start picks one.
    const auto givePickerPictures = [] {
        platform::ImagePickerController::settings().samplePicture
            = QKURLCache::sharedCache()->imageForURL("bundle://common_banner_default@2x.png");
        // The fitting room's camera shows a drawn face unless --camera names pictures.
        platform::ImagePickerController::settings().cameraPicture
            = QKURLCache::sharedCache()->imageForURL("bundle://vfroom_sample_face.png");
    };
    if (options.virtualClock) {
        platform::clock::installVirtual(options.clockStart);
    } else if (const std::string zone = machineTimeZone(); !zone.empty()) {
        // A fixed clock draws the same pictures everywhere: it keeps Shanghai's zone.
        platform::setDeviceTimeZone(zone);
    }
    KestoAppDelegate::registerClass();
    if (!platform::startApplication(KestoAppDelegate::className)) {
        endProgress();
        return 1;
    }
    nameTabs();
    // The app's pictures come through its background queue: a settle waits for them too.
    client::setQueuedWork([] {
        return platform::Singleton<KestoBackgroundServiceManage>::exists()
            && KestoBackgroundServiceManage::sharedInstance().isBusy();
    });
    // The back arrows a script's back looks for (the web bar's arrow is the page's history).
    for (const char* arrow : {"bundle://common_goback_btn@2x.png", "bundle://common_goback_selected_btn@2x.png",
             "bundle://wap_taobao_goback_btn@2x.png"})
        client::addBackPicture(QKURLCache::sharedCache()->imageForURL(arrow));
    // A script's checks read the chat's messages as well.
    client::addTextReader([](const platform::View& view) -> std::optional<std::string> {
        if (auto message = dynamic_cast<const TQRichTextView*>(&view)) return message->text();
        return std::nullopt;
    });
    progress("launched");

    int status = 0;
    if (headless) {
        if (!options.screens) {
            // The window's first frame, as a display shows it at the end of the launch's
            // run-loop turn (drawn, not written: the start's pictures come after it).
            if (platform::renderScreen()) progress("first frame");
        }
        settle(service.get(), options.settle, !options.untilHome, true, options.untilHome);
        std::vector<std::string> written;
        // A first run shows the introduction: its picture, then it ends as its enter button
        // would, so the pictures after it show the app.
        if (auto intro = shownIntroduction()) {
            const std::string path = options.out + "/introduction.png";
            if (client::writeScreen(path)) written.push_back(path);
            intro->skipIntroduction();
            settle(service.get(), options.settle, !options.untilHome, true, options.untilHome);
        }
        if (options.screens) {
            progress("first frame");
            endProgress();
            givePickerPictures();
            client::GalleryContext gallery;
            gallery.folder = options.out;
            gallery.serviceBase = service ? service->baseUrl() : std::string();
            gallery.settle = [&] { settle(service.get(), options.settle, true, false); };
            gallery.only = options.only;
            if (options.virtualClock) gallery.clockStart = options.clockStart;
            if (chat)
                gallery.chatServer = [&chat] {
                    platform::RunLoop::main().runUntil(
                        [&] { return chat->agentOnline() || !chat->error().empty(); }, 60);
                    if (chat->agentOnline()) return std::string();
                    return chat->error().empty() ? std::string("its agent did not sign in within 60 s") : chat->error();
                };
            const auto entries = client::runGallery(gallery, options.resume);
            client::writeGalleryIndex(options.out, entries);
            std::size_t failed = 0, parts = 0;
            for (const auto& entry : entries) {
                if (!entry.part.empty()) {
                    ++parts;
                    std::printf("%s: a part: %s\n", entry.name.c_str(), entry.part.c_str());
                    continue;
                }
                const bool fault = entry.picture.empty() || !entry.failure.empty();
                if (fault) ++failed;
                std::printf("%s: %s%s\n", entry.name.c_str(), fault ? "FAILED: " : "",
                    fault ? entry.failure.c_str() : (options.out + "/" + entry.picture).c_str());
                if (!entry.leftUp.empty())
                    std::printf("%s: left up, closed before the next screen: %s\n", entry.name.c_str(),
                        entry.leftUp.c_str());
            }
            std::printf("%s/index.html: %zu screens, %zu failed, %zu parts of screens\n",
                options.out.c_str(), entries.size() - parts, failed, parts);
            if (failed > 0) {
                std::fprintf(stderr, "kesto: %zu screens could not be opened or pictured:\n", failed);
                for (const auto& entry : entries)
                    if (entry.part.empty() && (entry.picture.empty() || !entry.failure.empty()))
                        std::fprintf(stderr, "  %s: %s\n", entry.name.c_str(), entry.failure.c_str());
            }
            application.terminate();
            closeClient();
            if (chat) chat->stop();
            if (service) service->stop();
            if (!freshHome.empty()) fs::remove_all(freshHome, made);
            return failed > 0 ? 1 : 0;
        }
        // The pictures, the screen opened and the script; an error or Ctrl-C ends them and the
        // run then ends as every run does.
        bool toldWhere = false; // a script cut short names its line
        const auto pictures = [&]() -> int {
            if (interrupted) return 130;
            const std::string home = options.out + "/home.png";
            if (!client::writeScreen(home)) {
                endProgress();
                std::fprintf(stderr, "kesto: cannot write %s\n", home.c_str());
                return 1;
            }
            progress("home");
            endProgress();
            if (!options.scene.empty() && !client::writeSceneRecord(options.scene)) {
                std::fprintf(stderr, "kesto: cannot write the scene into %s\n", options.scene.c_str());
                return 1;
            }
            givePickerPictures();
            written.push_back(home);
            const bool homeReached = startFinished();
            // --until-home ends here: the home tab's picture only.
            const int count = options.untilHome ? 0 : client::tabCount();
            for (int i = 0; i < count && !interrupted; ++i) {
                // Touched as a person touches them: a start window waiting for an answer (the
                // rating prompt of a returning user) covers the bar, and home.png shows it.
                if (const std::string why = client::selectTab(i); !why.empty()) {
                    std::fprintf(stderr, "kesto: no tab pictures: %s\n", why.c_str());
                    break;
                }
                settle(service.get(), options.settle);
                if (interrupted) break;
                const std::string path = options.out + "/tab-" + std::to_string(i + 1) + ".png";
                if (client::writeScreen(path)) written.push_back(path);
            }
            if (interrupted) return 130;
            if (count > 0) client::selectTab(0);
            if (!openParams.isNil()) {
                if (!openScreen(openParams)) {
                    endProgress();
                    std::fprintf(stderr, "kesto: the router opened nothing for %s\n", options.open.c_str());
                    return 1;
                }
                settle(service.get(), options.settle);
                if (interrupted) return 130;
                const std::string path = options.out + "/open.png";
                if (client::writeScreen(path)) written.push_back(path);
            }
            auto context = scriptContext(options.script, service.get());
            context.interrupted = [] { return interrupted != 0; };
            const std::string failed = client::runScript(
                script, options.out, [&](const std::string& path) { written.push_back(path); }, context);
            if (!failed.empty()) {
                std::fprintf(stderr, "kesto: %s\n", failed.c_str());
                toldWhere = true;
                return interrupted ? 130 : 1;
            }
            if (options.untilHome && !homeReached) {
                std::fprintf(stderr, "kesto: the home tab had no deals within %g s\n", options.settle);
                return 1;
            }
            return interrupted ? 130 : 0;
        };
        status = pictures();
        endProgress();
        for (const std::string& path : written)
            std::printf("%s\n", path.c_str());
        if (status == 130 && !toldWhere) std::fprintf(stderr, "kesto: interrupted\n");
        application.terminate();
    } else {
        platform::DesktopHost host;
        // Ctrl-C closes the window as its close button does, so the run ends in order, from
        // the start on: a script running stops at its line.
        const auto watch = platform::RunLoop::main().scheduleTimer(0.1, true, [&host] {
            if (interrupted) host.close();
        });
        host.setBackHandler([] { client::goBack(); });
        host.setFrameHandler([](int frame) {
            if (frame == 1) {
                progress("first frame");
                endProgress();
            }
        });
        if (!host.open("Kesto")) {
            endProgress();
            platform::RunLoop::main().cancel(watch);
            std::fprintf(stderr, "kesto: cannot open a window on the display\n");
            return 1;
        }
        givePickerPictures();
        if (!openParams.isNil() && !openScreen(openParams))
            std::fprintf(stderr, "kesto: the router opened nothing for %s\n", options.open.c_str());
        if (!script.commands.empty()) {
            settle(service.get(), options.settle);
            auto context = scriptContext(options.script, service.get());
            context.interrupted = [] { return interrupted != 0; };
            const std::string failed = client::runScript(
                script, options.out, [](const std::string& path) { std::printf("%s\n", path.c_str()); }, context);
            if (!failed.empty()) std::fprintf(stderr, "kesto: %s\n", failed.c_str());
            // A script cut short did not do its work; a failed one leaves the window to look at.
            if (interrupted) status = 130;
        }
        host.run();
        platform::RunLoop::main().cancel(watch);
    }

    closeClient();
    if (chat) {
        if (!chat->error().empty()) std::fprintf(stderr, "kesto: demo chat: %s\n", chat->error().c_str());
        chat->stop();
    }
    if (service) {
        const std::string record = options.out + "/demo-requests.log";
        writeRecord(*service, record);
        std::printf("demo service: %zu requests, %zu unknown (%s)\n", service->requestCount(),
            service->unknownRequests().size(), record.c_str());
        service->stop();
    }
    if (!freshHome.empty()) fs::remove_all(freshHome, made);
    return status;
}
