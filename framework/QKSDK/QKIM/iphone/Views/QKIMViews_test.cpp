// The chat's views on their own: the queue view, the edit bar, the message rows and the
// picture browser.
#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMFileManage.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMLeftMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRightMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMEditMessageView.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageCell.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageImageBrowseView.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageQueueStateLoadingView.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Table/QKListScreenSupport.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GifImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Shows the window before a test's body runs. The tests move time on with clock.advance and do not
// sleep, so animations and tap delays end at known moments.
class ChatViewsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
    }
    // Gives back a cell that is already filled and laid out, so its frames can be read at once.
    // The frame is set before the item because the layout works within it. The cell stays in the
    // window, so a test that calls this twice has both cells there.
    template <typename Cell> std::shared_ptr<Cell> cellFor(const std::shared_ptr<QKIMMessageItem>& item)
    {
        auto cell = makeShared<Cell>(TableViewCellStyle::Default, std::string());
        cell->setFrame(Rect::make(0, 0, 375, 200));
        window->addSubview(cell);
        cell->setObject(item);
        cell->layoutIfNeeded();
        return cell;
    }
};

// Walks through the special indexes and the general case, and checks that animation, text,
// question button and coloured count change together.
TEST_F(ChatViewsTest, TheQueueViewTellsThePlaceByIndex)
{
    auto queue = QKIMMessageQueueStateLoadingView::loadFromNib();
    ASSERT_TRUE(queue);
    window->addSubview(queue);
    struct Case {
        std::int64_t index;
        const char* gif;
        bool questionHidden;
        std::string text;
        std::string red;
    };
    // -2, -1, 0 and 1 have texts of their own; other values share the general text with the number
    // put in. That includes -3, whose coloured part is "3人" without the minus sign. The large
    // number shows that the count is not cut short.
    const std::vector<Case> cases = {{-2, "im_loading_1", true, "正接入客服，请稍等...", ""},
        {-1, "im_loading_fail", false, "很抱歉，客服暂时无法回答您的问题,建议您先到常见问题自助解决问题。",
            ""},
        {0, "im_loading_1", false, "奎拉客服即将为您服务!", ""},
        {1, "im_loading_1", false, "您前面还有1人排队,奎拉客服即将为您服务!", "1人"},
        {5, "im_loading_n", false, "您前面还有5人排队，请耐心等待...", "5人"},
        {-3, "im_loading_n", false, "您前面还有-3人排队，请耐心等待...", "3人"},
        {10000, "im_loading_n", false, "您前面还有10000人排队，请耐心等待...", "10000人"}};
    for (const auto& c : cases) {
        // One view goes through all the cases, so a state left over from the case before would
        // show, such as a button that stays hidden.
        queue->resetLoadingStateByQueueIndex(c.index);
        EXPECT_EQ(queue->gifName(), c.gif) << c.index;
        ASSERT_TRUE(queue->gifView()) << c.index;
        EXPECT_TRUE(queue->gifView()->picture()) << "the animation decodes: " << c.gif;
        EXPECT_EQ(queue->questionButton()->isHidden(), c.questionHidden) << c.index;
        EXPECT_EQ(queue->tipImageview()->isHidden(), c.questionHidden) << c.index;
        EXPECT_EQ(queue->loadingStateLabel()->text(), c.text) << c.index;
        // The range counts UTF-16 units, not bytes: "5人" is 2 units but 4 bytes, and "10000人" is 6
        // units. A text without a count gives length 0.
        const Range red = QKIMMessageQueueStateLoadingView::countRange(c.text);
        EXPECT_EQ(red.length, utf16Length(c.red)) << c.index;
        if (!c.red.empty()) EXPECT_EQ(c.text.substr(c.text.find(c.red), c.red.size()), c.red);
    }
    // The animation sits 100 × 100 at y 120 on this 667-point screen.
    EXPECT_EQ(queue->gifViewRect().size, (Size {100, 100}));
    EXPECT_EQ(queue->gifViewRect().origin.y, 120);
    queue->layoutIfNeeded();
    // The animation ends at 120 + 100 = 220, and the text starts 10 below that.
    EXPECT_EQ(queue->loadingStateLabel()->frame().origin.y, 230);
    // The button follows the label's bottom, so it moves down when the text takes a second line.
    EXPECT_EQ(queue->questionButton()->frame().origin.y, queue->loadingStateLabel()->frame().maxY() + 13);
    EXPECT_EQ(queue->questionButton()->frame().origin.x, queue->tipImageview()->frame().maxX() + 6);
}

