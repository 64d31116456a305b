// The chat's rich-text view: parsing, measuring, drawing and the touches on its runs.
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextView.h"

#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunEmoji.h"
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunURL.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/RichTextTouch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// A delegate that writes down each call as phase and run text, so that a test can compare the
// whole sequence of reports, order included.
struct Recorder : TQRichTextViewDelegate {
    // Turned off to act as a delegate without the cancel method; the begin and end answers stay
    // on.
    bool answersCancel = true;
    std::vector<std::string> heard; // "begin:TEXT", "end:TEXT", "cancel:TEXT"
    bool respondsToTouchBeginRun() const override { return true; }
    bool respondsToTouchEndRun() const override { return true; }
    bool respondsToTouchCanceledRun() const override { return answersCancel; }
    void richTextViewTouchBeginRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>& run) override
    {
        heard.push_back("begin:" + run->text);
    }
    void richTextViewTouchEndRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>& run) override
    {
        heard.push_back("end:" + run->text);
    }
    void richTextViewTouchCanceledRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>& run) override
    {
        heard.push_back("cancel:" + run->text);
    }
};

// Puts a 300 by 120 view on a white background into a window, with the recorder as its delegate.
// The fixture's touches go through the window or the view's touch helper rather than straight to
// the view's handlers.
class TQRichTextViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
        view = TQRichTextView::make(Rect::make(10, 100, 300, 120));
        view->setBackgroundColor(Color::white());
        window->addSubview(view);
        view->setDelegate(recorder);
    }
    std::shared_ptr<Image> draw(const std::optional<std::string>& text)
    {
        view->setText(text);
        // Two pixels a point, so the picture is 600 by 240; yellowIn relies on the same factor.
        return renderView(*view, 2);
    }
    Rect viewRectOf(const std::string& text) const { return touch::runRect(*view, text); }
    // A finger down at a point of the view's space and lifted (or the touch cancelled): on
    // the view where it is drawn, or off it on whatever the window has there.
    void touch(TouchPhase end, Point inView)
    {
        // A point just above a link on the first line can have a negative y and so lie outside the
        // view; the window then decides who gets the touch.
        if (!view->bounds().contains(inView)) {
            const Point p = view->convertPointToView(inView, window.get());
            window->sendTouch(TouchPhase::Began, p);
            window->sendTouch(end, p);
            return;
        }
        // A failed ASSERT leaves only this helper, not the test that called it, though the test
        // still counts as failed.
        ASSERT_TRUE(touch::send(*view, inView, TouchPhase::Began));
        ASSERT_TRUE(touch::send(*view, inView, end));
    }

    std::shared_ptr<TQRichTextView> view;
    // Held by the fixture because the view keeps its delegate only weakly; without this owner no
    // touch would be reported.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Pixels of the yellow emoji face within a view rectangle of the picture.
int yellowIn(const Image& picture, const Rect& r)
{
    // The rectangle is in points and is doubled to reach the picture's pixels. The thresholds want
    // strong red and green with little blue, which neither white, the grey text nor the blue links
    // meet.
    int count = 0;
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y)
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x) {
            const auto p = picture.pixel(x, y);
            count += p.r > 200 && p.g > 150 && p.b < 120;
        }
    return count;
}

