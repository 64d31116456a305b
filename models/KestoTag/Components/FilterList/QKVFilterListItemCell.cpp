/*
 * Draws the rows of a drop-down list. The constructor makes the labels and both backgrounds once,
 * and every change of selection or highlight ends in lightLabels(), which sets the label colours.
 * The sort cell takes its text and frames from item() during layout, so a newly set item shows
 * after the next layout pass.
 */
#include "models/KestoTag/Components/FilterList/QKVFilterListItemCell.h"

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListBackgrounds.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListItem.h"
#include "platform/ui/Label.h"

QKVFilterListItemCell::QKVFilterListItemCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(key, style, std::move(reuseIdentifier))
    , itemTextLabel_(platform::Label::make())
    , numTextLabel_(platform::Label::make())
    , leftImg_(QKImageView::make())
{
    textLabel()->setHidden(true);
    itemTextLabel_->setBackgroundColor(platform::Color::clear());
    itemTextLabel_->setTextAlignment(platform::TextAlignment::Left);
    itemTextLabel_->setTextColor(colorWithHex(0x333333));
    itemTextLabel_->setHighlightedTextColor(platform::Color::white());
    itemTextLabel_->setFont(platform::Font::systemFont(14));
    numTextLabel_->setBackgroundColor(platform::Color::clear());
    numTextLabel_->setTextAlignment(platform::TextAlignment::Right);
    numTextLabel_->setTextColor(colorWithHex(0x333333));
    // The same colour as the normal text, so lighting this label does not change how the count
    // looks.
    numTextLabel_->setHighlightedTextColor(colorWithHex(0x333333));
    numTextLabel_->setFont(platform::Font::systemFont(10));
    leftImg_->setBackgroundColor(platform::Color::clear());
    leftImg_->setHidden(true);
    for (const auto& view :
        std::initializer_list<std::shared_ptr<platform::View>> {itemTextLabel_, numTextLabel_, leftImg_})
        contentView()->addSubview(view);
    auto background = QKVFilterListTableBackgroundView::make();
    background->setBackgroundColor(platform::Color::clear());
    setBackgroundView(background);
    setBackgroundColor(platform::Color::clear());
    auto selected = QKVFilterListSelectedBgView::make();
    selected->setBackgroundColor(colorWithHex(0xF5F5F5));
    setSelectedBackgroundView(selected);
}

void QKVFilterListItemCell::lightLabels()
{
    // Either state lights the labels, so a selected row stays lit when a touch on it ends. A cell
    // with selection style None stays unlit in both states.
    const bool lit = (isSelected() || isHighlighted())
        && selectionStyle() != platform::TableViewCellSelectionStyle::None;
    itemTextLabel_->setHighlighted(lit);
    numTextLabel_->setHighlighted(lit);
}

void QKVFilterListItemCell::setSelected(bool selected, bool animated)
{
    // The base call goes first because lightLabels() reads the new state back through
    // isSelected().
    TableViewCell::setSelected(selected, animated);
    lightLabels();
}

void QKVFilterListItemCell::setHighlighted(bool highlighted, bool animated)
{
    TableViewCell::setHighlighted(highlighted, animated);
    lightLabels();
}

void QKVFilterListSubSortItemCell::layoutSubviews()
{
    QKVFilterListItemCell::layoutSubviews();
    textLabel()->setHidden(true);
    const auto size = bounds().size;
    contentView()->setFrame({contentView()->frame().origin, size});
    auto selected = std::dynamic_pointer_cast<QKVFilterListSelectedBgView>(selectedBackgroundView());
    if (selected) selected->setFrame(contentView()->frame());
    // The label is 150 points wide and centred: in a 375-point cell it starts at 112.5 and ends at
    // 262.5. Its top edge is taken from the hidden built-in label.
    itemTextLabel()->setFrame({{(size.width - 150) / 2, textLabel()->frame().origin.y}, {150, size.height}});
    const auto option = std::dynamic_pointer_cast<QKVFilterListSubSortItem>(item());
    // An item that is not a sort option clears the text, so a reused cell does not keep the name
    // of its former row.
    itemTextLabel()->setText(option ? option->name : std::nullopt);
    itemTextLabel()->setTextAlignment(platform::TextAlignment::Center);
    if (selected) {
        selected->imageView()->setHidden(false);
        selected->customBgBarSort();
        // Replaces the light grey given in the constructor, which would otherwise fill the row
        // behind the selection image.
        selected->setBackgroundColor(platform::Color::clear());
    }
    if (auto background = std::dynamic_pointer_cast<QKVFilterListTableBackgroundView>(backgroundView())) {
        background->setBackgroundColor(platform::Color::white());
        background->setNeedDrawLine(false);
        background->setNeedsDisplay();
    }
}
