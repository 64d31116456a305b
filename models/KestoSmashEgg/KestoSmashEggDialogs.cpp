/*
 * Makes the parts that the game's dialogs are put together from, and the base that the prize
 * dialogs share. The helpers that make a control add it to the card and return it, so the card's
 * hierarchy holds it while the base keeps only weak references. Setting a prize record stores it
 * and calls refreshView(), which updates the picture from the record and the hint from the
 * counters in KestoSmashEggMgr.
 */
#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace KestoSmashEggDialog {

std::shared_ptr<Label> label(View& card, const Rect& frame, double fontSize, unsigned colour,
    const std::optional<std::string>& text, int lines)
{
    auto made = Label::make(frame);
    made->setFont(Font::systemFont(fontSize));
    made->setTextColor(Color::fromRGB(colour));
    made->setTextAlignment(TextAlignment::Center);
    made->setNumberOfLines(lines);
    made->setText(text);
    card.addSubview(made);
    return made;
}

std::shared_ptr<Button> redButton(View& card, const Rect& frame, const std::string& title)
{
    auto button = Button::make(frame);
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(Color::white(), ControlStateNormal);
    KestoUtil::resetButton(
        *button, KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)));
    card.addSubview(button);
    return button;
}

void paintCard(View& card)
{
    card.setBackgroundColor(Color::white());
}

std::shared_ptr<Label> continueHint(View& card, double y)
{
    return label(card, Rect::make(0, y, card.bounds().size.width, 20), 12, 0x999999,
        std::string("还有砸蛋机会哦，继续逛逛吧"));
}

void updateContinueHint(Label& hint)
{
    const auto& state = KestoSmashEggMgr::sharedInstance();
    // Compared as unsigned numbers: with no thresholds the hint stays.
    const auto used = static_cast<std::uint32_t>(state.smashCount());
    // With 3 thresholds this is 2, so the hint shows after 0 or 1 smashes and hides from 2 on.
    // With none, 0 - 1 wraps round to 4294967295, which ordinary counts stay below.
    const auto last = static_cast<std::uint32_t>(state.thresholdCount()) - 1u;
    hint.setHidden(used >= last);
}

std::shared_ptr<QKImageView> prizeHead(View& card)
{
    label(card, Rect::make(0, 14, card.bounds().size.width, 24), 17, 0xE63955, std::string("恭喜您砸中了"));
    // Centred across the card: on one 270 wide, x is (270 - 120) / 2 = 75.
    auto picture = QKImageView::make(Rect::make((card.bounds().size.width - 120) / 2, 46, 120, 120));
    card.addSubview(picture);
    return picture;
}

void showPrizePicture(QKImageView& picture, const char* defaultUrl, const Value& prize)
{
    // The old picture goes first, so a view given another prize does not go on showing the
    // previous one.
    picture.unsetImage();
    picture.setDefaultImage(QKURLCache::sharedCache()->imageForURL(defaultUrl));
    picture.setUrlPath(prize["prize_pic"].optionalString());
}

} // namespace KestoSmashEggDialog

// Keeps the pointer to the default picture's address without copying the text, so the string must
// outlive the view. The button and the hint do not exist until addButton() runs.
KestoSmashEggPrizeView::KestoSmashEggPrizeView(MakeKey key, const char* defaultPicture)
    : View(key, Rect::make(0, 0, 270, 300))
    , defaultPicture_(defaultPicture)
{
    KestoSmashEggDialog::paintCard(*this);
    rewardImage_ = KestoSmashEggDialog::prizeHead(*this);
}

void KestoSmashEggPrizeView::addButton(double y, const std::string& title)
{
    rewardButton_ = KestoSmashEggDialog::redButton(*this, Rect::make(35, y, 200, 40), title);
    continueHint_ = KestoSmashEggDialog::continueHint(*this, y + 48);
}

// refreshView() is virtual, so an override in a dialog runs here too, after the new record is in
// place.
void KestoSmashEggPrizeView::setResultDict(Value prize)
{
    resultDict_ = std::move(prize);
    refreshView();
}

void KestoSmashEggPrizeView::refreshView()
{
    if (auto picture = rewardImage()) KestoSmashEggDialog::showPrizePicture(*picture, defaultPicture_, resultDict_);
    if (auto hint = continueHint()) KestoSmashEggDialog::updateContinueHint(*hint);
}
