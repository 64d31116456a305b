/*
 * Shows a load-more item through an activity label that fills the row. setObject hands the item to
 * the base class and asks for layout; layoutSubviews then reads the item again and brings text and
 * spinner in line with it. A change to the item's loading flag therefore shows only after another
 * layout pass.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"

#include "models/KestoCore/KestoCore/Common/Components/Label/KestoActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoLoadMoreCell::KestoLoadMoreCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    activityLabel_ = KestoActivityLabel::initWithFrame(bounds(), std::string("正在加载..."));
    if (auto label = activityLabel_->label()) label->setFont(Font::systemFont(16));
    contentView()->addSubview(activityLabel_);
}

std::shared_ptr<KestoLoadMoreItem> KestoLoadMoreCell::loadMoreItem() const
{
    return std::dynamic_pointer_cast<KestoLoadMoreItem>(item_);
}

void KestoLoadMoreCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    auto item = loadMoreItem();
    if (!item) return;
    // An item without text leaves the label as it was, at first the text given in the constructor.
    if (item->text) {
        if (auto label = activityLabel_->label()) label->setText(item->text);
    }
    setSelectionStyle(TableViewCellSelectionStyle::Gray);
    removeLineLayer();
    setNeedsLayout();
}

void KestoLoadMoreCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    activityLabel_->setFrame(bounds());
    auto item = loadMoreItem();
    if (!item) return;
    if (item->text) {
        if (auto label = activityLabel_->label()) label->setText(item->text);
    }
    // Start and stop only on a change, so repeated layouts do not restart a running spinner.
    if (item->loading && !activityLabel_->isAnimating())
        activityLabel_->startAnimating();
    else if (!item->loading && activityLabel_->isAnimating())
        activityLabel_->stopAnimating();
    activityLabel_->layoutIfNeeded();
}

void KestoLoadMoreCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    // The next layout starts it again if the new item is loading.
    if (activityLabel_->isAnimating()) activityLabel_->stopAnimating();
}
