#include "tools/client/ClientDriver.h"

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/device/Screen.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Render.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TouchHold.h"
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

std::optional<double> parseClockStart(const std::string& text)
{
    // Each pattern with its shape, a 9 for a digit: ICU would also take "1" for "01".
    const std::pair<const char*, std::string_view> forms[]
        = {{"yyyy-MM-dd'T'HH:mm", "9999-99-99T99:99"}, {"yyyy-MM-dd'T'HH:mm:ss", "9999-99-99T99:99:99"}};
    for (const auto& [pattern, shape] : forms) {
        const bool shaped = text.size() == shape.size()
            && std::equal(shape.begin(), shape.end(), text.begin(),
                [](char s, char t) { return s == '9' ? t >= '0' && t <= '9' : s == t; });
        if (!shaped) continue;
        platform::DateFormatter format(pattern);
        format.setTimeZone("Asia/Shanghai");
        const auto date = format.dateFromString(text);
        if (date && date->timeIntervalSince1970 >= 0) return date->timeIntervalSince1970;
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

namespace {

// The tab controller of the key window, else of the top window that has one (an alert's
// window, key while it is up, has none).
std::shared_ptr<platform::TabBarController> shownTabs()
{
    if (auto tabs = findTabs(keyRoot())) return tabs;
    const auto windows = platform::Application::sharedApplication().windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto tabs = findTabs((*it)->rootViewController())) return tabs;
    return nullptr;
}

} // namespace

int tabCount()
{
    if (namedTabs().count) return namedTabs().count();
    auto tabs = shownTabs();
    return tabs ? int(tabs->viewControllers().size()) : 0;
}

std::string touchWhereDrawn(platform::View& view, platform::Point point)
{
    auto* window = view.window();
    if (!window || window->isHidden()) return "not on screen";
    for (const platform::View* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() < 0.01) return "not on screen";
    const platform::Point inWindow = view.convertPointToView(point, nullptr);
    if (!window->bounds().contains(inWindow)) return "not on screen";
    // The window on top there takes the finger: an alert's, a sheet's, a keyboard's.
    const platform::Point onScreen {inWindow.x + window->frame().origin.x, inWindow.y + window->frame().origin.y};
    if (platform::windowAtScreenPoint(onScreen).get() != window) return "covered";
    const auto hit = window->hitTest(inWindow);
    if (!hit || (hit.get() != &view && !hit->isDescendantOfView(&view))) return "covered";
    window->sendTap(inWindow);
    return {};
}

std::string selectTab(int index)
{
    if (index < 0 || index >= tabCount()) return "no tab " + std::to_string(index + 1);
    if (namedTabs().select) return namedTabs().select(index);
    auto bar = shownTabs()->tabBar();
    if (!bar) return "the tab bar is not on screen";
    const platform::Rect b = bar->bounds();
    const double slot = b.size.width / double(bar->items().size());
    const std::string why = touchWhereDrawn(*bar, {b.origin.x + slot * (index + 0.5), b.origin.y + b.size.height / 2});
    return why.empty() ? why : "the tab bar is " + why;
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

namespace {
std::function<bool()>& queuedWork()
{
    static std::function<bool()> busy;
    return busy;
}
} // namespace

void setQueuedWork(std::function<bool()> busy)
{
    queuedWork() = std::move(busy);
}

bool answersInFlight()
{
    return platform::HttpClient::shared().pendingCount() > 0 || platform::DispatchQueue::global().workCount() > 0
        || (queuedWork() && queuedWork()());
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
    // (in real time) for the answers to the requests out and the web pages on screen to
    // load: a reply arrives in the frame after its request, however long the server or the
    // engine takes, and is never outrun by the steps. A request that hangs holds the
    // command up for a minute at most.
    if (platform::clock::isVirtual()) {
        auto& loop = platform::RunLoop::main();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto settled = [] {
            if (answersInFlight()) return false;
            const auto pages = shownWebViews();
            return std::none_of(pages.begin(), pages.end(), [](const auto& page) { return page->isLoading(); });
        };
        for (double gone = 0; gone < seconds; gone += 1.0 / 60) {
            const double left
                = std::chrono::duration<double>(giveUp - std::chrono::steady_clock::now()).count();
            if (left > 0) loop.runUntil(settled, left);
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

namespace {

// A view as it is drawn (a button's title is its title label, a subview): where on the screen, whether it hides what lies under it, and
// the texts it shows. Views are listed in drawing order; a view's own subviews follow it
// up to end.
struct DrawnView {
    std::shared_ptr<platform::View> view;
    platform::Rect rect;
    std::size_t end = 0;
    bool opaque = false;
    bool settled = true; // neither it nor a view it lies in is moving or fading
    std::vector<std::string> texts;
};

std::vector<std::function<std::optional<std::string>(const platform::View&)>>& textReaders()
{
    static std::vector<std::function<std::optional<std::string>(const platform::View&)>> readers;
    return readers;
}

std::vector<std::string> textsOf(const platform::View& view)
{
    std::vector<std::string> texts;
    const auto add = [&](const std::optional<std::string>& text) {
        if (text && !text->empty()) texts.push_back(*text);
    };
    for (const auto& reader : textReaders())
        add(reader(view));
    if (auto label = dynamic_cast<const platform::Label*>(&view)) {
        add(label->text());
    } else if (auto field = dynamic_cast<const platform::TextField*>(&view)) {
        // As drawn: a secure field's text is its bullets, never the password.
        add(field->text().empty() ? field->placeholder() : std::optional<std::string>(field->displayedText()));
    } else if (auto text = dynamic_cast<const platform::TextView*>(&view)) {
        add(text->text().empty() ? text->placeholder() : std::optional<std::string>(text->text()));
    }
    // The bars draw their items' titles themselves.
    const auto addItems = [&](const std::vector<platform::BarButtonItemPtr>& items) {
        for (const auto& item : items)
            if (item && !item->customView) add(item->title);
    };
    if (auto bar = dynamic_cast<const platform::Toolbar*>(&view)) addItems(bar->items());
    // A picker's wheels: the rows in their middle band.
    if (auto picker = dynamic_cast<const platform::PickerView*>(&view)) {
        auto& wheels = const_cast<platform::PickerView&>(*picker);
        for (int component = 0; component < wheels.numberOfComponents(); ++component)
            if (const int row = wheels.selectedRowInComponent(component); row >= 0)
                add(wheels.titleForRow(row, component));
    }
    if (auto bar = dynamic_cast<const platform::NavigationBar*>(&view)) {
        const auto& item = bar->topItem();
        if (!item.titleView) add(item.title);
        add(bar->backTitle());
        addItems(item.leftBarButtonItems);
        addItems(item.rightBarButtonItems);
    }
    if (auto modal = dynamic_cast<const platform::ModalButtonView*>(&view)) {
        add(modal->title());
        if (auto alert = dynamic_cast<const platform::AlertView*>(&view)) add(alert->message());
        for (int i = 0; i < modal->numberOfButtons(); ++i)
            add(modal->buttonTitleAtIndex(i));
    }
    return texts;
}

void collectDrawn(const std::shared_ptr<platform::View>& view, platform::Point windowOrigin,
    platform::Rect clip, double alpha, bool settled, std::vector<DrawnView>& drawn)
{
    alpha *= view->alpha();
    if (view->isHidden() || alpha < 0.01) return;
    settled = settled && view->layer()->animationKeys().empty();
    platform::Rect rect = view->convertRectToView(view->bounds(), nullptr);
    rect = rect.offset(windowOrigin.x, windowOrigin.y);
    const platform::Rect seen = rect.intersection(clip);
    const std::size_t index = drawn.size();
    drawn.push_back({view, seen, 0, false, settled, {}});
    if (!seen.isEmpty()) {
        const auto& background = view->backgroundColor();
        drawn[index].opaque = background && background->a >= 0.99 && alpha >= 0.99 && !background->pattern;
        drawn[index].texts = textsOf(*view);
    }
    // What a clipping view does not show of its subviews is not on screen.
    const platform::Rect inner = view->clipsToBounds() ? seen : clip;
    if (!inner.isEmpty())
        for (const auto& sub : view->subviews())
            collectDrawn(sub, windowOrigin, inner, alpha, settled, drawn);
    drawn[index].end = drawn.size();
}

// Every window's views as drawn, in drawing order, in the screen's points.
std::vector<DrawnView> drawnViews()
{
    const platform::Rect screen {{0, 0}, {platform::screen().width, platform::screen().height}};
    std::vector<DrawnView> drawn;
    for (const auto& window : platform::Application::sharedApplication().windows()) {
        window->layoutIfNeeded();
        collectDrawn(window, {window->frame().origin.x, window->frame().origin.y}, screen, 1, true, drawn);
    }
    return drawn;
}

// The shown texts, each with whether it has come to rest.
std::vector<std::pair<std::string, bool>> readTexts()
{
    const std::vector<DrawnView> drawn = drawnViews();
    std::vector<std::pair<std::string, bool>> texts;
    for (std::size_t i = drawn.size(); i-- > 0;) {
        if (drawn[i].texts.empty()) continue;
        // Covered: an opaque view drawn later, not one of its own, holds it whole.
        bool covered = false;
        for (std::size_t j = drawn[i].end; j < drawn.size() && !covered; ++j)
            covered = drawn[j].opaque && drawn[j].rect.contains(drawn[i].rect);
        if (!covered)
            for (const std::string& text : drawn[i].texts)
                texts.emplace_back(text, drawn[i].settled);
    }
    return texts;
}

std::vector<std::shared_ptr<platform::Image>>& backPictures()
{
    static std::vector<std::shared_ptr<platform::Image>> pictures;
    return pictures;
}

// The same picture, though perhaps another copy of it.
bool samePicture(const platform::Image* shown, const platform::Image& back)
{
    if (!shown) return false;
    if (shown == &back) return true;
    return shown->width() == back.width() && shown->height() == back.height()
        && std::equal(shown->pixels(), shown->pixels() + shown->byteCount(), back.pixels());
}

bool showsBackArrow(const platform::View& view)
{
    std::vector<const platform::Image*> shown;
    if (auto button = dynamic_cast<const platform::Button*>(&view)) {
        if (button->currentTitle() == "返回") return true;
        shown = {button->currentImage().get(), button->currentBackgroundImage().get()};
    } else if (auto picture = dynamic_cast<const platform::ImageView*>(&view)) {
        shown = {picture->image().get()};
    }
    for (const auto* image : shown)
        for (const auto& back : backPictures())
            if (back && samePicture(image, *back)) return true;
    return false;
}

// Where a drawn view would be touched to go back, in the screen's points; nullopt for a
// view that is no back control. A navigation bar draws its back button at its left end.
std::optional<platform::Point> backPoint(const DrawnView& drawn)
{
    const platform::Rect& r = drawn.rect;
    if (r.isEmpty()) return std::nullopt;
    if (auto bar = std::dynamic_pointer_cast<platform::NavigationBar>(drawn.view)) {
        if (!bar->backTitle()) return std::nullopt;
        // On the arrow and the first letters of the title after it.
        return platform::Point {r.origin.x + std::min(28.0, r.size.width / 2), r.origin.y + r.size.height / 2};
    }
    if (!showsBackArrow(*drawn.view)) return std::nullopt;
    return platform::Point {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

} // namespace

void addBackPicture(std::shared_ptr<platform::Image> picture)
{
    if (picture) backPictures().push_back(std::move(picture));
}

BackControl backControl()
{
    const std::vector<DrawnView> drawn = drawnViews();
    bool covered = false;
    // The one drawn last is on top.
    for (std::size_t i = drawn.size(); i-- > 0;) {
        const auto point = backPoint(drawn[i]);
        if (!point) continue;
        // Reached when the touch there lands on it, on a view inside it, or on the control
        // it is drawn in.
        const auto window = platform::windowAtScreenPoint(*point);
        const auto hit = window ? window->hitTest(platform::screenPointInWindow(*window, *point)) : nullptr;
        const platform::View& control = *drawn[i].view;
        if (hit
            && (hit.get() == &control || hit->isDescendantOfView(&control)
                || (control.isDescendantOfView(hit.get()) && dynamic_cast<const platform::Control*>(hit.get()))))
            return {point, {}};
        covered = true;
    }
    return {std::nullopt, covered ? "the back control is covered" : "no back control is drawn"};
}

void addTextReader(std::function<std::optional<std::string>(const platform::View&)> reader)
{
    textReaders().push_back(std::move(reader));
}

std::vector<std::string> shownTexts()
{
    std::vector<std::string> texts;
    for (auto& [text, settled] : readTexts())
        texts.push_back(std::move(text));
    return texts;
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
        {"double-tap", ScriptCommand::Kind::DoubleTap, 2},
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
        {"open", ScriptCommand::Kind::Open, -1},
        {"expect", ScriptCommand::Kind::Expect, -1},
        {"expect-none", ScriptCommand::Kind::ExpectNone, -1},
        {"expect-request", ScriptCommand::Kind::ExpectRequest, -1},
        {"expect-requests", ScriptCommand::Kind::ExpectRequests, -1},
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
        command.source = line.substr(line.find_first_not_of(" \t"));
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
            if (command.kind == ScriptCommand::Kind::ExpectRequest) {
                std::istringstream parts(command.text);
                std::string method, path, more;
                parts >> method >> path >> more;
                const bool upper = !method.empty()
                    && std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
                if (!upper || path.empty() || path.front() != '/' || !more.empty()) {
                    script.error = where + "expect-request takes a method and a path (GET /UrlBase/v4/homesetting)";
                    return script;
                }
                command.text = method + " " + path;
            }
            if (command.kind == ScriptCommand::Kind::ExpectRequests) {
                std::istringstream parts(command.text);
                std::string count, method, path, more;
                parts >> count >> method >> path >> more;
                const bool number = !count.empty() && count.size() <= 4
                    && std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
                const bool upper = !method.empty()
                    && std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
                if (!number || !upper || path.empty() || path.front() != '/' || !more.empty()) {
                    script.error = where
                        + "expect-requests takes a count, a method and a path (1 POST /UrlBaseNeedLogin/checkins)";
                    return script;
                }
                command.numbers.push_back(std::stod(count));
                command.text = method + " " + path;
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
// without flinging. Points are the screen's; the window under the first takes them all.
void drag(platform::Window& window, platform::Point fromOnScreen, platform::Point toOnScreen)
{
    constexpr int steps = 12;
    const auto from = platform::screenPointInWindow(window, fromOnScreen);
    const auto to = platform::screenPointInWindow(window, toOnScreen);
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
    return platform::passWindowText(text);
}

} // namespace

namespace {

// Until the check holds: first for seconds of the client's clock, a tenth of a second at a
// time; then, for what comes from outside the clock (a chat server, the web engine), up to
// guard seconds of real time, the clock stepping a frame only between waits for events, so
// the client's own timers do not race ahead of the outside world.
bool awaitCheck(const std::function<bool()>& holds, double seconds, double guard)
{
    for (double gone = 0; gone < seconds; gone += 0.1) {
        if (holds()) return true;
        runFor(0.1);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(guard);
    while (true) {
        if (holds()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        platform::RunLoop::main().runUntil(holds, 0.05);
        runFor(1.0 / 60);
    }
}

// Until no screen slides in or out, a frame at a time on the client's clock (a few seconds
// at most: a transition never ending is the screen's fault, and the touch then shows it).
void awaitTransitions()
{
    for (double gone = 0; gone < 5 && platform::touchesHeldForTransition(); gone += 1.0 / 60)
        runFor(1.0 / 60);
}

// What a failed check saw, for its message.
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    std::size_t count = 0;
    for (const std::string& item : items) {
        if (++count > 40) return text + " | ...";
        std::string line = item;
        std::replace(line.begin(), line.end(), '\n', ' ');
        // Cut at a character's start, never inside one.
        std::size_t cut = std::min<std::size_t>(line.size(), 80);
        while (cut > 0 && cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        text += (text.empty() ? "" : " | ") + line.substr(0, cut);
    }
    return text.empty() ? "nothing" : text;
}

// "GET /UrlBase/v4/homesetting" against a wanted "METHOD PATH", whose path may end in "*".
bool requestMatches(const std::string& seen, const std::string& wanted)
{
    if (wanted.ends_with("*")) return seen.starts_with(wanted.substr(0, wanted.size() - 1));
    return seen == wanted;
}

} // namespace

std::string runScript(const Script& script, const std::string& folder,
    const std::function<void(const std::string& path)>& shotWritten, const ScriptContext& context)
{
    using Kind = ScriptCommand::Kind;
    const std::size_t requestsBefore = context.requests ? context.requests().size() : 0;
    // Where the next expect-requests of a method and path begins to count.
    std::map<std::string, std::size_t> countedFrom;
    const auto ending = [&] { return context.interrupted && context.interrupted(); };
    for (const ScriptCommand& command : script.commands) {
        const std::string where
            = (context.file.empty() ? "line " : context.file + ":") + std::to_string(command.line) + ": ";
        if (ending()) return where + "interrupted";
        const auto& n = command.numbers;
        // A finger lands in the window on top at its point (an alert's, the keyboard's),
        // once a screen sliding in or out has come to rest, as a person waits for it; a
        // tab and the back control are touched where drawn, so they wait as well.
        const bool touches
            = command.kind == Kind::Tap || command.kind == Kind::DoubleTap || command.kind == Kind::Drag;
        if (touches || command.kind == Kind::Tab || command.kind == Kind::Back) awaitTransitions();
        const auto window = touches ? platform::windowAtScreenPoint({n[0], n[1]}) : nullptr;
        switch (command.kind) {
        case Kind::Tap:
            if (!window) return where + "no window to tap";
            window->sendTap(platform::screenPointInWindow(*window, {n[0], n[1]}));
            break;
        case Kind::DoubleTap: {
            if (!window) return where + "no window to tap";
            window->sendTap(platform::screenPointInWindow(*window, {n[0], n[1]}));
            // The second lands in whatever window is on top there now (a loader the first
            // put up takes it), with no answer in between.
            const auto again = platform::windowAtScreenPoint({n[0], n[1]});
            if (again) again->sendTap(platform::screenPointInWindow(*again, {n[0], n[1]}));
            break;
        }
        case Kind::Drag:
            if (!window) return where + "no window to drag in";
            drag(*window, {n[0], n[1]}, {n[2], n[3]});
            break;
        case Kind::Type:
            if (!type(command.text)) return where + "nothing takes typed text";
            break;
        case Kind::Back: {
            const BackControl back = backControl();
            if (!back.point) return where + command.source + ": " + back.why;
            const auto shown = platform::windowAtScreenPoint(*back.point);
            shown->sendTap(platform::screenPointInWindow(*shown, *back.point));
            break;
        }
        case Kind::Key:
            if (!pressKey(command.text)) return where + "no text is being edited for " + command.text;
            break;
        case Kind::Tab: {
            if (const std::string why = selectTab(int(n[0]) - 1); !why.empty())
                return where + command.source + ": " + why;
            break;
        }
        case Kind::Wait:
            if (!context.interrupted) {
                runFor(n[0]);
                break;
            }
            // A tenth at a time, so an interrupt ends a long wait.
            for (double left = n[0]; left > 0 && !ending(); left -= 0.1)
                runFor(std::min(0.1, left));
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
        case Kind::Open: {
            std::istringstream words(command.text);
            std::string identifier;
            words >> identifier;
            std::vector<std::string> pairs;
            for (std::string pair; words >> pair;)
                pairs.push_back(pair);
            if (!context.open) return where + command.source + ": nothing opens screens here";
            if (const std::string refused = context.open(identifier, pairs); !refused.empty())
                return where + command.source + ": " + refused;
            break;
        }
        case Kind::Expect:
        case Kind::ExpectNone: {
            // A text expected is waited for until it has come to rest as well (a screen
            // sliding in takes no touch yet), though one that never rests still counts.
            const bool wanted = command.kind == Kind::Expect;
            const std::string text = command.text;
            std::vector<std::string> texts;
            bool seenMoving = false;
            const bool held = awaitCheck(
                [&] {
                    texts.clear();
                    bool found = false, resting = false;
                    for (auto& [shown, settled] : readTexts()) {
                        if (shown.find(text) != std::string::npos) {
                            found = true;
                            resting = resting || settled;
                        }
                        texts.push_back(std::move(shown));
                    }
                    if (!wanted) return !found;
                    seenMoving = found;
                    return (found && resting) || ending();
                },
                context.patience, context.guard);
            if (!held && !(wanted && seenMoving))
                return where + command.source + ": " + (wanted ? "not on screen" : "still on screen")
                    + " (on screen: " + listed(texts) + ")";
            break;
        }
        case Kind::ExpectRequest: {
            if (!context.requests) return where + command.source + ": no service to ask";
            std::vector<std::string> seen;
            const bool held = awaitCheck(
                [&] {
                    const auto all = context.requests();
                    seen.assign(all.begin() + std::ptrdiff_t(std::min(requestsBefore, all.size())), all.end());
                    return ending() || std::any_of(seen.begin(), seen.end(), [&](const std::string& request) {
                        return requestMatches(request, command.text);
                    });
                },
                context.patience, context.guard);
            if (!held) {
                // The latest ones say most about where the walk went.
                const std::size_t from = seen.size() > 12 ? seen.size() - 12 : 0;
                return where + command.source + ": not requested (the latest: "
                    + listed({seen.begin() + std::ptrdiff_t(from), seen.end()}) + ")";
            }
            break;
        }
        case Kind::ExpectRequests: {
            if (!context.requests) return where + command.source + ": no service to ask";
            const auto wanted = static_cast<std::size_t>(n[0]);
            std::vector<std::string> all;
            std::size_t count = 0;
            const std::size_t mark
                = countedFrom.contains(command.text) ? countedFrom[command.text] : requestsBefore;
            const auto countNow = [&] {
                all = context.requests();
                const auto from = all.begin() + std::ptrdiff_t(std::min(mark, all.size()));
                count = std::size_t(std::count_if(
                    from, all.end(), [&](const std::string& request) { return requestMatches(request, command.text); }));
            };
            // Counted once nothing is out: every request the client sent has been answered, so
            // the service has seen it. A frame more lets what the last answer sets off go out
            // too, and the client must then still be quiet.
            const auto quietCount = [&] {
                if (ending()) return true;
                if (answersInFlight()) return false;
                countNow();
                return count >= wanted;
            };
            bool held = awaitCheck(quietCount, context.patience, context.guard);
            if (held && !ending()) {
                runFor(1.0 / 60);
                held = awaitCheck(quietCount, context.patience, context.guard);
            }
            if (ending()) break;
            if (!held || count != wanted) {
                const std::size_t from = all.size() > 12 ? all.size() - 12 : 0;
                return where + command.source + ": " + std::to_string(count) + " seen (the latest: "
                    + listed({all.begin() + std::ptrdiff_t(from), all.end()}) + ")";
            }
            countedFrom[command.text] = all.size();
            break;
        }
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
        if (ending()) return where + "interrupted";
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
