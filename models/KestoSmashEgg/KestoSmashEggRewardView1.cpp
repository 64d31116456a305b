/*
 * Builds the prize dialog with a title, a hint about where the prize can be looked up and one
 * button, 知道了, whose tap goes to a weakly held delegate. A refresh runs the base class first, then
 * sets both labels from the same result dictionary.
 */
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
    : KestoSmashEggPrizeView(key, "bundle://smashEgg_default_virtual.png")
{
    rewardTitle_ = KestoSmashEggDialog::label(*this, Rect::make(15, 170, 240, 22), 16, 0x333333);
    rewardMessage_ = KestoSmashEggDialog::label(*this, Rect::make(15, 194, 240, 20), 12, 0x666666);
    addButton(222, "知道了");
}

void KestoSmashEggRewardView1::refreshView()
{
    KestoSmashEggPrizeView::refreshView();
    const Value& prize = resultDict();
    if (auto title = rewardTitle()) title->setText(prize["prize_memo"].optionalString());
    if (auto message = rewardMessage()) {
        // 0 sends the user to the points record and 1 to the coupons; with another type, say 2,
        // the text becomes empty, so a reused view does not keep the hint of an earlier prize.
        const int type = prize["prize_type"].intValue();
        message->setText(std::string(type == 0 ? "可以在个人中心--积分记录中查看!"
                : type == 1                    ? "可以在个人中心--我的优惠券中查看!"
                                               : ""));
    }
}

void KestoSmashEggRewardView1::okButtonClicked()
{
    if (auto listener = delegate()) listener->virtualRewardBtnClicked(*this);
}
