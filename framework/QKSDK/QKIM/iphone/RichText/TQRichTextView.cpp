/*
 * Turns a message's text into runs and a layout, draws both and reports touches on the runs to a
 * delegate. Setters only store a value and mark the layout stale; layoutRuns rebuilds runs,
 * rectangles and layout together, and is called from the layout pass, from drawing and from touch
 * handling, whichever comes first. Glyph stretches lead back to their runs through tags, which
 * index the runs attached to this view's own text. Pictures use view coordinates, touches a second
 * set of rectangles with y flipped.
 */
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextView.h"

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunEmoji.h"
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunURL.h"
#include "platform/foundation/RecentEntries.h"
#include "platform/foundation/Regex.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Render.h"
#include "platform/ui/Touch.h"

#include <atomic>
#include <functional>

using platform::Rect;

// The digest callback is registered once, by the first call here; a view constructed directly does
// not register it.
std::shared_ptr<TQRichTextView> TQRichTextView::make(const Rect& frame)
{
    // Its drawing follows from its text and settings alone: frames and kept rows redraw it
    // only when they change.
    static const bool trusted = (platform::trustDrawingOf(typeid(TQRichTextView),
                                     [](const platform::View& view) {
                                         return static_cast<const TQRichTextView&>(view).drawingDigest();
                                     }),
        true);
    (void)trusted;
    return platform::makeShared<TQRichTextView>(frame);
}

TQRichText TQRichTextView::createAttributedStringWithText(
    const std::optional<std::string>& text, const platform::Font& font, double lineSpace)
{
    TQRichText rich;
    if (!text) return rich;
    rich.string = platform::AttributedString(*text, font);
    // A shorter text keeps no style, and layout and measuring then fall back on a default one.
    if (rich.string.length() >= 2) {
        platform::ParagraphStyle style;
        style.lineSpacing = lineSpace;
        style.lineBreakMode = platform::LineBreakMode::CharWrap;
        rich.paragraphStyle = style;
    }
    return rich;
}

std::vector<std::shared_ptr<TQRichTextRun>> TQRichTextView::createTextRunsWithAttString(
    TQRichText& text, std::uint32_t runTypeList)
{
    std::vector<std::shared_ptr<TQRichTextRun>> runs;
    // Links are matched while the emoji codes still stand in the text, and come first in the
    // result whatever their place in it.
    if (runTypeList & RunTypeURL) {
        auto links = TQRichTextRunURL::runsForAttributedString(text);
        runs.insert(runs.end(), links.begin(), links.end());
    }
    if (runTypeList & RunTypeEmoji) {
        auto emoji = TQRichTextRunEmoji::runsForAttributedString(text);
        runs.insert(runs.end(), emoji.begin(), emoji.end());
    }
    return runs;
}

TQRichText TQRichTextView::repString(const TQRichText& text)
{
    TQRichText copy = text;
    static const auto code = platform::RegularExpression::make("\\[\\w+\\]", true);
    if (!code) return copy;
    // The search restarts on the changed string each time, so "[[a]]" becomes "[U2]" and then
    // "U2". The loop ends because a match has at least three characters and is replaced by two.
    while (auto match = code->firstMatch(copy.string.string()))
        copy.string.replaceCharacters(match->range, "U2");
    return copy;
}

Rect TQRichTextView::boundingRectWithSize(
    platform::Size size, const platform::Font& font, const std::optional<std::string>& string, double lineSpace)
{
    return boundingRectWithSize(size, font, createAttributedStringWithText(string, font, lineSpace));
}

// The font parameter is ignored since the attributed text carries its own, and so is size.height:
// only the width limits the layout.
Rect TQRichTextView::boundingRectWithSize(platform::Size size, const platform::Font&, const TQRichText& text)
{
    const TQRichText measured = repString(text);
    const platform::TextLayout layout(
        measured.string, {size.width, platform::kUnbounded}, measured.paragraphStyle.value_or(platform::ParagraphStyle {}));
    const platform::Size exact = layout.exactSize();
    return Rect::make(0, 0, exact.width, exact.height);
}

