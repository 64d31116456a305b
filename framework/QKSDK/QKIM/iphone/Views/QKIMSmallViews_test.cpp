// The two small views of the chat's layouts: the tab button and the message web view.
#include <gtest/gtest.h>

#include "framework/Network/QKHostSettings.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageView.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMTabButton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

class QKIMSmallViewsTest : public KestoTest { };

// Checks the default settings first, then the frames that the layout gives a picture of 20 by 16
// in a button of 80 by 60.
TEST_F(QKIMSmallViewsTest, TheTabButtonPutsItsPictureAboveItsTitleUnlessFlagged)
{
    auto button = QKIMTabButton::make(Rect::make(0, 0, 80, 60));
    EXPECT_DOUBLE_EQ(button->vGap(), 3);
    EXPECT_TRUE(button->verticalLayout());
    EXPECT_FALSE(button->flag());
    EXPECT_EQ(button->titleLabel()->textAlignment(), TextAlignment::Center);
    button->setImage(Image::make(20, 16), ControlStateNormal);
    button->setTitle(std::string("相册"), ControlStateNormal);
    button->layoutIfNeeded();
    const Rect picture = button->imageView()->frame();
    const Rect title = button->titleLabel()->frame();
    // The text height is measured with the label's own font and break mode, so the expected frames
    // hold for whatever font the system supplies.
    const double textHeight = sizeWithFont("相册", button->titleLabel()->font(),
        Size::make(kUnbounded, title.size.height), button->titleLabel()->lineBreakMode())
                                  .height;
    // Picture, gap and title are centred as one block. With a text 18 high the block is 3 + 18 +
    // 16 = 37, so the picture starts at 11.5 and the title at 30.5; across, (80 - 20) / 2 gives
    // 30.
    EXPECT_EQ(picture, Rect::make(30, (60 - (3 + textHeight + 16)) / 2, 20, 16));
    EXPECT_EQ(title, Rect::make(0, picture.maxY() + 3, 80, textHeight));

    // A flagged button keeps the button's own layout.
    auto flagged = QKIMTabButton::make(Rect::make(0, 0, 80, 60));
    flagged->setFlag(true);
    flagged->setImage(Image::make(20, 16), ControlStateNormal);
    flagged->setTitle(std::string("相册"), ControlStateNormal);
    flagged->layoutIfNeeded();
    EXPECT_NE(flagged->titleLabel()->frame().origin.y, title.origin.y);
}

// The page collects the answers in window.replies, where a later script can read them; ask() sends
// one message.
LoopbackReply page()
{
    LoopbackReply reply = LoopbackReply::text("<html><body><script>window.replies = [];"
                                              "function ask() { KestoJSBridge.send('hello', function (r) {"
                                              " window.replies.push(r); }); }</script></body></html>");
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

TEST_F(QKIMSmallViewsTest, TheMessageViewAcknowledgesOnlyTheServicesOwnPages)
{
    KESTO_NEED_DISPLAY(WebView::isAvailable(), "the message view needs an X server");
    LoopbackServer service, other;
    ASSERT_TRUE(service.start());
    ASSERT_TRUE(other.start());
    service.reply("/StaticH5Host/page", page());
    other.reply("/page", page());
    // From here on the host settings know the first server as the service, while the second stays
    // a foreign host.
    QKHostSettings::sharedInstance().pointAllHostsAt(service.url(""));

    auto view = QKIMMessageView::make(Rect::make(0, 0, 320, 200));
    EXPECT_EQ(view->backgroundColor(), Color::blue());
    ASSERT_TRUE(view->bridge());
    // Yields an empty string until the page's script has defined ask, so a true result means that
    // ask() can be called.
    auto loaded = [&](const std::string& address) {
        view->loadRequest(URLRequest(address));
        // The page itself says where it is once it has been read.
        return waitUntil([&] {
            return view->stringByEvaluatingJavaScriptFromString(
                       "document.readyState == 'complete' && typeof ask == 'function' ? location.href : ''",
                       hangGuard())
                == address;
        });
    };
    // Each trip lets the main loop handle waiting messages and then makes a round trip to the
    // page, which gives an answer time to arrive.
    auto repliesAfterAsking = [&] {
        view->stringByEvaluatingJavaScriptFromString("ask()", hangGuard());
        // The answer, when one comes, comes before the answer to a later script.
        for (int trip = 0; trip < 3; ++trip) {
            RunLoop::main().runPending();
            view->stringByEvaluatingJavaScriptFromString("0", hangGuard());
        }
        RunLoop::main().runPending();
        // Two answers would come out joined by '|', so a match with the bare text means exactly
        // one.
        return view->stringByEvaluatingJavaScriptFromString("window.replies.join('|')", hangGuard());
    };

    ASSERT_TRUE(loaded(service.url("/StaticH5Host/page")));
    EXPECT_TRUE(waitUntil([&] { return repliesAfterAsking() == QKIMMessageView::acknowledgement; }));

    // A new page starts with an empty list of its own, so answers given to the first page cannot
    // show up here.
    ASSERT_TRUE(loaded(other.url("/page")));
    // Checked once and not waited for, since what is expected is that nothing comes.
    EXPECT_EQ(repliesAfterAsking(), "");

    // Made ready for reuse it shows an empty page.
    view->prepareForReuse();
    // 'none' keeps a page that has no body yet apart from a body that is there and empty.
    EXPECT_TRUE(waitUntil([&] {
        return view->stringByEvaluatingJavaScriptFromString(
                   "document.body ? document.body.innerHTML : 'none'", hangGuard())
            == "";
    }));
}

} // namespace
