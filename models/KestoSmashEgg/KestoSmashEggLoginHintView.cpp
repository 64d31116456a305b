/*
 * Builds the log-in prompt and hands its two buttons' taps on to a delegate. The view itself is
 * clear; a white card of the same size inside it carries the message and the buttons.
 */
#include "models/KestoSmashEgg/KestoSmashEggLoginHintView.h"

#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

// The taps are wired here and not in the constructor, because onTap() needs a shared pointer to
// the view, which exists only once makeShared has returned.
std::shared_ptr<KestoSmashEggLoginHintView> KestoSmashEggLoginHintView::make()
{
    auto view = makeShared<KestoSmashEggLoginHintView>();
    KestoSmashEggDialog::onTap(*view->loginButton(), view, &KestoSmashEggLoginHintView::loginBtnClicked);
    KestoSmashEggDialog::onTap(*view->closeButton(), view, &KestoSmashEggLoginHintView::closeBtnCliced);
    return view;
}

KestoSmashEggLoginHintView::KestoSmashEggLoginHintView(MakeKey key)
    : View(key, Rect::make(0, 0, 270, 160))
{
    setBackgroundColor(Color::clear());
    auto content = View::make(bounds());
    KestoSmashEggDialog::paintCard(*content);
    addSubview(content);
    customContentView_ = content;
    messageLabel_ = KestoSmashEggDialog::label(
        *content, Rect::make(15, 30, 240, 44), 15, 0x333333, std::string("登录后才能砸蛋领奖哦"), 2);
    loginButton_ = KestoSmashEggDialog::redButton(*content, Rect::make(35, 96, 200, 40), "立即登录");
    // A square in the top right corner: 234 + 36 = 270, the card's width.
    auto close = Button::make(Rect::make(234, 0, 36, 36));
    close->setTitle(std::string("×"), ControlStateNormal);
    close->setTitleColor(Color::fromRGB(0x999999), ControlStateNormal);
    close->titleLabel()->setFont(Font::systemFont(22));
    content->addSubview(close);
    closeButton_ = close;
}

// Without a living delegate the tap does nothing.
void KestoSmashEggLoginHintView::loginBtnClicked()
{
    if (auto listener = delegate()) listener->loginBtnClicked(*this);
}

void KestoSmashEggLoginHintView::closeBtnCliced()
{
    if (auto listener = delegate()) listener->closeDialogBtnClicked(*this);
}
