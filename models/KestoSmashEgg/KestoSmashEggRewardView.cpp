#include "models/KestoSmashEgg/KestoSmashEggRewardView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoSmashEggRewardView> KestoSmashEggRewardView::make()
{
    auto view = makeShared<KestoSmashEggRewardView>();
    std::weak_ptr<KestoSmashEggRewardView> weakView = view;
    view->rewardButton()->addTarget(
        [weakView](Control&) {
            if (auto self = weakView.lock()) self->getRewardButtonClicked();
        },
        ControlEventTouchUpInside, view.get());
    return view;
}

KestoSmashEggRewardView::KestoSmashEggRewardView(MakeKey key)
    : View(key, Rect::make(0, 0, 270, 300))
{
    KestoSmashEggDialog::paintCard(*this);
    KestoSmashEggDialog::label(*this, Rect::make(0, 14, 270, 24), 17, 0xE63955, std::string("恭喜您砸中了"));
    auto picture = QKImageView::make(Rect::make(75, 46, 120, 120));
    addSubview(picture);
    rewardImage_ = picture;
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
    if (auto picture = rewardImage()) {
        picture->unsetImage();
        picture->setDefaultImage(
            QKURLCache::sharedCache()->imageForURL("bundle://smashEgg_default_physical.png"));
        picture->setUrlPath(resultDict_["prize_pic"].optionalString());
    }
    if (auto text = rewardDes()) text->setText(resultDict_["prize_memo"].optionalString());
    if (auto hint = continueHint()) KestoSmashEggDialog::updateContinueHint(*hint);
}

void KestoSmashEggRewardView::getRewardButtonClicked()
{
    if (auto listener = delegate()) listener->physicalRewardBtnClicked(*this);
}
