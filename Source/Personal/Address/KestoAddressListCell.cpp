/*
 * Shows one address as a table row. The constructor builds the views once, setObject fills them
 * from the row's address and asks for a new layout, and layoutSubviews places them by the measured
 * name and the visible badge. The frames of the labels and the hairline set at construction are
 * therefore provisional, while the tick and the badge keep theirs.
 */
#include "Source/Personal/Address/KestoAddressListCell.h"

#include <algorithm>

#include "Source/Personal/Address/KestoAddressListModel.h"
#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

// Left edge of the name, the street and the badge. The tick ends at 12 + 20 = 32, which leaves 8
// points between them.
constexpr double nameX = 40;
constexpr double badgeWidth = 30;

} // namespace

KestoAddressListCell::KestoAddressListCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    removeLineLayer();
    setBackgroundColor(Color::white());
    const auto& content = contentView();
    isSelectedTip_ = ImageView::make(Rect {12, 26, 20, 20});
    isSelectedTip_->setImage(QKImage("bundle://address_list_selected@2x.png"));
    content->addSubview(isSelectedTip_);
    name_ = Label::make(Rect {nameX, 10, nameWidthLimit, 20});
    name_->setFont(Font::systemFont(16));
    name_->setTextColor(Color::fromRGB(0x444444));
    content->addSubview(name_);
    mobile_ = Label::make(Rect {nameX, 10, 120, 20});
    mobile_->setFont(Font::systemFont(16));
    mobile_->setTextColor(Color::fromRGB(0x444444));
    content->addSubview(mobile_);
    isDefaultTip_ = ImageView::make(Rect {nameX, 34, badgeWidth, 15});
    isDefaultTip_->setImage(QKImage("bundle://address_list_default@2x.png"));
    content->addSubview(isDefaultTip_);
    addressArea_ = Label::make(Rect {nameX, 33, 240, 16});
    addressArea_->setFont(Font::systemFont(13));
    addressArea_->setTextColor(Color::fromRGB(0x848484));
    content->addSubview(addressArea_);
    addressDetail_ = Label::make(Rect {nameX, 50, 240, 16});
    addressDetail_->setFont(Font::systemFont(13));
    addressDetail_->setTextColor(Color::fromRGB(0x444444));
    content->addSubview(addressDetail_);
    bottomLine_ = Layer::make();
    bottomLine_->setBackgroundColor(Color::fromRGB(0xD3D3D3));
    layer()->addSublayer(bottomLine_);
}

void KestoAddressListCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    // The cast gives null for another kind of row; the texts and marks then stay as they were.
    auto row = std::dynamic_pointer_cast<KestoAddressListItems>(object);
    const auto vo = row ? row->vo : nullptr;
    if (!vo) return;
    name_->setText(vo->receiverName);
    mobile_->setText(vo->mobile);
    // The three region parts are joined without a separator, and a missing one adds nothing.
    addressArea_->setText(vo->provinceName.value_or("") + vo->cityName.value_or("") + vo->countyName.value_or(""));
    addressDetail_->setText(vo->address);
    isSelectedTip_->setHidden(!vo->isSelected);
    isDefaultTip_->setHidden(vo->isDefault == 0);
    // The new name and badge change where the mobile and the region start, so the frames must be
    // worked out again.
    setNeedsLayout();
}

void KestoAddressListCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = bounds().size.width;
    Rect nameFrame = name_->frame();
    // The name takes its measured width up to the limit: a 60-point name gets 60, a 200-point one
    // gets 155.
    nameFrame.size.width = std::min(
        nameWidthLimit, sizeWithFont(name_->text().value_or(""), name_->font(), Size {300, 20}).width);
    name_->setFrame(nameFrame);
    Rect mobileFrame = mobile_->frame();
    mobileFrame.origin.x = nameFrame.origin.x + nameFrame.size.width + 5;
    // In a 320-point row with a 60-point name, the mobile starts at 40 + 60 + 5 = 105 and is 320 -
    // 40 - 60 - 10 = 210 wide, ending 5 points before the edge. The max keeps a very narrow row
    // from giving a negative width.
    mobileFrame.size.width = std::max(0.0, width - nameFrame.origin.x - nameFrame.size.width - 10);
    mobile_->setFrame(mobileFrame);
    // The badge stands before the region, which then starts after it.
    const double areaX = isDefaultTip_->isHidden() ? nameX : nameX + badgeWidth + 6;
    addressArea_->setFrame(Rect {areaX, 33, std::max(0.0, width - areaX - 12), 16});
    addressDetail_->setFrame(Rect {nameX, 50, std::max(0.0, width - nameX - 12), 16});
    Transaction::begin();
    // Actions are off so that the hairline takes its new frame at once, without an implicit
    // animation.
    Transaction::setDisableActions(true);
    const double line = SuitOnePixelHeight();
    bottomLine_->setFrame(Rect {10, bounds().size.height - line, std::max(0.0, width - 20), line});
    Transaction::commit();
}
