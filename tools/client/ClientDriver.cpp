#include "tools/client/ClientDriver.h"

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/device/Screen.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowKeys.h"

namespace client {

std::optional<ScreenChoice> parseScreen(const std::string& text)
{
    const ScreenChoice screens[] = {{320, 480, 2}, {320, 568, 2}, {375, 667, 2}, {414, 736, 3}};
    for (const ScreenChoice& screen : screens) {
        const std::string name = std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height));
        if (text == name) return screen;
    }
    return std::nullopt;
}

std::shared_ptr<platform::Window> frontWindow()
{
    const auto windows = platform::Application::sharedApplication().windows();
    return windows.empty() ? nullptr : windows.back();
}

namespace {

std::shared_ptr<platform::TabBarController> findTabs(
    const std::shared_ptr<platform::ViewController>& controller)
{
    if (!controller) return nullptr;
    if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(controller)) return tabs;
    for (const auto& child : controller->childViewControllers())
        if (auto tabs = findTabs(child)) return tabs;
    return nullptr;
}

// A container's child whose view is on screen, the last added first.
std::shared_ptr<platform::ViewController> shownChild(const platform::ViewController& container)
{
    const auto& children = container.childViewControllers();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        if (child->isViewLoaded() && child->view()->window() && !child->view()->isHidden()) return child;
    }
    return nullptr;
}

// The controller the user sees: presented screens first, then the selected tab, then
// the top of a navigation stack, then the shown child of any other container.
std::shared_ptr<platform::ViewController> visible(std::shared_ptr<platform::ViewController> controller)
{
    while (controller) {
        if (auto presented = controller->presentedViewController()) {
            controller = presented;
        } else if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(controller);
                   tabs && tabs->selectedViewController()) {
            controller = tabs->selectedViewController();
        } else if (auto nav = std::dynamic_pointer_cast<platform::NavigationController>(controller);
                   nav && nav->topViewController() && nav->topViewController() != controller) {
            controller = nav->topViewController();
        } else if (auto child = shownChild(*controller)) {
            controller = child;
        } else {
            break;
        }
    }
    return controller;
}

std::shared_ptr<platform::ViewController> keyRoot()
{
    auto window = platform::Application::sharedApplication().keyWindow();
    if (!window) window = frontWindow();
    return window ? window->rootViewController() : nullptr;
}

Tabs& namedTabs()
{
    static Tabs tabs;
    return tabs;
}

} // namespace

void setTabs(Tabs tabs)
{
    namedTabs() = std::move(tabs);
}

int tabCount()
{
    if (namedTabs().count) return namedTabs().count();
    auto tabs = findTabs(keyRoot());
    return tabs ? int(tabs->viewControllers().size()) : 0;
}

bool selectTab(int index)
{
    if (index < 0 || index >= tabCount()) return false;
    if (namedTabs().select) {
        namedTabs().select(index);
    } else {
        findTabs(keyRoot())->setSelectedIndex(index);
    }
    return true;
}

bool goBack()
{
    auto root = keyRoot();
    auto top = visible(root);
    if (!top) return false;
    if (top != root && top->presentingViewController()) {
        top->dismissViewController(true);
        return true;
    }
    for (auto controller = top; controller; controller = controller->parentViewController()) {
        auto nav = std::dynamic_pointer_cast<platform::NavigationController>(controller);
        if (!nav) nav = controller->navigationController();
        if (nav && nav->viewControllers().size() > 1) {
            nav->popViewControllerAnimated(true);
            return true;
        }
        if (nav) controller = nav;
    }
    return false;
}

namespace {

void collectWebViews(
    const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<platform::WebView>>& found)
{
    if (!view || view->isHidden()) return;
    if (auto web = std::dynamic_pointer_cast<platform::WebView>(view)) found.push_back(web);
    for (const auto& sub : view->subviews())
        collectWebViews(sub, found);
}

} // namespace

std::vector<std::shared_ptr<platform::WebView>> shownWebViews()
{
    std::vector<std::shared_ptr<platform::WebView>> pages;
    for (const auto& window : platform::Application::sharedApplication().windows())
        collectWebViews(window, pages);
    return pages;
}

bool webPagesLoading()
{
    const auto pages = shownWebViews();
    return std::any_of(
        pages.begin(), pages.end(), [](const auto& page) {
            // A web view never given a page has nothing to draw: waiting for its picture never ends.
            return page->isLoading() || (!page->snapshot() && !page->request().url.empty());
        });
}

bool answersInFlight()
{
    return platform::HttpClient::shared().pendingCount() > 0
        || platform::DispatchQueue::global().workCount() > 0;
}

