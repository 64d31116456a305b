/*
 * Draws the rows of the points page and picks the cell class for each kind of item. The data
 * source maps an item's type to a cell, the cell's setObject turns the item into texts and
 * colours, and layoutSubviews places the labels from the current width. The labels are made once
 * in the constructors and used again for later items, so a text or colour that varies has to be
 * set for each item. An item of a type the cell doesn't know leaves its labels as they were.
 */
#include "Source/Personal/ScoreHistory/KestoMyScoreCells.h"

#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"

using namespace platform;

namespace {

// Red marks points gained; grey marks zero or negative points and the column titles of the
// expiring tab.
const Color kGain = Color::fromRGB(0xFF3600);
const Color kGrey = Color::fromRGB(0x686868);

// Makes a label with an empty frame and adds it to the cell's content view. The frame comes later,
// in the cell's layoutSubviews, when the width is known.
std::shared_ptr<Label> addLabel(
    TableViewCell& cell, double size, Color color, TextAlignment alignment = TextAlignment::Left)
{
    auto label = Label::make(Rect {});
    label->setFont(Font::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Color::clear());
    cell.contentView()->addSubview(label);
    return label;
}

void plainRow(TableViewCell& cell)
{
    cell.setBackgroundColor(Color::white());
    cell.setSelectionStyle(TableViewCellSelectionStyle::None);
}

// A text or number of the reply as text; any other kind (an object, a list) reads as absent.
std::optional<std::string> scalarText(const Value& value)
{
    // The extra test keeps true and false out even where a boolean also counts as a number: 30
    // gives "30", true gives nothing.
    if (value.isString() || (value.isNumber() && !value.isBool())) return value.stringValue();
    return std::nullopt;
}

// A text of the reply, "--" when absent, null or of another kind.
std::string orDashes(const Value& value)
{
    return scalarText(value).value_or("--");
}

} // namespace

KestoScoreHistoryModel::KestoScoreHistoryModel()
{
    // Pages count from 1, the same start the page itself uses when it refreshes.
    setPageNumber(1);
    setPageSize(20);
}

KestoMyScoreCell::KestoMyScoreCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    plainRow(*this);
    scoreLabel_ = addLabel(*this, 15, Color::fromRGB(0xE63955));
    // A rich text label, because the hint mixes black and red in one line.
    detailLabel_ = RichTextLabel::make(Rect {});
    detailLabel_->setFont(Font::systemFont(11));
    detailLabel_->setTextAlignment(TextAlignment::Right);
    detailLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(detailLabel_);
}

// Both the text "0" and the number 0 count as zero, since the score is compared as text. Otherwise
// a missing part of the hint shows as "--": with 30 points and no time it reads "您有30分将于 -- 过期".
std::string KestoMyScoreCell::hintMarkup(const KestoMyScoreItem& item)
{
    if (scalarText(item.score) == "0") return {};
    return stringWithFormat(
        "<font face='System' size=10 color='#000000'>提示: 您有%@分将于</font> <font face=System "
        "size=10 color='#ff3600'>%@</font> <font face=System size=10 color='#000000'>过期</font>",
        Value(orDashes(item.expiringScore)), Value(orDashes(item.expiringTime)));
}

void KestoMyScoreCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoMyScoreItem>(object);
    if (!item) return;
    // A score that is neither text nor number leaves the balance blank; dashes are used only in
    // the hint.
    scoreLabel_->setText(scalarText(item->score).value_or(""));
    detailLabel_->setMarkup(hintMarkup(*item));
}

void KestoMyScoreCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    scoreLabel_->setFrame(Rect {10, 5, 60, 20});
    // The hint ends 25 points before the right edge: on a 320-point row it runs from 60 to 295.
    detailLabel_->setFrame(Rect {60, 8, width - 85, 20});
}

KestoMyScoreListCell::KestoMyScoreListCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    plainRow(*this);
    description_ = addLabel(*this, 14, Color::fromRGB(0x333333));
    timeValue_ = addLabel(*this, 11, Color::fromRGB(0x999999));
    scoreValue_ = addLabel(*this, 15, kGrey, TextAlignment::Right);
}

void KestoMyScoreListCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoMyScoreListItem>(object);
    if (!item) return;
    // A message row has no record. The time and points are emptied as well, or a reused cell would
    // go on showing those of an earlier record.
    if (!item->QKConsume) {
        description_->setText(item->noConsumeItemDes.value_or(""));
        timeValue_->setText(std::string());
        scoreValue_->setText(std::string());
        return;
    }
    const QKScoreConsume& record = *item->QKConsume;
    description_->setText(record.spendDescription.value_or(""));
    timeValue_->setText(record.createAt.value_or(""));
    // Only a gain needs its sign added: 15 shows as "+15", while -15 brings its own minus and 0
    // stays "0".
    const int points = record.score.intValue();
    scoreValue_->setText(points > 0 ? stringWithFormat("+%d", points) : stringWithFormat("%d", points));
    // Set for each record, because the cell may last have shown one of the other colour.
    scoreValue_->setTextColor(points > 0 ? kGain : kGrey);
}

void KestoMyScoreListCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    // On a 320-point row the description and time run from 10 to 210 and the points from 210 to
    // 310, so the columns meet without overlapping.
    const double width = bounds().size.width;
    description_->setFrame(Rect {10, 4, width - 120, 20});
    timeValue_->setFrame(Rect {10, 24, width - 120, 16});
    scoreValue_->setFrame(Rect {width - 110, 0, 100, 44});
}

KestoMyScoreExpiredCell::KestoMyScoreExpiredCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    plainRow(*this);
    summaryLabel_ = addLabel(*this, 12, Color::black());
    scoreLabel_ = RichTextLabel::make(Rect {});
    scoreLabel_->setFont(Font::systemFont(11));
    scoreLabel_->setTextAlignment(TextAlignment::Center);
    scoreLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(scoreLabel_);
    expiredLabel_ = addLabel(*this, 12, Color::black(), TextAlignment::Right);
}

double KestoMyScoreExpiredCell::scoreLabelX(double screenWidth)
{
    // Scales in proportion to the width: 320 gives 140, and 375 gives about 164.
    return 140 * screenWidth / 320;
}

void KestoMyScoreExpiredCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoMyScoreExpiredItem>(object);
    if (!item) return;
    // An item without a batch is treated as the title row, so the code below can use the batch
    // without a check.
    if (item->isTitle || !item->vo) {
        summaryLabel_->setText(std::string("结算时间"));
        scoreLabel_->setMarkup(std::string("总积分(剩余)"));
        expiredLabel_->setText(std::string("过期时间"));
        summaryLabel_->setTextColor(kGrey);
        scoreLabel_->setTextColor(kGrey);
        expiredLabel_->setTextColor(kGrey);
        return;
    }
    const QKScoreConsume& batch = *item->vo;
    summaryLabel_->setText(batch.spendDescription.value_or(""));
    // Black has to be set again here, since a cell that last showed the titles still has grey
    // labels.
    summaryLabel_->setTextColor(Color::black());
    scoreLabel_->setTextColor(Color::black());
    // The points received come first and those left follow in brackets: an income of 50 with a
    // score of 20 reads "50 (20)".
    scoreLabel_->setMarkup(stringWithFormat(
        "<div style='text-align:center;><font face='System' size=10 color='#000000'>%d</font> <font "
        "face=System size=10 color='#ff3600'>(%d)</font></div>",
        batch.income.intValue(), batch.score.intValue()));
    expiredLabel_->setText(batch.expireDate.value_or(""));
    expiredLabel_->setTextColor(Color::black());
}

void KestoMyScoreExpiredCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    // The width is chosen so that the date ends 5 points before the points column: at 320 it runs
    // from 10 to 135 and the column starts at 140.
    summaryLabel_->setFrame(Rect {10, 10, scoreLabelX(width) - 15, 15});
    scoreLabel_->setFrame(Rect {scoreLabelX(width), 10, 80, 15});
    expiredLabel_->setFrame(Rect {width - 110, 10, 100, 15});
}

// The item's type alone decides, whatever its section. A type not listed here goes to the base
// class.
QKCellClass KestoScoreSectionDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoMyScoreListItem>(object))
        return QKCellClass::of<KestoMyScoreListCell>("KestoMyScoreListCell");
    if (std::dynamic_pointer_cast<KestoMyScoreItem>(object))
        return QKCellClass::of<KestoMyScoreCell>("KestoMyScoreCell");
    if (std::dynamic_pointer_cast<KestoMyScoreExpiredItem>(object))
        return QKCellClass::of<KestoMyScoreExpiredCell>("KestoMyScoreExpiredCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}
