/*
 * Chooses the cell class for a row by the type of its object, and implements the cell that
 * explains one points rule. That cell's height function and its layout both measure the
 * explanation through the same helper, so the row is as tall as its text needs. setObject fills
 * the labels and shows or removes the badge picture behind the points, depending on whether
 * pointsText returns anything.
 */
#include "Source/Personal/Score/KestoPersonalScoreDataSource.h"

#include "Source/Personal/Reward/KestoMyRewardCells.h"
#include "Source/Personal/Reward/KestoMyRewardSubListVCL.h"
#include "Source/Personal/Reward/KestoPresentViewCTL.h"
#include "Source/Personal/ScoreFeedbackOrder/KestoScoreRewordOrderListCTL.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// Used for both measuring and the label's frame; with two different widths the text would wrap
// differently from what was measured.
constexpr double kExplanationWidth = 290;

std::string explanation(const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoPointRuleListItem>(object);
    return item && item->QKConsume ? item->QKConsume->spendDescription.value_or("") : std::string();
}

// The font must stay the one set on detailStoreLabel_, system 15, or the measured height will not
// match the drawn text.
double explanationHeight(const std::string& text)
{
    return sizeWithFont(text, Font::systemFont(15), Size {kExplanationWidth, kUnbounded}).height;
}

} // namespace

KestoPointRuleCell::KestoPointRuleCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setBackgroundColor(Color::white());
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto& content = contentView();
    titleNameLabel_ = Label::make(Rect {});
    titleNameLabel_->setFont(Font::boldSystemFont(15));
    titleNameLabel_->setTextColor(Color::fromRGB(0x333333));
    storeImage_ = ImageView::make(Rect {});
    storeImage_->setImage(QKURLCache::sharedCache()->imageForURL("bundle://storeBackImg@2x.png"));
    storeImage_->setBackgroundColor(Color::fromRGB(0xFFE9D6));
    storeImage_->layer()->setCornerRadius(3);
    storeLabel_ = Label::make(Rect {});
    storeLabel_->setFont(Font::boldSystemFont(14));
    storeLabel_->setTextColor(Color::fromRGB(0xFF3600));
    storeLabel_->setTextAlignment(TextAlignment::Center);
    detailStoreLabel_ = Label::make(Rect {});
    detailStoreLabel_->setFont(Font::systemFont(15));
    detailStoreLabel_->setTextColor(Color::fromRGB(0x686868));
    detailStoreLabel_->setNumberOfLines(0);
    separater_ = View::make(Rect {});
    separater_->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    // Clear backgrounds let the badge picture show through the points label, which is added after
    // it and has the same frame.
    for (const auto& label : {titleNameLabel_, storeLabel_, detailStoreLabel_})
        label->setBackgroundColor(Color::clear());
    content->addSubview(titleNameLabel_);
    content->addSubview(storeImage_);
    content->addSubview(storeLabel_);
    content->addSubview(detailStoreLabel_);
    content->addSubview(separater_);
}

// The explanation starts at 34, so 41 leaves 7 points below it, the last of them for the
// separator.
double KestoPointRuleCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    return explanationHeight(explanation(object)) + 41;
}

// A score of 5 gives "+5"; a null or zero score gives empty text, which setObject takes as the
// sign to hide the badge.
std::string KestoPointRuleCell::pointsText(const QKScoreConsume& rule)
{
    if (rule.score.isNilOrNull() || rule.score.intValue() == 0) return {};
    return stringWithFormat("+%@", rule.score);
}

void KestoPointRuleCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoPointRuleListItem>(object);
    if (!item || !item->QKConsume) return;
    const QKScoreConsume& rule = *item->QKConsume;
    titleNameLabel_->setText("  " + rule.title.value_or(""));
    storeLabel_->setText(pointsText(rule));
    detailStoreLabel_->setText(rule.spendDescription.value_or(""));
    const bool points = !storeLabel_->text().value_or("").empty();
    // A reused cell may have lost its picture to an earlier row without points. It returns at
    // index 0, behind the points label; the cell's own reference keeps it alive while it is out of
    // the view tree.
    if (points && !storeImage_->superview()) contentView()->insertSubviewAt(storeImage_, 0);
    if (!points) storeImage_->removeFromSuperview();
    setNeedsLayout();
}

void KestoPointRuleCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const Size size = bounds().size;
    // On a row 320 wide the title spans 5 to 235 and the badge 245 to 305, so they never meet.
    titleNameLabel_->setFrame(Rect {5, 8, size.width - 90, 22});
    storeImage_->setFrame(Rect {size.width - 75, 8, 60, 22});
    storeLabel_->setFrame(Rect {size.width - 75, 8, 60, 22});
    detailStoreLabel_->setFrame(
        Rect {15, 34, kExplanationWidth, explanationHeight(detailStoreLabel_->text().value_or(""))});
    separater_->setFrame(Rect {0, size.height - 1, size.width, 1});
}

// A null object fails every cast and, like any type not listed, goes to the base class. A new kind
// of row needs its own branch before that last return.
QKCellClass KestoPersonalScoreDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoPointRuleListItem>(object))
        return QKCellClass::of<KestoPointRuleCell>("KestoPointRuleCell");
    if (std::dynamic_pointer_cast<KestoMyPresentAuctionListItem>(object))
        return QKCellClass::of<KestoMyAuctionListCell>("KestoMyAuctionListCell");
    if (std::dynamic_pointer_cast<KestoMyPresentVo>(object))
        return QKCellClass::of<KestoPresentDetailCell>("KestoPresentDetailCell");
    if (std::dynamic_pointer_cast<KestoScoreFeedbackOrderListItem>(object))
        return QKCellClass::of<KestoScoreFeedbackOrderListCell>("KestoScoreFeedbackOrderListCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
