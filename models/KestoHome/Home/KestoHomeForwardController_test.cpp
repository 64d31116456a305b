// Where each head-row entry of the home page leads, and what it logs.
#include "models/KestoHome/Home/KestoHomeForwardController.h"

#include <gtest/gtest.h>

#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// A plain screen that stands in for each real one, so opening an entry needs none of their
// storyboards or services.
class OpenedScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

// The router's category list, recorded.
class Router : public KestoForwardController {
public:
    // Copies of the parameters, in call order; the test reads just their keys, which tell a
    // "today" page from a "catVo" page.
    std::vector<Value> categoryPages;
    void openCategoryPage(const Value& params) override { categoryPages.push_back(params); }
};

class KestoHomeForwardControllerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The keys are string literals, so the pointer each factory captures stays valid long
        // after this loop and its list are gone.
        for (const char* key :
            {"KestoCampus@KestoCampusVCL", "KestoMobile@KestoMobileVCL", "KestoForenotice@KestoForenoticeVCL",
                "KestoMuYing@KestoMuYingMainVCL", "KestoDailyTen@KestoDailyTenVCL",
                "KestoSaunter@KestoSaunterVCL", "Lottery@KestoLotteryDetailVCL", "QKVWebViewCTL@KestoWebVCL"})
            Storyboard::registerFactory(std::string_view(key), [this, key] {
                // The key is noted when the screen is made, so opened lists the screens in the
                // order they were built.
                opened.push_back(key);
                return makeShared<OpenedScreen>();
            });
        home = makeShared<QKBaseViewCTL>();
        navigation = KestoNavigationVCL::makeWithRoot(home);
        show(navigation);
        router = std::make_shared<Router>();
        // Category pages go through the shared forwarder, not the home router, so the recording
        // router has to be installed there before a tap.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        homeRouter = std::make_shared<KestoHomeForwardController>();
        homeRouter->setSourceVCL(home);
        // A tab switch shows up as a notification alone; without this observer the "more" entry
        // would seem to do nothing but log.
        NotificationCenter::defaultCenter().addObserver(
            nullptr, "KestoHomeTabVCLDidButtonNotification", nullptr, [this](const Notification& note) {
                tabSwitches.push_back(note.userInfo["didButton"].stringValue());
            });
    }
    void TearDown() override
    {
        // The observer above captures this fixture, so it has to be gone before the fixture is
        // destroyed.
        NotificationCenter::defaultCenter().removeAllObservers();
        home.reset();
        navigation.reset();
        WindowTest::TearDown();
    }
    // The "ic" lines logged, without their times.
    std::vector<std::string> events() const
    {
        return loggedUsageEvents("ic");
    }
    // The router is what is tested: it is handed the button or slot a cell reports (the cells'
    // own tests touch them), with records no screen here draws.
    void tapCategory(
        std::int32_t tag, std::int32_t buttonTag, const char* urlName, std::int32_t categoryId = 31)
    {
        // The tag and the url name both take part in the choice: tag 2342 opens the mother and
        // baby screen with "muying" but a category page with "kesfushi".
        auto record = KestoHomeCategoryModel::category("类", tag, "", urlName);
        record->categoryId = categoryId;
        auto button = QKButton::make();
        // The button's tag is the position that ends up in the log as "d:", apart from the
        // record's own tag: button 5 with tag -9 logs "d:5".
        button->setTag(buttonTag);
        button->setUserData(Value(record));
        homeRouter->handleCategoryItem(*button);
        clock.advance(1);
        // Not animated, so the stack is asked to go back to the home screen at once and the next
        // tap starts from there.
        navigation->popToRootViewControllerAnimated(false);
    }
    void tapSlot(std::int32_t homekey, std::optional<std::string> url = std::nullopt, int point = 0)
    {
        KestoHomeOperationVo slot;
        // The homekey is held twice in the slot, as a plain integer and as a Value; both get the
        // same number so that they cannot disagree.
        slot.operationHomeKey = homekey;
        slot.homekey = Value(homekey);
        slot.url = std::move(url);
        // For homekey 7 the point decides what the url means: 1 takes it as a web address, 0 as
        // the id of a prize, as with "88" in the table.
        slot.point = Value(point);
        homeRouter->handlerOperationAction(slot);
        clock.advance(1);
        navigation->popToRootViewControllerAnimated(false);
    }

    std::shared_ptr<QKBaseViewCTL> home;
    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<Router> router;
    std::shared_ptr<KestoHomeForwardController> homeRouter;
    std::vector<std::string> opened;
    std::vector<std::string> tabSwitches;
};