void awaitWebPages(double longest)
{
    const auto pages = shownWebViews();
    if (pages.empty()) return;
    auto& loop = platform::RunLoop::main();
    loop.runUntil(
        [&] {
            return std::none_of(
                pages.begin(), pages.end(), [](const auto& page) { return page->isLoading(); });
        },
        longest);
    // The engine paints a loaded page a moment later, in its own process.
    const auto loaded = std::chrono::steady_clock::now();
    loop.runUntil(
        [&] { return std::chrono::steady_clock::now() - loaded >= std::chrono::milliseconds(400); }, 1);
    auto waiting = std::make_shared<std::size_t>(pages.size());
    for (const auto& page : pages)
        page->updateSnapshot([waiting](bool) { --*waiting; });
    loop.runUntil([&] { return *waiting == 0; }, longest);
}

bool writeScreen(const std::string& path)
{
    // A web page is drawn from the engine's picture of it, taken once it has loaded.
    awaitWebPages(60);
    const auto picture = platform::renderScreen();
    if (!picture) return false;
    const auto png = platform::encodePNG(*picture);
    if (!png) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return bool(out);
}

std::string pictureFileName(const std::string& name)
{
    std::string file;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '-' || c == '_';
        file += plain ? c : '-';
    }
    return file + ".png";
}

