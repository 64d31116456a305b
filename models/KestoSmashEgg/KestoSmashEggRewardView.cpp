/*
 * Builds the prize dialog whose one button, 领取奖品, passes its tap to a weakly held delegate. A
 * refresh runs the base class first and then sets the label from prize_memo in the result
 * dictionary.
 */
#include "models/KestoSmashEgg/KestoSmashEggRewardView.h"

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoSmashEggRewardView> KestoSmashEggRewardView::make()
{
    auto view = makeShared<KestoSmashEggRewardView>();
    // Bound here because onTap needs the shared pointer, which a constructor does not have yet.
    KestoSmashEggDialog::onTap(*view->rewardButton(), view, &KestoSmashEggRewardView::getRewardButtonClicked);
    return view;
}

KestoSmashEggRewardView::KestoSmashEggRewardView(MakeKey key)
    : KestoSmashEggPrizeView(key, "bundle://smashEgg_default_physical.png")
{
    rewardDes_
        = KestoSmashEggDialog::label(*this, Rect::make(15, 172, 240, 40), 14, 0x333333, std::nullopt, 2);
    addButton(220, "领取奖品");
}

void KestoSmashEggRewardView::refreshView()
{
    KestoSmashEggPrizeView::refreshView();
    if (auto text = rewardDes()) text->setText(resultDict()["prize_memo"].optionalString());
}

void KestoSmashEggRewardView::getRewardButtonClicked()
{
    if (auto listener = delegate()) listener->physicalRewardBtnClicked(*this);
}