// The queue text breaks between its clauses when it needs two lines, not inside a word
// ("耐" / "心"); the label keeps the text as it is.
TEST_F(ChatViewsTest, TheQueueTextBreaksBetweenItsClauses)
{
    auto queue = QKIMMessageQueueStateLoadingView::loadFromNib();
    ASSERT_TRUE(queue);
    window->addSubview(queue);
    struct Case {
        std::int64_t index;
        std::vector<std::string> lines;
    };
    // Both the full-width comma (index 5) and the plain one (index 1) end a clause. The text for
    // -2 has a comma too but fits on one line, so it is not broken.
    const std::vector<Case> cases = {
        {5, {"您前面还有5人排队，", "请耐心等待..."}},
        {1, {"您前面还有1人排队,", "奎拉客服即将为您服务!"}},
        {0, {"奎拉客服即将为您服务!"}},
        {-2, {"正接入客服，请稍等..."}},
    };
    const Font font = Font::systemFont(14);
    for (const auto& c : cases) {
        queue->resetLoadingStateByQueueIndex(c.index);
        queue->layoutIfNeeded();
        const std::string text = queue->loadingStateLabel()->text().value_or("");
        // Font and width have to match those the label is laid out with, or the size compared
        // below would differ.
        const std::string shown = QKIMMessageQueueStateLoadingView::clauseLines(text, font, 164);
        std::vector<std::string> lines;
        TextLayout layout(shown, font, Size {164, kUnbounded});
        for (const auto& line : layout.lines()) {
            // A line's range may take in the break that ends it, which is stripped before the
            // comparison.
            std::string part = utf16Substring(shown, line.range);
            while (!part.empty() && part.back() == '\n') part.pop_back();
            lines.push_back(part);
        }
        EXPECT_EQ(lines, c.lines) << c.index;
        // The label is as large as the text drawn so.
        EXPECT_EQ(queue->loadingStateLabel()->frame().size, layout.size()) << c.index;
        if (c.index == 5) keepRender("chat-queue-five-ahead.png", renderWindow(*window, 2));
    }
    // A clause longer than a line wraps where it must.
    const std::string failed = "很抱歉，客服暂时无法回答您的问题,建议您先到常见问题自助解决问题。";
    // A full-width character takes about 14 points at this size, so about 11 fit into 164. The
    // last clause has 16 and cannot stay whole, and the text comes back unchanged.
    EXPECT_EQ(QKIMMessageQueueStateLoadingView::clauseLines(failed, font, 164), failed);
}

// Taps the real button in the window, so the whole way from touch to delegate is covered.
TEST_F(ChatViewsTest, TheQuestionButtonAsksTheDelegate)
{
    struct Delegate : QKIMMessageQueueStateLoadingViewDelegate {
        int asked = 0;
        // The delegate method is optional; answering true here announces that it is implemented.
        bool respondsToGoQuestionView() const override { return true; }
        void goQuestionView() override { ++asked; }
    };
    auto delegate = std::make_shared<Delegate>();
    auto queue = QKIMMessageQueueStateLoadingView::loadFromNib();
    queue->setDelegate(delegate);
    // Index 3 gives a state in which the question button is visible; at -2 it would be hidden and
    // could not be tapped.
    queue->resetLoadingStateByQueueIndex(3);
    window->addSubview(queue);
    // The button needs its final frame before the tap, because the touch is aimed by it.
    window->layoutIfNeeded();
    ASSERT_TRUE(touch::tap(queue->questionButton()));
    EXPECT_EQ(delegate->asked, 1);
}

