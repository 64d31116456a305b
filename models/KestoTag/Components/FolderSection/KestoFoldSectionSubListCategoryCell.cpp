#include "models/KestoTag/Components/FolderSection/KestoFoldSectionSubListCategoryCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListBackgrounds.h"
#include "models/KestoTag/Components/KestoTagListMenuScreen.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

double KestoFoldSectionHeaderOffsetX()
{
    if (QKIsIPhone6()) return 27;
    if (QKIsIPhone6Plus()) return 47;
    return 0;
}

double KestoFoldSectionSubLabelX()
{
    return 80 + KestoFoldSectionHeaderOffsetX();
}

KestoFoldSectionSubListCategoryCell::KestoFoldSectionSubListCategoryCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , labelText_(platform::Label::make())
{
    labelText_->setBackgroundColor(platform::Color::clear());
    labelText_->setFont(platform::Font::systemFont(15));
    labelText_->setTextColor(colorWithHex(0x787878));
    labelText_->setTextAlignment(platform::TextAlignment::Center);
    contentView()->addSubview(labelText_);
    auto selected = KestoFilterListSubCatSelBgView::make();
    selected->imageView()->setBackgroundColor(platform::Color::white());
    selected->setBackgroundColor(platform::Color::white());
    setSelectedBackgroundView(selected);
}

std::shared_ptr<KestoFoldSectionSubListCategoryItem> KestoFoldSectionSubListCategoryCell::rowItem() const
{
    return std::dynamic_pointer_cast<KestoFoldSectionSubListCategoryItem>(item());
}

std::shared_ptr<platform::Layer> KestoFoldSectionSubListCategoryCell::uplineLayer()
{
    if (!uplineLayer_) {
        uplineLayer_ = platform::Layer::make();
        uplineLayer_->setBackgroundColor(colorWithHex(0xF0F0F0));
        layer()->addSublayer(uplineLayer_);
    }
    return uplineLayer_;
}

void KestoFoldSectionSubListCategoryCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    if (auto row = rowItem()) {
        setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        labelText_->setText(row->categoryVo ? row->categoryVo->categoryName : std::nullopt);
    }
}

void KestoFoldSectionSubListCategoryCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    labelText_->setText(std::nullopt);
}

void KestoFoldSectionSubListCategoryCell::setSelected(bool selected, bool animated)
{
    KestoBaseCell::setSelected(selected, animated);
    labelText_->setHighlighted(selected || isHighlighted());
}

void KestoFoldSectionSubListCategoryCell::setHighlighted(bool highlighted, bool animated)
{
    KestoBaseCell::setHighlighted(highlighted, animated);
    labelText_->setHighlighted(highlighted || isSelected());
}

void KestoFoldSectionSubListCategoryCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const auto row = rowItem();
    const auto category = row ? row->categoryVo : nullptr;
    labelText_->setText(category ? category->categoryName : std::nullopt);
    auto content = contentView()->frame();
    content.size.height = bounds().size.height + 2;
    contentView()->setFrame(content);
    contentView()->setBackgroundColor(platform::Color::white());
    const double x = KestoFoldSectionSubLabelX();
    labelText_->setFrame({{x, 0}, {160, 45}});
    labelText_->setTextColor(colorWithHex(0x787878));
    labelText_->setHighlightedTextColor(colorWithHex(0xE53352));
    const auto screen = row ? listScreenOf(row->menu.lock()) : nullptr;
    const auto current = screen ? screen->currentCategory() : nullptr;
    const bool isCurrent = category && current && current->urlName == category->urlName;
    labelText_->setBackgroundColor(isCurrent ? colorWithHex(0xF0F0F0) : platform::Color::white());
    if (auto line = lineLayer()) line->setHidden(true);
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    auto upline = uplineLayer();
    upline->setHidden(false);
    upline->setFrame({{x, 44}, {160, SuitOnePixelHeight()}});
    platform::Transaction::commit();
}
