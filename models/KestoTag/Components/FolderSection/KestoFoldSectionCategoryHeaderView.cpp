/*
 * Shows a category as a foldable section header: its name, an arrow when it has a further level,
 * and a thin red line while selected. initWithFrame() constructs the button and then build() sets
 * what stays fixed, while layoutSubviews() places the parts and brings arrow and line in line with
 * the selection. Layout can run before build() is done, so the arrow view doubles as the sign that
 * the parts exist. Its tag marks the first full layout.
 */
#include "models/KestoTag/Components/FolderSection/KestoFoldSectionCategoryHeaderView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoTag/Components/FolderSection/KestoFoldSectionSubListCategoryCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

namespace {

constexpr const char* downArrow = "bundle://kes_cat_section_down_arrow@2x.png";
constexpr const char* upArrow = "bundle://kes_cat_section_up_arrow@2x.png";

} // namespace

std::shared_ptr<KestoFoldSectionCategoryHeaderView> KestoFoldSectionCategoryHeaderView::initWithFrame(
    const platform::Rect& frame, std::shared_ptr<platform::Object> sectionData, int section,
    const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
    const std::shared_ptr<QKVMenuController>& menu)
{
    auto header = make<KestoFoldSectionCategoryHeaderView>(frame);
    header->build(frame, std::move(sectionData), section, delegate, menu);
    return header;
}

std::string KestoFoldSectionCategoryHeaderView::spacedName(const std::string& name)
{
    // Counted in UTF-16 units, where a common Chinese character is one. Two characters get six
    // spaces between them and three get one space in each gap, so "美食" becomes "美      食"; a name
    // of any other length, the empty one included, is returned unchanged.
    const auto length = platform::utf16Length(name);
    const auto at = [&](std::size_t i) { return platform::utf16Substring(name, i, 1); };
    if (length == 2) return platform::stringWithFormat("%@      %@", at(0), at(1));
    if (length == 3) return platform::stringWithFormat("%@ %@ %@", at(0), at(1), at(2));
    return name;
}

std::shared_ptr<platform::Layer> KestoFoldSectionCategoryHeaderView::lineLayer()
{
    if (!lineLayer_) {
        platform::Transaction::begin();
        // Layer changes animate by default; with actions off the line appears in its place at
        // once.
        platform::Transaction::setDisableActions(true);
        lineLayer_ = platform::Layer::make();
        lineLayer_->setBackgroundColor(colorWithHex(0xE63955));
        lineLayer_->setHidden(true);
        layer()->addSublayer(lineLayer_);
        platform::Transaction::commit();
    }
    return lineLayer_;
}

void KestoFoldSectionCategoryHeaderView::build(const platform::Rect& frame,
    std::shared_ptr<platform::Object> sectionData, int section,
    const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
    const std::shared_ptr<QKVMenuController>& menu)
{
    SectionHeaderView::build(frame, std::move(sectionData), section, delegate, menu);
    setFirstClick(false);
    const auto category = std::dynamic_pointer_cast<KestoCategoryVo>(this->sectionData());
    // A section without a category, or a category without a name, gets an empty title.
    const std::string name = category && category->categoryName ? *category->categoryName : "";
    setTitle(spacedName(name), platform::ControlStateNormal);
    setTitleColor(colorWithHex(0x444444), platform::ControlStateNormal);
    setTitleColor(colorWithHex(0xE63B53), platform::ControlStateHighlighted);
    setTitleColor(colorWithHex(0xE63B53), platform::ControlStateSelected);
    titleLabel()->setBackgroundColor(platform::Color::clear());
    titleLabel()->setFont(platform::Font::systemFont(17));
    titleLabel()->setTextColor(colorWithHex(0x444444));
    titleLabel()->setHighlightedTextColor(colorWithHex(0xE63B53));
    setBackgroundColor(platform::Color::white());
    lineLayer();
    const double X = KestoFoldSectionHeaderOffsetX();
    sepLineImg_ = platform::ImageView::make(platform::Rect {{X + 220, 20}, {10, 6}});
    sepLineImg_->setImage(QKURLCache::sharedCache()->imageForURL(downArrow));
    // 1 means not yet laid out with its arrow showing; layoutParts() sets it to 0 the first time
    // it gets that far.
    sepLineImg_->setTag(1);
    // Stays hidden until layout has found that the category has a next level.
    sepLineImg_->setHidden(true);
    insertSubviewAbove(sepLineImg_, titleLabel().get());
    auto image = imageView()->frame();
    image.origin.x = X + 95;
    imageView()->setFrame(image);
}

void KestoFoldSectionCategoryHeaderView::layoutSubviews()
{
    SectionHeaderView::layoutSubviews();
    // The button lays itself out while it is still being built.
    if (!sepLineImg_ || inLayout_) return;
    // Changing frames in layoutParts() can lead to another layout call; the flag makes a nested
    // call return instead of recursing.
    inLayout_ = true;
    layoutParts();
    inLayout_ = false;
}

void KestoFoldSectionCategoryHeaderView::layoutParts()
{
    const double X = KestoFoldSectionHeaderOffsetX();
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    auto image = imageView()->frame();
    image.origin.x = X + 95;
    imageView()->setFrame(image);
    double left = image.origin.x + image.size.width;
    // The title starts 15 points after the image. With no image width that is X + 110; an image 20
    // wide moves it to X + 130. The fallback applies when the image's right edge comes out at
    // exactly 0.
    left = (left == 0 ? X + 95 : left) + 15;
    titleLabel()->setFrame({{left, (h - 30) / 2}, {w - left, 30}});
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    // One pixel high along the bottom edge, from X + 80 to X + 240, so it also runs under the
    // arrow at X + 220. Actions are off here too, or the line would glide to each new place.
    lineLayer()->setFrame({{X + 80, h - SuitOnePixelHeight()}, {160, SuitOnePixelHeight()}});
    platform::Transaction::commit();
    const auto category = std::dynamic_pointer_cast<KestoCategoryVo>(sectionData());
    // Without a next level there is nothing to unfold, so arrow and line are hidden even when the
    // header is selected. The tag is left as it is, and the first-layout step still applies if a
    // next level appears later.
    if (!category || !category->isHaveNextLevel) {
        sepLineImg_->setHidden(true);
        lineLayer()->setHidden(true);
        return;
    }
    sepLineImg_->setHidden(false);
    if (sepLineImg_->tag() == 1) {
        // The first layout after building keeps the down arrow.
        sepLineImg_->setTag(0);
        // The line follows the selection from the first layout on; the arrow does so from the
        // second.
        lineLayer()->setHidden(!isSelected());
        return;
    }
    lineLayer()->setHidden(!isSelected());
    // Up means selected and down not selected. The image is chosen anew on each layout, so a
    // change of selection reaches the arrow with the next layout pass.
    sepLineImg_->setImage(QKURLCache::sharedCache()->imageForURL(isSelected() ? upArrow : downArrow));
}
