// The recent contacts: the list from the service, its order and the rows' badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMRecentContactsVCL.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMScreens.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRecentContactsModel.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMRecentContactsCell.h"
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/XmlElement.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/QKIMRecordingStream.h"
#include "tests/support/RenderArtifacts.h"

using namespace platform;

namespace {

// The path the canned reply is registered under; the list request must hit it for the rows to
// appear.
constexpr const char* contactsPath
    = "/ImServiceHost/com.morvel.im.userCenter/im/recentContacts/findRecentContacts";

// Serves three contacts from a loopback server and opens the real screen on them through the
// storyboard, so the tests cover the request, the model and the table together.
class RecentContactsTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The storyboard factories must be registered before open() can instantiate the screen by
        // name.
        QKIMRegisterScreens();
        QKIMManage::sharedInstance().setXmppStream(std::make_shared<QKIMRecordingStream>());
        // The token and the shopper's id set here are the values the first test expects to find in
        // the request's form.
        QKIMManage::sharedInstance().setToken(std::string("tok"));
        QKIMManage::sharedInstance().setFromJidString(std::string("shopper@localhost"));
        // The reply has to be in place before open(), since loading the view sends the request.
        // The rows are deliberately out of order, and the second has both an empty nickname and a
        // time that is not a date.
        server.reply(contactsPath, LoopbackReply::json(R"({"responsecode": "_200", "data": [
            {"userjid": "kefu01@localhost", "senderjid": "kefu01@localhost", "senderNickname": "客服小美",
             "lasttime": "2025-11-02 10:15:03", "message": "您好"},
            {"userjid": "kefu02@localhost", "senderjid": "kefu02@localhost", "senderNickname": "",
             "lasttime": "昨天", "message": "再见"},
            {"userjid": "kefu03@localhost", "senderjid": "kefu03@localhost", "senderNickname": "客服小强",
             "lasttime": "2025-11-03 09:00:00", "message": "在的"}]})"));
    }
    void open()
    {
        screen = std::dynamic_pointer_cast<QKIMRecentContactsVCL>(
            Storyboard::storyboardWithName("QKIMIPhone")
                ->instantiateViewControllerWithIdentifier("QKIMRecentContactsVCL"));
        ASSERT_TRUE(screen);
        showNavigation(screen)->setNavigationBarHidden(true, false);
        // The load is asynchronous, so wait until the model holds all three rows before laying out
        // the window.
        ASSERT_TRUE(waitFor([&] { return screen->contactsModel()->items().size() == 3; }));
        window->layoutIfNeeded();
    }
    // Lists the contact ids in the model's row order, with an empty string for a missing id.
    std::vector<std::string> order() const
    {
        std::vector<std::string> jids;
        for (const auto& row : screen->contactsModel()->items())
            jids.push_back(
                std::dynamic_pointer_cast<QKIMRecentContactsItem>(row)->contactsVO->userJID.value_or(""));
        return jids;
    }
    std::shared_ptr<QKIMRecentContactsVCL> screen;
};

TEST_F(RecentContactsTest, NewestFirstWithAnUnreadableTimeAfterTheDatedRows)
{
    open();
    // Served as 01, 02, 03. The one from 3 November comes before the one from 2 November, and 02
    // goes last because its time cannot be read as a date.
    EXPECT_EQ(
        order(), (std::vector<std::string> {"kefu03@localhost", "kefu01@localhost", "kefu02@localhost"}));
    EXPECT_EQ(server.lastRequest()->formValue("userjid"), "shopper@localhost");
    EXPECT_EQ(server.lastRequest()->formValue("token"), "tok");
    // Two rows with unread messages, as the store would count them, for the picture.
    const auto& rows = screen->contactsModel()->items();
    std::dynamic_pointer_cast<QKIMRecentContactsItem>(rows[0])->unReadMessageCount = 100;
    std::dynamic_pointer_cast<QKIMRecentContactsItem>(rows[1])->unReadMessageCount = 3;
    // The counts were written straight into the items, so the table must reload for the cells to
    // pick them up.
    screen->tableView()->reloadData();
    window->layoutIfNeeded();
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("im-recent-contacts", image);
}

