/*
 * Shows one share record for editing, with its title, channel, picture and message, sends it, and
 * leaves the screen after a success. `setParameters` has to run before the view loads, because
 * `viewDidLoad` copies the record into the views once and nothing refreshes them later. `send`
 * writes the edited message back into the record and passes it to `KestoShareContentManage`, whose
 * two callbacks either close the editor or free the button again. `sending_` links these steps and
 * keeps a second send from starting while one is out.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareVCL.h"

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextView.h"

using namespace platform;

namespace {
constexpr double kBarHeight = 44;
constexpr double kMargin = 20;
constexpr double kPictureSide = 90;
constexpr std::uint32_t kRed = 0xE63955;
// How long the sent tip stays before the editor leaves.
constexpr double kLeaveAfterSent = 2;
} // namespace

// Has to run before the storyboard is asked for this screen, since the factory registered here is
// what builds it under that name and identifier.
void KestoShareVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, storyboardIdentifier, [] { return makeShared<KestoShareVCL>(); });
}

KestoShareVCL::KestoShareVCL(MakeKey key)
    : KestoVCL(key)
{
}

// Without a "shareVo" entry the record stays empty. The screen then still opens, with blank
// fields, and `send` does nothing.
void KestoShareVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    shareVo_ = params["shareVo"].objectAs<KestoShareVo>();
}

std::string KestoShareVCL::channelCaption(int shareToTag)
{
    switch (shareToTag) {
    case KestoShareToChat:
        return "分享到微信好友";
    case KestoShareToMoments:
        return "分享到微信朋友圈";
    case KestoShareToSMS:
        return "分享到短信";
    default:
        return "分享";
    }
}

void KestoShareVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(Color::white());
    const Rect bounds = root->bounds();
    const double width = bounds.size.width;
    // `y` is the top edge of the next row and grows by each row's height plus its gap. With the 20
    // points for the status bar the title starts at 36, the channel at 36 + 44 + 6 = 86, picture
    // and message at 86 + 18 + 12 = 116, and the button at 116 + 130 + 24 = 270.
    double y = (NeedResetUIStyleLikeIOS7() ? 20 : 0) + 16;

    titleLabel_ = Label::make(Rect::make(kMargin, y, width - 2 * kMargin, 44));
    titleLabel_->setFont(Font::boldSystemFont(16));
    titleLabel_->setTextColor(Color::fromRGB(0x333333));
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setText(shareVo_ && shareVo_->title ? *shareVo_->title : std::string());
    root->addSubview(titleLabel_);
    y += 44 + 6;

    channelLabel_ = Label::make(Rect::make(kMargin, y, width - 2 * kMargin, 18));
    channelLabel_->setFont(Font::systemFont(13));
    channelLabel_->setTextColor(Color::fromRGB(0x999999));
    channelLabel_->setText(channelCaption(shareVo_ ? shareVo_->shareToTag : 0));
    root->addSubview(channelLabel_);
    y += 18 + 12;

    pictureView_ = QKImageView::make(Rect::make(kMargin, y, kPictureSide, kPictureSide));
    pictureView_->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    pictureView_->setClipsToBounds(true);
    // With no address, or an empty one, nothing is loaded and the grey square stays as a
    // placeholder.
    if (shareVo_ && shareVo_->imageNormal && !shareVo_->imageNormal->empty()) pictureView_->setUrlPath(shareVo_->imageNormal);
    root->addSubview(pictureView_);

    // The message takes what the picture leaves: it starts at 20 + 90 + 10 = 120, so on a view 320
    // points wide it is 320 - 120 - 20 = 180 wide.
    const double textX = kMargin + kPictureSide + 10;
    messageView_ = TextView::make(Rect::make(textX, y, width - textX - kMargin, 130));
    messageView_->setFont(Font::systemFont(14));
    messageView_->setTextColor(Color::fromRGB(0x444444));
    messageView_->setBackgroundColor(Color::white());
    messageView_->layer()->setBorderWidth(1);
    messageView_->layer()->setBorderColor(Color::fromRGB(0xD1D1D1));
    messageView_->layer()->setCornerRadius(2);
    messageView_->setClipsToBounds(true);
    messageView_->setText(shareVo_ && shareVo_->message ? *shareVo_->message : std::string());
    root->addSubview(messageView_);
    y += 130 + 24;

    // The button belongs to this screen and keeps the handler, so a strong pointer in it would
    // make a cycle and the screen would never be released.
    auto weak = weakAs<KestoShareVCL>();
    sendButton_ = Button::make(Rect::make(kMargin, y, width - 2 * kMargin, 40));
    sendButton_->setBackgroundImage(KestoUtil::imageWithColor(Color::fromRGB(kRed), Rect::make(0, 0, 1, 1)), ControlStateNormal);
    sendButton_->setTitle(std::string("发送"), ControlStateNormal);
    sendButton_->setTitleColor(Color::white(), ControlStateNormal);
    sendButton_->titleLabel()->setFont(Font::systemFont(16));
    sendButton_->layer()->setCornerRadius(3);
    sendButton_->setClipsToBounds(true);
    sendButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->send();
        },
        ControlEventTouchUpInside, this);
    root->addSubview(sendButton_);

    // The app's back bar, along the foot.
    setTitle(std::string(screenTitle));
    addBackButtonToNavigator(*this);
    // The bar is moved to the foot. The flexible top margin keeps it there when the view changes
    // height, and it is brought to the front so that the views added before cannot cover it.
    if (auto navigator = qkNavigatorView()) {
        navigator->setTitleColor(Color::white());
        navigator->setTitleFont(Font::boldSystemFont(16));
        if (navigator->navigatorItem()) navigator->navigatorItem()->setTitle(std::string(screenTitle));
        navigator->setFrame(Rect::make(0, bounds.size.height - kBarHeight, width, kBarHeight));
        navigator->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        root->bringSubviewToFront(navigator.get());
    }
}

void KestoShareVCL::viewWillAppear(bool animated)
{
    KestoVCL::viewWillAppear(animated);
    // Done at each appearance and not once at load, because another screen may have shown the bar
    // again in between.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

// Leaves quietly if there is no record, if a send is still out, or if the channel is one that
// would not answer.
void KestoShareVCL::send()
{
    if (!shareVo_ || sending_) return;
    const int to = shareVo_->shareToTag;
    // Only these channels answer a send; another would leave the editor waiting.
    if (to != KestoShareToChat && to != KestoShareToMoments && to != KestoShareToSMS) return;
    // The text view holds the user's edits, and the record sees them only here. An emptied field
    // is sent as an empty message, not as the original one.
    if (messageView_) {
        messageView_->resignFirstResponder();
        shareVo_->message = messageView_->text();
    }
    auto social = std::make_shared<KestoShareSocialBVO>();
    social->shareVo = shareVo_;
    // Set before the call, because `share` can report a failure before it returns. Set afterwards,
    // the flag would overwrite that reset and block the button for good.
    sending_ = true;
    // The callbacks may come after the user has left the screen. The weak pointer lets the screen
    // go, and a late answer is then dropped.
    auto weak = weakAs<KestoShareVCL>();
    KestoShareContentManage::sharedInstance().share(
        social, to,
        [weak](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            hideLoadingView(*self);
            if (auto message = result["message"].optionalString()) showSuccessTip(*self, message);
            // `sending_` stays set after a success, so the button cannot send again during these
            // two seconds. The pointer is locked anew because the screen may be gone by then.
            RunLoop::main().postDelayed(kLeaveAfterSent, [weak] {
                if (auto again = weak.lock()) again->goBack(true);
            });
        },
        [weak](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            hideLoadingView(*self);
            // The chat app's model reports "hideLoading" just before it sends: the send is
            // still out, so the button stays guarded.
            if (result["hideLoading"]) return;
            self->sending_ = false;
            // A cancelled chat share reports a nil result without a message: the button works
            // again, but no tip is shown.
            if (auto message = result["message"].optionalString()) showTextTip(*self, message);
        });
}