// Runs each text through building and parsing without a view, then checks the runs' order, the
// text left over, the emoji positions and the attributes set on the ranges.
TEST(TQRichTextParsing, LinksEmojiAndStylesAsTheTextHasThem)
{
    const Font font = Font::systemFont(15);
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> runs; // texts, links before emoji
        std::string drawn; // the text after the emoji went
        std::vector<std::size_t> emojiAt;
    };
    // Positions are those after replacement. In "[ok][hei]" nothing is removed before the second
    // code, so it stays at 4; in "[smile][cry]你好" the second moves from 7 to 1.
    const std::vector<Case> cases = {
        {"two emoji and words", "[smile][cry]你好", {"[smile]", "[cry]"}, "  你好", {0, 1}},
        {"a word not in the list stays", "[ok]好", {}, "[ok]好", {}},
        {"the phrase twice is one link", "满意度评价和满意度评价", {"满意度评价"}, "满意度评价和满意度评价", {}},
        {"both phrases, in their order", "联系客服或满意度评价", {"满意度评价", "联系客服"}, "联系客服或满意度评价", {}},
        {"an upper-case scheme with port and query", "看HTTPS://m.Kesto.com:8080/a/b.html?x=1&y=2 吧",
            {"HTTPS://m.Kesto.com:8080/a/b.html?x=1&y=2"}, "看HTTPS://m.Kesto.com:8080/a/b.html?x=1&y=2 吧", {}},
        {"an unmatched [ hides the code after it", "[[smile]好", {}, "[[smile]好", {}},
        {"a [ takes all up to the next ]", "[smile] [好 [cry]", {"[smile]"}, "  [好 [cry]", {0}},
        {"a [ with no ] ends the scan", "[smile][好", {"[smile]"}, " [好", {0}},
        {"a code not in the list, then one in it", "[ok][hei]", {"[hei]"}, "[ok] ", {4}},
        {"a link and an emoji", "http://a.cn [hei]", {"http://a.cn", "[hei]"}, "http://a.cn  ", {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TQRichText rich = TQRichTextView::createAttributedStringWithText(c.text, font, 2);
        // 3 asks for both kinds, RunTypeURL | RunTypeEmoji.
        const auto runs = TQRichTextView::createTextRunsWithAttString(rich, 3);
        std::vector<std::string> texts;
        std::vector<std::size_t> emojiAt;
        for (const auto& run : runs) {
            texts.push_back(run->text);
            if (auto emoji = std::dynamic_pointer_cast<TQRichTextRunEmoji>(run)) {
                emojiAt.push_back(emoji->range.location);
                EXPECT_TRUE(emoji->isDrawSelf());
                EXPECT_EQ(rich.string.attributesAt(emoji->range.location).color, Color::clear());
                ASSERT_TRUE(rich.string.attributesAt(emoji->range.location).placeholder);
                // The blank must be as wide as the space the picture is drawn into, which is the
                // font's ascender minus its negative descender.
                EXPECT_EQ(rich.string.attributesAt(emoji->range.location).placeholder->width,
                    font.ascender() - font.descender());
            } else {
                EXPECT_FALSE(run->isDrawSelf());
                EXPECT_TRUE(rich.string.attributesAt(run->range.location).underline);
                EXPECT_EQ(rich.string.attributesAt(run->range.location).color, Color::blue());
            }
            // The tag found at the run's start has to lead back to the very same object, since
            // layout finds runs by tag alone.
            EXPECT_EQ(rich.runWithTag(rich.string.attributesAt(run->range.location).tag), run);
        }
        EXPECT_EQ(texts, c.runs);
        EXPECT_EQ(rich.string.string(), c.drawn);
        EXPECT_EQ(emojiAt, c.emojiAt);
    }

    EXPECT_FALSE(TQRichTextView::createAttributedStringWithText(std::string("好"), font, 2).paragraphStyle)
        << "one character: no paragraph style";
    const auto two = TQRichTextView::createAttributedStringWithText(std::string("好的"), font, 2.5).paragraphStyle;
    ASSERT_TRUE(two);
    EXPECT_EQ(two->lineSpacing, 2.5);
    EXPECT_EQ(two->lineBreakMode, LineBreakMode::CharWrap);
    EXPECT_TRUE(TQRichTextView::createAttributedStringWithText(std::nullopt, font, 2).string.empty());
    // The parser takes a non-const reference, so the temporary text is put on the heap to be
    // passed as an lvalue. With 1 as the list the emoji code is left alone.
    EXPECT_TRUE(TQRichTextView::createTextRunsWithAttString(
        *std::make_unique<TQRichText>(TQRichTextView::createAttributedStringWithText(std::string("[smile]"), font, 2)), 1)
                    .empty())
        << "links only";
}

// Measuring swaps every bracketed word for "U2", also those outside the emoji list such as "[ok]"
// and "[whatever]", so a word's length between the brackets does not change the result.
TEST(TQRichTextParsing, ABracketedWordIsMeasuredAsU2)
{
    const Font font = Font::systemFont(15);
    const Size width {200, kUnbounded};
    EXPECT_EQ(TQRichTextView::repString(TQRichTextView::createAttributedStringWithText(
                  std::string("[ok]和[smile][cry]"), font, 2))
                  .string.string(),
        "U2和U2U2");
    EXPECT_EQ(TQRichTextView::boundingRectWithSize(width, font, std::string("[whatever]好"), 2),
        TQRichTextView::boundingRectWithSize(width, font, std::string("U2好"), 2));
    // Sixty letters with no space between them can only break between characters, and at 15 points
    // they do not fit into 200.
    const Rect long_ = TQRichTextView::boundingRectWithSize(width, font, std::string(60, 'a'), 2);
    EXPECT_EQ(long_.origin, Point {});
    EXPECT_LE(long_.size.width, 200);
    EXPECT_GT(long_.size.height, 2 * font.ascender()) << "wraps by character into more lines";
}

// Draws two pictures and a link on one line, looks for the pictures by their colour and then
// probes the link's rectangle on its edges.
TEST_F(TQRichTextViewTest, TwoPicturesAreDrawnBeforeTheWordsAndEachRunHasItsRectangle)
{
    auto picture = draw(std::string("[smile][cry]你好 满意度评价"));
    ASSERT_TRUE(picture);
    keepRender("rich-text-emoji-and-link", picture);
    // Three runs: the link, which is parsed first, and the two emoji.
    ASSERT_EQ(view->runs().size(), 3u);
    const Rect smile = viewRectOf("[smile]");
    const Rect cry = viewRectOf("[cry]");
    ASSERT_FALSE(smile.isNull());
    ASSERT_FALSE(cry.isNull());
    EXPECT_GT(cry.minX(), smile.minX());
    // Moved down by 3 because the picture is drawn that much below its run's rectangle.
    EXPECT_GT(yellowIn(*picture, smile.offset(0, 3)), 100);
    EXPECT_GT(yellowIn(*picture, cry.offset(0, 3)), 100);
    // The strip from the second picture to the view's right edge, at the same height, has to be
    // free of yellow: the pictures stand before the words.
    const Rect words = Rect::make(cry.maxX(), smile.minY(), 300 - cry.maxX(), smile.size.height);
    EXPECT_EQ(yellowIn(*picture, words), 0);

    // Touches: inside the link, and just outside it (its rectangle ends at the baseline).
    const Rect link = viewRectOf("满意度评价");
    ASSERT_FALSE(link.isNull());
    touch(TouchPhase::Ended, {link.midX(), link.midY()});
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"begin:满意度评价", "end:满意度评价"}));
    EXPECT_EQ(view->touchRun()->text, "满意度评价");
    recorder->heard.clear();
    // Half a point below, to the right of and above the link: none of the three may be reported.
    touch(TouchPhase::Ended, {link.midX(), link.maxY() + 0.5});
    touch(TouchPhase::Ended, {link.maxX() + 0.5, link.midY()});
    touch(TouchPhase::Ended, {link.midX(), link.minY() - 0.5});
    EXPECT_TRUE(recorder->heard.empty());
    // A tenth of a point above the lower edge counts as inside, so begin and end are both heard.
    touch(TouchPhase::Ended, {link.midX(), link.maxY() - 0.1});
    EXPECT_EQ(recorder->heard.size(), 2u) << "the baseline row is inside";

    // A picture is reported as well.
    recorder->heard.clear();
    touch(TouchPhase::Ended, {smile.midX(), smile.midY()});
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"begin:[smile]", "end:[smile]"}));
}