// Follows the bar through one session: growing with the text, scrolling once it is full, shrinking
// again, and switching to the picture panel and back.
TEST_F(ChatViewsTest, TheEditBarGrowsToThreeLinesAndRestsOnTheNavigator)
{
    auto host = View::make(Rect::make(0, 0, 375, 600));
    window->addSubview(host);
    // The bar starts at 512 and ends at 556, which leaves the lowest 44 points of the host for the
    // navigator.
    auto bar = QKIMEditMessageView::make(Rect::make(0, 600 - 88, 375, 44));
    host->addSubview(bar);
    const auto& text = bar->textView();
    // The expected heights are measured at the text view's width less 10, the width its text wraps
    // in.
    const double width = text->frame().size.width - 10;
    // Lines of text until the measure passes 45 and then 200 points.
    auto linesFor = [&](double height) {
        // Starts from one line, so a height that one line already reaches returns that line alone.
        std::string t = "字";
        while (sizeWithFont(t, text->font(), {width, kUnbounded}).height < height)
            t += "\n字";
        return t;
    };
    const std::string two = linesFor(31);
    const double twoHigh = sizeWithFont(two, text->font(), {width, kUnbounded}).height;
    // The text has to measure more than the smallest height, 30, and no more than the largest, 60;
    // only in between does the view take exactly the text's height.
    ASSERT_GT(twoHigh, 30);
    ASSERT_LE(twoHigh, 60);
    bar->resetSizeAppendText(two);
    EXPECT_EQ(text->frame().size.height, twoHigh);
    // The bar is 14 higher than its text view: 44 for the smallest, 30, and 74 for the largest,
    // 60.
    EXPECT_EQ(bar->frame().size.height, twoHigh + 14);
    // The bar grows upwards: its top moves and its bottom stays at 556.
    EXPECT_EQ(bar->frame().maxY(), 600 - 44) << "on the navigator";
    // Typed past 60 points: the view stays 60 high and the text scrolls inside it, its end
    // in view; a finger drags it back towards its start.
    const std::string tall = linesFor(200);
    const double tallHigh = sizeWithFont(tall, text->font(), {width, kUnbounded}).height;
    // The tap gives the text view the focus that the typing below needs.
    ASSERT_TRUE(touch::tap(text));
    bar->resetSizeAppendText(tall);
    ASSERT_TRUE(touch::type(tall));
    clock.advance(0.5);
    EXPECT_EQ(text->frame().size.height, 60);
    EXPECT_EQ(bar->frame().size.height, 74);
    // The content is the measured text plus 20. With a text 204 high the content is 224, and the
    // end is in view at an offset of 224 - 60 = 164.
    EXPECT_EQ(text->contentSize(), (Size {sizeWithFont(tall, text->font(), {width, kUnbounded}).width, tallHigh + 20}));
    EXPECT_EQ(text->contentOffset().y, tallHigh + 20 - 60) << "the end in view";
    // Handed to the drags so that the test clock runs on while the finger moves.
    const auto advance = [&](double s) { clock.advance(s); };
    ASSERT_TRUE(touch::drag(*text, {50, 5}, {50, 45}, advance));
    // The finger goes down by 40, so the offset falls by 40.
    EXPECT_NEAR(text->contentOffset().y, tallHigh + 20 - 60 - 40, 1e-6);
    // Eight drags of 50 make 400 points, well beyond what is left above, so the offset has to stop
    // at 0 and not go negative.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(touch::drag(*text, {50, 5}, {50, 55}, advance));
    EXPECT_EQ(text->contentOffset().y, 0) << "no further than the start";
    // Dragging up by 30 scrolls forward again, which shows that the stop at the start did not
    // leave the view stuck.
    ASSERT_TRUE(touch::drag(*text, {50, 55}, {50, 25}, advance));
    EXPECT_NEAR(text->contentOffset().y, 30, 1e-6);
    // The keyboard going shows the start of the text again.
    text->resignFirstResponder();
    clock.advance(0.5);
    EXPECT_EQ(text->contentOffset().y, 0);
    // A short text put back by the program, as the screen does after a send.
    text->setText(std::string("字"));
    // With no text passed in, the text the view already holds decides the size, and the bar falls
    // back to its smallest height.
    bar->resetSizeAppendText(std::nullopt);
    EXPECT_EQ(text->frame().size.height, 30);
    EXPECT_EQ(bar->frame().size.height, 44);

    // The picture panel: 240 high above the navigator bar, the keyboard dismissed.
    ASSERT_TRUE(touch::tap(text));
    // The focus is checked first; otherwise its absence after the button's tap would prove
    // nothing.
    ASSERT_TRUE(text->isFirstResponder());
    ASSERT_TRUE(touch::tap(bar->openImageWindowButton()));
    clock.advance(0.5);
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_EQ(bar->frame().size.height, 240);
    // The panel's top is at 316 and its bottom at 556, the same resting line as in text mode.
    EXPECT_EQ(bar->frame().origin.y, 600 - 240 - 44);
    EXPECT_FALSE(bar->tackePhotoButton()->isHidden());
    // Back to text without a sender, as the screen does when the text is touched again.
    bar->switchAction(nullptr);
    EXPECT_TRUE(bar->textMode());
    EXPECT_TRUE(bar->tackePhotoButton()->isHidden());
}

