#include "models/KestoSmashEgg/KestoSmashEggRewardView1.h"

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoSmashEggRewardView1> KestoSmashEggRewardView1::make()
{
    auto view = makeShared<KestoSmashEggRewardView1>();
    KestoSmashEggDialog::onTap(*view->rewardButton(), view, &KestoSmashEggRewardView1::okButtonClicked);
    return view;
}

KestoSmashEggRewardView1::KestoSmashEggRewardView1(MakeKey key)
    : View(key, Rect::make(0, 0, 270, 300))
{
    KestoSmashEggDialog::paintCard(*this);
    rewardImage_ = KestoSmashEggDialog::prizeHead(*this);
    rewardTitle_ = KestoSmashEggDialog::label(*this, Rect::make(15, 170, 240, 22), 16, 0x333333);
    rewardMessage_ = KestoSmashEggDialog::label(*this, Rect::make(15, 194, 240, 20), 12, 0x666666);
    rewardButton_ = KestoSmashEggDialog::redButton(*this, Rect::make(35, 222, 200, 40), "知道了");
    continueHint_ = KestoSmashEggDialog::continueHint(*this, 270);
}

void KestoSmashEggRewardView1::setResultDict(Value prize)
{
    resultDict_ = std::move(prize);
    refreshView();
}

void KestoSmashEggRewardView1::refreshView()
{
    if (auto picture = rewardImage())
        KestoSmashEggDialog::showPrizePicture(*picture, "bundle://smashEgg_default_virtual.png", resultDict_);
    if (auto title = rewardTitle()) title->setText(resultDict_["prize_memo"].optionalString());
    if (auto message = rewardMessage()) {
        const int type = resultDict_["prize_type"].intValue();
        message->setText(std::string(type == 0 ? "可以在个人中心--积分记录中查看!"
                : type == 1                    ? "可以在个人中心--我的优惠券中查看!"
                                               : ""));
    }
    if (auto hint = continueHint()) KestoSmashEggDialog::updateContinueHint(*hint);
}

void KestoSmashEggRewardView1::okButtonClicked()
{
    if (auto listener = delegate()) listener->virtualRewardBtnClicked(*this);
}
