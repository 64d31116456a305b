/*
 * Builds the confirmation dialog: two texts, a button and the continue hint. A tap on the button
 * passes through IKnowBtnClicked() and reaches the delegate as okBtnClicked().
 */
#include "models/KestoSmashEgg/KestoSmashEggMessageView.h"

#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoSmashEggMessageView> KestoSmashEggMessageView::make()
{
    auto view = makeShared<KestoSmashEggMessageView>();
    KestoSmashEggDialog::onTap(*view->messageButton(), view, &KestoSmashEggMessageView::IKnowBtnClicked);
    return view;
}

KestoSmashEggMessageView::KestoSmashEggMessageView(MakeKey key)
    : View(key, Rect::make(0, 0, 270, 180))
{
    KestoSmashEggDialog::paintCard(*this);
    titleLabel_ = KestoSmashEggDialog::label(
        *this, Rect::make(0, 16, 270, 24), 17, 0xE63955, std::string("提交成功"));
    messageLabel_ = KestoSmashEggDialog::label(*this, Rect::make(15, 46, 240, 44), 13, 0x666666,
        std::string("我们会尽快与您联系，请保持手机畅通"), 2);
    messageButton_ = KestoSmashEggDialog::redButton(*this, Rect::make(35, 100, 200, 40), "我知道了");
    // Starts 10 points below the button, whose bottom edge is at 100 + 40 = 140.
    continueHint_ = KestoSmashEggDialog::continueHint(*this, 150);
}

// The constructor does not weigh the hint against the smash count, so this must run after the
// count or the thresholds change.
void KestoSmashEggMessageView::refreshView()
{
    if (auto hint = continueHint()) KestoSmashEggDialog::updateContinueHint(*hint);
}

void KestoSmashEggMessageView::IKnowBtnClicked()
{
    if (auto listener = delegate()) listener->okBtnClicked(*this);
}
