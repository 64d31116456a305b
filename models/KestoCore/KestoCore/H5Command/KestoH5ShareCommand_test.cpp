/*
 * Shares from a page through the real sheet, with the chat app's side played by the test. One page
 * goes through a send, a refused send and a cancel in turn, and its replies pile up, so each later
 * check also covers the earlier answers. Time moves by the test clock, and the sheet is looked up
 * again for each share because every call opens a new one.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5CommandPageTest.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5ShareCommand.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Json.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/TableView.h"
#include "tests/support/ShareSheetTouch.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoH5ShareCommandTest : public KestoH5CommandPageTest {
protected:
    void SetUp() override
    {
        KestoH5CommandPageTest::SetUp();
        // The base set-up can skip or fail without leaving this function, so that is checked
        // before more is built on it.
        if (IsSkipped() || HasFatalFailure()) return;
        KestoShareSelectVCL::registerClass();
        KestoPaymentReturns::listenToWeixinResponses();
        ChatApp::shared().setInstalled(true);
    }
    // The sheet is attached to the page as a child controller; null means that none is showing.
    std::shared_ptr<KestoShareSelectVCL> sheetOn(const std::shared_ptr<ViewController>& screen)
    {
        for (const auto& child : screen->childViewControllers())
            if (auto sheet = std::dynamic_pointer_cast<KestoShareSelectVCL>(child)) return sheet;
        return nullptr;
    }
    void tapChannel(const std::shared_ptr<KestoShareSelectVCL>& sheet, std::size_t index)
    {
        auto cell = std::dynamic_pointer_cast<KestoShareSelectCell>(
            sheet->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
        // A failed ASSERT leaves only this helper and the test body carries on, but it does keep
        // the tap below from using a missing cell or button.
        ASSERT_TRUE(cell);
        ASSERT_GT(cell->buttons().size(), index);
        EXPECT_TRUE(touch::tap(cell->buttons()[index]));
    }
};

} // namespace

TEST_F(KestoH5ShareCommandTest, ShareDialogAnswersZeroOnASendOneOnAFailureAndNothingOnCancel)
{
    auto page = pushPage();
    // The empty "pic_url" covers a share without a picture, and "_ga" carries the share source.
    const std::string argument
        = R"({"title":"好物","content":"快来看","pic_url":"","out_url":"http://s/9?x=1","_ga":{"share_source":"songli"}})";
    call(*page, "openShareDialog", argument);
    ASSERT_TRUE(waitFor([&] { return sheetOn(page) != nullptr; }, 10));
    auto sheet = sheetOn(page);
    // The source "songli" leads to type 40; the second share below has no "_ga" and gets 0.
    EXPECT_EQ(sheet->shareModel()->shareSocialBVO()->socialType, 40);
    auto record = sheet->shareModel()->shareSocialBVO()->shareVo;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->previewText, "快来看 http://s/9?x=1");
    EXPECT_EQ(record->messageSuffix, "快来看 .....");
    EXPECT_EQ(record->appTitle, "奎拉");
    clock.advance(0.5);
    tapChannel(sheet, 0);
    ASSERT_TRUE(waitFor([] { return !ChatApp::shared().sentCards().empty(); }, 10));
    // A response left at its defaults counts as sent; the one with errCode -1 further down counts
    // as refused.
    ChatApp::shared().respond(std::make_shared<ChatApp::SendMessageResponse>());
    clock.advance(2.1);
    EXPECT_EQ(replies(*page, 1), "openShareDialog=0");
    EXPECT_FALSE(sheetOn(page)); // removed after the send

    // A failed send answers 1; no "_ga" is no share source.
    call(*page, "openShareDialog", R"({"content":"再看","out_url":"http://s/9"})");
    ASSERT_TRUE(waitFor([&] { return sheetOn(page) != nullptr; }, 10));
    sheet = sheetOn(page);
    EXPECT_EQ(sheet->shareModel()->shareSocialBVO()->socialType, 0);
    clock.advance(0.5);
    tapChannel(sheet, 1);
    // The sent cards also keep the first share's, so the second send shows as a size of 2.
    ASSERT_TRUE(waitFor([] { return ChatApp::shared().sentCards().size() == 2; }, 10));
    auto refused = std::make_shared<ChatApp::SendMessageResponse>();
    refused->errCode = -1;
    ChatApp::shared().respond(refused);
    EXPECT_EQ(replies(*page, 2), "openShareDialog=0|openShareDialog=1");
    clock.advance(2.1); // the failure's tip, which takes touches while shown, fades

    // Cancel: no answer.
    call(*page, "openShareDialog", R"({"content":"三"})");
    ASSERT_TRUE(waitFor([&] { return sheetOn(page) != nullptr; }, 10));
    clock.advance(0.5);
    sheet = sheetOn(page);
    EXPECT_TRUE(touch::tapShareCancel(*sheet));
    clock.advance(1);
    // Shows that the cancel took effect, so the unchanged two replies checked next mean no answer
    // rather than a sheet still open.
    EXPECT_EQ(sheet->view()->alpha(), 0) << "the sheet went";
    EXPECT_EQ(replies(*page, 2), "openShareDialog=0|openShareDialog=1");
}
