/*
 * Turns a tile row object into buttons placed on a scaled grid. The shared base cell makes one
 * button per design rectangle at construction, and the two subclasses only supply the rectangles,
 * the height and the row type they accept. Setting an object fills the existing buttons and asks
 * for layout, which then places them, so a cell can be filled again without making new buttons.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationCells.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"

using namespace platform;

KestoPromotionHomeTileCell::KestoPromotionHomeTileCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier, std::vector<Rect> design)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , design_(std::move(design))
{
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    contentView()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    setSelectionStyle(TableViewCellSelectionStyle::None);
    for (std::size_t k = 0; k < design_.size(); ++k) {
        auto tile = KestoPromotionHomeOperation1Button::make(design_[k]);
        // These tags, 1 and up, stay in force for the row of four, whose fill passes no first tag.
        tile->setTag(static_cast<std::int32_t>(k) + 1);
        tile->addTarget(
            [this](Control& sender) {
                // The action is looked up at the tap, so it may be set after construction, and a
                // tap with none set does nothing. The cast holds because the sender is a tile made
                // in this loop.
                if (action_) action_(static_cast<KestoPromotionHomeOperationBaseButton&>(sender));
            },
            ControlEventTouchUpInside, this);
        contentView()->addSubview(tile);
        buttons_.push_back(tile);
    }
}

std::shared_ptr<KestoPromotionHomeOperation1Button> KestoPromotionHomeTileCell::button(std::size_t k) const
{
    return k < buttons_.size() ? std::static_pointer_cast<KestoPromotionHomeOperation1Button>(buttons_[k]) : nullptr;
}

void KestoPromotionHomeTileCell::fill(
    const std::vector<std::shared_ptr<KestoPromotionHomePromotionVo>>& records, std::optional<std::int32_t> firstTag)
{
    removeLineLayer();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto pressed = KestoUtil::imageWithColor(Color::fromRGB(0xF6F6F6), Rect::make(0, 0, 1, 1));
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        auto& tile = *buttons_[k];
        // A tile without a record gets null and is hidden: two records in the row of four leave
        // the third and fourth tiles hidden.
        const auto record = k < records.size() ? records[k] : nullptr;
        tile.setPromotionVo(record);
        tile.setHidden(!record);
        // A pair with sort 7 tags its tiles 7 and 8.
        if (firstTag) tile.setTag(*firstTag + static_cast<std::int32_t>(k));
        tile.setBackgroundColor(Color::white());
        tile.setBackgroundImage(pressed, ControlStateHighlighted);
        // The else branch clears the picture, or a refilled cell would keep the one from its
        // former row.
        if (record && record->image) tile.setImage2(*record->image, ControlStateNormal);
        else tile.Button::setImage(nullptr, ControlStateNormal);
    }
    setNeedsLayout();
}

void KestoPromotionHomeTileCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    for (std::size_t k = 0; k < buttons_.size() && k < design_.size(); ++k) {
        const Rect& d = design_[k];
        // Frames come from the design and not from the current frame, so repeated layouts don't
        // compound the scale. At 375 points, x 163 becomes 163 * 375 / 320, about 191.
        buttons_[k]->setFrame(Rect::make(KestoHomeScaledLength(d.origin.x), KestoHomeScaledLength(d.origin.y),
            KestoHomeScaledLength(d.size.width), KestoHomeScaledLength(d.size.height)));
    }
}

KestoPromotionHomeOperation1Cell::KestoPromotionHomeOperation1Cell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPromotionHomeTileCell(key, style, std::move(reuseIdentifier),
          {Rect::make(10, 0, 147, 70), Rect::make(163, 0, 147, 70)})
{
}

double KestoPromotionHomeOperation1Cell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    return KestoHomeScaledLength(designHeight);
}

void KestoPromotionHomeOperation1Cell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    // The object was moved into the base call, so the row is read back from item_. A row of
    // another type leaves the tiles as they were.
    if (auto row = std::dynamic_pointer_cast<KestoPromotionHomeOperation1Item>(item_)) fill(row->items, row->sort);
}

// Both lines of tiles end at x 310, ten points short of the 320 design: 133 + 177 above, 225 + 85
// below. The tiles end at y 160, one point inside the design height.
KestoPromotionHomeOperation2Cell::KestoPromotionHomeOperation2Cell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPromotionHomeTileCell(key, style, std::move(reuseIdentifier),
          {Rect::make(10, 0, 117, 160), Rect::make(133, 0, 177, 77), Rect::make(133, 83, 85, 77),
              Rect::make(225, 83, 85, 77)})
{
}

double KestoPromotionHomeOperation2Cell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    return KestoHomeScaledLength(designHeight);
}

void KestoPromotionHomeOperation2Cell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    if (auto row = std::dynamic_pointer_cast<KestoPromotionHomeOperation2Item>(item_)) fill(row->items, std::nullopt);
}
