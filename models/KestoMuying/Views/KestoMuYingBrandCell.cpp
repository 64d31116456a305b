/*
 * Fits one brand tile to the screen and centres it in a table row. The constructor loads the tile
 * at its 375-point design size, rescales its frames where the screen differs, and records the
 * resulting picture frames. setObject hands those frames to the tile along with the item, so the
 * scaling must be finished before they are read.
 */
#include "models/KestoMuying/Views/KestoMuYingBrandCell.h"

#include <cmath>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Views/KestoMuYingBrandView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Transaction.h"

using namespace platform;

// Relative to the 375-point design: 414 / 375 = 1.104 and 320 / 375 is about 0.8533.
double KestoMuYingBrandCell::screenFactor()
{
    if (QKIsIPhone6()) return 1;
    if (QKIsIPhone6Plus()) return 1.104;
    return 0.85333335;
}

KestoMuYingBrandCell::KestoMuYingBrandCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    KestoMuYingBrandView::registerNib();
    const auto objects = Nib::loadNibNamed(KestoMuYingBrandView::nibName);
    brandView_ = objects.empty() ? nullptr : std::dynamic_pointer_cast<KestoMuYingBrandView>(objects.back());
    if (!brandView_) brandView_ = KestoMuYingBrandView::make();
    contentView()->addSubview(brandView_);
    // The top bar keeps its height; its width and the deal areas scale. At 1.104 the bar is 414
    // wide, the left area about 227.4 by 247.3, and the right column starts at 227 after
    // truncation. The pictures follow through their autoresizing masks.
    if (!QKIsIPhone6() && brandView_->topBarView) {
        const double f = screenFactor();
        auto& v = *brandView_;
        Rect top = v.topBarView->frame();
        top.size.width *= f;
        v.topBarView->setFrame(top);
        const double w = top.size.width;
        Rect left = v.leftDealView->frame();
        left = Rect::make(0, top.size.height, w * 39 / 71, left.size.height * f);
        v.leftDealView->setFrame(left);
        Rect r1 = v.rightDealView1->frame();
        r1 = Rect::make(std::trunc(left.size.width), top.size.height, w * 32 / 71, r1.size.height * f);
        v.rightDealView1->setFrame(r1);
        Rect r2 = v.rightDealView2->frame();
        r2 = Rect::make(std::trunc(r1.origin.x), std::trunc(r1.origin.y + r1.size.height), w * 32 / 71,
            r2.size.height * f);
        v.rightDealView2->setFrame(r2);
        Rect tile = v.frame();
        tile.size = {w, top.size.height + left.size.height};
        v.setFrame(tile);
    }
    if (brandView_->leftDealImg) leftRect_ = brandView_->leftDealImg->frame();
    if (brandView_->rightDealImg1) rightRect_ = brandView_->rightDealImg1->frame();
    if (brandView_->iconImageView) iconRect_ = brandView_->iconImageView->frame();
}

double KestoMuYingBrandCell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    if (QKIsIPhone6()) return 272;
    // The 48 is the unscaled 38-point top bar plus the 10-point gap that layoutSubviews leaves
    // above the tile.
    return std::floor(224 * screenFactor()) + 48;
}

void KestoMuYingBrandCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    if (auto brand = std::dynamic_pointer_cast<KestoMuYingBrandItem>(object))
        brandView_->setItem(brand, leftRect_, rightRect_, iconRect_);
}

void KestoMuYingBrandCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    if (auto line = lineLayer()) {
        // Disabling actions stops the layer from animating its change to an empty frame, which
        // hides the base cell's line.
        Transaction::begin();
        Transaction::setDisableActions(true);
        line->setFrame(Rect());
        Transaction::commit();
    }
    Rect frame = brandView_->frame();
    // Only the origin changes, so the size set by the constructor survives: a 320-wide tile in a
    // 360-wide row starts at x 20.
    frame.origin = {(contentView()->bounds().size.width - frame.size.width) / 2, 10};
    brandView_->setFrame(frame);
}

void KestoMuYingBrandCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    brandView_->prepareForReuse();
}
