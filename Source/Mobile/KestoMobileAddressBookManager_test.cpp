// The top-up address book over the contacts stand-in: the access answers, the names of
// the numbers shown (a contact's numbers are read up to its first short one), and the
// top-up screen's road from a picked contact to its number.
#include "Source/Mobile/KestoMobileAddressBookManager.h"

#include <gtest/gtest.h>

#include "Source/Mobile/KestoMobileRechargeVCL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Records each callback, so a test can check both that it came and how often.
class Listener : public KestoMobileAddressBookManagerDelegate {
public:
    int fails = 0, finishes = 0, tips = 0;
    std::vector<bool> answers;
    void failGetAccessOfAddressBook() override { ++fails; }
    void finishFindNameOfAddressBook() override { ++finishes; }
    void tipAccessOfAddressBook() override { ++tips; }
    void askAccessOfAddressBook(bool granted) override { answers.push_back(granted); }
};

// An entry with only its number set; the nick stays unset, which lets a test tell "no contact
// matched" from a name that was written.
std::shared_ptr<KestoMobileRechargeHistoryVo> entry(const char* phone)
{
    auto vo = std::make_shared<KestoMobileRechargeHistoryVo>();
    vo->rechargPhone = phone;
    return vo;
}

// Each test gets a manager of its own instead of the shared instance, so the delegate and entries
// of one test do not reach the next. The fixture owns the listener because the manager holds it
// weakly: without this member it would be gone before the first callback.
class AddressBookTest : public LoopbackScreenTest {
protected:
    std::shared_ptr<KestoMobileAddressBookManager> manager = KestoMobileAddressBookManager::make();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        manager->delegate = listener;
    }
};

// Walks through the three return values: 1 without a callback, -1 with one tip for each refused
// status, and 0 with the answer following later.
TEST_F(AddressBookTest, AccessAnswers)
{
    using Status = AddressBook::AuthorizationStatus;
    AddressBook::setAuthorizationStatusForTesting(Status::Authorized);
    EXPECT_EQ(manager->askAddressBookAccess(), 1);
    for (Status refused : {Status::Denied, Status::Restricted}) {
        AddressBook::setAuthorizationStatusForTesting(refused);
        EXPECT_EQ(manager->askAddressBookAccess(), -1);
    }
    EXPECT_EQ(listener->tips, 2);
    for (bool granted : {true, false}) {
        // Set again in each pass, because an answer moves the status on to Authorized or Denied
        // and a second request would no longer be asked.
        AddressBook::setAuthorizationStatusForTesting(Status::NotDetermined);
        AddressBook::setNextAnswerForTesting(granted);
        // The answers pile up over the passes, so the wait is for one more than before and not for
        // a non-empty list.
        const std::size_t before = listener->answers.size();
        EXPECT_EQ(manager->askAddressBookAccess(), 0);
        // The answer is posted to the main run loop, so it is not there yet when
        // askAddressBookAccess returns.
        ASSERT_TRUE(waitFor([&] { return listener->answers.size() > before; }));
        EXPECT_EQ(listener->answers.back(), granted);
        EXPECT_EQ(AddressBook::authorizationStatus(), granted ? Status::Authorized : Status::Denied);
    }
    AddressBook::setNextAnswerForTesting(std::nullopt);
}

// The same entries are looked up twice, first refused and then authorized, so the names checked at
// the end can only come from the second call.
TEST_F(AddressBookTest, NamesOfTheNumbers)
{
    // The contacts cover the reading rules: a short number first, a short number last, no numbers
    // at all, a number shared with an earlier contact, and a country prefix. 李四 and 王小五 both own
    // 13900000000, once with dashes and once without.
    AddressBook::writeContacts({
        Contact {std::string("三"), std::nullopt, std::string("张"), {"010-6234", "138 0000 0000"}},
        Contact {std::string("四"), std::nullopt, std::string("李"), {"139-0000-0000", "010-6234"}},
        Contact {std::nullopt, std::nullopt, std::nullopt, {}},
        Contact {std::string("五"), std::string("小"), std::string("王"), {"13900000000"}},
        Contact {std::string("明"), std::nullopt, std::nullopt, {"+86 137 0000 0000"}},
    });
    AddressBook::setAuthorizationStatusForTesting(AddressBook::AuthorizationStatus::Denied);
    const KestoRechargeHistory list {entry("13800000000"), entry("13900000000"), entry("13700000000")};
    manager->confirmAccessOfAddressBookWithArray(list);
    EXPECT_EQ(listener->fails, 1);
    AddressBook::setAuthorizationStatusForTesting(AddressBook::AuthorizationStatus::Authorized);
    manager->confirmAccessOfAddressBookWithArray(list);
    EXPECT_EQ(listener->finishes, 1);
    EXPECT_FALSE(list[0]->rechargeNick) << "the reading stops at the landline before the mobile number";
    EXPECT_TRUE(KestoMobileAddressBookManager::numbersOf(AddressBook::allContacts()[0]).empty());
    EXPECT_EQ(list[1]->rechargeNick, "王小五") << "the later contact wins";
    // "+86 137 0000 0000" passes the length check with 17 characters and becomes "+8613700000000",
    // which is not equal to "13700000000".
    EXPECT_FALSE(list[2]->rechargeNick) << "a +86 number matches no entry";
    // "139-0000-0000" is read and stripped of its dashes; "010-6234" has 8 characters and ends the
    // reading after it.
    EXPECT_EQ(KestoMobileAddressBookManager::numbersOf(AddressBook::allContacts()[1]),
        std::vector<std::string> {"13900000000"});
}

