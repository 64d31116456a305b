/*
 * Shows one suggestion and words it according to its result count. The labels are built once in
 * the constructor, setObject() refills them for each row the cell is given, and layoutSubviews()
 * places them from the content view's current width.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionCell.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSearchSuggestionVo.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoSearchSuggestionCell::KestoSearchSuggestionCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , keywordLabel_(Label::make())
    , countLabel_(Label::make())
{
    keywordLabel_->setFont(Font::systemFont(15));
    keywordLabel_->setTextColor(Color::black());
    countLabel_->setFont(Font::systemFont(13));
    countLabel_->setTextColor(Color::fromRGB(0x999999));
    countLabel_->setHidden(true);
    // Rows sit only on the table's white: a white cell would fill its pixels a second time.
    setBackgroundColor(Color::clear());
    contentView()->addSubview(keywordLabel_);
    contentView()->addSubview(countLabel_);
}

void KestoSearchSuggestionCell::setObject(std::shared_ptr<Object> object)
{
    // The base runs first and the row is then read back from item_, since object has been moved
    // from.
    KestoBaseCell::setObject(std::move(object));
    auto row = std::dynamic_pointer_cast<KestoSearchSuggestionItem>(item_);
    // Another kind of row, or one without a vo, leaves the labels as they were.
    if (!row || !row->vo) return;
    const auto& vo = *row->vo;
    keywordLabel_->setTextColor(Color::black());
    // A count of 12 shows the bare word; 0, a missing count or a value that is not a number shows
    // the 查找 form.
    if (vo.resultCount.isNumber() && vo.resultCount.doubleValue() != 0)
        keywordLabel_->setText(vo.word);
    else
        keywordLabel_->setText(stringWithFormat("查找\"%@\"", Value(vo.word)));
    countLabel_->setHidden(true);
}

void KestoSearchSuggestionCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    // At a width of 320 the keyword covers 15 to 235 and the count 235 to 305, which leaves 15
    // points on both sides.
    keywordLabel_->setFrame(Rect::make(15, 0, b.size.width - 100, b.size.height));
    countLabel_->setFrame(Rect::make(b.size.width - 85, 0, 70, b.size.height));
}
