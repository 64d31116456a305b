/*
 * Builds the brand card once from its nib, enlarges it for the wider iPhones, and keeps the frames
 * its picture, bottom strip and icon have after that scaling. Each KestoBrandItem given to the
 * cell goes to the card with those frames, so filling a reused row starts from the same
 * measurements. Layout passes only move the card and never resize it; the row height grows by the
 * same screen rule as the card.
 */
#include "Source/Brand/KestoBrandCell.h"

#include "Source/Brand/KestoBrandView.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

constexpr double kRowHeight = 200;

double screenFactor()
{
    if (QKIsIPhone6()) return QKGetIphone6HeightByScaleWidth320Height(1);
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth320Height(1);
    return 1;
}

} // namespace

KestoBrandCell::KestoBrandCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    KestoBrandView::registerNib();
    const auto objects = Nib::loadNibNamed(KestoBrandView::nibName);
    brandView_ = objects.empty() ? nullptr : std::dynamic_pointer_cast<KestoBrandView>(objects.back());
    // Without a usable nib object the card is made in code, so the calls on brandView_ below have
    // a view to work on.
    if (!brandView_) brandView_ = KestoBrandView::make();
    contentView()->addSubview(brandView_);
    Rect frame = brandView_->frame();
    const double s = screenFactor();
    frame.size = {frame.size.width * s, frame.size.height * s};
    brandView_->setFrame(frame);
    // The layout has to run before the frames are read, or they would describe the unscaled
    // subviews. A subview that is absent leaves its rect empty.
    brandView_->layoutIfNeeded();
    if (brandView_->dealImageView1) dealImageViewRect_ = brandView_->dealImageView1->frame();
    if (brandView_->bottomView1) bottomViewRect_ = brandView_->bottomView1->frame();
    if (brandView_->iconImageView) iconImageViewRect_ = brandView_->iconImageView->frame();
}

double KestoBrandCell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    if (QKIsIPhone6()) return QKGetIphone6HeightByScaleWidth320Height(kRowHeight);
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth320Height(kRowHeight);
    return kRowHeight;
}

void KestoBrandCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    if (auto brand = std::dynamic_pointer_cast<KestoBrandItem>(object))
        brandView_->setItem(brand, dealImageViewRect_, iconImageViewRect_, bottomViewRect_, Rect());
}

void KestoBrandCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    if (auto line = lineLayer()) line->setFrame(Rect());
    Rect frame = brandView_->frame();
    // Centres sideways only: a 300-point card in a 320-point row starts at x 10.
    frame.origin = {(contentView()->bounds().size.width - frame.size.width) / 2, cardTop};
    brandView_->setFrame(frame);
}

void KestoBrandCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    brandView_->prepareForReuse();
}