TEST_F(RecentContactsTest, AMessageFromAListedContactAddsNoRowAndANewSenderComesFirstTimedNow)
{
    open();
    // Posts the notification the screen listens for, with the message under the key result that
    // didReceiveMessage reads. The checks follow each post without waiting, so they rely on the
    // handler having run by the time the post returns.
    auto receive = [](const std::string& from, const std::string& text) {
        auto result = std::make_shared<QKIMSendMessageResultVO>();
        result->successful = true;
        result->remoteJID = from;
        result->message = text;
        NotificationCenter::defaultCenter().postNotificationName(QKIMManageMessageDidReceiveNotification,
            nullptr, Value::dictionary({{"result", Value(std::static_pointer_cast<Object>(result))}}));
    };
    // The sender carries the suffix /desk while the listed contact is plain kefu01@localhost; the
    // two must still match, so the list stays at three rows.
    receive("kefu01@localhost/desk", "还在吗");
    EXPECT_EQ(screen->contactsModel()->items().size(), 3u);
    // No listed contact matches this sender, so a fourth row appears at the front. It keeps the id
    // exactly as received, with its suffix.
    receive("kefu09@localhost/desk", "新的客服");
    ASSERT_EQ(screen->contactsModel()->items().size(), 4u);
    auto first = std::dynamic_pointer_cast<QKIMRecentContactsItem>(screen->contactsModel()->items().front());
    EXPECT_EQ(first->contactsVO->userJID, "kefu09@localhost/desk");
    EXPECT_EQ(first->lastMessage, "新的客服");
    EXPECT_EQ(first->contactsVO->lastTime, QKIMUtils::formatDate(Date::now()));
}

TEST_F(RecentContactsTest, TheRowsCountTheMessagesTheManagerStored)
{
    // Messages received while no chat window is open, counted by the manager in its store.
    auto& manager = QKIMManage::sharedInstance();
    // Two messages from kefu01 with a suffix and one from kefu03 without. They go in before
    // open(), so the screen has to read the counts from the store instead of from notifications.
    for (const char* from : {"kefu01@localhost/desk", "kefu01@localhost/desk", "kefu03@localhost"}) {
        auto message = XmlElement::parse(
            std::string(R"(<message type="chat" from=")") + from + R"("><body>在吗</body></message>)");
        ASSERT_TRUE(message);
        manager.xmppStreamDidReceiveMessage(*message);
    }
    open();
    // Keyed by contact id, so the comparison does not depend on row order. Both suffixed messages
    // must be counted under plain kefu01@localhost, and kefu02, who sent nothing, must have 0.
    std::map<std::string, std::int64_t> counts;
    for (const auto& row : screen->contactsModel()->items()) {
        auto item = std::dynamic_pointer_cast<QKIMRecentContactsItem>(row);
        counts[item->contactsVO->userJID.value_or("")] = item->unReadMessageCount;
    }
    EXPECT_EQ(counts,
        (std::map<std::string, std::int64_t> {
            {"kefu01@localhost", 2}, {"kefu02@localhost", 0}, {"kefu03@localhost", 1}}));
    std::vector<std::string> badges;
    for (const auto& cell : screen->tableView()->visibleCells()) {
        auto row = std::dynamic_pointer_cast<QKIMRecentContactsCell>(cell);
        ASSERT_TRUE(row);
        // A hidden badge is recorded as an empty string, so a contact with nothing unread still
        // has an entry.
        badges.push_back(row->badgeView()->isHidden() ? "" : row->badgeView()->badgeText());
    }
    // Sorting removes the dependence on cell order; the empty string sorts before 1 and 2.
    std::sort(badges.begin(), badges.end());
    EXPECT_EQ(badges, (std::vector<std::string> {"", "1", "2"}));
}

// Tests the cell alone, without screen or server, by giving one cell several items in turn. This
// also shows that each new item replaces what the previous one displayed.
TEST_F(RecentContactsTest, BadgesAndNicknames)
{
    auto cell = makeShared<QKIMRecentContactsCell>(TableViewCellStyle::Default, std::string());
    cell->setFrame(Rect::make(0, 0, 375, 63));
    struct Case {
        std::int64_t unread;
        bool hidden;
        std::string text;
        std::optional<std::string> nick;
        std::string shown;
    };
    // The counts sit on the limits: 0 hides the badge, 99 is the last number written out, and 100
    // becomes 99+. An empty nickname and an absent one both show the placeholder.
    for (const Case& c : std::vector<Case> {{0, true, "", "客服小美", "客服小美"},
             {99, false, "99", "", "未设置昵称"}, {100, false, "99+", std::nullopt, "未设置昵称"}}) {
        auto item = std::make_shared<QKIMRecentContactsItem>();
        item->contactsVO = std::make_shared<QKIMRecentContactsVO>();
        item->contactsVO->senderNickname = c.nick;
        item->contactsVO->lastTime = "2026-11-02 10:15:03";
        item->unReadMessageCount = c.unread;
        cell->setObject(item);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->badgeView()->isHidden(), c.hidden) << c.unread;
        // The text matters only while the badge is visible, so the hidden case does not compare
        // it.
        if (!c.hidden) EXPECT_EQ(cell->badgeView()->badgeText(), c.text);
        EXPECT_EQ(cell->nickNameLabel()->text(), c.shown);
        // The right edge stays at 375 - 10 = 365 whatever the text, so a wider badge such as 99+
        // must grow to the left.
        EXPECT_EQ(cell->badgeView()->frame().maxX(), 375 - 10);
    }
}

} // namespace