TEST_F(KestoHomeForwardControllerTest, EveryCategoryTagAndSlotHomekeyLeadsToItsScreenAndLogsItsEvent)
{
    // One row of the table: a tap and all it may cause. An empty list is a check too, that nothing
    // of that kind happened.
    struct Case {
        const char* what;
        std::function<void()> tap;
        std::vector<std::string> opened;
        std::vector<std::string> categoryKeys; // keys of the category page asked for
        std::vector<std::string> events;
    };
    // The web slot rows fix which addresses open: an absolute one, one of the app's scheme and a
    // relative path with a valid escape do, while blanks, a broken "%zz" and unescaped Chinese
    // letters open nothing. Opening a web slot logs no event here.
    const Case cases[] = {
        {"campus", [&] { tapCategory(-9, 5, "kescampus"); }, {"KestoCampus@KestoCampusVCL"}, {},
            {"d:5,c:kescampus"}},
        {"more", [&] { tapCategory(-7, 8, ""); }, {}, {}, {"d:8"}},
        {"today", [&] { tapCategory(-4, 6, ""); }, {}, {"today"}, {}},
        {"mobile", [&] { tapCategory(-2, 6, ""); }, {"KestoMobile@KestoMobileVCL"}, {}, {}},
        {"coming soon", [&] { tapCategory(-1, 7, ""); }, {"KestoForenotice@KestoForenoticeVCL"}, {}, {}},
        {"mother and baby", [&] { tapCategory(2342, 7, "muying", 2342); }, {"KestoMuYing@KestoMuYingMainVCL"},
            {}, {"d:7,c:2342"}},
        {"a category", [&] { tapCategory(2342, 5, "kesfushi", 2342); }, {}, {"catVo"}, {"d:5,c:2342"}},
        {"web slot", [&] { tapSlot(7, "http://h5.test/a", 1); }, {"QKVWebViewCTL@KestoWebVCL"}, {}, {}},
        {"web slot without an address", [&] { tapSlot(7, "not an address", 1); }, {}, {}, {}},
        {"web slot of the app's scheme", [&] { tapSlot(7, "quilla://m.kesto.test/page?a=1", 1); },
            {"QKVWebViewCTL@KestoWebVCL"}, {}, {}},
        {"web slot of a relative address", [&] { tapSlot(7, "/h5/sale%20now#top", 1); },
            {"QKVWebViewCTL@KestoWebVCL"}, {}, {}},
        {"web slot with a bad escape", [&] { tapSlot(7, "http://h5.test/%zz", 1); }, {}, {}, {}},
        {"web slot with other letters", [&] { tapSlot(7, "http://h5.test/特卖", 1); }, {}, {}, {}},
        {"today slot", [&] { tapSlot(1); }, {}, {"today"}, {"d:4"}},
        {"daily ten", [&] { tapSlot(2); }, {"KestoDailyTen@KestoDailyTenVCL"}, {}, {"d:9"}},
        {"coming soon slot", [&] { tapSlot(3); }, {"KestoForenotice@KestoForenoticeVCL"}, {}, {"d:1"}},
        {"mobile slot", [&] { tapSlot(4); }, {"KestoMobile@KestoMobileVCL"}, {}, {"d:2"}},
        {"free shipping", [&] { tapSlot(5); }, {}, {"catVo"}, {"d:3"}},
        {"trend corner", [&] { tapSlot(6); }, {"KestoSaunter@KestoSaunterVCL"}, {}, {"d:10"}},
        {"prize", [&] { tapSlot(7, "88"); }, {"Lottery@KestoLotteryDetailVCL"}, {}, {"d:11,c:88"}},
        {"prize without an id", [&] { tapSlot(7); }, {}, {}, {}},
        {"an unknown homekey", [&] { tapSlot(9); }, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        router->categoryPages.clear();
        // The log keeps growing through the loop, so its length before the tap marks where this
        // case's own lines begin.
        const auto before = events().size();
        c.tap();
        EXPECT_EQ(opened, c.opened);
        std::vector<std::string> keys;
        for (const auto& page : router->categoryPages)
            for (const auto& key : page.dictionary()->allKeys())
                keys.push_back(key);
        EXPECT_EQ(keys, c.categoryKeys);
        const auto all = events();
        // With 3 lines before the tap and 4 after, the one line from index 3 on is compared.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.events);
    }
    // tabSwitches is not cleared between cases, so this proves that one switch was announced in
    // the whole table, by the "more" entry.
    EXPECT_EQ(tabSwitches, std::vector<std::string> {"tagVCL"});
}

// Both ways to the today page, the category entry and the slot with homekey 1, store the current
// day as year, month and day.
TEST_F(KestoHomeForwardControllerTest, TheTodayEntryMarksTheDay)
{
    EXPECT_TRUE(UserDefaults::standard().objectForKey(UserDefaultKeyHomeToday).isNil());
    tapCategory(-4, 6, "");
    EXPECT_EQ(UserDefaults::standard().objectForKey(UserDefaultKeyHomeToday), Value("20260101"));
    // 86400 seconds is one whole day, so the second tap has to overwrite 20260101 with 20260102; a
    // mark written just once would fail here.
    clock.advance(86400);
    tapSlot(1);
    EXPECT_EQ(UserDefaults::standard().objectForKey(UserDefaultKeyHomeToday), Value("20260102"));
}

} // namespace