void TQRichTextView::changed()
{
    // Without this, layoutRuns would keep the old runs as long as the size stayed the same.
    laidOut_ = false;
    setNeedsLayout();
    setNeedsDisplay();
}

void TQRichTextView::setText(std::optional<std::string> text)
{
    text_ = std::move(text);
    changed();
}

void TQRichTextView::setAttributedText(std::optional<TQRichText> text)
{
    // Attributed texts are told apart by when they were set, not by their content.
    static std::atomic<std::uint64_t> serials {0};
    // The counter is shared by all views and starts at 1, so two views given equal attributed
    // texts still differ in their digests, and 0 stays free for none.
    attributedSerial_ = text ? ++serials : 0;
    attributedText_ = std::move(text);
    changed();
}

void TQRichTextView::setFont(platform::Font font)
{
    font_ = font;
    changed();
}

void TQRichTextView::setTextColor(platform::Color color)
{
    textColor_ = color;
    changed();
}

void TQRichTextView::setRunTypeList(std::uint32_t list)
{
    runTypeList_ = list;
    changed();
}

void TQRichTextView::setLineSpace(double space)
{
    lineSpace_ = space;
    changed();
}

std::uint64_t TQRichTextView::drawingDigest() const
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    const auto mix = [&h](std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0x100000001B3ull;
    };
    const auto real = [&mix](double v) { mix(std::uint64_t(std::hash<double> {}(v))); };
    // The size plus one tells a null text (0) from an empty one (1). Whatever else comes to affect
    // the drawing must be mixed in here too, or a kept picture would outlive the change.
    mix(text_ ? std::hash<std::string> {}(*text_) : 0), mix(text_ ? text_->size() + 1 : 0);
    real(font_.pointSize), mix(std::uint64_t(font_.bold));
    real(textColor_.r), real(textColor_.g), real(textColor_.b), real(textColor_.a);
    mix(std::uint64_t(textColor_.pattern)), real(lineSpace_), mix(runTypeList_), mix(attributedSerial_);
    return h;
}

void TQRichTextView::record(const Rect& rect, const std::shared_ptr<TQRichTextRun>& run)
{
    for (auto& [held, heldRun] : runRects_)
        if (held == rect) {
            heldRun = run;
            return;
        }
    runRects_.emplace_back(rect, run);
}

void TQRichTextView::layoutSubviews()
{
    View::layoutSubviews();
    layoutRuns();
}

namespace {

// The texts laid out lately on this thread, the latest last: a chat's rows lay out the
// texts they showed before as they scroll back, and rows of one text share its lines.
struct SharedLayout {
    platform::AttributedString text;
    platform::Size size;
    platform::ParagraphStyle style;
    std::shared_ptr<const platform::TextLayout> layout;
};
thread_local platform::RecentEntries<SharedLayout, 32> sharedLayouts;

std::shared_ptr<const platform::TextLayout> sharedLayout(
    const platform::AttributedString& text, platform::Size size, const platform::ParagraphStyle& style)
{
    // Layouts are shared between views, hence const. That works although each view has run objects
    // of its own, because a layout holds only tags, which each view resolves in its own text. The
    // cheap comparisons come before the text's.
    return sharedLayouts
        .find([&](const SharedLayout& l) { return l.size == size && l.style == style && l.text == text; },
            [&] {
                return SharedLayout {text, size, style, std::make_shared<const platform::TextLayout>(text, size, style)};
            })
        .layout;
}

} // namespace

