/*
 * Checks the client's run command in two ways: by starting the built program in a shell and
 * judging its exit status, output and files, and by calling the driver's functions inside the test
 * process. The program tests go through runClient, which hands back one ProgramRun, and then read
 * the pictures, logs and pages left in the sandbox folder. The in-process tests put up windows of
 * their own under a virtual clock and feed short scripts through parseScript and runScript, where
 * an empty answer means that every step passed. Windows and alerts outlive a single script run, so
 * several tests hide or dismiss theirs before the next step or at the end. The parser tests at the
 * end of each group need neither a window nor the program.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/graphics/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/VirtualClock.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "tools/client/ClientDriver.h"

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. Both streams share one text, so a test can look for a
// message without knowing which stream carried it, and can print it when a check fails.
struct ProgramRun {
    // The program's exit code, or -1 when there is none: the pipe could not be opened or the
    // command did not exit normally.
    int status = -1;
    std::string output; // stdout and stderr
};

// The client program, built beside this test.
std::string program()
{
    // The link names the running test binary on Linux, so the program is found beside it whatever
    // the working directory is. Both must therefore be built into the same folder.
    return (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
}

// Makes one shell word of any text by putting it in single quotes, where the shell expands
// nothing.
std::string quoted(const std::string& text)
{
    // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the program to its end and collects what it prints. Both parameters go into the shell
// command as they are, so a caller quotes each path itself and may pass several options or
// NAME=value settings in one string.
ProgramRun runClient(const std::string& arguments, const std::string& environment = "")
{
    // The hosts setting is dropped from the inherited environment first, so the developer's own
    // shell cannot change a result. The caller's settings come after that and can put it back, as
    // the hosts.plist case does. The fixed zone keeps local times the same on every machine.
    const std::string command
        = "env -u KESTO_HOSTS TZ=Asia/Shanghai " + environment + " " + quoted(program()) + " " + arguments + " 2>&1";
    ProgramRun result;
    FILE* pipe = popen(command.c_str(), "r");
    // Without a pipe the result keeps its status of -1 and an empty output, so a caller's status
    // check fails instead of the test crashing.
    if (!pipe) return result;
    char buffer[4096];
    // Reading goes on until the program closes its output, and only then is the pipe closed.
    // Closing it earlier could stop a program that is still writing, and waiting without reading
    // could block one that has filled the pipe.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so the code has to be taken out of it. Its own
    // failure value of -1 does not count as a normal exit either and ends as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives the whole file as bytes, unchanged, which the PNG checks need. A file that cannot be
// opened reads as an empty string, so a test that depends on the file being there has to check for
// that itself.
std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The client's wait for its start's requests ends once they have; the bound only guards
// against a hang.
std::string settleBound()
{
    // The option gets whole seconds, rounded down and at most 600: a guard of 90.5 is passed as 90
    // and one of 1000 as 600.
    return std::to_string(static_cast<int>(std::min(hangGuard(), 600.0)));
}

using ClientTest = KestoTest;

// A script's wait on the virtual clock steps its frames only once the requests out are
// answered, so a screen's reply is in before the next command however slow the server.
TEST_F(ClientTest, AVirtualWaitLetsTheRepliesOutArriveBeforeItsSteps)
{
    // With this scope in place the clock moves only when it is stepped, which is what lets the
    // test measure exactly how far the wait moved it.
    VirtualClockScope clock;
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    server.reply("/deals", LoopbackReply::json(R"({"items":[]})"));
    // More than the client sends at once: the later ones wait in its queue first.
    constexpr int kRequests = 2 * platform::HttpClient::defaultMaxConcurrentRequests;
    // The callbacks hold this counter by reference, so the replies have to be in before the test
    // returns. The wait below is what brings them in.
    int answered = 0;
    for (int i = 0; i < kRequests; ++i) {
        platform::HttpRequest request;
        request.url = server.url("/deals");
        platform::HttpClient::shared().start(std::move(request), [&](platform::HttpResponse) { ++answered; });
    }
    const double before = clock.now();
    // One frame long, far less than a real server needs for this many replies. They can all be
    // counted afterwards only if the wait holds its first step back until the requests are
    // answered.
    client::runFor(1.0 / 60);
    EXPECT_EQ(answered, kRequests);
    EXPECT_NEAR(clock.now() - before, 1.0 / 60, 1e-6) << "the clock moved by the wait alone";
}

// Covers the plain headless run from start to end: the pictures it takes by itself, the shots of a
// script, and the record of the requests it made.
TEST_F(ClientTest, AHeadlessRunWritesTheScreenAndMeetsNoUnknownRequest)
{
    const std::string out = sandbox.path() + "/out";
    const std::string script = sandbox.path() + "/walk.txt";
    // The comment line must be skipped, and "tab 3" counts from 1, so third.png shows the third
    // tab.
    std::ofstream(script) << "# a short walk\nwait 0.1\nshot after-wait\ntab 3\nshot third\n";
    const ProgramRun result = runClient("--headless --fresh --settle " + settleBound()
        + " --screen 320x568 --out " + quoted(out) + " --script " + quoted(script));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("demo service http://127.0.0.1:"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("first frame"), std::string::npos) << result.output;
    // Two of these names come from the script's shots. The home and tab pictures are taken by the
    // run without being asked for.
    for (const char* name : {"home.png", "after-wait.png", "tab-1.png", "tab-5.png", "third.png"}) {
        SCOPED_TRACE(name);
        const std::string path = out + "/" + name;
        // Each picture's path has to be printed too, since that is how a person or a calling
        // program learns where it went.
        EXPECT_NE(result.output.find(path), std::string::npos) << result.output;
        const std::string png = read(path);
        const auto image = platform::decodeImage(platform::Data(png.begin(), png.end()));
        ASSERT_TRUE(image);
        // The screen chosen, at its scale.
        EXPECT_EQ(image->width(), 640);
        // 320x568 points at scale 2 make 640x1136 pixels.
        EXPECT_EQ(image->height(), 1136);
    }
    // The tabs are the container's own: each shows another screen and marks its button.
    EXPECT_NE(read(out + "/tab-1.png"), read(out + "/tab-3.png"));
    // The script's tab command must really have changed the screen: a touch that missed the bar
    // would leave the third shot equal to the home picture.
    EXPECT_NE(read(out + "/home.png"), read(out + "/third.png"));
    // Every request of the start was one the demo service knows.
    const std::string record = read(out + "/demo-requests.log");
    EXPECT_EQ(record.find("404 "), std::string::npos) << record;
    // The comma and space before the 0 matter: a bare "0 unknown" would also be found in "10
    // unknown".
    EXPECT_NE(result.output.find(", 0 unknown"), std::string::npos) << result.output;
}

// The run stops at the home screen, so it writes home.png and leaves the tour of the tabs out. The
// scene folder gets the same screen as a list of drawing steps.
TEST_F(ClientTest, UntilHomeEndsOnceTheHomeTabShowsItsDeals)
{
    const std::string out = sandbox.path() + "/out";
    const std::string scene = sandbox.path() + "/scene";
    const ProgramRun result = runClient(
        "--until-home --fresh --settle " + settleBound() + " --out " + quoted(out) + " --scene " + quoted(scene));
    // Status 0 only when the start windows were done and the home deals were in.
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find(out + "/home.png"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("tab-1.png"), std::string::npos) << result.output;
    const std::string record = read(out + "/demo-requests.log");
    EXPECT_NE(record.find("/v4/deals"), std::string::npos) << record;
    // What the home's picture draws, as steps another program can draw: the screen first,
    // the tab bar's titles among the texts, and every picture a PNG of the folder.
    std::istringstream steps(read(scene + "/scene.txt"));
    // Each line of the scene is one step with its fields separated by tabs: the kind of step comes
    // first, and for texts and pictures the text or the file name comes last.
    std::string line;
    ASSERT_TRUE(std::getline(steps, line));
    // No screen was chosen on the command line, so the default of 375x667 points at scale 2 is
    // expected.
    EXPECT_EQ(line, "screen\t375\t667\t2");
    int pictures = 0;
    bool tabTitle = false;
    while (std::getline(steps, line)) {
        // The tab before the title makes the whole last field equal to it, so a longer text that
        // merely ends in the same characters does not count.
        tabTitle = tabTitle || (line.starts_with("text\t") && line.ends_with("\t首页"));
        if (!line.starts_with("picture\t")) continue;
        ++pictures;
        // The file name is whatever follows the last tab and is relative to the scene folder. A
        // missing file reads as empty, fails to decode and is reported with its line.
        const std::string png = read(scene + "/" + line.substr(line.rfind('\t') + 1));
        EXPECT_TRUE(platform::decodeImage(platform::Data(png.begin(), png.end()))) << line;
    }
    EXPECT_TRUE(tabTitle);
    // Without this count a scene that has no picture steps would pass, since the loop would have
    // had nothing to check.
    EXPECT_GT(pictures, 0);
}

TEST_F(ClientTest, AScriptedPushReachesTheRunningClient)
{
    const std::string out = sandbox.path() + "/out";
    const std::string script = sandbox.path() + "/push.txt";
    // While the client is active, a push with a text shows it in an alert over the screen.
    std::ofstream(script) << R"(push {"aps": {"alert": "今晚八点 好物开抢"}, "p": 20, "i": "9001"})"
                          << "\nshot pushed\n";
    // The shot follows the push directly in the script, so the alert has to be up by the time the
    // next command runs.
    const ProgramRun result = runClient("--headless --fresh --settle " + settleBound() + " --out "
        + quoted(out) + " --script " + quoted(script));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string pushed = read(out + "/pushed.png");
    // This has to come before the comparison below: a missing file reads as an empty string, which
    // would also differ from the home picture.
    ASSERT_FALSE(pushed.empty()) << result.output;
    EXPECT_NE(pushed, read(out + "/home.png"));
    EXPECT_NE(result.output.find(", 0 unknown"), std::string::npos) << result.output;
}

// Opens a screen straight after the start with no key=value pairs. The picture goes to open.png,
// and the request in the log shows that the screen asked the service for its own deals.
TEST_F(ClientTest, OpenShowsAScreenThroughTheRouter)
{
    const std::string out = sandbox.path() + "/out";
    const ProgramRun result = runClient("--headless --fresh --settle " + settleBound() + " --out "
        + quoted(out) + " --open KestoMobile@KestoMobileVCL");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string path = out + "/open.png";
    EXPECT_NE(result.output.find(path), std::string::npos) << result.output;
    EXPECT_NE(read(path), read(out + "/home.png"));
    const std::string record = read(out + "/demo-requests.log");
    EXPECT_NE(record.find("/v3/mobile/deals"), std::string::npos) << record;
    EXPECT_NE(result.output.find(", 0 unknown"), std::string::npos) << result.output;
}

// Calls the conversion directly. A value turns into a number only if all of it is digits: 42 does,
// while 0x1 stays a text because of its x. An empty value is allowed and gives an empty text.
TEST(ClientOpen, PairsBecomeTheRoutersParameters)
{
    std::string error;
    const platform::Value params = client::openParameters(
        "KestoMobile@KestoMobileVCL", {"id=42", "title=好物", "code=0x1", "empty="}, error);
    ASSERT_TRUE(params.isDictionary()) << error;
    EXPECT_EQ(params["_standard_identifier"], platform::Value("KestoMobile@KestoMobileVCL"));
    EXPECT_TRUE(params["id"].isInteger());
    EXPECT_EQ(params["id"].intValue(), 42);
    EXPECT_EQ(params["title"], platform::Value("好物"));
    EXPECT_EQ(params["code"], platform::Value("0x1"));
    EXPECT_EQ(params["empty"], platform::Value(""));
    // One text has no "=" and the other has no key before it. Both must give nil and an error that
    // begins with the pair as it was written.
    for (const char* bad : {"novalue", "=5"}) {
        // Emptied for each pair, so the text compared below can only come from the call just made.
        error.clear();
        EXPECT_TRUE(client::openParameters("A@B", {bad}, error).isNil()) << bad;
        EXPECT_EQ(error, std::string(bad) + ": key=value wanted");
    }
    // An empty identifier is refused as well, even when there are no pairs to find fault with.
    EXPECT_TRUE(client::openParameters("", {}, error).isNil());
}

TEST_F(ClientTest, WrongSettingsEndWithAClearError)
{
    const std::string script = sandbox.path() + "/bad.txt";
    // One number where tap needs two, for the case that expects the script's fault to be reported.
    std::ofstream(script) << "tap 10\n";
    struct Case {
        std::string arguments;
        std::string environment;
        int status;
        const char* message;
    };
    // Status 2 stands for a command line that cannot be understood, status 1 for a run that was
    // understood and then failed on a script, a folder, a hosts file or a route. The sandbox
    // serves as a data folder without routes.json.
    const Case cases[] = {
        {"--bogus", "", 2, "unknown option --bogus"},
        {"--headless --screen 100x100", "", 2, "no phone screen 100x100"},
        {"--headless --settle soon", "", 2, "--settle takes"},
        {"--headless --clock-start 2026-02-30T10:00", "", 2, "--clock-start: a moment as"},
        // A script is no part of the command line: its faults end the run with 1.
        {"--headless --script " + quoted(script), "", 1, "line 1: tap needs 2 numbers"},
        {"--headless --script /nonexistent/walk.txt", "", 1, "cannot read the script"},
        {"--headless --fresh --data " + quoted(sandbox.path()), "", 1, "no routes.json"},
        {"--headless --fresh", "KESTO_HOSTS=/nonexistent/hosts.plist", 1, "not a readable property list"},
        {"--headless --open KestoMobile@KestoMobileVCL nokey", "", 2, "nokey: key=value wanted"},
        {"--headless --fresh --settle 1 --open Nowhere@Nothing", "", 1,
            "the router opened nothing for Nowhere@Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments + " " + c.environment);
        // The output folder is added last to every case, after any --open pairs, so those pairs
        // have to end where the next option begins.
        const ProgramRun result
            = runClient(c.arguments + " --out " + quoted(sandbox.path() + "/out"), c.environment);
        EXPECT_EQ(result.status, c.status) << result.output;
        // Searched for as a part of the output, because a run that gets as far as starting prints
        // other lines as well.
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

// Resumes a gallery from a journal the test writes itself. An "open" line without a "done" line
// for the same screen marks where the last run ended, so that screen must be reported and passed
// over, not opened again.
TEST_F(ClientTest, TheGalleryGoesOnPastAScreenThatEndedTheLastRun)
{
    const std::string out = sandbox.path() + "/screens";
    fs::create_directories(out);
    // The last run drew the first screen, then ended while the home screen opened.
    std::ofstream(out + "/gallery.journal") << "open\tstart\ndone\tstart\tstart.png\t\n"
                                            << "open\tKestoHome@KestoHomeVCL\n";
    // The four names meet four different fates: start is already done, the home screen ended the
    // last run, the tag screen is still to be drawn, and the last name stands for no screen.
    const ProgramRun result = runClient("--screens --resume --fresh --virtual-clock --out " + quoted(out)
        + " --only start,KestoHome@KestoHomeVCL,KestoTag@KestoTagVCL,Nowhere@Nothing");
    // The screen that ended the last run is an error of this one, named as the run ends.
    EXPECT_EQ(result.status, 1) << result.output;
    // The message is looked for in the output and in the index page, since a person may read only
    // one of them.
    EXPECT_NE(result.output.find("  KestoHome@KestoHomeVCL: the client ended while opening it"), std::string::npos)
        << result.output;
    const std::string index = read(out + "/index.html");
    EXPECT_NE(index.find("KestoHome@KestoHomeVCL: the client ended while opening it"), std::string::npos)
        << index;
    // The index still shows the picture of the earlier run, because its name comes from the
    // journal. The test never wrote that file, which is how the check below can tell that it was
    // not drawn again.
    EXPECT_NE(index.find("<img src=\"start.png\""), std::string::npos) << index;
    // The "@" of the identifier turns into "-" in the file name, as pictureFileName does with
    // characters it does not keep.
    EXPECT_NE(index.find("<img src=\"KestoTag-KestoTagVCL.png\""), std::string::npos) << index;
    // Four names were asked for and three screens are counted: the name that leads to no screen is
    // left out of the number.
    EXPECT_NE(index.find("3 screens"), std::string::npos) << index;
    // Only the screen not yet in the journal was opened and drawn.
    EXPECT_FALSE(fs::exists(out + "/start.png"));
    EXPECT_FALSE(fs::exists(out + "/KestoHome-KestoHomeVCL.png"));
    const std::string png = read(out + "/KestoTag-KestoTagVCL.png");
    const auto image = platform::decodeImage(platform::Data(png.begin(), png.end()));
    ASSERT_TRUE(image);
    // The default screen again: 375x667 points at scale 2.
    EXPECT_EQ(image->width(), 750);
    EXPECT_EQ(image->height(), 1334);
}

TEST_F(ClientTest, TheGalleryGivesAScreenWhatItsRouteGivesAndSaysWhyAPartHasNoPicture)
{
    const std::string out = sandbox.path() + "/screens";
    // Three names are asked for, but one of them is only a part of a screen, so the index further
    // down has to speak of two screens.
    const ProgramRun result = runClient("--screens --fresh --virtual-clock --out " + quoted(out)
        + " --only KestoTaobaoLoginViewCTL,KestoTagV2@KestoTagRightListVCL,KestoShare@KestoShareSelectVCL");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string index = read(out + "/index.html");
    // A part of a screen is listed as a part, with where it is seen, and not as a screen that failed.
    const auto parts = index.find("<h2>Parts of screens</h2>");
    const auto part
        = index.find("KestoTagV2@KestoTagRightListVCL: the right-hand list of the category screen");
    ASSERT_NE(part, std::string::npos) << index;
    // The part must stand below its heading. If the heading were missing, its position would be
    // npos, the largest value there is, and the comparison would fail as well.
    EXPECT_LT(parts, part) << index;
    EXPECT_EQ(index.find("Not opened"), std::string::npos) << index;
    EXPECT_NE(index.find("2 of 2 screens"), std::string::npos) << index;
    // Given its partner, the login opens the partner's page: its red login button on white,
    // where the screen alone is all red.
    const std::string png = read(out + "/KestoTaobaoLoginViewCTL.png");
    const auto image = platform::decodeImage(platform::Data(png.begin(), png.end()));
    ASSERT_TRUE(image);
    // Checked before any pixel is read, since the columns 240 and 375 used below must lie inside
    // the row.
    ASSERT_EQ(image->width(), 750);
    // A pixel takes four bytes, red first, then green, then blue. Column 240 of row 445 is the
    // point (120, 222.5) at scale 2.
    const std::uint8_t* button = image->row(445) + 4 * 240;
    EXPECT_GT(button[0], 200) << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);
    // A high red value alone would fit white as well. The low green value is what makes the colour
    // red.
    EXPECT_LT(button[1], 100) << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);
    const std::uint8_t* page = image->row(800) + 4 * 375;
    // Green is the value that tells the two pages apart here: it is high on a white page and low
    // on a red one.
    EXPECT_GT(page[1], 200) << int(page[0]) << "," << int(page[1]) << "," << int(page[2]);
    // Given a deal share's configuration, the share sheet offers its channels: the chat
    // app's green button first.
    const std::string sheetPng = read(out + "/KestoShare-KestoShareSelectVCL.png");
    const auto sheet = platform::decodeImage(platform::Data(sheetPng.begin(), sheetPng.end()));
    ASSERT_TRUE(sheet);
    // Much green and little red are wanted here. The bounds are wide, so a small change of shade
    // does not fail the test.
    const std::uint8_t* chat = sheet->row(1100) + 4 * 60;
    EXPECT_GT(chat[1], 150) << int(chat[0]) << "," << int(chat[1]) << "," << int(chat[2]);
    EXPECT_LT(chat[0], 100) << int(chat[0]) << "," << int(chat[1]) << "," << int(chat[2]);
}

TEST_F(ClientTest, TheGalleryGoesOnFromTheWindowLeftWhenTheLoginsAlertHasGone)
{
    // An alert comes up after the login; once its window, the key one, has gone no window is
    // key, and the screen after the login opens from the window that is left.
    const std::string out = sandbox.path() + "/screens";
    // The login is named first, so its alert has come and gone by the time the second screen is
    // opened.
    const ProgramRun result = runClient("--screens --fresh --virtual-clock --out " + quoted(out)
        + " --only KestoPersonalLoginViewCTL,KestoDailyTen@KestoDailyTenVCL");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string index = read(out + "/index.html");
    EXPECT_NE(index.find("KestoPersonalLoginViewCTL.png"), std::string::npos) << index;
    EXPECT_NE(index.find("KestoDailyTen-KestoDailyTenVCL.png"), std::string::npos) << index;
    // A screen that found no window to open from would be listed under this heading, so its
    // absence counts as much as the two pictures do.
    EXPECT_EQ(index.find("Not opened"), std::string::npos) << index;
}

TEST_F(ClientTest, APanelAScreenLaidOnTheWindowGoesWithTheScreen)
{
    // The mother-and-baby channel asks a first visitor for the baby's birthday on a panel
    // over the whole window; the check-in page after it is drawn without that panel, its
    // red head undimmed.
    const std::string out = sandbox.path() + "/screens";
    // The channel has to be named before the check-in page: the test is about what the first
    // leaves behind for the second.
    const ProgramRun result = runClient("--screens --fresh --virtual-clock --out " + quoted(out)
        + " --only KestoMuYing@KestoMuYingMainVCL,KestoPersonalCheckInVCL@KestoPersonalCheckInVCL");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string png = read(out + "/KestoPersonalCheckInVCL-KestoPersonalCheckInVCL.png");
    const auto image = platform::decodeImage(platform::Data(png.begin(), png.end()));
    ASSERT_TRUE(image);
    // Pixel (700, 100) is the point (350, 50) at scale 2, near the right edge of the page's head.
    // A dimming panel left over it would pull the red value down.
    const auto head = image->pixel(700, 100);
    EXPECT_GT(head.r, 200) << int(head.r) << "," << int(head.g) << "," << int(head.b);
}

// A script's tap lands in the window on top at its point, not in the last window shown: a
// keyboard's bar at the foot leaves the screen above it to the finger.
TEST_F(ClientTest, AScriptTapLandsInTheWindowOnTopAtItsPoint)
{
    // Two windows share the screen: the button's window covers all of it, and a bar one level
    // higher covers only the points from y 407 to 451.
    VirtualClockScope clock;
    auto screen = platform::Window::make();
    auto button = platform::Button::make({20, 100, 200, 44});
    int taps = 0;
    button->addTarget([&](platform::Control&) { ++taps; }, platform::ControlEventTouchUpInside);
    screen->addSubview(button);
    screen->makeKeyAndVisible();
    auto bar = platform::Window::make({0, 407, 375, 44});
    bar->setWindowLevel(platform::WindowLevelNormal + 1);
    // The bar is shown without being made the key window, as a keyboard's bar is, so being key and
    // being on top belong to different windows here.
    bar->setHidden(false);
    int barTouches = 0;
    auto barView = platform::Button::make({0, 0, 375, 44});
    barView->addTarget([&](platform::Control&) { ++barTouches; }, platform::ControlEventTouchUpInside);
    bar->addSubview(barView);
    // The first tap is above the bar and must reach the button, which spans y 100 to 144. The
    // second, at y 420, lies inside the bar. The folder and the shot callback may be empty because
    // the script takes no shots.
    EXPECT_EQ(client::runScript(client::parseScript("tap 60 120\ntap 60 420\n"), {}, {}), "");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(barTouches, 1);
    bar->setHidden(true);

    // A double tap's second touch comes before the clock moves on, and lands in what the
    // first one put up there: a loader over the screen takes it.
    std::vector<double> tapTimes;
    // Declared out here so that the callback can fill it during the third recorded tap, the first
    // touch of the second double tap.
    std::shared_ptr<platform::View> loader;
    button->addTarget(
        [&](platform::Control&) {
            tapTimes.push_back(platform::clock::now());
            if (tapTimes.size() == 3) {
                // The loader covers the whole window and has no action, so it swallows the touch
                // that follows.
                loader = platform::View::make(screen->bounds());
                screen->addSubview(loader);
            }
        },
        platform::ControlEventTouchUpInside);
    EXPECT_EQ(client::runScript(client::parseScript("double-tap 60 120\ndouble-tap 60 120\n"), {}, {}), "");
    // Four touches are made, but the last one lands on the loader, so three times are recorded.
    ASSERT_EQ(tapTimes.size(), 3u);
    EXPECT_EQ(tapTimes[0], tapTimes[1]);
    // One tap from the script above, two from the first double tap and one from the second make
    // four.
    EXPECT_EQ(taps, 4);
    screen->setHidden(true);
}

// A script's tab is a finger on the bar where it draws the tab, so the container's delegate
// is asked as for a person's touch; a bar under an alert, or none, stops the walk there.
TEST_F(ClientTest, TabTouchesTheBarWhereItDrawsTheTab)
{
    VirtualClockScope clock;
    // Writes down each tab the controller asks about and allows it. A script that set the selected
    // index directly, without a touch, would leave this list empty.
    struct Asked : platform::TabBarControllerDelegate {
        std::vector<std::string> seen;
        bool shouldSelectViewController(platform::TabBarController&, platform::ViewController& tab) override
        {
            seen.push_back(tab.title().value_or(""));
            return true;
        }
    };
    auto asked = std::make_shared<Asked>();
    auto tabs = platform::TabBarController::make();
    std::vector<std::shared_ptr<platform::ViewController>> pages;
    for (const char* title : {"首页", "分类", "我的"}) {
        pages.push_back(platform::ViewController::make());
        pages.back()->setTitle(std::string(title));
    }
    tabs->setViewControllers(pages);
    tabs->setDelegate(asked);
    auto window = platform::Window::make();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Lets the main loop do its waiting work before the script looks for the bar on screen.
    platform::RunLoop::main().runPending();

    client::ScriptContext context;
    context.file = "walk.script";
    // The script counts tabs from 1 and the controller from 0: "tab 3" then "tab 2" asks for 我的
    // and 分类 and ends at index 1.
    EXPECT_EQ(client::runScript(client::parseScript("tab 3\ntab 2"), {}, {}, context), "");
    EXPECT_EQ(asked->seen, (std::vector<std::string> {"我的", "分类"}));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // The failure gives the file and line, then the command as written, then the reason. The
    // number is repeated in the reason because selectTab words that part by itself.
    EXPECT_EQ(client::runScript(client::parseScript("tab 4"), {}, {}, context), "walk.script:1: tab 4: no tab 4");

    auto alert = platform::AlertView::make(std::string("提示"), std::nullopt, {}, std::string("确定"), {});
    alert->show();
    // The bar is still there and drawn, but a finger at that point would meet the alert's window,
    // so the reason is "covered" and the selection below must not have moved.
    EXPECT_EQ(client::runScript(client::parseScript("tab 1"), {}, {}, context),
        "walk.script:1: tab 1: the tab bar is covered");
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // Once the alert has gone the app's window is key again and its bar takes the touch.
    EXPECT_EQ(client::runScript(client::parseScript("key Return\ntab 1"), {}, {}, context), "");
    // Index 0 shows that the touch got through after Return had closed the alert within the same
    // script.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    window->setHidden(true);
}

// A script's back is a finger on the back control the screen draws, found by its look and
// reached through the window's hit-testing; a screen showing none stops the walk there.
TEST_F(ClientTest, BackTouchesTheBackControlWhereItIsDrawn)
{
    VirtualClockScope clock;
    // Makes a plain square of one colour, so two calls with the same colour give separate pictures
    // with equal pixels.
    const auto pictureOf = [](platform::Image::Pixel colour) {
        auto image = platform::Image::make(36, 36);
        image->fill(colour);
        return image;
    };
    // The client names its arrow once; a screen shows a copy of the same picture.
    client::addBackPicture(pictureOf({255, 255, 255, 255}));
    // Not the object registered above, so a back arrow has to be recognised by what it shows and
    // not by its address.
    const auto arrow = pictureOf({255, 255, 255, 255});
    // The same size as the arrow but another colour, so a match on size alone would take it for
    // the way back.
    const auto share = pictureOf({0, 128, 255, 255});
    int backs = 0, shares = 0;
    // The count is a reference to one of the two counters above, so the action keeps adding to the
    // test's own variable after this helper has returned. Without a picture the button stays
    // plain.
    const auto button = [&](platform::Rect frame, int& count, platform::ImagePtr picture = nullptr) {
        auto b = platform::Button::make(frame);
        b->addTarget([&count](platform::Control&) { ++count; }, platform::ControlEventTouchUpInside);
        if (picture) b->setImage(picture, platform::ControlStateNormal);
        return b;
    };
    struct Case {
        const char* name;
        std::function<void(platform::Window&)> draw;
        const char* failure; // "" when it goes back once
    };
    // Each case draws one screen from scratch. An empty failure text means the walk goes back
    // exactly once; otherwise it is the whole message expected.
    const Case cases[] = {
        {"a button showing the arrow",
            [&](platform::Window& w) {
                w.addSubview(button({{5, 24}, {36, 36}}, backs, arrow));
            },
            ""},
        {"the arrow as a picture over a plain button",
            [&](platform::Window& w) {
                // The button itself has neither picture nor title. Only the picture inside it, at
                // x 12 to 48 and y 24 to 60 of the window, shows the way back, and the touch there
                // must still reach the button's action.
                auto b = button({{0, 20}, {60, 44}}, backs);
                auto picture = platform::ImageView::make({{12, 4}, {36, 36}});
                picture->setImage(arrow);
                b->addSubview(picture);
                w.addSubview(b);
            },
            ""},
        {"a button titled 返回, beside another picture",
            [&](platform::Window& w) {
                // Added first and carrying a picture, so simply taking the first button or the
                // first picture would touch the wrong one and be counted in shares.
                w.addSubview(button({{300, 24}, {36, 36}}, shares, share));
                auto b = button({{5, 24}, {60, 36}}, backs);
                b->setTitle(std::string("返回"), platform::ControlStateNormal);
                w.addSubview(b);
            },
            ""},
        {"a navigation bar's back button",
            [&](platform::Window& w) {
                // The bar draws its back button itself, so there is no button of the client's own
                // to find; the bar's back action does the counting.
                auto bar = platform::NavigationBar::make({{0, 20}, {375, 44}});
                platform::NavigationItem item;
                item.title = "设置";
                bar->setTopItem(item, std::string("我的"));
                bar->setBackAction([&] { ++backs; });
                w.addSubview(bar);
            },
            ""},
        {"no back control, a hidden arrow and another picture",
            [&](platform::Window& w) {
                // Everything about this button fits a back control except that it is not drawn, so
                // it must be passed over.
                auto hidden = button({{5, 24}, {36, 36}}, backs, arrow);
                hidden->setHidden(true);
                w.addSubview(hidden);
                w.addSubview(button({{300, 24}, {36, 36}}, shares, share));
            },
            "walk.script:2: back: no back control is drawn"},
        {"the arrow under a panel",
            [&](platform::Window& w) {
                w.addSubview(button({{5, 24}, {36, 36}}, backs, arrow));
                // Added after the button, the panel lies above it and reaches down to y 200. It is
                // given no background colour, so the arrow counts as covered because the touch
                // would not reach it, not because it is out of sight.
                w.addSubview(platform::View::make({{0, 0}, {375, 200}}));
            },
            "walk.script:2: back: the back control is covered"},
    };
    client::ScriptContext context;
    context.file = "walk.script";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each case, so the counts below belong to one screen alone.
        backs = shares = 0;
        auto window = platform::Window::make();
        window->setBackgroundColor(platform::Color::white());
        c.draw(*window);
        window->makeKeyAndVisible();
        const std::string failed = client::runScript(client::parseScript("wait 0\nback\n"), {}, {}, context);
        EXPECT_EQ(failed, c.failure);
        // A failure text that is not empty means that nothing may have been touched, so the
        // expected count is 0.
        EXPECT_EQ(backs, *c.failure ? 0 : 1);
        EXPECT_EQ(shares, 0);
        // Taken off the screen so that the next case's window is the only one in which a back
        // control can be found.
        window->setHidden(true);
    }
}

TEST(ClientScript, ReadsEachCommandAndNamesTheFirstBadLine)
{
    using Kind = client::ScriptCommand::Kind;
    // Mixes what a hand-written script may hold: a Windows line end, an empty line, a comment and
    // a text with a space in it.
    const auto script = client::parseScript("tap 10 20\r\n\n# comment\ndrag 1 2 3 4.5\ntype 你好 "
                                            "world\nback\ntab 3\nwait 0.5\nshot home-2\nkey Return\n"
                                            "background\nforeground\n");
    ASSERT_EQ(script.error, "");
    // Twelve lines give ten commands, as the empty line and the comment make none.
    ASSERT_EQ(script.commands.size(), 10u);
    EXPECT_EQ(script.commands[8].kind, Kind::Background);
    EXPECT_EQ(script.commands[9].kind, Kind::Foreground);
    EXPECT_EQ(client::parseScript("background 1").error, "line 1: background needs 0 numbers");
    EXPECT_EQ(script.commands[0].kind, Kind::Tap);
    EXPECT_EQ(script.commands[0].numbers, (std::vector<double> {10, 20}));
    EXPECT_EQ(script.commands[1].numbers, (std::vector<double> {1, 2, 3, 4.5}));
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[2].text, "你好 world");
    EXPECT_EQ(script.commands[3].kind, Kind::Back);
    // The number is kept as written, counted from 1; turning it into an index is left to the run.
    EXPECT_EQ(script.commands[4].numbers, (std::vector<double> {3}));
    EXPECT_EQ(script.commands[6].text, "home-2");
    EXPECT_EQ(script.commands[7].kind, Kind::Key);
    EXPECT_EQ(script.commands[7].text, "Return");
    const auto push
        = client::parseScript(R"(push {"aps": {"alert": "开抢了"}, "p": 1, "u": "http://m.example.org/a"})");
    ASSERT_EQ(push.error, "");
    EXPECT_EQ(push.commands[0].kind, Kind::Push);
    EXPECT_EQ(push.commands[0].payload["p"].intValue(), 1);
    EXPECT_EQ(push.commands[0].payload["aps"]["alert"], platform::Value("开抢了"));
    // Only the beginning is compared, because the JSON reader's own reason follows in the
    // brackets.
    EXPECT_TRUE(client::parseScript("push {\"p\": ").error.find("line 1: push takes a JSON object (") == 0);

    struct Case {
        const char* text;
        const char* error;
    };
    const auto twice = client::parseScript("double-tap 187 168");
    ASSERT_EQ(twice.error, "");
    EXPECT_EQ(twice.commands[0].kind, Kind::DoubleTap);
    EXPECT_EQ(twice.commands[0].numbers, (std::vector<double> {187, 168}));

    // A shot's name may hold no dots or slashes, so its file stays in the folder given to the run.
    // "nan" is refused although number readers in C accept it, and key names must match exactly,
    // capital letter included.
    const Case cases[] = {
        {"jump 1", "line 1: unknown command \"jump\""},
        {"double-tap 1", "line 1: double-tap needs 2 numbers"},
        {"back\ntap 1 x", "line 2: \"x\" is not a number"},
        {"drag 1 2 3", "line 1: drag needs 4 numbers"},
        {"back 1", "line 1: back needs 0 numbers"},
        {"type", "line 1: type needs a text"},
        {"shot ../../etc/x", "line 1: a shot's name is letters, digits, - and _"},
        {"wait -1", "line 1: wait takes 0 to 600 seconds"},
        {"wait nan", "line 1: \"nan\" is not a number"},
        {"push", "line 1: push needs a text"},
        {"push [1, 2]", "line 1: push takes a JSON object"},
        {"key", "line 1: key needs a text"},
        {"key Enter", "line 1: key takes Return, Escape, Backspace or Tab"},
        {"key return", "line 1: key takes Return, Escape, Backspace or Tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto bad = client::parseScript(c.text);
        EXPECT_EQ(bad.error, c.error);
        EXPECT_TRUE(bad.commands.empty() || !bad.error.empty());
    }
}

TEST(ClientScript, ReadsTheChecksAndTheirTexts)
{
    using Kind = client::ScriptCommand::Kind;
    // The second line has spaces before and after it, to show what is trimmed and what is kept.
    const auto script = client::parseScript("expect 付款成功\n  expect-none 订单不存在 \nexpect-request POST "
                                            "/OrderServiceHost/orders/credits/pay\nopen KestoOrderList@KestoOrderListVCL a=1\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].kind, Kind::Expect);
    EXPECT_EQ(script.commands[0].text, "付款成功");
    EXPECT_EQ(script.commands[1].kind, Kind::ExpectNone);
    // The source loses the spaces before the command but keeps the one at its end, so a failure
    // repeats the line almost as it was typed.
    EXPECT_EQ(script.commands[1].source, "expect-none 订单不存在 ");
    EXPECT_EQ(script.commands[2].kind, Kind::ExpectRequest);
    // Method and path stay one text with a space between them, the same form in which
    // ScriptContext gives the requests seen, so the two can be compared directly.
    EXPECT_EQ(script.commands[2].text, "POST /OrderServiceHost/orders/credits/pay");
    EXPECT_EQ(script.commands[3].kind, Kind::Open);
    // In turn: no method, a method in small letters, a path without its leading slash, and one
    // word too many. All four get the same message, which shows a correct example.
    for (const char* bad : {"expect-request /UrlBase/x", "expect-request get /UrlBase/x", "expect-request GET x",
             "expect-request GET /a /b"})
        EXPECT_EQ(client::parseScript(bad).error,
            "line 1: expect-request takes a method and a path (GET /UrlBase/v4/homesetting)")
            << bad;
    EXPECT_EQ(client::parseScript("expect").error, "line 1: expect needs a text");
    const auto counted = client::parseScript("expect-requests 1 POST /UrlBaseNeedLogin/checkins");
    ASSERT_EQ(counted.error, "");
    EXPECT_EQ(counted.commands[0].kind, Kind::ExpectRequests);
    // The count goes into the numbers and the rest into the text, so the text has the same form as
    // that of expect-request.
    EXPECT_EQ(counted.commands[0].numbers, (std::vector<double> {1}));
    EXPECT_EQ(counted.commands[0].text, "POST /UrlBaseNeedLogin/checkins");
    // Adds the faults a count can have to those of the path: missing, below zero, or written as a
    // word.
    for (const char* bad : {"expect-requests POST /UrlBase/x", "expect-requests 1 /UrlBase/x",
             "expect-requests -1 GET /UrlBase/x", "expect-requests 1 GET x", "expect-requests 1 GET /a /b",
             "expect-requests one GET /a"})
        EXPECT_EQ(client::parseScript(bad).error,
            "line 1: expect-requests takes a count, a method and a path (1 POST /UrlBaseNeedLogin/checkins)")
            << bad;
}

// The checks read what a person reads: shown texts inside the screen and their clipping
// views, not hidden ones, scrolled-away ones or ones under an opaque view; an alert's own.
// A check that does not hold within its patience names its line; one that comes to hold
// while it waits passes.
TEST_F(ClientTest, ChecksReadWhatIsOnScreenAndWaitForIt)
{
    VirtualClockScope clock;
    auto window = platform::Window::make();
    window->makeKeyAndVisible();
    // Adds a label to any view and returns it, so a caller can still change it, as the hidden one
    // below needs.
    const auto label = [&](const std::shared_ptr<platform::View>& in, const char* text, platform::Rect frame) {
        auto l = platform::Label::make(frame);
        l->setText(std::string(text));
        in->addSubview(l);
        return l;
    };
    label(window, "看得见", {{10, 10}, {100, 20}});
    label(window, "藏起来", {{10, 40}, {100, 20}})->setHidden(true);
    label(window, "屏幕外", {{10, 2000}, {100, 20}});
    // The scroll view shows y 100 to 200 of the window. A label at 10 inside it is visible, while
    // one at 300 lies beyond its height of 100 and is clipped away, although that place is still
    // on the screen.
    auto scroll = platform::ScrollView::make({{0, 100}, {375, 100}});
    scroll->setClipsToBounds(true);
    window->addSubview(scroll);
    label(scroll, "滚动里", {{10, 10}, {100, 20}});
    label(scroll, "滚走了", {{10, 300}, {100, 20}});
    // Added before the cover, which spans y 280 to 380 and is opaque white, so the label at 300 is
    // drawn and then painted over.
    label(window, "被盖住", {{10, 300}, {100, 20}});
    auto cover = platform::View::make({{0, 280}, {375, 100}});
    cover->setBackgroundColor(platform::Color::white());
    window->addSubview(cover);
    label(window, "半透明下", {{10, 400}, {100, 20}});
    auto veil = platform::View::make({{0, 380}, {375, 100}});
    // With an alpha of 0.4 the label below still shows through, so it must be read. Only an opaque
    // view hides what is under it.
    veil->setBackgroundColor(platform::Color::make(0, 0, 0, 0.4));
    window->addSubview(veil);
    auto field = platform::TextField::make({{10, 500}, {200, 30}});
    field->setPlaceholder(std::string("请输入手机号"));
    window->addSubview(field);
    // A secure field reads as it is drawn: bullets, never the password.
    auto password = platform::TextField::make({{220, 500}, {150, 30}});
    password->setSecureTextEntry(true);
    password->setText("hunter2");
    window->addSubview(password);
    // The bars draw their items' titles themselves.
    auto toolbar = platform::Toolbar::make({{0, 540}, {375, 44}});
    toolbar->setItems({platform::BarButtonItem::make(std::string("隐藏键盘"))});
    window->addSubview(toolbar);
    auto bar = platform::NavigationBar::make({{0, 620}, {375, 44}});
    platform::NavigationItem item;
    item.title = "设置";
    item.setRightBarButtonItem(platform::BarButtonItem::make(std::string("编辑")));
    bar->setTopItem(item, std::string("我的"));
    window->addSubview(bar);
    // A picker's wheels show their selected rows.
    struct Regions : platform::PickerViewDataSource, platform::PickerViewDelegate {
        int numberOfComponentsInPickerView(platform::PickerView&) override { return 2; }
        int pickerViewNumberOfRowsInComponent(platform::PickerView&, int) override { return 2; }
        std::optional<std::string> pickerViewTitleForRow(platform::PickerView&, int row, int component) override
        {
            // The first index is the wheel and the second the row, the reverse of the order in
            // which the parameters are passed.
            const char* names[2][2] = {{"北京", "山西"}, {"东城区", "太原市"}};
            return std::string(names[component][row]);
        }
    };
    auto regions = std::make_shared<Regions>();
    auto picker = platform::PickerView::make({{0, 660}, {375, 5}});
    picker->setDataSource(regions);
    picker->setDelegate(regions);
    // Moves only the first wheel to its second row: 山西 is then shown with 东城区, while 北京 and 太原市
    // stay unselected and must not be read.
    picker->selectRow(1, 0);
    window->addSubview(picker);
    auto alert = platform::AlertView::make(std::string("提示"), std::string("确定退出登录吗？"), {},
        std::string("取消"), {"确定"});
    alert->show();
    platform::RunLoop::main().runPending();

    // Read while the alert is up, so the alert's window must not count as an opaque cover over the
    // labels behind it.
    const auto texts = client::shownTexts();
    for (const char* shown : {"看得见", "滚动里", "半透明下", "请输入手机号", "隐藏键盘", "设置", "我的", "编辑", "山西", "东城区", "提示", "确定退出登录吗？", "取消", "确定"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    for (const char* unseen : {"藏起来", "屏幕外", "滚走了", "被盖住", "北京", "太原市", "hunter2"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), unseen), texts.end()) << unseen;
    // The secure field is not left out altogether: it gives the bullets a person sees.
    EXPECT_NE(std::find(texts.begin(), texts.end(), platform::textediting::bullets("hunter2")), texts.end());

    std::vector<std::string> requests {"GET /UrlBase/v4/homesetting"};
    client::ScriptContext context;
    context.file = "walk.script";
    // Gives a copy of the list at each call, so requests added by a timer while the script runs
    // are seen at the next look.
    context.requests = [&] { return requests; };
    // Once the patience on the virtual clock is used up, a failing check ends at once and does not
    // wait on in real time.
    context.guard = 0; // everything here is on the clock
    struct Case {
        const char* script;
        const char* failure; // "" when it runs through
    };
    const Case cases[] = {
        {"expect 看得见\nexpect 退出登录\nexpect-none 被盖住", ""},
        {"expect 看得见\n\nexpect 滚走了", "walk.script:3: expect 滚走了: not on screen (on screen: "},
        {"expect-none 看得\n", "walk.script:1: expect-none 看得: still on screen (on screen: "},
        // Seen before the script began: not the script's.
        {"expect-request GET /UrlBase/v4/homesetting", "walk.script:1: expect-request GET /UrlBase/v4/homesetting: not requested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string failed = client::runScript(client::parseScript(c.script), sandbox.path(), {}, context);
        if (!*c.failure)
            EXPECT_EQ(failed, "");
        else
            EXPECT_EQ(failed.find(c.failure), 0u) << failed;
        // A failure lists the texts on screen, so the password could slip out through that message
        // too.
        EXPECT_EQ(failed.find("hunter2"), std::string::npos) << failed;
    }

    // What comes while a check waits (a reply, a label a moment later) is seen.
    const auto later = platform::RunLoop::main().scheduleTimer(1.5, false, [&] {
        // The timer fires after 1.5 seconds, well inside the default patience of 5, so the waiting
        // check finds the label before it gives up.
        label(window, "稍后到", {{10, 600}, {100, 20}});
        requests.push_back("POST /OrderServiceHost/orders/credits/pay");
    });
    EXPECT_EQ(client::runScript(client::parseScript("expect 稍后到\nexpect-request POST /OrderServiceHost/orders/*"),
                  sandbox.path(), {}, context),
        "");
    // If the script ended early, the timer would still be waiting with references to this test's
    // variables, so it is taken off the loop.
    platform::RunLoop::main().cancel(later);

    // A count holds exactly: from the script's start, then from the last count of the same
    // method and path; one more than wanted fails as one fewer does. The requests come while
    // the script waits, after one seen before it began.
    const Case counts[] = {
        {"wait 1\nexpect-requests 1 POST /OrderServiceHost/orders/create\nexpect-requests 2 POST "
         "/OrderServiceHost/orders/pay\nexpect-requests 0 POST /OrderServiceHost/orders/pay\nexpect-requests 0 "
         "POST /OrderServiceHost/orders/create",
            ""},
        {"expect-requests 1 POST /OrderServiceHost/orders/pay",
            "walk.script:1: expect-requests 1 POST /OrderServiceHost/orders/pay: 2 seen (the latest: "},
        {"expect-requests 1 POST /OrderServiceHost/orders/refund",
            "walk.script:1: expect-requests 1 POST /OrderServiceHost/orders/refund: 0 seen"},
    };
    for (const Case& c : counts) {
        SCOPED_TRACE(c.script);
        // One order request is there before each script begins. In the first script the count for
        // it must be 1 and not 2, because only the one added by the timer belongs to the script.
        requests = {"POST /OrderServiceHost/orders/create"};
        // Fires after half a second, which the first script's "wait 1" passes. There the two
        // payments are counted as 2 and then as 0, since the first count has used them up.
        const auto orderAndTwoPays = platform::RunLoop::main().scheduleTimer(0.5, false, [&] {
            requests.push_back("POST /OrderServiceHost/orders/create");
            requests.push_back("POST /OrderServiceHost/orders/pay");
            requests.push_back("POST /OrderServiceHost/orders/pay");
        });
        const std::string failed = client::runScript(client::parseScript(c.script), sandbox.path(), {}, context);
        platform::RunLoop::main().cancel(orderAndTwoPays);
        if (!*c.failure)
            EXPECT_EQ(failed, "");
        else
            EXPECT_EQ(failed.find(c.failure), 0u) << failed;
    }
    // Takes the alert off the screen without an animation, so it is not left over whatever runs
    // after this test.
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST(ClientScreen, KnowsThePhoneScreens)
{
    struct Case {
        const char* text;
        double width, height, scale;
    };
    // The widest of the four is the only one with three pixels to a point.
    const Case cases[] = {{"320x480", 320, 480, 2}, {"320x568", 320, 568, 2}, {"375x667", 375, 667, 2},
        {"414x736", 414, 736, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto screen = client::parseScreen(c.text);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->width, c.width);
        EXPECT_EQ(screen->height, c.height);
        EXPECT_EQ(screen->scale, c.scale);
    }
    // Nothing, a missing height, a size no phone here has, and text after a valid size: the whole
    // text has to match.
    for (const char* bad : {"", "375x", "1024x768", "375x667x2"})
        EXPECT_FALSE(client::parseScreen(bad)) << bad;
}

TEST(ClientClock, ReadsAStartInShanghaiAndRefusesWhatNoCalendarHas)
{
    // The seconds are written out as sums so they can be checked by hand. 10:00 in Shanghai is
    // 02:00 UTC, hence 2 * 3600, and 23:50 is 15:50 UTC on the day 364 days after the first of
    // January. The last case is a leap day, whose midnight in Shanghai falls 8 hours before the
    // one in UTC.
    struct Case {
        const char* text;
        double seconds;
    };
    // 2026-01-01 00:00 UTC is 1767225600; Shanghai is 8 hours ahead of it.
    const Case cases[] = {{"2026-01-01T10:00", 1767225600 + 2 * 3600},
        {"2026-01-01T08:00:01", 1767225600 + 1}, {"2026-02-01T10:00", 1767225600 + 31 * 86400 + 2 * 3600},
        {"2026-12-31T23:50", 1767225600 + 364 * 86400 + 15 * 3600 + 50 * 60},
        {"2028-02-29T00:00", 1835395200 - 8 * 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto start = client::parseClockStart(c.text);
        ASSERT_TRUE(start);
        // An exact comparison is fine here, as a double holds whole seconds of this size without
        // rounding.
        EXPECT_EQ(*start, c.seconds);
    }
    // Covers days that do not exist, 29 February of a common year among them, hours and minutes
    // just past their range, and near misses in form: a space for the T, a month of one digit, a
    // colon with no seconds after it, and a zone letter at the end.
    for (const char* bad : {"", "2026-02-30T10:00", "2027-02-29T10:00", "2026-01-01 10:00", "2026-01-01T24:00",
             "2026-01-01T10:60", "2026-1-01T10:00", "2026-01-01T10:00:", "2026-01-01T10:00:00Z", "tomorrow"})
        EXPECT_FALSE(client::parseClockStart(bad)) << bad;
}

} // namespace
