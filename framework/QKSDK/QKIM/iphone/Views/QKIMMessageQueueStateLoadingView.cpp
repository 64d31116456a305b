/*
 * Shows one waiting state at a time as an animation, a centred text and a row with a tip picture
 * and a question button. Loading runs a registered factory that constructs the view, which builds
 * its subviews, and then wires the button. Each new queue index replaces the animation and text
 * and asks for layout, which stacks everything downwards from the animation. The label measures
 * and draws a copy of the text with line breaks, so the text it reports stays unbroken.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageQueueStateLoadingView.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Regex.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/GifImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Color;
using platform::Rect;

namespace {

// Empty when the resource is not found or cannot be opened; the caller then leaves the animation
// view without data.
std::optional<platform::Data> gifData(const std::string& name)
{
    auto path = platform::Bundle::main().pathForResource(name, "gif");
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return platform::Data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double screenWidth()
{
    return QKScreenBounds().size.width;
}

// The queue text's label: it keeps the text as given and draws (and measures) it with the
// line breaks of `shown`, between the text's clauses.
class QueueStateLabel : public platform::Label {
public:
    using Label::Label;

    // When empty, the label measures and draws as a plain Label. Both overrides must use this same
    // string and style(), or the frame would not match the lines drawn in it.
    std::optional<platform::AttributedString> shown;

    platform::Size sizeThatFits(platform::Size size) const override
    {
        if (!shown) return Label::sizeThatFits(size);
        // The height passed in is ignored, and a width of zero or less counts as unbounded.
        return platform::TextLayout(*shown, {size.width > 0 ? size.width : platform::kUnbounded, platform::kUnbounded},
            style())
            .size();
    }
    void drawTextInRect(platform::Canvas& canvas, const Rect& rect) override
    {
        if (!shown) return Label::drawTextInRect(canvas, rect);
        platform::TextLayout layout(*shown, rect.size, style());
        // Centres the text vertically: 34 points of text in a 50-point rect start 8 points down.
        // Taller text is clamped to the rect and starts at its top.
        const double height = std::min(layout.exactSize().height, rect.size.height);
        layout.draw(canvas, Rect::make(rect.origin.x, rect.origin.y + (rect.size.height - height) / 2,
                                rect.size.width, height));
    }

private:
    // Built afresh on each use, so later changes to the label's alignment or line count take
    // effect.
    platform::ParagraphStyle style() const
    {
        platform::ParagraphStyle paragraph;
        paragraph.alignment = textAlignment();
        paragraph.lineBreakMode = lineBreakMode();
        paragraph.numberOfLines = numberOfLines();
        return paragraph;
    }
};

} // namespace

void QKIMMessageQueueStateLoadingView::registerNib()
{
    platform::Nib::registerNib(nibName, [] {
        // Runs at load time, so the frame follows the screen as it is then. The button is wired
        // here and not in the constructor, since that takes a weak pointer to the finished object.
        auto view = platform::makeShared<QKIMMessageQueueStateLoadingView>(
            Rect::make(0, 0, screenWidth(), QKScreenBounds().size.height));
        view->awakeFromNib();
        return std::vector<platform::ObjectPtr> {view};
    });
}

std::shared_ptr<QKIMMessageQueueStateLoadingView> QKIMMessageQueueStateLoadingView::loadFromNib()
{
    if (!platform::Nib::hasNib(nibName)) registerNib();
    auto objects = platform::Nib::loadNibNamed(nibName);
    // The view is taken from the end of the list; an empty list or an object of another type gives
    // null.
    return objects.empty() ? nullptr
                           : std::dynamic_pointer_cast<QKIMMessageQueueStateLoadingView>(objects.back());
}

QKIMMessageQueueStateLoadingView::QKIMMessageQueueStateLoadingView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    const auto screen = QKScreenBounds().size;
    // On a 320 × 480 screen this is x 110, y 80; with any other height y is 120. Layout keeps the
    // y and the size but centres x again by the view's own width.
    gifViewRect_ = Rect::make((screen.width - 100) / 2, screen.height == 480 ? 80 : 120, 100, 100);
    build();
}

void QKIMMessageQueueStateLoadingView::awakeFromNib()
{
    std::weak_ptr<QKIMMessageQueueStateLoadingView> weak = weakAs<QKIMMessageQueueStateLoadingView>();
    questionButton_->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->clickQuestionButton();
        },
        platform::ControlEventTouchUpInside, this);
}

QKIMMessageQueueStateLoadingView::~QKIMMessageQueueStateLoadingView()
{
    if (gifView_) gifView_->stopGif();
}

void QKIMMessageQueueStateLoadingView::build()
{
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    // A starting size only, as layout measures the label again. The tip picture's 12 × 12 below is
    // different: layout reads it back and keeps it.
    loadingStateLabel_ = platform::makeShared<QueueStateLabel>(Rect::make(0, 0, 164, 20));
    loadingStateLabel_->setTextAlignment(platform::TextAlignment::Center);
    addSubview(loadingStateLabel_);
    tipImageview_ = QKImageView::make(Rect::make(0, 0, 12, 12));
    addSubview(tipImageview_);
    questionButton_ = platform::Button::make(Rect::make(0, 0, 60, 12));
    questionButton_->setTitle(std::string(questionTitle), platform::ControlStateNormal);
    addSubview(questionButton_);
}

void QKIMMessageQueueStateLoadingView::resetLoadingStateByQueueIndex(std::int64_t index)
{
    // The old animation view must go first, because a new one is added below for every state.
    stopGifAnimation();
    loadingStateLabel_->setTextColor(Color::fromRGB(0x999999));
    std::string text;
    bool hideQuestion = false;
    // Only this state hides the question row. Indexes without a branch of their own fall to the
    // last one, which prints the number: 5 gives "您前面还有5人排队，请耐心等待...".
    if (index == -2) {
        gifName_ = "im_loading_1";
        hideQuestion = true;
        text = "正接入客服，请稍等...";
    } else if (index == -1) {
        gifName_ = "im_loading_fail";
        text = "很抱歉，客服暂时无法回答您的问题,建议您先到常见问题自助解决问题。";
    } else if (index == 0) {
        gifName_ = "im_loading_1";
        text = "奎拉客服即将为您服务!";
    } else if (index == 1) {
        gifName_ = "im_loading_1";
        text = "您前面还有1人排队,奎拉客服即将为您服务!";
    } else {
        gifName_ = "im_loading_n";
        text = platform::stringWithFormat("您前面还有%d人排队，请耐心等待...", platform::Value(index));
    }
    hiddenQuestionButtonAndTipImageView(hideQuestion);
    gifView_ = platform::GifImageView::make(gifViewRect_);
    addSubview(gifView_);
    if (auto data = gifData(gifName_)) gifView_->setData(*data);

    const platform::Font font = platform::Font::systemFont(14);
    const auto coloured = [&](const std::string& string) {
        platform::AttributedString attributed(string, font, Color::fromRGB(0x999999));
        // Searched again for each string, because inserted line breaks can shift the digits. In
        // "您前面还有12人排队" the range starts at 5 and is 3 long, so "12人" turns red; a text without a
        // count stays grey.
        const platform::Range red = countRange(string);
        if (red.length > 0) attributed.setColor(red, Color::red());
        return attributed;
    };
    loadingStateLabel_->setText(text);
    loadingStateLabel_->setAttributedText(coloured(text));
    // Drawn with its lines broken between clauses; the label's text stays as it is.
    if (auto label = std::dynamic_pointer_cast<QueueStateLabel>(loadingStateLabel_)) {
        // The font and the 164 points must match those used by setViewStyle and layoutSubviews, or
        // the chosen breaks would no longer fit the label.
        const std::string shown = clauseLines(text, font, 164);
        // Cleared when no break was added, so that the broken lines of an earlier state are not
        // drawn over the new text.
        label->shown = shown == text ? std::nullopt : std::optional(coloured(shown));
        label->setNeedsDisplay();
    }
    setViewStyle();
    setNeedsLayout();
}

void QKIMMessageQueueStateLoadingView::hiddenQuestionButtonAndTipImageView(bool hidden)
{
    questionButton_->setHidden(hidden);
    tipImageview_->setHidden(hidden);
}

platform::Range QKIMMessageQueueStateLoadingView::countRange(const std::string& text)
{
    // Compiled once and shared by later calls. A zero length tells the caller that there is
    // nothing to colour.
    static const auto pattern = platform::RegularExpression::make("\\d+人");
    if (!pattern) return {0, 0};
    auto match = pattern->firstMatch(text);
    if (!match) return {0, 0};
    return match->range;
}

// Cuts the text after each mark, then fills lines greedily with whole clauses. The clauses are
// views into text, which outlives them here.
std::string QKIMMessageQueueStateLoadingView::clauseLines(
    const std::string& text, const platform::Font& font, double most)
{
    const auto width = [&](std::string_view part) { return platform::sizeWithFont(part, font).width; };
    if (width(text) <= most) return text;
    std::vector<std::string_view> clauses;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = std::string::npos;
        // The scan goes byte by byte, which works in UTF-8 because a mark's first byte never
        // occurs inside another character. The end lies past the whole mark, so the mark stays
        // with the clause before it.
        for (const std::string_view mark : {"，", ",", "。", "！", "!", "；"})
            if (std::string_view(text).substr(i).starts_with(mark)) end = i + mark.size();
        if (end == std::string::npos) {
            ++i;
            continue;
        }
        clauses.push_back(std::string_view(text).substr(start, end - start));
        start = i = end;
    }
    // Keeps what follows the last mark, such as a closing "..."; a text that ends in a mark adds
    // no empty clause.
    if (start < text.size()) clauses.push_back(std::string_view(text).substr(start));
    std::string lines;
    std::string line;
    for (const auto clause : clauses) {
        // With 164 points and clauses 100, 50 and 80 wide, the first two share a line of 150 and
        // the third, which would make 230, starts the next.
        if (!line.empty() && width(line + std::string(clause)) > most) {
            lines += line + "\n";
            line.clear();
        }
        line += clause;
        // Reached only by a clause that stands alone on its line; the breaks gathered so far are
        // dropped with it.
        if (width(line) > most) return text; // a clause longer than a line: breaks where it must
    }
    return lines + line;
}

void QKIMMessageQueueStateLoadingView::setViewStyle()
{
    tipImageview_->setDefaultImage(QKImage("bundle://im_question_tip.png"));
    tipImageview_->setBackgroundColor(Color::clear());
    loadingStateLabel_->setFont(platform::Font::systemFont(14));
    // Zero lifts the line limit, which the inserted breaks and wrapped texts need.
    loadingStateLabel_->setNumberOfLines(0);
    questionButton_->titleLabel()->setFont(platform::Font::systemFont(11));
    questionButton_->setTitleColor(Color::fromRGB(0xE63B53), platform::ControlStateNormal);
}

void QKIMMessageQueueStateLoadingView::layoutSubviews()
{
    View::layoutSubviews();
    const double width = bounds().size.width;
    // The label is measured first because its height changes with the text and the row below hangs
    // from its bottom edge.
    const platform::Size label = loadingStateLabel_->sizeThatFits({164, 0});
    loadingStateLabel_->setFrame(
        Rect::make((width - label.width) / 2, gifViewRect_.maxY() + 10, label.width, label.height));
    const platform::Size title = platform::sizeWithFont(questionButton_->titleLabel()->text().value_or(""),
        questionButton_->titleLabel()->font(), {platform::kUnbounded, 12});
    const platform::Size picture = tipImageview_->frame().size;
    // Centres picture, 6-point gap and title as one group: in a 320-point view a 12-point picture
    // and a 44-point title start at 129, with the title at 147.
    const double pictureX = (width - picture.width - title.width - 6) / 2;
    const double top = loadingStateLabel_->frame().maxY() + 13;
    tipImageview_->setFrame(Rect::make(pictureX, top, picture.width, picture.height));
    questionButton_->setFrame(Rect::make(pictureX + picture.width + 6, top, title.width, title.height));
    if (gifView_)
        gifView_->setFrame(Rect::make((width - gifViewRect_.size.width) / 2, gifViewRect_.origin.y,
            gifViewRect_.size.width, gifViewRect_.size.height));
}

void QKIMMessageQueueStateLoadingView::stopGifAnimation()
{
    // Returns at once when no animation is present, so it can be called before the first state or
    // twice in a row.
    if (!gifView_) return;
    gifView_->stopGif();
    gifView_->removeFromSuperview();
    gifView_.reset();
}

void QKIMMessageQueueStateLoadingView::clickQuestionButton()
{
    // The locked pointer keeps the delegate alive during the call; a tap does nothing when it is
    // gone or does not respond.
    auto d = delegate();
    if (d && d->respondsToGoQuestionView()) d->goQuestionView();
}