// Takes one screen through every outcome of a pick in turn. The steps build on each other: the
// number chosen in one step is what the next step expects to find unchanged after a cancel, so
// their order matters.
TEST_F(AddressBookTest, PickingAContactOnTheTopUpScreen)
{
    server.reply("/UrlBase/recharge", LoopbackReply::json(R"([{"price": "50", "title": "50元"}])"));
    server.reply("/UrlBase/recharge/50", LoopbackReply::json(R"({"price": "50", "cur_price": "49.8", "operator": "中国移动"})"));
    AddressBook::setAuthorizationStatusForTesting(AddressBook::AuthorizationStatus::Authorized);
    // One contact for each road, in the row order used below: no usable number, one that fails the
    // phone check, one good number, three numbers, and one without a name.
    AddressBook::writeContacts({
        Contact {std::string("空"), std::nullopt, std::nullopt, {"010-6234"}},
        Contact {std::string("错"), std::nullopt, std::nullopt, {"23800000000"}},
        Contact {std::string("三"), std::nullopt, std::string("张"), {"138-0000-0000"}},
        Contact {std::string("四"), std::nullopt, std::string("李"), {"13900000001", "18600001111", "13300002222"}},
        Contact {std::nullopt, std::nullopt, std::nullopt, {"13700000000"}},
    });
    auto screen = KestoMobileRechargeVCL::make();
    screen->setParameters(Value(makeDictionary()));
    showNavigation<QKUINavigationController>(screen);
    ASSERT_TRUE(waitFor([&] { return screen->loadReady(); }));
    // Reads the number through the model, so it shows what the screen has taken and not what a
    // label displays; an unset number reads as "".
    const auto chosen = [&] { return screen->rechargeModel()->rechargeVo->phone.value_or(""); };
    // A number taken asks for its offer under a loading view, which takes every touch
    // until the answer: a person waits for it to go before touching 通讯录 again.
    const auto open = [&] {
        EXPECT_TRUE(waitFor([&] {
            return !screen->view()->viewWithTag(kKestoPopupLoadingViewTag)
                && !window->viewWithTag(kKestoPopupLoadingViewTag);
        }));
        EXPECT_TRUE(touch::tap(screen->addressBookBtn()));
        // Moves the test clock past the presentation, so the picker is in place before it is
        // examined or touched.
        clock.advance(1);
        auto picker = screen->peoplePicker();
        EXPECT_TRUE(picker && picker->presentingViewController()) << "presented over the screen";
        return picker;
    };
    const auto presented = [&](const std::shared_ptr<PeoplePickerNavigationController>& picker) {
        // A dismissal needs time as well; without the step a picker on its way out could still
        // count as presented.
        clock.advance(1);
        return picker->presentingViewController() != nullptr;
    };
    // A row of the list the picker shows on top (the contacts, or a contact's numbers).
    const auto tapListed = [&](const std::shared_ptr<PeoplePickerNavigationController>& picker, int row) {
        // The top controller changes once details are pushed, so row 0 means the first contact
        // before the push and the first listed property after it.
        auto list = std::dynamic_pointer_cast<TableViewController>(picker->topViewController());
        // Inside a lambda this assertion leaves only the lambda; the test itself goes on.
        ASSERT_TRUE(list);
        EXPECT_TRUE(touch::tapRow(*list->tableView(), IndexPath {0, row}));
    };
    // The bar's back title (at its left) or its 取消 (at its right), where they are drawn.
    const auto tapBar = [&](const std::shared_ptr<PeoplePickerNavigationController>& picker, bool right) {
        auto bar = picker->navigationBar();
        const Size size = bar->bounds().size;
        EXPECT_TRUE(touch::tap(*bar, {right ? size.width - 30 : 30, size.height / 2}));
        clock.advance(1);
    };

    auto picker = open();
    ASSERT_TRUE(picker);
    auto bar = picker->navigationBar();
    EXPECT_EQ(bar->barTintColor(), Color::fromRGB(0xE63955));
    EXPECT_EQ(bar->tintColor(), Color::white());
    EXPECT_EQ(bar->titleColor(), Color::white());
    std::vector<std::string> names;
    for (const auto& contact : picker->contacts()) names.push_back(PeoplePickerNavigationController::listedName(contact));
    // The contact without a name is listed under its number.
    EXPECT_EQ(names, (std::vector<std::string> {"空", "错", "张三", "李四", "13700000000"}));
    keepRender("mobile-people-picker.png", renderWindow(*window, 2));

    // No number: the details show and the picker stays; a property tapped there leaves
    // only the e-mail shown and keeps the picker.
    tapListed(picker, 0);
    // No number has been taken so far, and a contact without a usable one must not change that or
    // bring up a sheet.
    EXPECT_EQ(chosen(), "");
    EXPECT_FALSE(screen->sheet());
    ASSERT_TRUE(picker->shownPerson());
    EXPECT_EQ(picker->viewControllers().size(), 2u);
    tapListed(picker, 0);
    EXPECT_EQ(picker->displayedProperties(), std::vector<PersonProperty> {PersonProperty::Email});
    EXPECT_TRUE(presented(picker));
    tapBar(picker, false);
    EXPECT_EQ(picker->viewControllers().size(), 1u) << "back to the contacts";

    // One number that fails the check: the tip, and the picker stays at its details.
    takeTipText(*window);
    tapListed(picker, 1);
    EXPECT_EQ(takeTipText(*window), "手机号码不正确");
    EXPECT_TRUE(presented(picker));
    EXPECT_EQ(picker->viewControllers().size(), 2u);
    // Back to the contacts, since the next row index is meant for that list and not for the
    // details on top.
    tapBar(picker, false);

    // One good number: taken, its name looked up, the picker gone.
    tapListed(picker, 2);
    EXPECT_EQ(chosen(), "13800000000");
    EXPECT_EQ(screen->rechargeModel()->rechargeVo->nick, "张三") << "the name the lookup finds";
    EXPECT_FALSE(presented(picker));
    EXPECT_EQ(picker->viewControllers().size(), 1u) << "no details pushed";

    // Several numbers: a sheet of them, "取消" last; cancelling keeps the picker.
    picker = open();
    // A fresh picker, because the previous one was dismissed when its number was taken.
    tapListed(picker, 3);
    auto sheet = screen->sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "李四");
    clock.advance(1);
    keepRender("mobile-people-picker-numbers.png", renderScreen(2));
    // Three numbers and the cancel button make four, so the cancel index is 3 and indexes 0 to 2
    // follow the contact's numbers.
    ASSERT_EQ(sheet->numberOfButtons(), 4);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3) << "取消 last";
    EXPECT_EQ(sheet->buttonTitleAtIndex(3), "取消");
    EXPECT_TRUE(touch::tapButton(*sheet, sheet->cancelButtonIndex()));
    // Still the number from the step before: cancelling the sheet takes nothing.
    EXPECT_EQ(chosen(), "13800000000");
    EXPECT_TRUE(presented(picker));
    // Picked again, the second number chosen on the sheet.
    tapListed(picker, 3);
    sheet = screen->sheet();
    ASSERT_TRUE(sheet);
    clock.advance(1);
    // Index 1 is the second of the contact's numbers, 18600001111.
    ASSERT_TRUE(touch::tapButton(*sheet, 1));
    EXPECT_EQ(chosen(), "18600001111");
    EXPECT_FALSE(presented(picker));

    // Cancel dismisses.
    picker = open();
    tapBar(picker, true);
    EXPECT_FALSE(presented(picker));
    // Leaving by the bar keeps the number chosen on the sheet.
    EXPECT_EQ(chosen(), "18600001111");
}

} // namespace
