/*
 * Shows a history row in a single label that serves both the heading and the keywords. The label
 * is built once in the constructor, refilled by setObject for each row the cell takes on, and
 * sized in layoutSubviews.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchHistoryCell.h"

#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoSearchHistoryCell::KestoSearchHistoryCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , keywordLabel_(Label::make())
{
    keywordLabel_->setFont(Font::systemFont(15));
    // Rows sit only on the table's white: a white cell would fill its pixels a second time.
    setBackgroundColor(Color::clear());
    contentView()->addSubview(keywordLabel_);
}

void KestoSearchHistoryCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    // The argument has been moved from by now, so the row is read back from item_. An object of
    // another type leaves the label as it was.
    auto row = std::dynamic_pointer_cast<KestoSearchHistoryItem>(item_);
    if (!row) return;
    // Both branches set text and colour, because a reused cell may still carry the other kind's.
    if (row->isHeader) {
        keywordLabel_->setText(std::string("搜索历史"));
        keywordLabel_->setTextColor(Color::fromRGB(0x999999));
    } else {
        keywordLabel_->setText(row->keyword);
        keywordLabel_->setTextColor(Color::black());
    }
}

void KestoSearchHistoryCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    keywordLabel_->setFrame(Rect::make(15, 0, b.size.width - 30, b.size.height));
}