// The first keyboard frame lifts the bar; a second one, as when the keyboard changes height while
// it is up, has to move it without an animation.
TEST_F(ChatViewsTest, ASecondKeyboardFrameMovesTheBarAtOnce)
{
    auto host = View::make(Rect::make(0, 0, 375, 600));
    window->addSubview(host);
    auto bar = QKIMEditMessageView::make(Rect::make(0, 600 - 88, 375, 44));
    host->addSubview(bar);
    // Posts the frame the keyboard will end at, on a screen 667 high, together with the duration,
    // as the system does.
    auto post = [&](double height) {
        NotificationCenter::defaultCenter().postNotificationName(KeyboardWillChangeFrameNotification, nullptr,
            Value::dictionary(
                {{KeyboardFrameEndUserInfoKey, RectValue::make(Rect::make(0, 667 - height, 375, height))},
                    {KeyboardAnimationDurationUserInfoKey, 0.25}}));
    };
    post(216);
    EXPECT_TRUE(bar->keyboardDisplayed());
    // 512 - 216 + 44 = 340, so the bar ends at 384, right on the keyboard. The navigator's 44
    // points are added back because the keyboard covers that strip.
    EXPECT_EQ(bar->frame().origin.y, 600 - 88 - 216 + 44);
    // Lets the first animation of 0.25 seconds run out, so that it cannot be mistaken for movement
    // caused by the second frame.
    clock.advance(0.5);
    post(252);
    // Now 304, with the bar's bottom at 600 - 252 = 348.
    EXPECT_EQ(bar->frame().origin.y, 600 - 252 - 44);
    // The presentation layer holds what is on screen at this moment; being equal to the final
    // value right after the post, it shows that nothing is under way.
    EXPECT_EQ(bar->layer()->presentation().frame().origin.y, 600 - 252 - 44) << "no animation";
    NotificationCenter::defaultCenter().postNotificationName(KeyboardWillHideNotification, nullptr,
        Value::dictionary({{KeyboardAnimationDurationUserInfoKey, 0.25}}));
    EXPECT_FALSE(bar->keyboardDisplayed());
    // Back to 512, where the bar started.
    EXPECT_EQ(bar->frame().origin.y, 600 - 88);
}

// Checks heights asked for without a cell, and then the frames inside real cells, which have to
// agree with them.
TEST_F(ChatViewsTest, RowHeightsAndFittedPictureSizes)
{
    auto tablePtr = TableView::make();
    TableView& table = *tablePtr;
    auto picture = std::make_shared<QKIMLeftMessageItem>();
    // Nothing is expected to listen at this port, so the item stays without a picture.
    picture->imageURLString = "http://127.0.0.1:1/p.png";
    const double pictureRow = Font::systemFont(12).lineHeight() + 141;
    EXPECT_EQ(QKIMMessageCell::tableView(table, picture), pictureRow);
    auto upload = std::make_shared<QKIMRightMessageItem>();
    // A picture of extreme proportions would change the row if its size were used.
    upload->uploadImage = Image::make(3000, 10);
    EXPECT_EQ(QKIMMessageCell::tableView(table, upload), pictureRow) << "whatever the picture";

    struct Fit {
        int w, h;
        Size shown;
    };
    // The height is limited to 120 and the width follows: 90 by 240 is halved to 45 by 120. 300 by
    // 60 stays as it is although it is wider than 120, and a single pixel is not enlarged.
    for (const Fit& f : std::vector<Fit> {{300, 60, {300, 60}}, {90, 240, {45, 120}}, {1, 1, {1, 1}}})
        EXPECT_EQ(QKIMMessageCell::sizeOfImage(Image::make(f.w, f.h)), f.shown) << f.w << "x" << f.h;
    // Without a picture the row reserves a square of 120, which the waiting cell below shows too.
    EXPECT_EQ(QKIMMessageCell::sizeOfImage(nullptr), (Size {120, 120}));

    // A text row's bubble is its label plus 24, at least 42.
    for (const std::optional<std::string>& message :
        {std::optional<std::string>(), std::optional<std::string>("好")}) {
        auto text = std::make_shared<QKIMLeftMessageItem>();
        text->textMessage = message;
        text->dateString = "2026-11-02 10:15:03";
        auto cell = cellFor<QKIMLeftMessageCell>(text);
        // A missing message has no label height, so its bubble takes the least value: max(42, 0 +
        // 24) = 42. A label 20 high would give 44.
        const double label = message
            ? TQRichTextView::boundingRectWithSize(
                {QKIMMessageCell::labelMaxWidth(), kUnbounded}, Font::systemFont(14), message, 2.0)
                  .size.height
            : 0;
        const double bubble = std::max(42.0, label + 24);
        EXPECT_EQ(cell->bubbleImageView()->frame().size.height, bubble) << message.value_or("nil");
        // The time starts 9 below the bubble, so it moves down as the text grows.
        EXPECT_EQ(cell->dateLabel()->frame().origin.y, bubble + 9);
    }
    auto waiting = cellFor<QKIMLeftMessageCell>(picture);
    EXPECT_EQ(waiting->photoImageView()->frame().size, (Size {120, 120})) << "no picture yet";
    // A received picture, its bubble and its time all start at 10.
    EXPECT_EQ(waiting->photoImageView()->frame().origin.x, 10);
    EXPECT_EQ(waiting->bubbleImageView()->frame().origin.x, 10);
    EXPECT_EQ(waiting->dateLabel()->frame().origin.x, 10);
    // The indicator turns as long as the picture is awaited.
    EXPECT_TRUE(waiting->indicatorView()->isAnimating());
}

