#include "models/KestoSmashEgg/KestoSmashEggRewardView.h"

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoSmashEggRewardView> KestoSmashEggRewardView::make()
{
    auto view = makeShared<KestoSmashEggRewardView>();
    KestoSmashEggDialog::onTap(*view->rewardButton(), view, &KestoSmashEggRewardView::getRewardButtonClicked);
    return view;
}

KestoSmashEggRewardView::KestoSmashEggRewardView(MakeKey key)
    : View(key, Rect::make(0, 0, 270, 300))
{
    KestoSmashEggDialog::paintCard(*this);
    rewardImage_ = KestoSmashEggDialog::prizeHead(*this);
    rewardDes_
        = KestoSmashEggDialog::label(*this, Rect::make(15, 172, 240, 40), 14, 0x333333, std::nullopt, 2);
    rewardButton_ = KestoSmashEggDialog::redButton(*this, Rect::make(35, 220, 200, 40), "领取奖品");
    continueHint_ = KestoSmashEggDialog::continueHint(*this, 268);
}

void KestoSmashEggRewardView::setResultDict(Value prize)
{
    resultDict_ = std::move(prize);
    refreshView();
}

void KestoSmashEggRewardView::refreshView()
{
    if (auto picture = rewardImage())
        KestoSmashEggDialog::showPrizePicture(
            *picture, "bundle://smashEgg_default_physical.png", resultDict_);
    if (auto text = rewardDes()) text->setText(resultDict_["prize_memo"].optionalString());
    if (auto hint = continueHint()) KestoSmashEggDialog::updateContinueHint(*hint);
}

void KestoSmashEggRewardView::getRewardButtonClicked()
{
    if (auto listener = delegate()) listener->physicalRewardBtnClicked(*this);
}
