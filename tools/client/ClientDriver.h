#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

namespace platform {
class Image;
class View;
class WebView;
class Window;
} // namespace platform

// What the run command does to the running client, shared by the desktop window and
// the headless run: find its windows and tabs, go back, touch, type and take pictures.
namespace client {

// "375x667" and the other phone screens: points and scale; nullopt for any other text.
struct ScreenChoice {
    double width = 375;
    double height = 667;
    double scale = 2;
};
std::optional<ScreenChoice> parseScreen(const std::string& text);

// "2026-02-01T10:00" or "2026-02-01T10:00:30", a moment in Shanghai (the virtual clock's
// zone), as seconds since 1970; nullopt for any other text or a day no calendar has.
std::optional<double> parseClockStart(const std::string& text);

// The top visible window, which touches without a point of their own go to.
std::shared_ptr<platform::Window> frontWindow();
// The tabs of the client's container. By default the platform's tab controller of the key
// window (its root, or the first one among the root's children); a client whose container
// is its own names it with setTabs: select touches the tab's control and answers why it
// could not (empty when touched).
struct Tabs {
    std::function<int()> count;
    std::function<std::string(int)> select; // 0 = first
};
void setTabs(Tabs tabs);
// The number of tabs; 0 when there is no container.
int tabCount();
// Touches the tab (0 = first) where its bar draws it, as a finger does; empty when touched,
// else why not ("no tab 3", "the tab bar is not on screen", "the tab bar is covered").
std::string selectTab(int index);
// A tap at a point of the view (its own coordinates) through its window, when the window's
// hit-testing there reaches the view or a view inside it; else why not.
std::string touchWhereDrawn(platform::View& view, platform::Point point);
// Back as the desktop window's Escape goes back: the front-most presented screen is
// dismissed, else the front-most navigation stack pops a screen. False when there is
// nothing to go back from.
bool goBack();
// A picture a person reads as the way back (the client's back arrows).
void addBackPicture(std::shared_ptr<platform::Image> picture);
// Where a finger goes back on the top screen: the navigation bar's back button, or a
// button or picture showing a back arrow (or titled 返回), drawn on screen and reached by
// the window's hit-testing at that point. The point is the screen's.
struct BackControl {
    std::optional<platform::Point> point;
    std::string why; // without a point: what a person sees instead
};
BackControl backControl();
// Until the web pages on screen have loaded and their pictures are taken anew, or seconds
// of real time have passed.
void awaitWebPages(double seconds);
// The web pages on screen, in every window.
std::vector<std::shared_ptr<platform::WebView>> shownWebViews();
// Whether a web page on screen is loading or not drawn yet.
bool webPagesLoading();
// Whether answers are still on their way to the screens: requests the HTTP client has out,
// answers decoded on the background queue (pictures) before the main loop sees them, or
// work the app's own queues report (setQueuedWork).
bool answersInFlight();
// The app's queues that answersInFlight asks too (its picture downloads).
void setQueuedWork(std::function<bool()> busy);
// Writes the screen as PNG, once its web pages are drawn; false when it cannot.
bool writeScreen(const std::string& path);
// The picture's file name of a screen's name: letters, digits, - and _ kept, the rest "-".
std::string pictureFileName(const std::string& name);
// Turns the main run loop for seconds of real time, or steps a virtual clock by them.
void runFor(double seconds);

// The texts a person can read on screen now, top window first: the labels, button titles,
// text fields (their text, else their placeholder) and text views that are shown, inside
// the screen and their clipping ancestors, and not under an opaque view or window drawn
// after them; and the titles, messages and buttons of the alerts and sheets up.
std::vector<std::string> shownTexts();
// A view of the client's own that shows a text (a chat message's rich text): the reader
// gives its text, or nothing for a view it does not know.
void addTextReader(std::function<std::optional<std::string>(const platform::View&)> reader);

// One line of a walk through the client:
//   tap X Y | double-tap X Y (two taps there, the second before the client's clock moves on,
//   as a finger quicker than the service's answer) | drag X1 Y1 X2 Y2 | type TEXT | back (touches the back control, as backControl
//   finds it) | tab N (1 = first) | wait SECONDS | shot NAME
//   | push JSON (a remote notification's payload, a JSON object, delivered as to the running app)
//   | key NAME (Return, Escape, Backspace or Tab, as the desktop window passes them on)
//   | background | foreground (the user leaves the app and comes back)
//   | open IDENTIFIER [key=value ...] (as --open: a screen through the router, for one no
//     screen leads to)
//   | expect TEXT (a text on screen holds TEXT) | expect-none TEXT (none does)
//   | expect-request METHOD PATH (the service has seen it since the script began; a PATH
//     ending in "*" stands for every path it begins)
//   | expect-requests N METHOD PATH (once the client has no request out, the service has seen
//     exactly N of them since the script's last expect-requests of that METHOD PATH, or
//     since it began)
// A check waits, a frame at a time, until it holds or a few seconds of the client's clock
// have passed: a screen still loading after a tap is not a failure yet.
// Blank lines and lines beginning with "#" are skipped.
struct ScriptCommand {
    enum class Kind {
        Tap,
        DoubleTap,
        Drag,
        Type,
        Back,
        Tab,
        Wait,
        Shot,
        Push,
        Key,
        Background,
        Foreground,
        Open,
        Expect,
        ExpectNone,
        ExpectRequest,
        ExpectRequests,
    };
    Kind kind = Kind::Wait;
    std::vector<double> numbers;
    std::string text;
    platform::Value payload; // push
    int line = 0;
    std::string source; // the line as written, for the failure's message
};
// The commands, or the first error ("line 3: tap needs two numbers").
struct Script {
    std::vector<ScriptCommand> commands;
    std::string error;
};
Script parseScript(const std::string& text);

// What a run gives its script beyond the window.
struct ScriptContext {
    // The script's file, which failures name ("walk.script:12: ..."); empty: "line 12: ...".
    std::string file;
    // The requests the service has seen so far, oldest first, each "METHOD /host/path".
    std::function<std::vector<std::string>()> requests;
    // Opens a screen through the router as --open does; an error text when it cannot.
    std::function<std::string(const std::string& identifier, const std::vector<std::string>& pairs)> open;
    // How long a check waits for what it expects: seconds of the client's clock, then,
    // for what comes from outside it (a chat server, the web engine), up to guard seconds
    // of real time with the clock nearly still.
    double patience = 5;
    double guard = 60;
    // Whether the run is ending (Ctrl-C): the script stops at once, even inside a check.
    std::function<bool()> interrupted;
};

// Runs the commands; each shot is written to folder/NAME.png and its path reported.
// Returns an error text, empty when every command ran and every check held.
std::string runScript(const Script& script, const std::string& folder,
    const std::function<void(const std::string& path)>& shotWritten, const ScriptContext& context = {});

// What "--open IDENTIFIER key=value ..." hands the router: {"_standard_identifier":
// IDENTIFIER, key: value, ...}, all-digit values as numbers and the others as texts. A
// nil value and the error ("ratio: key=value wanted") for a pair without "=" or a key.
platform::Value openParameters(
    const std::string& identifier, const std::vector<std::string>& pairs, std::string& error);

} // namespace client
