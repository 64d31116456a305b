/*
 * Draws one title of the strip, centred, with a line that belongs to the selected background.
 * setObject fills the label and asks for a layout, layoutSubviews places label and line from the
 * cell's current bounds, and pageTopBar measures a title with the same font size, so that the
 * column fits the text drawn.
 */
#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageTopBarCell.h"

#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoScrollPageTopBarCell::KestoScrollPageTopBarCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKScrollPageTopBarCell(key, style, std::move(reuseIdentifier))
    , bottomLineView_(View::make())
{
    textLabel()->setBackgroundColor(Color::clear());
    textLabel()->setTextColor(Color::black());
    textLabel()->setHighlightedTextColor(Color::red());
    bottomLineView_->setBackgroundColor(Color::fromRGB(0xFF9900));
    // As a child of the selected background, the line appears and goes with the selection and
    // needs no state of its own.
    selectedBackgroundView()->addSubview(bottomLineView_);
}

void KestoScrollPageTopBarCell::setObject(std::shared_ptr<Object> object)
{
    QKScrollPageTopBarCell::setObject(std::move(object));
    // Read back through item() after the base call; an object of another type leaves the label as
    // it is.
    auto title = std::dynamic_pointer_cast<QKScrollPageTopBarItem>(item());
    if (!title) return;
    textLabel()->setText(title->text);
    textLabel()->setFont(Font::systemFont(fontSize));
    setNeedsLayout();
}

void KestoScrollPageTopBarCell::layoutSubviews()
{
    QKScrollPageTopBarCell::layoutSubviews();
    const Rect own = bounds();
    // The content stands upright in the turned strip: its own width is the column's.
    Rect content = contentView()->frame();
    contentView()->setFrame(Rect::make(content.origin.x, content.origin.y, own.size.width, own.size.height));
    // Taken after the new frame is set, and from the bounds, because the label's frame is in the
    // content view's coordinates. A text of 60 by 16 in 100 by 40 lands at (20, 12).
    const Rect upright = contentView()->bounds();
    auto& label = *textLabel();
    const Size text = label.hasText()
        ? sizeWithFont(*label.text(), label.font(), {upright.size.width, upright.size.height})
        : Size {};
    label.setFrame(Rect::make((upright.size.width - text.width) / 2, (upright.size.height - text.height) / 2,
        text.width, text.height));
    label.setBackgroundColor(Color::clear());
    if (auto selected = selectedBackgroundView()) {
        selected->setFrame(contentView()->frame());
        // The cell's sides swap roles here: its width gives the line's position, its height the
        // line's length. A cell 40 wide and 90 high gets a line at y 38.5, 90 long.
        bottomLineView_->setFrame(Rect::make(0, own.size.width - lineHeight, own.size.height, lineHeight));
        bottomLineView_->setBackgroundColor(Color::red());
    }
}

void KestoScrollPageTopBarCell::prepareForReuse()
{
    QKScrollPageTopBarCell::prepareForReuse();
    textLabel()->setText(std::nullopt);
}

double KestoScrollPageTopBarCell::pageTopBar(QKScrollPageTopBar&, const std::shared_ptr<Object>& object)
{
    auto title = std::dynamic_pointer_cast<QKScrollPageTopBarItem>(object);
    // A null object, another type or an empty title gets the bare 40 points of padding.
    if (!title || title->text.empty()) return 40;
    return sizeWithFont(title->text, Font::systemFont(fontSize), {300, 20}).width + 40;
}
