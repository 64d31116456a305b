/*
 * Draws the category row: the constructor builds four buttons and a divider once, setObject fills
 * them from the row's records, and layoutSubviews spreads them over the current width. Each call
 * of setObject undoes what an earlier row left on the buttons, since the same cell can be given
 * another row. Taps go out through the action the owner sets, so the cell itself opens no screen.
 */
#include "models/KestoHome/Home/KestoHomeCategoryCell.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeForwardController.h"
#include "models/KestoHome/Home/KestoHomeTabButton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

// Due until the today list was opened today.
bool todayDotDue()
{
    // With no day stored yet the two sides differ, so the dot is due until the first opening.
    // After markToday they match until getHomeTodayState gives the next day's text.
    return UserDefaults::standard().objectForKey(UserDefaultKeyHomeToday).optionalString()
        != KestoUtil::getHomeTodayState();
}

} // namespace

// The nib: four buttons of the row and the bottom divider.
KestoHomeCategoryCell::KestoHomeCategoryCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , vLayer1_(Layer::make())
{
    vLayer1_->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    contentView()->layer()->addSublayer(vLayer1_);
    for (int i = 0; i < 4; ++i) {
        auto button = KestoHomeTabButton::make(Rect::make(0, 0, buttonWidth, rowHeight));
        // The action is looked up at the moment of the tap, so it can be set or replaced after
        // construction; while it is empty a tap does nothing.
        button->addTarget(
            [this](Control& sender) {
                if (categoryAction_) categoryAction_(static_cast<KestoHomeTabButton&>(sender));
            },
            ControlEventTouchUpInside, this);
        contentView()->addSubview(button);
        buttons_.push_back(button);
    }
}

void KestoHomeCategoryCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    auto row = std::dynamic_pointer_cast<KestoHomeCategoryItem>(item_);
    // A row of another type leaves the buttons as they were.
    if (!row) return;
    // Hiding all four first means that a short row shows just its own: with three records the
    // fourth button stays hidden.
    for (const auto& button : buttons_)
        button->setHidden(true);
    const bool dotDue = todayDotDue();
    const auto pressed = KestoUtil::imageWithColor(Color::fromRGB(0xF6F6F6), Rect::make(0, 0, 1, 1));
    for (std::size_t i = 0; i < row->items.size() && i < buttons_.size(); ++i) {
        const auto& record = row->items[i];
        auto& button = *buttons_[i];
        button.setTag(record->buttonTag);
        button.setHidden(false);
        button.setVGap(3);
        // handleCategoryItem reads the record back from here, so the button has to carry the same
        // record it displays.
        button.setUserData(Value(record));
        const auto picture
            = record->imagePath ? QKURLCache::sharedCache()->imageForURL(*record->imagePath) : nullptr;
        button.Button::setImage(picture, ControlStateNormal);
        button.Button::setImage(picture, ControlStateHighlighted);
        button.setBackgroundColor(Color::clear());
        button.setTitle(record->categoryName, ControlStateNormal);
        button.titleLabel()->setFont(Font::systemFont(13));
        button.setTitleColor(Color::fromRGB(0x666666), ControlStateNormal);
        button.setBackgroundImage(pressed, ControlStateHighlighted);
        // The old dot goes before the new decision; otherwise a refilled button would collect dots
        // or keep one on an entry that is not today's.
        if (auto dot = button.viewWithTag(todayDotTag)) dot->removeFromSuperview();
        if (dotDue && record->tag == -4) {
            auto dot = ImageView::make(Rect::make(3, 3, 15, 15));
            dot->setTag(todayDotTag);
            dot->setBackgroundColor(Color::red());
            dot->setImage(QKURLCache::sharedCache()->imageForURL("bundle://home_today_state@2x.png"));
            button.addSubview(dot);
        }
    }
    setNeedsLayout();
}

void KestoHomeCategoryCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    const double hairline = 0.5;
    vLayer1_->setFrame(Rect::make(0, b.size.height - hairline, b.size.width, hairline));
    const double w = buttonWidth;
    // Five gaps surround four buttons. At width 375 a gap is (375 - 256) / 5 = 23.8, which puts
    // the buttons at x = 23.8, 111.6, 199.4 and 287.2, and the last one ends 23.8 before the edge.
    const double gap = (b.size.width - 4 * w) / 5;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        Rect f = buttons_[i]->frame();
        f.origin.x = static_cast<double>(i) * w + static_cast<double>(i + 1) * gap;
        f.origin.y = 0;
        buttons_[i]->setFrame(f);
    }
}
