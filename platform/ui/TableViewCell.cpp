/*
 * Builds a row's view tree once in the constructor, then keeps its look and geometry current as
 * properties change. The labels and image live inside a content view, while the separator,
 * accessory and backgrounds are its siblings, so indenting the content moves only the former.
 * Setters that affect geometry just mark the cell for layout, and layoutSubviews works out the
 * frames from the bounds. Selection and highlight are separate flags that share one look,
 * recomputed in updateSelectionLook.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {
constexpr double kMargin = 15;
// Only a quarter of this is used, in layoutSubviews: it trims the 15 point gap between content and
// accessory to 10.
constexpr double kAccessoryWidth = 20;
constexpr double kEditingIndent = 38;
constexpr double kSelectionFade = 0.25;

// The accessory's glyph: a chevron for the disclosure kinds, a tick for the checkmark, a
// ringed "i" for the detail button.
class AccessoryMark : public View {
public:
    AccessoryMark(MakeKey key, const Rect& frame, TableViewCellAccessoryType type)
        : View(key, frame)
        , type_(type)
    {
        // The glyph paints only its strokes, so the view must not claim to fill its rectangle.
        setOpaque(false);
        setUserInteractionEnabled(false);
    }
    void drawRect(Canvas& canvas, const Rect&) override
    {
        const Size size = bounds().size;
        canvas.setLineWidth(2);
        canvas.setLineCap(LineCap::Round);
        canvas.setLineJoin(LineJoin::Round);
        canvas.beginPath();
        if (type_ == TableViewCellAccessoryType::Checkmark) {
            canvas.setStrokeColor(Color {0, 0.48, 1, 1});
            canvas.moveTo({1.5, size.height * 0.55});
            canvas.lineTo({size.width * 0.4, size.height - 2});
            canvas.lineTo({size.width - 1.5, 2});
        } else if (type_ == TableViewCellAccessoryType::DetailButton) {
            canvas.setStrokeColor(Color {0, 0.48, 1, 1});
            canvas.setLineWidth(1);
            // The 1 point stroke straddles the ellipse, half a point on each side. In a 14 by 13
            // frame the side is 12, so the ring spans exactly 13 and is not clipped.
            const double side = std::min(size.width, size.height) - 1;
            canvas.addEllipse(Rect::make((size.width - side) / 2, (size.height - side) / 2, side, side));
            canvas.moveTo({size.width / 2, size.height * 0.42});
            canvas.lineTo({size.width / 2, size.height * 0.75});
        } else {
            canvas.setStrokeColor(Color {0.78, 0.78, 0.8, 1});
            canvas.moveTo({1.5, 1.5});
            canvas.lineTo({size.width - 1.5, size.height / 2});
            canvas.lineTo({1.5, size.height - 1.5});
        }
        canvas.strokePath();
    }

private:
    TableViewCellAccessoryType type_;
};
} // namespace

std::shared_ptr<TableViewCell> TableViewCell::make(TableViewCellStyle style, std::string reuseIdentifier)
{
    return makeShared<TableViewCell>(style, std::move(reuseIdentifier));
}

TableViewCell::TableViewCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : View(key, Rect::make(0, 0, 320, 44))
    , reuseIdentifier_(std::move(reuseIdentifier))
    , style_(style)
{
    setBackgroundColor(Color::white());
    contentView_ = View::make(bounds());
    addSubview(contentView_);
    imageView_ = ImageView::make(Rect {});
    contentView_->addSubview(imageView_);
    textLabel_ = Label::make();
    textLabel_->setFont(Font::systemFont(style == TableViewCellStyle::Subtitle ? 16 : 17));
    contentView_->addSubview(textLabel_);
    // Default cells have no detail label and the pointer stays null, so shared code such as
    // updateSelectionLook must test it before use.
    if (style != TableViewCellStyle::Default) {
        detailTextLabel_ = Label::make();
        bool grey = style == TableViewCellStyle::Value1;
        detailTextLabel_->setFont(Font::systemFont(style == TableViewCellStyle::Subtitle ? 12 : 17));
        if (grey) detailTextLabel_->setTextColor(Color {0.56, 0.56, 0.58, 1});
        contentView_->addSubview(detailTextLabel_);
    }
    if (style == TableViewCellStyle::Value2) {
        textLabel_->setFont(Font::boldSystemFont(15));
        textLabel_->setTextColor(Color {0, 0.48, 1, 1});
    }
    // Hidden until setSeparatorColor supplies a colour.
    separator_ = View::make();
    separator_->setHidden(true);
    addSubview(separator_);
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    accessoryType_ = type;
    if (accessoryMark_) accessoryMark_->removeFromSuperview();
    accessoryMark_ = nullptr;
    if (type != TableViewCellAccessoryType::None) {
        // layoutSubviews takes the accessory's size from its bounds and never scales it, so the
        // size given here is the one drawn.
        const bool square = type == TableViewCellAccessoryType::Checkmark || type == TableViewCellAccessoryType::DetailButton;
        accessoryMark_ = makeShared<AccessoryMark>(square ? Rect::make(0, 0, 14, 13) : Rect::make(0, 0, 8, 13), type);
        addSubview(accessoryMark_);
    }
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        // Index 0 keeps this behind the selection background, which goes in directly below the
        // content view.
        insertSubviewAt(backgroundView_, 0);
    }
}

std::shared_ptr<View> TableViewCell::selectedBackgroundView()
{
    // Created on first use. Setting a null view therefore brings back this grey default the next
    // time it is needed.
    if (!selectedBackgroundView_) {
        selectedBackgroundView_ = View::make(bounds());
        selectedBackgroundView_->setBackgroundColor(Color {0.85, 0.85, 0.85, 1});
    }
    return selectedBackgroundView_;
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    // Read before the pointer is replaced: only a background that is on screen needs its successor
    // attached at once. Otherwise the new view waits for the next selection.
    bool shown = selectedBackgroundView_ && selectedBackgroundView_->superviewPointer() == this;
    if (shown) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    if (shown) updateSelectionLook(false);
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    if (selected_ == selected) return;
    selected_ = selected;
    updateSelectionLook(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateSelectionLook(animated);
}

void TableViewCell::updateSelectionLook(bool animated)
{
    // Either flag is enough, so lifting the highlight from a row that has become selected leaves
    // it lit. With style None the flags are still stored but nothing shows.
    bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    textLabel_->setHighlighted(lit);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
    imageView_->setHighlighted(lit);
    auto background = selectedBackgroundView();
    if (lit) {
        // A background still attached from an unfinished fade out is not reset to alpha 0, which
        // would make it flicker when the row is selected again.
        if (background->superviewPointer() != this) {
            background->setFrame(bounds());
            insertSubviewBelow(background, contentView_.get());
            background->setAlpha(animated ? 0 : 1);
        }
        if (animated)
            View::animate(kSelectionFade, [background] { background->setAlpha(1); });
        else
            background->setAlpha(1);
        return;
    }
    if (background->superviewPointer() != this) return;
    if (!animated) {
        background->removeFromSuperview();
        return;
    }
    // The completion holds the cell weakly, so a pending fade does not keep it alive.
    std::weak_ptr<TableViewCell> weakSelf = weakAs<TableViewCell>();
    View::animate(
        kSelectionFade, [background] { background->setAlpha(0); },
        [weakSelf, background](bool) {
            auto self = weakSelf.lock();
            // Selected again while fading: keep it.
            if (self && !self->selected_ && !self->highlighted_
                && background->superviewPointer() == self.get())
                background->removeFromSuperview();
        });
}

void TableViewCell::setEditing(bool editing, bool animated)
{
    if (editing_ == editing) return;
    editing_ = editing;
    // Layout must be marked stale first, or layoutIfNeeded would have nothing to do. Running it
    // inside the animation block is what makes the indent slide.
    setNeedsLayout();
    if (animated)
        View::animate(0.3, [this] { layoutIfNeeded(); });
    else
        layoutIfNeeded();
}

void TableViewCell::prepareForReuse()
{
    // The flags are cleared directly so the look is updated once, without a fade. Text, image,
    // accessory and editing state are left from the previous row, so whoever fills the cell must
    // set them each time.
    highlighted_ = false;
    selected_ = false;
    updateSelectionLook(false);
    setAlpha(1);
    setHidden(false);
}

void TableViewCell::setSeparatorColor(std::optional<Color> color)
{
    separator_->setHidden(!color);
    separator_->setBackgroundColor(color);
}

void TableViewCell::layoutSubviews()
{
    Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
    separator_->setFrame(
        Rect::make(kMargin, b.size.height - 0.5, std::max(0.0, b.size.width - kMargin), 0.5));

    // Right edge of the content. In a 320 wide cell with an 8 wide chevron, the chevron sits at
    // 297 and the content ends at 287; when editing, the content runs from 38 and is 249 wide.
    double right = b.size.width;
    View* accessory = accessoryView_ ? accessoryView_.get() : accessoryMark_.get();
    if (accessory) {
        Size s = accessory->bounds().size;
        right -= kMargin + s.width;
        accessory->setFrame(Rect::make(right, (b.size.height - s.height) / 2, s.width, s.height));
        right -= kMargin - kAccessoryWidth / 4;
    }
    double left = editing_ ? kEditingIndent : 0;
    contentView_->setFrame(Rect::make(left, 0, std::max(0.0, right - left), b.size.height));

    // Read after the frame is set, since the columns below depend on the new width.
    Rect content = contentView_->bounds();
    double x = kMargin;
    if (auto image = imageView_->image()) {
        Size s = image->size();
        imageView_->setFrame(Rect::make(x, (content.size.height - s.height) / 2, s.width, s.height));
        x += s.width + kMargin;
    } else {
        // Without an image x does not advance, so the text starts at the margin.
        imageView_->setFrame(Rect::make(x, 0, 0, 0));
    }
    double width = std::max(0.0, content.size.width - x - kMargin);
    double h = content.size.height;
    Size text = textLabel_->sizeThatFits({width, h});
    switch (style_) {
    case TableViewCellStyle::Default:
        textLabel_->setFrame(Rect::make(x, 0, width, h));
        break;
    case TableViewCellStyle::Value1: {
        Size detail = detailTextLabel_->sizeThatFits({width, h});
        // The detail text is served first and the title gets what remains, less a gap of 8. With a
        // width of 290 and a detail of 100, the title has at most 182.
        double dw = std::min(detail.width, width);
        detailTextLabel_->setFrame(Rect::make(x + width - dw, 0, dw, h));
        textLabel_->setFrame(Rect::make(x, 0, std::max(0.0, std::min(text.width, width - dw - 8)), h));
        break;
    }
    case TableViewCellStyle::Value2: {
        // The title column is a fixed share of the content, whatever its text, so details line up
        // between rows of equal width. At 320 it is 96 wide.
        double tw = std::min(width, 0.3 * content.size.width);
        textLabel_->setFrame(Rect::make(x, 0, tw, h));
        detailTextLabel_->setFrame(Rect::make(x + tw + 6, 0, std::max(0.0, width - tw - 6), h));
        break;
    }
    case TableViewCellStyle::Subtitle: {
        Size detail = detailTextLabel_->sizeThatFits({width, h});
        // Centres the two lines as one block: heights of 20 and 15 in a 44 high row start at 4.5.
        // If they are taller than the row, they start at 0 and run past the bottom.
        double top = std::max(0.0, (h - text.height - detail.height) / 2);
        textLabel_->setFrame(Rect::make(x, top, width, text.height));
        detailTextLabel_->setFrame(Rect::make(x, top + text.height, width, detail.height));
        break;
    }
    }
}

} // namespace platform