void runFor(double seconds)
{
    // On a virtual clock the time is stepped, a frame at a time, and each frame first waits
    // (in real time) for the answers to the requests out: a reply arrives in the frame after
    // its request, however long the server takes, and is never outrun by the steps. A
    // request that hangs holds the command up for a minute at most.
    if (platform::clock::isVirtual()) {
        auto& loop = platform::RunLoop::main();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (double gone = 0; gone < seconds; gone += 1.0 / 60) {
            const double left
                = std::chrono::duration<double>(giveUp - std::chrono::steady_clock::now()).count();
            if (left > 0) loop.runUntil([] { return !answersInFlight(); }, left);
            loop.advanceVirtualClock(std::min(1.0 / 60, seconds - gone));
            loop.runPending();
        }
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A timer keeps the loop waking, so the deadline is seen while nothing else happens.
    const auto tick = platform::RunLoop::main().scheduleTimer(0.02, true, [] {});
    platform::RunLoop::main().runUntil([&] { return std::chrono::steady_clock::now() >= end; }, seconds + 1);
    platform::RunLoop::main().cancel(tick);
}

Script parseScript(const std::string& text)
{
    struct Form {
        const char* name;
        ScriptCommand::Kind kind;
        int numbers; // -1: the rest of the line is a text
    };
    const Form forms[] = {
        {"tap", ScriptCommand::Kind::Tap, 2},
        {"drag", ScriptCommand::Kind::Drag, 4},
        {"type", ScriptCommand::Kind::Type, -1},
        {"back", ScriptCommand::Kind::Back, 0},
        {"tab", ScriptCommand::Kind::Tab, 1},
        {"wait", ScriptCommand::Kind::Wait, 1},
        {"shot", ScriptCommand::Kind::Shot, -1},
        {"push", ScriptCommand::Kind::Push, -1},
        {"key", ScriptCommand::Kind::Key, -1},
        {"background", ScriptCommand::Kind::Background, 0},
        {"foreground", ScriptCommand::Kind::Foreground, 0},
    };
    Script script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word.front() == '#') continue;
        const Form* form = nullptr;
        for (const Form& f : forms)
            if (word == f.name) form = &f;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!form) {
            script.error = where + "unknown command \"" + word + "\"";
            return script;
        }
        ScriptCommand command;
        command.kind = form->kind;
        command.line = number;
        if (form->numbers < 0) {
            std::getline(words >> std::ws, command.text);
            if (command.text.empty()) {
                script.error = where + word + " needs a text";
                return script;
            }
            if (command.kind == ScriptCommand::Kind::Shot
                && command.text.find_first_not_of(
                       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_")
                    != std::string::npos) {
                script.error = where + "a shot's name is letters, digits, - and _";
                return script;
            }
            if (command.kind == ScriptCommand::Kind::Key && command.text != "Return"
                && command.text != "Escape" && command.text != "Backspace" && command.text != "Tab") {
                script.error = where + "key takes Return, Escape, Backspace or Tab";
                return script;
            }
            if (command.kind == ScriptCommand::Kind::Push) {
                std::string why;
                command.payload = platform::jsonDecode(command.text, &why);
                if (!command.payload.isDictionary()) {
                    script.error = where + "push takes a JSON object" + (why.empty() ? "" : " (" + why + ")");
                    return script;
                }
            }
        } else {
            for (std::string n; words >> n;) {
                char* end = nullptr;
                const double value = std::strtod(n.c_str(), &end);
                if (!end || *end || !std::isfinite(value)) {
                    script.error = where + "\"" + n + "\" is not a number";
                    return script;
                }
                command.numbers.push_back(value);
            }
            if (int(command.numbers.size()) != form->numbers) {
                script.error = where + word + " needs " + std::to_string(form->numbers) + " number"
                    + (form->numbers == 1 ? "" : "s");
                return script;
            }
        }
        if (command.kind == ScriptCommand::Kind::Wait
            && (command.numbers[0] < 0 || command.numbers[0] > 600)) {
            script.error = where + "wait takes 0 to 600 seconds";
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

namespace {

// A finger's drag in steps of a frame, held a moment before it lifts, so it pans
// without flinging.
void drag(platform::Window& window, platform::Point from, platform::Point to)
{
    constexpr int steps = 12;
    window.sendTouch(platform::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        runFor(1.0 / 60);
        const double t = double(i) / steps;
        window.sendTouch(
            platform::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    runFor(0.15);
    window.sendTouch(platform::TouchPhase::Ended, to);
}

bool type(const std::string& text);

// A key of the keyboard as the desktop window passes it on: an alert or sheet on top takes
// Escape and Return; else Return and Backspace go to the text being edited, Escape goes
// back; Tab is typed.
bool pressKey(const std::string& name)
{
    if (name == "Tab") return type("\t");
    const auto key = name == "Escape" ? platform::WindowKey::Escape
        : name == "Return"            ? platform::WindowKey::Return
                                      : platform::WindowKey::Backspace;
    return platform::passWindowKey(key, goBack);
}

bool type(const std::string& text)
{
    auto responder = platform::Responder::currentFirstResponder();
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(responder))
        return field->insertText(text);
    if (auto view = std::dynamic_pointer_cast<platform::TextView>(responder)) return view->insertText(text);
    return false;
}

} // namespace

std::string runScript(const Script& script, const std::string& folder,
    const std::function<void(const std::string& path)>& shotWritten)
{
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& command : script.commands) {
        const std::string where = "line " + std::to_string(command.line) + ": ";
        const auto& n = command.numbers;
        auto window = frontWindow();
        switch (command.kind) {
        case Kind::Tap:
            if (!window) return where + "no window to tap";
            window->sendTap({n[0], n[1]});
            break;
        case Kind::Drag:
            if (!window) return where + "no window to drag in";
            drag(*window, {n[0], n[1]}, {n[2], n[3]});
            break;
        case Kind::Type:
            if (!type(command.text)) return where + "nothing takes typed text";
            break;
        case Kind::Back:
            goBack();
            break;
        case Kind::Key:
            if (!pressKey(command.text)) return where + "no text is being edited for " + command.text;
            break;
        case Kind::Tab: {
            if (!selectTab(int(n[0]) - 1)) return where + "no tab " + std::to_string(int(n[0]));
            break;
        }
        case Kind::Wait:
            runFor(n[0]);
            break;
        case Kind::Shot: {
            const std::string path = folder + "/" + command.text + ".png";
            if (!writeScreen(path)) return where + "cannot write " + path;
            if (shotWritten) shotWritten(path);
            break;
        }
        case Kind::Push:
            platform::Application::sharedApplication().receiveRemoteNotification(command.payload);
            break;
        case Kind::Background:
            // The user leaves: the resign and enter-background callbacks, in that order.
            platform::Application::sharedApplication().resignActive();
            platform::Application::sharedApplication().enterBackground();
            break;
        case Kind::Foreground:
            platform::Application::sharedApplication().enterForeground();
            platform::Application::sharedApplication().becomeActive();
            break;
        }
        // What the command set off (animations, layout) settles before the next.
        runFor(0.3);
    }
    return {};
}

platform::Value openParameters(
    const std::string& identifier, const std::vector<std::string>& pairs, std::string& error)
{
    if (identifier.empty()) {
        error = "--open needs a screen identifier";
        return {};
    }
    auto params = platform::makeDictionary({{"_standard_identifier", platform::Value(identifier)}});
    for (const std::string& pair : pairs) {
        const auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) {
            error = pair + ": key=value wanted";
            return {};
        }
        const std::string key = pair.substr(0, equals);
        const std::string value = pair.substr(equals + 1);
        const bool digits = !value.empty() && value.size() <= 18
            && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        params->setObject(key,
            digits ? platform::Value(static_cast<long long>(std::stoll(value))) : platform::Value(value));
    }
    return platform::Value(params);
}

} // namespace client
