// A disk with no room left: each store's write fails and keeps the old file with nothing
// beside it, and the person hears of it once a run, in an alert over the screen, whichever
// write met it first and whether it came before the start's windows or after.
#include "platform/foundation/StorageSpace.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Render.h"
#include "tests/support/Await.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// While held, no file of the process may grow: a write that needs room fails as on a full
// disk (EFBIG instead of ENOSPC, with the signal it raises ignored).
class FullDisk {
public:
    FullDisk()
    {
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &limit_);
        struct rlimit none = limit_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct rlimit limit_ { };
    void (*previous_)(int) = nullptr;
};

// The names in the folder (and below it), sorted.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        names.push_back(fs::relative(it->path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

struct TokenDelegate : ApplicationDelegate {
    std::vector<Data> tokens;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const Data& token) override
    {
        tokens.push_back(token);
    }
};

class OutOfSpaceTest : public WindowTest {
protected:
    // The application started with a screen in its window, as the client starts.
    void start()
    {
        showPage();
        Application::sharedApplication().launch();
        clock.advance(0.1);
    }
    std::vector<std::shared_ptr<AlertView>> told()
    {
        std::vector<std::shared_ptr<AlertView>> alerts;
        for (const auto& alert : AlertView::visibleAlerts())
            if (alert->title() == "存储空间不足") alerts.push_back(alert);
        return alerts;
    }
};

} // namespace

TEST(OutOfSpaceErrors, OnlyWantOfRoomCounts)
{
    for (int error : {ENOSPC, EDQUOT, EFBIG}) EXPECT_TRUE(isOutOfSpaceError(error)) << error;
    for (int error : {0, EACCES, EROFS, EIO, ENOENT, EINTR}) EXPECT_FALSE(isOutOfSpaceError(error)) << error;
}

TEST_F(OutOfSpaceTest, EachStoresFailedWriteKeepsItsFileAndIsToldOnce)
{
    const std::string library = Sandbox::libraryPath();
    struct Case {
        const char* name;
        std::function<void()> before; // with room: what the store holds already
        std::function<void()> write; // on the full disk
        std::function<void()> check; // the store as it was
    };
    const std::string archive = Sandbox::documentsPath() + "/kept.archive";
    auto delegate = std::make_shared<TokenDelegate>();
    std::shared_ptr<CookieStorage> cookies;
    const Case cases[] = {
        {"settings",
            [] {
                UserDefaults::standard().setObject(Value("before"), "word");
                UserDefaults::standard().synchronize();
            },
            [] {
                UserDefaults::standard().setObject(Value("after"), "word");
                UserDefaults::standard().synchronize();
            },
            [] {
                UserDefaults::resetStandard();
                EXPECT_EQ(UserDefaults::standard().objectForKey("word").optionalString(), "before");
            }},
        {"keyed archive", [&] { ASSERT_TRUE(KeyedArchiver::archiveRootObject(Value("before"), archive)); },
            [&] { EXPECT_FALSE(KeyedArchiver::archiveRootObject(Value(std::string(4096, 'x')), archive)); },
            [&] { EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(archive).optionalString(), "before"); }},
        {"device token", [] {},
            [&] {
                Application::sharedApplication().setDelegate(delegate);
                Application::sharedApplication().registerForRemoteNotifications();
                RunLoop::main().runPending();
            },
            [&] {
                // The token serves this run; no file of it, whole or part, is left.
                ASSERT_EQ(delegate->tokens.size(), 1u);
                EXPECT_EQ(delegate->tokens.back().size(), 32u);
                for (const auto& name : namesIn(library))
                    EXPECT_EQ(name.find("remote-notification-token"), std::string::npos) << name;
            }},
        {"cookies", [&] { ASSERT_TRUE(cookies->setCookieFromHeader("kept=1; Max-Age=86400", "https://example.com/")); },
            [&] { cookies->setCookieFromHeader("new=2; Max-Age=86400", "https://example.com/"); },
            [&] {
                std::vector<std::string> names;
                for (const auto& cookie : CookieStorage(cookies->filePath()).cookies())
                    names.push_back(cookie.name);
                EXPECT_EQ(names, std::vector<std::string> {"kept"});
            }},
        {"from another thread",
            [] {
                UserDefaults::standard().setObject(Value("before"), "word");
                UserDefaults::standard().synchronize();
            },
            [] {
                std::atomic<bool> done {false};
                dispatchAsync(DispatchQueue::global(), [&] {
                    EXPECT_FALSE(writeDataAtomicallyToFile(Data(100, 7), Sandbox::libraryPath() + "/other"));
                    done = true;
                });
                ASSERT_TRUE(waitUntil([&] { return done.load(); }));
            },
            [&] { EXPECT_FALSE(fs::exists(library + "/other")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        delegate->tokens.clear();
        cookies = std::make_shared<CookieStorage>(library + "/Cookies/Cookies.binarycookies");
        start();
        c.before();
        const auto before = namesIn(Sandbox::root());
        {
            FullDisk full;
            c.write();
        }
        EXPECT_TRUE(hadNoSpace());
        clock.advance(0.1);
        c.check();
        EXPECT_EQ(namesIn(Sandbox::root()), before) << "nothing half-written is left";
        // Told where a person reads it, and answered as a person does.
        auto alerts = told();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts.front()->message(), "部分内容未能保存，请清理手机存储空间后再试。");
        keepRender("out-of-space-alert.png", renderScreen());
        EXPECT_TRUE(touch::tapButton("确定"));
        clock.advance(0.5);
        EXPECT_TRUE(told().empty());

        // Once a run: the next failures say nothing more.
        {
            FullDisk full;
            c.write();
            UserDefaults::standard().setObject(Value("again"), "word");
            UserDefaults::standard().synchronize();
        }
        clock.advance(0.5);
        EXPECT_TRUE(told().empty());
    }
}

TEST_F(OutOfSpaceTest, AFailureBeforeTheStartIsToldOnceItsWindowsAreUp)
{
    {
        FullDisk full;
        UserDefaults::standard().setObject(Value("x"), "word");
        UserDefaults::standard().synchronize();
    }
    clock.advance(0.5);
    EXPECT_TRUE(told().empty()) << "no window to show it in yet";
    start();
    ASSERT_EQ(told().size(), 1u);
    EXPECT_TRUE(touch::tapButton("确定"));
    clock.advance(0.5);
    EXPECT_TRUE(told().empty());

    // A write that fails for another reason is no want of room.
    restart();
    start();
    EXPECT_FALSE(writeDataAtomicallyToFile(Data(10, 1), Sandbox::documentsPath() + "/no-such-folder/file"));
    clock.advance(0.5);
    EXPECT_FALSE(hadNoSpace());
    EXPECT_TRUE(told().empty());
}