// A row set up again with the same picture shows the copy cut for it before; a changed
// picture, or the other side's bubble, is cut anew.
TEST_F(ChatViewsTest, APictureIsCutToItsBubbleOnceWhileItStaysTheSame)
{
    auto picture = imageWithColor(Color::fromRGB(0x3D8FD9), 300, 220, 2);
    const std::string url = "http://127.0.0.1:1/cut-once.png";
    // Stored under the item's URL beforehand, so the cell finds the picture without a download.
    QKURLCache::sharedCache()->storeImage(picture, url);
    auto item = std::make_shared<QKIMLeftMessageItem>();
    item->imageURLString = url;
    item->textMessage = "[img:" + url + "]";
    item->dateString = "2026-11-02 10:15:03";
    // Holding the cut picture keeps its object alive, so the pointer comparisons below cannot meet
    // a new picture at the same place in memory.
    const auto cut = cellFor<QKIMLeftMessageCell>(item)->photoImageView()->image();
    ASSERT_TRUE(cut);
    const int midX = cut->width() / 2, midY = cut->height() / 2;
    // The middle keeps the source colour and is fully opaque; the corner below has alpha 0, so the
    // bubble's shape really was cut out.
    EXPECT_EQ(cut->pixel(midX, midY), (Image::Pixel {0x3D, 0x8F, 0xD9, 255})) << "inside the bubble";
    EXPECT_EQ(cut->pixel(0, 0).a, 0) << "outside its rounded corner";
    // A second cell gets the very same object and not just equal pixels, which means that nothing
    // was cut again.
    EXPECT_EQ(cellFor<QKIMLeftMessageCell>(item)->photoImageView()->image(), cut) << "shown again";

    auto right = std::make_shared<QKIMRightMessageItem>();
    right->imageURLString = url;
    right->textMessage = item->textMessage;
    right->dateString = item->dateString;
    // The right bubble has another shape, so the kept copy for the left one must not be used
    // although the URL is the same.
    EXPECT_NE(cellFor<QKIMRightMessageCell>(right)->photoImageView()->image(), cut) << "the other bubble";

    // The pixels change in place while the URL stays the same, so the URL alone cannot tell that
    // the kept copy is out of date.
    picture->fill({255, 0, 0, 255});
    const auto again = cellFor<QKIMLeftMessageCell>(item)->photoImageView()->image();
    ASSERT_TRUE(again);
    EXPECT_NE(again, cut);
    EXPECT_EQ(again->pixel(midX, midY), (Image::Pixel {255, 0, 0, 255})) << "the changed picture";
}

// The row lays its text out at the size its height was measured with, and the time at the
// size it measures alone.
TEST_F(ChatViewsTest, ARowLaysOutTheTextItsHeightWasMeasuredFor)
{
    auto table = TableView::make();
    // Font, width limit and the last argument must be the ones the cell measures with; if the cell
    // changes, change them here as well.
    const auto measured = [](const std::string& text) {
        return TQRichTextView::boundingRectWithSize(
            {QKIMMessageCell::labelMaxWidth(), kUnbounded}, Font::systemFont(14), text, 2.0)
            .size;
    };
    const std::string date = "2026-11-02 10:15:03";
    const std::string longer = "尺码偏小的话可以申请换货，七天内都可以，详情见 http://www.example.com/orders?id=1024 哦[smile]";
    auto item = std::make_shared<QKIMLeftMessageItem>();
    item->textMessage = "好";
    item->dateString = date;
    // A text row is 70 higher than its label.
    EXPECT_EQ(QKIMMessageCell::tableView(*table, item), measured("好").height + 70);
    auto cell = cellFor<QKIMLeftMessageCell>(item);
    // The label is 5 wider than the measured text, while its height is exact.
    EXPECT_EQ(cell->messageLabel()->frame().size, (Size {measured("好").width + 5, measured("好").height}));
    // The time is measured in a width of 220, apart from the message.
    EXPECT_EQ(cell->dateLabel()->frame().size, sizeWithFont(date, Font::systemFont(12), {220, kUnbounded}));

    // The text changed after its height: the row measures the new one.
    item->textMessage = longer;
    // Makes sure that the two texts differ in height; if they did not, a size left over from the
    // first would pass unnoticed.
    ASSERT_GT(measured(longer).height, measured("好").height);
    cell = cellFor<QKIMLeftMessageCell>(item);
    EXPECT_EQ(cell->messageLabel()->frame().size, (Size {measured(longer).width + 5, measured(longer).height}));
    // Asking for the height again also gives the new value, so the one measured for "好" is not
    // kept for the changed item.
    EXPECT_EQ(QKIMMessageCell::tableView(*table, item), measured(longer).height + 70);
}