void TQRichTextView::layoutRuns()
{
    const platform::Size size = bounds().size;
    if (laidOut_ && laidSize_ == size) return;
    // Marked before the null check below, so a view without text counts as laid out too, with
    // everything empty.
    laidOut_ = true;
    laidSize_ = size;
    runs_.clear();
    runRects_.clear();
    selfDrawn_.clear();
    layout_.reset();
    laidText_.reset();
    // The plain text decides whether there is anything to show: without it an attributed text is
    // not laid out either.
    if (!text_) return;
    TQRichText rich;
    if (attributedText_) {
        // Parsing decorates and shortens this copy; the text that was set stays as it is for the
        // next layout.
        rich = *attributedText_;
    } else {
        rich = createAttributedStringWithText(text_, font_, lineSpace_);
        rich.string.setColor({0, rich.string.length()}, textColor_);
    }
    runs_ = createTextRunsWithAttString(rich, runTypeList_);

    layout_ = sharedLayout(rich.string, size, rich.paragraphStyle.value_or(platform::ParagraphStyle {}));
    for (const auto& line : layout_->lines())
        for (const auto& glyphs : line.runs) {
            auto run = rich.runWithTag(glyphs.tag);
            if (!run) continue;
            const double x = line.origin.x + glyphs.x;
            const double baseline = line.origin.y;
            // A picture spans the full height of its line, a link only that of its own glyphs. A
            // link wrapped over two lines gets a rectangle on each.
            const double extent = run->isDrawSelf() ? line.ascent + line.descent : glyphs.ascent + glyphs.descent;
            if (run->isDrawSelf()) selfDrawn_.emplace_back(Rect::make(x, baseline - extent, glyphs.width, extent), run);
            // The hit rectangle starts at the baseline measured from the view's bottom. With
            // height 120, baseline 20 and extent 18 it covers y 100 to 118, while the drawing
            // rectangle above covers 2 to 20.
            record(Rect::make(x, size.height - baseline, glyphs.width, extent), run);
        }
    // The runs the layout's stretches name live in the text.
    laidText_ = std::move(rich);
}

void TQRichTextView::drawRect(platform::Canvas& canvas, const Rect&)
{
    layoutRuns();
    if (!layout_) return;
    for (const auto& [rect, run] : selfDrawn_)
        run->drawRunWithRect(canvas, rect);
    layout_->draw(canvas, bounds());
}

void TQRichTextView::report(const platform::TouchSet& touches, Phase phase)
{
    auto delegate = delegate_.lock();
    if (!text_ || !delegate || touches.empty()) return;
    const bool answers = phase == Phase::Begin ? delegate->respondsToTouchBeginRun()
        : phase == Phase::End                  ? delegate->respondsToTouchEndRun()
                                               : delegate->respondsToTouchCanceledRun();
    if (!answers) return;
    // A text set since the last layout has to be parsed first, or the touch would be matched
    // against the old rectangles.
    layoutRuns();
    const platform::Point location = touches.front()->locationInView(this);
    const platform::Point flipped {location.x, bounds().size.height - location.y};
    const auto rects = runRects_; // a delegate may draw the view again
    for (const auto& [rect, run] : rects) {
        // The search goes on after a hit, so each rectangle holding the point is reported. Every
        // phase tests its own location: a touch may begin on one run and end on another.
        if (!rect.contains(flipped)) continue;
        // Set before the call so that the delegate can read it through touchRun. It is not cleared
        // by a miss or a new text, and nextResponder goes on returning it.
        touchRun_ = run;
        if (phase == Phase::Begin)
            delegate->richTextViewTouchBeginRun(*this, run);
        else if (phase == Phase::End)
            delegate->richTextViewTouchEndRun(*this, run);
        else
            delegate->richTextViewTouchCanceledRun(*this, run);
    }
}

void TQRichTextView::touchesBegan(const platform::TouchSet& touches)
{
    View::touchesBegan(touches);
    report(touches, Phase::Begin);
}

void TQRichTextView::touchesEnded(const platform::TouchSet& touches)
{
    View::touchesEnded(touches);
    report(touches, Phase::End);
}

void TQRichTextView::touchesCancelled(const platform::TouchSet& touches)
{
    View::touchesCancelled(touches);
    report(touches, Phase::Cancel);
}