// Cancels the same touch twice, first with a delegate that answers cancels and then with one that
// does not. The second time the begin is still heard, which shows that each phase is asked about
// separately.
TEST_F(TQRichTextViewTest, ACancelledTouchReachesOnlyADelegateThatAnswersTheCancel)
{
    draw(std::string("请 联系客服 吧"));
    const Rect link = viewRectOf("联系客服");
    ASSERT_FALSE(link.isNull());
    touch(TouchPhase::Cancelled, {link.midX(), link.midY()});
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"begin:联系客服", "cancel:联系客服"}));
    recorder->heard.clear();
    recorder->answersCancel = false;
    touch(TouchPhase::Cancelled, {link.midX(), link.midY()});
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"begin:联系客服"}));
}

// Checks that hit rectangles come from the layout pass or, failing that, from the touch itself,
// with no rendering in between.
TEST_F(TQRichTextViewTest, TouchesAnswerToTheLayoutWithoutADrawing)
{
    view->setText(std::string("请 联系客服 吧"));
    window->layoutIfNeeded();
    const Rect link = viewRectOf("联系客服");
    ASSERT_FALSE(link.isNull()) << "laid out, not drawn";
    touch(TouchPhase::Ended, {link.midX(), link.midY()});
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"begin:联系客服", "end:联系客服"}));

    // A new text answers from the first touch on, drawn or not.
    recorder->heard.clear();
    view->setText(std::string("满意度评价"));
    // No layout is asked for after the new text. In the old one x = 10 lay on "请", before the
    // link, so a hit here proves that the touch laid out the new text first.
    touch(TouchPhase::Ended, {10, link.midY()});
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"begin:满意度评价", "end:满意度评价"}));
}

// Draws the phrase once to learn where its link is, then removes the text and touches the same
// spot.
TEST_F(TQRichTextViewTest, WithoutTextNothingIsDrawnAndNoTouchReported)
{
    draw(std::string("满意度评价"));
    const Rect link = viewRectOf("满意度评价");
    ASSERT_FALSE(link.isNull());
    // An attributed text is set as well, to show that a null plain text leaves the view empty even
    // then.
    TQRichText other = TQRichTextView::createAttributedStringWithText(std::string("满意度评价"), view->font(), 2);
    view->setAttributedText(other);
    auto blank = draw(std::nullopt);
    ASSERT_TRUE(blank);
    // Samples every third pixel each way. Red alone is enough, as grey or blue ink on the white
    // background would lower it.
    for (int y = 0; y < blank->height(); y += 3)
        for (int x = 0; x < blank->width(); x += 3)
            ASSERT_EQ(blank->pixel(x, y).r, 255) << "nothing drawn at " << x << "," << y;
    touch(TouchPhase::Ended, {link.midX(), link.midY()});
    EXPECT_TRUE(recorder->heard.empty());
}

} // namespace