// Sets up a row whose upload is still running after a failed send, then finishes the upload by
// notification.
TEST_F(ChatViewsTest, TheRightRowShowsItsUploadAndItsErrorUntilTheUploadSucceeds)
{
    auto item = std::make_shared<QKIMRightMessageItem>();
    item->uploadImage = Image::make(300, 60);
    // The item has both an upload and a URL; the size checked below shows that the upload is the
    // one displayed.
    item->imageURLString = "http://127.0.0.1:1/other.png";
    item->tag = "t1";
    // A failed send puts the error mark in view and hides the time, and success reverses both.
    item->sendError = true;
    item->dateString = "2026-11-02 10:15:03";
    auto cell = cellFor<QKIMRightMessageCell>(item);
    ASSERT_TRUE(cell->photoImageView()->image());
    EXPECT_EQ(cell->photoImageView()->image()->size(), (Size {300, 60})) << "the upload, masked";
    EXPECT_FALSE(cell->sendErrorImageView()->isHidden());
    EXPECT_TRUE(cell->dateLabel()->isHidden());
    // The mark stands to the left of the bubble with 9 points between them.
    EXPECT_EQ(cell->sendErrorImageView()->frame().maxX(), cell->bubbleImageView()->frame().origin.x - 9);
    EXPECT_TRUE(cell->indicatorView()->isAnimating());

    auto& centre = NotificationCenter::defaultCenter();
    // Cells hear about all uploads through one notification and pick theirs by tag; without that
    // check this one would end the wrong row's wait.
    centre.postNotificationName(QKIMFileUploadDidFinishNotification, nullptr,
        Value::dictionary({{"tag", "other"}, {"successful", true}}));
    EXPECT_TRUE(cell->indicatorView()->isAnimating()) << "another tag changes nothing";
    centre.postNotificationName(QKIMFileUploadDidFinishNotification, nullptr,
        Value::dictionary({{"tag", "t1"}, {"successful", true}, {"imageURLString", "http://x/y.png"}}));
    EXPECT_FALSE(cell->indicatorView()->isAnimating());
    EXPECT_TRUE(cell->sendErrorImageView()->isHidden());
    EXPECT_FALSE(cell->dateLabel()->isHidden());
    // The item is updated as well as the views, so a cell filled from it later does not bring the
    // error back.
    EXPECT_FALSE(item->sendError);
    EXPECT_TRUE(item->uploadFinish);
}

// The notification names the picture by its URL, which has to match the item's. It is delivered
// before the post returns, so the results can be checked straight away.
TEST_F(ChatViewsTest, AFailedDownloadDarkensTheRowAndMarksTheItem)
{
    auto item = std::make_shared<QKIMLeftMessageItem>();
    item->imageURLString = "http://127.0.0.1:1/missing.png";
    auto cell = cellFor<QKIMLeftMessageCell>(item);
    NotificationCenter::defaultCenter().postNotificationName(QKIMImageDownloadDidFinishNotification, nullptr,
        Value::dictionary({{"urlString", "http://127.0.0.1:1/missing.png"}, {"successful", false}}));
    EXPECT_TRUE(item->downloadError);
    EXPECT_FALSE(cell->blackCoverView()->isHidden());
    EXPECT_FALSE(cell->indicatorView()->isAnimating());
}

// Row heights as the chat screen gives them.
struct ChatRowHeights : TableViewDelegate {
    std::optional<double> heightForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        return QKListRowHeight(table, ip);
    }
};

// Notes the text of each link whose touch has ended, in order, so a test sees both which link
// answered and how often.
struct HeardRuns : TQRichTextViewDelegate {
    std::vector<std::string> ended;
    // Announces the optional method below; a false here would say that the listener does not take
    // part.
    bool respondsToTouchEndRun() const override { return true; }
    void richTextViewTouchEndRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>& run) override
    {
        ended.push_back(run->text);
    }
};

// The window drawn whole on a canvas of its own, as a frame without kept pictures.
ImagePtr drawnWhole(Window& window)
{
    // Drawing the layer directly skips the window's own frame, so pending layout has to be done
    // first.
    window.layoutIfNeeded();
    // The scale of 2 matches the frames this picture is compared with; another scale would give
    // other dimensions and no match.
    Canvas canvas(window.bounds().size, 2);
    renderLayer(*window.layer(), canvas);
    return canvas.image();
}

bool samePixels(const Image& a, const Image& b)
{
    // Sizes come first: the comparison below reads as many pixels from b as a has, and would run
    // past the end of a smaller b.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    const auto* x = a.premultipliedPixels();
    // Both factors are widened before multiplying, so the product is not computed in int.
    return std::equal(x, x + std::size_t(a.width()) * std::size_t(a.height()), b.premultipliedPixels());
}

