#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRun.h"
#include "platform/ui/View.h"

class TQRichTextView;

// Touches on the links and pictures of a rich-text view; every method is optional.
class TQRichTextViewDelegate {
public:
    virtual ~TQRichTextViewDelegate() = default;
    virtual bool respondsToTouchBeginRun() const { return false; }
    virtual bool respondsToTouchEndRun() const { return false; }
    virtual bool respondsToTouchCanceledRun() const { return false; }
    virtual void richTextViewTouchBeginRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>&) { }
    virtual void richTextViewTouchEndRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>&) { }
    virtual void richTextViewTouchCanceledRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>&) { }
};

// A chat message's text: addresses and the service's two phrases as underlined blue
// links, the emoji codes as small pictures. Parsing and layout are redone at layout after
// a change of the text, its settings or the view's size (or at the drawing or touch that
// comes first); the links' and pictures' rectangles of that layout answer touches, so a
// row shown from its kept picture answers them too.
class TQRichTextView : public platform::View {
public:
    enum RunType : std::uint32_t { RunTypeURL = 1, RunTypeEmoji = 2 };

    static std::shared_ptr<TQRichTextView> make(const platform::Rect& frame = {});
    using platform::View::View;

    // Built from the text: the font over all of it, and for two characters or more line
    // spacing and character wrapping.
    static TQRichText createAttributedStringWithText(
        const std::optional<std::string>& text, const platform::Font& font, double lineSpace);
    // Links first, then emoji; both decorate (and the emoji change) the text.
    static std::vector<std::shared_ptr<TQRichTextRun>> createTextRunsWithAttString(
        TQRichText& text, std::uint32_t runTypeList);
    // The size the text takes within the width, unbounded in height, with every "[word]"
    // measured as "U2"; at (0, 0).
    static platform::Rect boundingRectWithSize(
        platform::Size size, const platform::Font& font, const std::optional<std::string>& string, double lineSpace);
    static platform::Rect boundingRectWithSize(platform::Size size, const platform::Font& font, const TQRichText& text);
    static TQRichText repString(const TQRichText& text);

    std::shared_ptr<TQRichTextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TQRichTextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const std::optional<TQRichText>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<TQRichText> text);
    const platform::Font& font() const { return font_; }
    void setFont(platform::Font font);
    platform::Color textColor() const { return textColor_; }
    void setTextColor(platform::Color color);
    std::uint32_t runTypeList() const { return runTypeList_; }
    void setRunTypeList(std::uint32_t list);
    double lineSpace() const { return lineSpace_; }
    void setLineSpace(double space);

    const std::vector<std::shared_ptr<TQRichTextRun>>& runs() const { return runs_; }
    // Hit rectangles of the last layout in drawing coordinates: y flipped (from the
    // view's bottom, upwards), each from its line's baseline up. One rectangle keeps only
    // the later run.
    const std::vector<std::pair<platform::Rect, std::shared_ptr<TQRichTextRun>>>& runRectDictionary() const
    {
        return runRects_;
    }
    const std::shared_ptr<TQRichTextRun>& touchRun() const { return touchRun_; }

    // What the drawing depends on besides the bounds: equal for views showing the same.
    std::uint64_t drawingDigest() const;

    void layoutSubviews() override;
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;
    std::shared_ptr<platform::Responder> nextResponder() const override { return touchRun_; }

private:
    enum class Phase { Begin, End, Cancel };
    void report(const platform::TouchSet& touches, Phase phase);
    void record(const platform::Rect& rect, const std::shared_ptr<TQRichTextRun>& run);
    void changed();
    // Lays the text out again when it changed or the size did.
    void layoutRuns();

    std::weak_ptr<TQRichTextViewDelegate> delegate_;
    std::optional<std::string> text_;
    std::optional<TQRichText> attributedText_;
    platform::Font font_ = platform::Font::systemFont(17);
    platform::Color textColor_ = platform::Color::make(2.0 / 3, 2.0 / 3, 2.0 / 3);
    std::uint32_t runTypeList_ = RunTypeURL | RunTypeEmoji;
    double lineSpace_ = 2.0;
    std::vector<std::shared_ptr<TQRichTextRun>> runs_;
    std::vector<std::pair<platform::Rect, std::shared_ptr<TQRichTextRun>>> runRects_;
    std::shared_ptr<TQRichTextRun> touchRun_;
    std::uint64_t attributedSerial_ = 0; // which attributed text was set, 0 none
    // The last layout, and the size it was made for.
    bool laidOut_ = false;
    platform::Size laidSize_;
    std::optional<TQRichText> laidText_;
    std::shared_ptr<const platform::TextLayout> layout_;
    std::vector<std::pair<platform::Rect, std::shared_ptr<TQRichTextRun>>> selfDrawn_; // pictures, view coordinates
};
