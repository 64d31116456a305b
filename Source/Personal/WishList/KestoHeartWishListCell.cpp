/*
 * Shows one row of wishes as a line of bubbles and handles touches on them. Setting the row's item
 * creates the bubbles, layout places them from the widths stored in the item, and reuse throws
 * them away. A touch toggles the selection while the owning screen is in edit mode; otherwise it
 * starts a search or tells the user to wait. The selection lives in the row item and not in the
 * views, so it outlasts the reuse of a cell.
 */
#include "Source/Personal/WishList/KestoHeartWishListCell.h"

#include "Source/Personal/WishList/KestoHeartWishListItem.h"
#include "Source/Personal/WishList/KestoHeartWishListVCL.h"
#include "Source/Personal/WishList/KestoHeartWishView.h"
#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

constexpr double firstX = 10;
constexpr double gap = 25;
constexpr double bubbleHeight = 48;

} // namespace

KestoHeartWishListCell::KestoHeartWishListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
}

// Null when the cell has no item or one of another type; callers check for this.
std::shared_ptr<KestoHeartWishListItem> KestoHeartWishListCell::wishItem() const
{
    return std::dynamic_pointer_cast<KestoHeartWishListItem>(item());
}

// The row holds its screen weakly. Without a row or with the screen gone, the answer is false and
// the cell acts as outside edit mode.
bool KestoHeartWishListCell::screenEditing() const
{
    auto row = wishItem();
    auto screen = row ? row->vcl.lock() : nullptr;
    return screen && screen->editStatus();
}

void KestoHeartWishListCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    // Taking the views off the cell is not enough: setObject builds nothing while the array still
    // has entries, so a reused cell would keep the old bubbles.
    for (const auto& bubble : buttonArray_)
        bubble->removeFromSuperview();
    buttonArray_.clear();
}

void KestoHeartWishListCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto row = wishItem();
    // Setting an object again without a reuse in between keeps the bubbles that are there, so they
    // are not added twice.
    if (!row || row->heartWishVoArray.empty() || !buttonArray_.empty()) return;
    const bool editing = screenEditing();
    // The actions are stored in controls that the cell itself owns. A strong capture would form a
    // cycle and keep the cell alive.
    auto weakSelf = weakAs<KestoHeartWishListCell>();
    for (std::size_t i = 0; i < row->heartWishVoArray.size(); ++i) {
        auto bubble = KestoHeartWishView::make();
        bubble->editModel(editing);
        bubble->resetObjectVo(row->heartWishVoArray[i]);
        const auto& word = bubble->wishButton();
        // The tag is the wish's index in the row and the only link from a touched button back to
        // its data.
        word->setTag(static_cast<int>(i));
        word->setClipsToBounds(true);
        word->addTarget(
            [weakSelf](Control& sender) {
                auto self = weakSelf.lock();
                if (auto button = dynamic_cast<Button*>(&sender); self && button)
                    self->wishSelectOrForward(*button);
            },
            ControlEventTouchUpInside, this);
        bubble->selectImageView()->addTarget(
            [weakSelf](Control& sender) {
                auto self = weakSelf.lock();
                if (auto button = dynamic_cast<Button*>(&sender); self && button) self->wishSelect(*button);
            },
            ControlEventTouchUpInside, this);
        contentView()->addSubview(bubble);
        // Pushed in the order of the wishes, so the same index serves this array, the wishes and
        // the tags.
        buttonArray_.push_back(bubble);
    }
}

void KestoHeartWishListCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    auto row = wishItem();
    if (row) {
        const bool editing = screenEditing();
        double x = firstX;
        for (std::size_t i = 0; i < buttonArray_.size(); ++i) {
            const auto& bubble = buttonArray_[i];
            // Each bubble starts where the one before it ends plus the gap. With widths 60 and 80
            // the first is at 10, the second at 10 + 60 + 25 = 95 and a third at 95 + 80 + 25 =
            // 200.
            if (i > 0) x += row->heartWishWidthArray[i - 1] + gap;
            const double width = i < row->heartWishWidthArray.size() ? row->heartWishWidthArray[i] : 0;
            bubble->setFrame(Rect {x, 0, width, bubbleHeight});
            // Edit mode is applied again on each layout, because the screen can change it after
            // the bubbles were made.
            bubble->editModel(editing);
            if (editing) {
                const bool chosen = i < row->heartWishSelectStatusArray.size()
                    && row->heartWishSelectStatusArray[i] == KestoHeartWishListItem::selected;
                bubble->showSelected(chosen);
            }
            bubble->setNeedsLayout();
        }
    }
    // Runs after the base layout and for an empty row as well, so the separator line stays hidden
    // in either case.
    if (auto line = lineLayer()) line->setHidden(true);
}

// Acts on the wish whose index is the button's tag. A negative tag or one beyond the wishes or
// bubbles is ignored.
void KestoHeartWishListCell::wishSelectOrForward(Button& button)
{
    auto row = wishItem();
    if (!row || button.tag() < 0) return;
    const auto i = static_cast<std::size_t>(button.tag());
    if (i >= row->heartWishVoArray.size() || i >= buttonArray_.size()) return;
    const auto& wish = row->heartWishVoArray[i];
    if (screenEditing()) {
        const bool wasSelected = row->heartWishSelectStatusArray[i] == KestoHeartWishListItem::selected;
        row->heartWishSelectStatusArray[i]
            = wasSelected ? KestoHeartWishListItem::notSelected : KestoHeartWishListItem::selected;
        if (wish) wish->selectFlag = !wasSelected;
        buttonArray_[i]->showSelected(!wasSelected);
        // Posted last, when the row, the wish and the bubble already agree, so an observer that
        // reads them sees the new selection.
        NotificationCenter::defaultCenter().postNotificationName(wasSelected
                ? KestoHeartWishListVCLDidCancelKeyWordNotification
                : KestoHeartWishListVCLDidSelectKeyWordNotification);
        return;
    }
    if (KestoHeartWishView::isReached(wish.get())) {
        // The search belongs to the screen, so if that is gone the touch has no effect. A wish
        // without a keyword searches for the empty text.
        if (auto screen = row->vcl.lock()) screen->toSearch(wish->keyword.value_or(""));
        return;
    }
    auto alert
        = EFAlertView::make(std::string("提示"), std::string("该心愿还未实现，耐心等下下"), {}, 0, {"确定"});
    if (auto detail = alert->detailLabel()) {
        detail->setFont(Font::systemFont(16));
        detail->setTextAlignment(TextAlignment::Center);
    }
    alert->show();
}

// The mark carries no index of its own, so this looks in the same bubble for the first plain
// button that is neither the mark nor a QKButton and treats the touch as one on that button.
// Another plain button placed before it in the bubble would be taken instead.
void KestoHeartWishListCell::wishSelect(Button& mark)
{
    auto parent = mark.superview();
    if (!parent) return;
    for (const auto& sibling : parent->subviews()) {
        auto button = std::dynamic_pointer_cast<Button>(sibling);
        if (button && button.get() != &mark && !std::dynamic_pointer_cast<QKButton>(sibling)) {
            wishSelectOrForward(*button);
            return;
        }
    }
}