// Compares frames that may reuse kept pictures with a full redraw of the same state, during a drag
// and after a change of text, and touches a link in between.
TEST_F(ChatViewsTest, ADraggedChatLooksDrawnWholeAndItsRowsAnswerTouchesOnTheirLinks)
{
    const char* texts[] = {"您好，请问有什么可以帮您？[smile]", "详情见 http://www.example.com/a 哦",
        "好的，谢谢[smile][hei]", "满意度评价 请您对本次服务做出评价"};
    std::vector<std::shared_ptr<Object>> items;
    for (int i = 0; i < 24; ++i) {
        std::shared_ptr<QKIMMessageItem> item;
        // Odd rows are sent messages and even ones received. The texts repeat every four rows, so
        // the one with the link, texts[3], falls on sent rows alone: 3, 7, 11 and so on.
        if (i % 2) item = std::make_shared<QKIMRightMessageItem>();
        else item = std::make_shared<QKIMLeftMessageItem>();
        item->dateString = "2026-11-02 10:15:03";
        item->textMessage = texts[i % 4];
        items.push_back(item);
    }
    auto table = TableView::make(window->bounds());
    table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    window->addSubview(table);
    // Both helpers stay in local variables and so live as long as the test uses the table.
    auto heights = std::make_shared<ChatRowHeights>();
    auto source = std::make_shared<QKIMMessageDataSource>(items);
    table->setDelegate(heights);
    table->setDataSource(source);
    table->reloadData();

    // A finger's drag, 12 points a frame: every frame as a whole draw gives it.
    const auto frame = [&](const std::string& what) {
        // The window's own frame is rendered before the full redraw, so the redraw cannot prepare
        // anything for it.
        auto shown = renderWindow(*window, 2);
        EXPECT_TRUE(samePixels(*shown, *drawnWhole(*window))) << what;
    };
    // 31 frames from 0 to 360, with rows entering below and leaving above along the way.
    for (double y = 0; y <= 360; y += 12) {
        table->setContentOffset({0, y});
        frame("at " + std::to_string(y));
    }

    // A row laid out but not drawn again answers a touch on its link; a text that changes
    // in a frame that moves nothing else is drawn again.
    std::shared_ptr<QKIMMessageCell> linked;
    // Searches the rows visible at 360; when several match, the last one is taken.
    for (const auto& cell : table->visibleCells())
        if (auto row = std::dynamic_pointer_cast<QKIMMessageCell>(cell);
            row && row->messageLabel()->text() == std::optional<std::string>(texts[3]))
            linked = row;
    ASSERT_TRUE(linked);
    auto heard = std::make_shared<HeardRuns>();
    linked->messageLabel()->setDelegate(heard);
    // Starts as the null rectangle, so a link that is not found is caught by the check below and
    // not tapped at a wrong place.
    Rect link = Rect::null();
    for (const auto& [rect, run] : linked->messageLabel()->runRectDictionary())
        if (run->text == "满意度评价") link = rect;
    ASSERT_FALSE(link.isNull());
    const double height = linked->messageLabel()->bounds().size.height;
    // The link rectangles count upwards from the label's bottom and touches downwards from its
    // top. In a label 40 high, a link with its middle at 30 is touched at 10.
    EXPECT_TRUE(touch::tap(*linked->messageLabel(), {link.midX(), height - link.midY()}));
    EXPECT_EQ(heard->ended, std::vector<std::string> {"满意度评价"});

    // Nothing scrolls here, so a picture of the row kept from the last frame would still show the
    // old text.
    linked->messageLabel()->setText(std::string("联系客服"));
    frame("a text changed");
    // The next step of 12 after 360 checks that the new text stays right when the row moves again.
    table->setContentOffset({0, 372});
    frame("and moved");
}

