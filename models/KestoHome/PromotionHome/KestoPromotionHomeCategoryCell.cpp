/*
 * Shows the sale's categories as a fixed grid of eight buttons that are made once and refilled for
 * each row. setObject hides them all, fills as many as the row has entries, then lets
 * resetCheckInBadge adjust the check-in entry from the stored record. layoutSubviews spreads the
 * columns over the width. A tap goes out through categoryAction_ with the button, whose user data
 * carries the entry.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr const char* checkInTitle = "签到赚积分";

// Awards from 1 to 199 are shown; 0, negative values and 200 or more count as no award, and the
// plain title stays.
bool awardShown(std::int32_t score)
{
    return score >= 1 && score <= 199;
}

} // namespace

// The nib: eight entries in two rows of four.
KestoPromotionHomeCategoryCell::KestoPromotionHomeCategoryCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    for (int i = 0; i < 8; ++i) {
        // The row comes from integer division, so button 5 gets 5 / 4 = 1 and sits one
        // buttonHeight down. Every x is 0 until layoutSubviews sets the columns.
        auto button = KestoPromotionHomeTabButton::make(
            Rect::make(0, (i / 4) * buttonHeight, buttonWidth, buttonHeight));
        button->addTarget(
            [this](Control& sender) {
                // The cast holds because this action is attached only to the tab buttons made in
                // this loop. The action may be unset, and then a tap does nothing.
                if (categoryAction_) categoryAction_(static_cast<KestoPromotionHomeTabButton&>(sender));
            },
            ControlEventTouchUpInside, this);
        contentView()->addSubview(button);
        buttons_.push_back(button);
    }
    // The block captures nothing, so it does not depend on the cell; the token is kept so that the
    // destructor can end the registration, or it would outlast the cell.
    loginObserver_ = NotificationCenter::defaultCenter().addObserver(
        nullptr, KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr, [](const Notification&) {
            KestoCheckInManager::sharedInstance().appAutoQueryCheckInInformationFinishToday();
        });
}

KestoPromotionHomeCategoryCell::~KestoPromotionHomeCategoryCell()
{
    NotificationCenter::defaultCenter().removeObserver(loginObserver_);
}

void KestoPromotionHomeCategoryCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    auto row = std::dynamic_pointer_cast<KestoPromotionHomeCategoryItem>(item_);
    if (!row) return;
    removeLineLayer();
    contentView()->setBackgroundColor(Color::white());
    // Hidden first, so a reused cell with fewer entries than before does not show the old ones.
    for (const auto& button : buttons_)
        button->setHidden(true);
    const auto pressed = KestoUtil::imageWithColor(Color::fromRGB(0xF6F6F6), Rect::make(0, 0, 1, 1));
    // Stops at whichever runs out first: three entries leave five buttons hidden, and a ninth
    // entry is dropped.
    for (std::size_t k = 0; k < row->items.size() && k < buttons_.size(); ++k) {
        const auto& entry = row->items[k];
        auto& button = *buttons_[k];
        // Two separate numbers: buttonTag marks the view, while the entry's tag becomes the
        // category type by which resetCheckInBadge finds the check-in button.
        button.setTag(entry->buttonTag);
        button.setCategoryType(entry->tag);
        button.setHidden(false);
        button.setVGap(3);
        button.setUserData(Value(entry));
        // The sale's pictures come from its servers; the built-in ones from the bundle.
        button.Button::setImage(nullptr, ControlStateNormal);
        button.Button::setImage(nullptr, ControlStateHighlighted);
        // An absent or empty path leaves the button with no picture, since the previous one has
        // just been cleared.
        if (entry->imagePath && !entry->imagePath->empty()) {
            button.setImage2(*entry->imagePath, ControlStateNormal);
            button.setImage2(*entry->imagePath, ControlStateHighlighted);
        }
        button.setBackgroundColor(Color::clear());
        button.titleLabel()->setFont(Font::systemFont(12));
        button.setTitleColor(Color::fromRGB(0x666666), ControlStateNormal);
        button.setTitle(entry->categoryName, ControlStateNormal);
        button.setBackgroundImage(pressed, ControlStateHighlighted);
    }
    // Has to follow the loop: it searches by the category types set there and replaces the title
    // taken from categoryName.
    resetCheckInBadge();
    setNeedsLayout();
}

// Starts from the plain title with the badge hidden, and keeps both when nobody is logged in, no
// record is stored or the award is out of range. Before today's check-in, an award of 10 gives the
// title "签到" and a visible "+10" badge; after it, a tomorrow's award of 15 gives "明日+15" and the
// badge stays hidden.
void KestoPromotionHomeCategoryCell::resetCheckInBadge()
{
    std::shared_ptr<KestoPromotionHomeTabButton> entry;
    for (const auto& button : buttons_)
        if (button->categoryType() == KestoPromotionHomeCategoryModel::checkInTag) {
            entry = button;
            break;
        }
    // A row need not contain a check-in entry.
    if (!entry) return;
    auto badge = entry->customBadge();
    if (badge) badge->setHidden(true);
    std::string title = checkInTitle;
    auto record = KestoCheckInManager::storedRecord();
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn() && record) {
        if (KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday()) {
            const auto score = record->tomorrowScore;
            if (awardShown(score)) {
                title = stringWithFormat("明日+%d", score);
                if (badge) badge->setBadgeText(stringWithFormat("+%d", score));
            }
        } else {
            const auto score = record->todayScore;
            if (awardShown(score)) {
                if (badge) {
                    badge->setBadgeText(stringWithFormat("+%d", score));
                    badge->setHidden(false);
                }
                title = "签到";
            }
        }
    }
    entry->titleLabel()->setText(title);
    entry->setTitle(title, ControlStateNormal);
}

void KestoPromotionHomeCategoryCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double W = contentView()->bounds().size.width;
    // Four buttons leave five equal gaps, counting both edges. Were buttonWidth 70 in a 320-point
    // cell, each gap would be (320 - 280) / 5 = 8, and the second column would start at 70 + 2 * 8
    // = 86.
    const double gap = (W - 4 * buttonWidth) / 5;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto& button = *buttons_[i];
        if (!NeedResetUIStyleLikeIOS7()) button.setBackgroundColor(Color::white());
        const double column = static_cast<double>(i % 4);
        // Only x changes here; y and size stay as the constructor set them.
        Rect f = button.frame();
        f.origin.x = buttonWidth * column + (column + 1) * gap;
        button.setFrame(f);
    }
}
