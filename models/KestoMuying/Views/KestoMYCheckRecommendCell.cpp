/*
 * Shows a single-button table row and passes its taps to a delegate. The constructor loads the row
 * built by makeRow and finds the background and button by their place in the view tree; setObject
 * then sets the title, and layoutSubviews places the background from the item's offsets. Both
 * pointers stay null if the loaded row lacks those views, so later steps check them first.
 */
#include "models/KestoMuying/Views/KestoMYCheckRecommendCell.h"

#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

constexpr double kBgHeight = 40;

// Only the row is returned. The constructor takes the first subview of the row as the background
// and the first subview of that as the button, so a view added ahead of either would be picked
// instead.
std::vector<ObjectPtr> makeRow()
{
    auto row = View::make(Rect::make(0, 0, 320, 50));
    row->setAutoresizingMask(AutoresizingFlexibleWidth);
    auto bg = View::make(Rect::make(6, 5, 308, kBgHeight));
    bg->setBackgroundColor(Color::white());
    bg->layer()->setCornerRadius(3);
    row->addSubview(bg);
    auto button = Button::make(Rect::make(0, 0, 308, kBgHeight));
    button->setAutoresizingMask(AutoresizingFlexibleWidth);
    button->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(14));
    bg->addSubview(button);
    return {row};
}

} // namespace

void KestoMYCheckRecommendCell::registerNib()
{
    if (!Nib::hasNib(layoutName)) Nib::registerNib(layoutName, makeRow);
}

KestoMYCheckRecommendCell::KestoMYCheckRecommendCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    registerNib();
    const auto objects = Nib::loadNibNamed(layoutName);
    auto row = objects.empty() ? nullptr : std::dynamic_pointer_cast<View>(objects.back());
    if (row) {
        row->setFrame(contentView()->bounds());
        contentView()->addSubview(row);
        customBg_ = row->subviews().empty() ? nullptr : row->subviews().front();
        if (customBg_ && !customBg_->subviews().empty())
            checkBtn_ = std::dynamic_pointer_cast<Button>(customBg_->subviews().front());
    }
    if (checkBtn_) {
        // The lambda holds a plain this: a shared_ptr would make the cell, through its own button,
        // keep itself alive.
        checkBtn_->addTarget([this](Control&) { checkBtnClicked(); }, ControlEventTouchUpInside, this);
    }
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    removeLineLayer();
}

void KestoMYCheckRecommendCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto row = std::dynamic_pointer_cast<KestoMYCheckRecommendItem>(object);
    if (row && checkBtn_) checkBtn_->setTitle(row->checkMoreStr, ControlStateNormal);
    setNeedsLayout();
}

void KestoMYCheckRecommendCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    auto row = std::dynamic_pointer_cast<KestoMYCheckRecommendItem>(item());
    if (!row || !customBg_) return;
    if (auto content = customBg_->superview()) content->setFrame(contentView()->bounds());
    const Rect frame = customBg_->frame();
    // With posX 6 in a 320-wide cell the width is 320 - 2 * 6 = 308; the height stays as built.
    // The button is sized afterwards because it copies the new bounds.
    customBg_->setFrame(
        Rect::make(row->posX, row->posY, bounds().size.width - 2.0 * row->posX, frame.size.height));
    if (checkBtn_) checkBtn_->setFrame(customBg_->bounds());
}

void KestoMYCheckRecommendCell::checkBtnClicked()
{
    // The locked pointer keeps the delegate alive during the call; with no delegate the tap does
    // nothing.
    if (auto d = delegate()) d->checkRecommend(*this);
}