// Takes one browser through pinches, double taps and the closing tap in turn; each part starts
// from the zoom the one before left behind.
TEST_F(ChatViewsTest, TheBrowserZoomsByPinchAndDoubleTapAndClosesOnASingleTapAfterTheWait)
{
    auto browser = QKIMMessageImageBrowseView::make(window->bounds());
    window->addSubview(browser);
    // 750 by 500 at a width of 375 becomes 375 by 250, so it starts at (667 - 250) / 2 = 208.5.
    browser->setImage(Image::make(750, 500));
    const auto picture = browser->imageView();
    const auto advance = [&](double seconds) { clock.advance(seconds); };
    // Converted to the window's space, the frame includes both zoom and scrolling and tells where
    // the picture is seen.
    const auto shown = [&] { return picture->convertRectToView(picture->bounds(), nullptr); };
    // The screen's middle in the browser's space, which its content offset moves.
    const auto centre = [&] { return Point {browser->contentOffset().x + 187, browser->contentOffset().y + 333}; };
    // At the browser's width, in its middle.
    EXPECT_EQ(shown(), Rect::make(0, (667 - 250) / 2.0, 375, 250));

    // Two fingers parting from 100 to 200 points apart: the picture twice as large, kept in
    // the middle while it is lower than the browser.
    ASSERT_TRUE(touch::pinch(*browser, centre(), 100, 200, advance));
    // Time for the zoom to settle before the frame is read.
    clock.advance(0.5);
    Rect frame = shown();
    EXPECT_NEAR(frame.size.width, 750, 1);
    EXPECT_NEAR(frame.size.height, 500, 1);
    // At 500 high the picture is still lower than the screen, so it is centred at 83.5.
    EXPECT_NEAR(frame.origin.y, (667 - frame.size.height) / 2, 1);
    EXPECT_NEAR(browser->contentSize().width, frame.size.width, 1);
    // Spread far past 3: back to three times the picture once the fingers lift.
    ASSERT_TRUE(touch::pinch(*browser, centre(), 60, 300, advance));
    clock.advance(0.5);
    frame = shown();
    EXPECT_NEAR(frame.size.width, 3 * 375, 1);
    EXPECT_NEAR(frame.size.height, 3 * 250, 1);
    // At 750 high the picture is taller than 667 and is no longer centred; its position then comes
    // from the scroll offset alone.
    EXPECT_NEAR(frame.origin.y, -browser->contentOffset().y, 1) << "taller than the browser: from the top";
    // Pinched together far below 1: back to the browser's width, in the middle.
    ASSERT_TRUE(touch::pinch(*browser, centre(), 300, 20, advance));
    clock.advance(0.5);
    EXPECT_EQ(shown(), Rect::make(0, (667 - 250) / 2.0, 375, 250));
    EXPECT_TRUE(browser->superview()) << "a pinch does not close";

    // A double tap in the middle of the screen: three times; another: back.
    const auto tapMiddle = [&] { ASSERT_TRUE(touch::tap(*browser, centre())); };
    tapMiddle();
    // 0.05 seconds between the taps is short enough for the pair to count as one double tap.
    clock.advance(0.05);
    tapMiddle();
    clock.advance(0.5);
    // A double tap goes straight to the limit of 3, and the next one goes back to 1.
    EXPECT_NEAR(shown().size.width, 3 * 375, 1e-6);
    EXPECT_TRUE(browser->superview()) << "a double tap does not close";
    tapMiddle();
    clock.advance(0.05);
    tapMiddle();
    clock.advance(0.5);
    EXPECT_EQ(shown(), Rect::make(0, (667 - 250) / 2.0, 375, 250));
    tapMiddle();
    // The first tap of a double tap looks just like a single one, so the browser may close only
    // when no second has followed in time.
    EXPECT_TRUE(browser->superview()) << "waits for the double tap to fail";
    // One second is longer than the wait for a second tap.
    clock.advance(1);
    EXPECT_FALSE(browser->superview());
}

// Pictures are looked up by name while the app runs, so a misspelt or forgotten file would not
// stop the build; this test finds it.
TEST_F(ChatViewsTest, EveryPictureTheScreensNameIsInTheBundle)
{
    for (const char* name :
        {"im_chat_unread_btn.png", "im_tip.png", "im_question_tip.png", "im_chat_select_photo.png",
            "im_chat_take_photo.png", "im_chat_more_btn.png", "im_chat_more_close_btn.png",
            "im_radio_checked.png", "im_radio_uncheck.png", "[smile].png", "[cry].png", "[hei].png",
            "im_chat_left_bg.png", "im_chat_right_bg.png", "im_bubble_mask_left.png",
            "im_bubble_mask_right.png", "common_navbar_bg@2x.png", "common_goback_btn@2x.png"})
        EXPECT_TRUE(QKImage(std::string("bundle://") + name)) << name;
    // The animations are named without their ending, just as the queue view reports them.
    for (const char* gif : {"im_loading_1", "im_loading_fail", "im_loading_n"})
        EXPECT_TRUE(Bundle::main().pathForResource(gif, "gif")) << gif;
    // The masks are grey: black shows the picture, white hides it.
    auto mask = QKImage("bundle://im_bubble_mask_left.png");
    ASSERT_TRUE(mask);
    // In a grey picture the three colour channels are equal, so reading red is enough.
    EXPECT_EQ(mask->pixel(0, 0).r, 255) << "outside the bubble";
    EXPECT_EQ(mask->pixel(30, 30).r, 0) << "inside";
}

} // namespace
