/*
 * Builds the invite page in code: a picture, two white panels of markup text and a button, stacked
 * in a scroll view, where each lower piece is placed from the measured height of the text above
 * it. The invitation code comes from KestoPersonalCheckInModel at each use and is not stored here.
 * A touch on the button is logged, then leads either to login or to a share sheet added as a child
 * controller. The sheet calls back into blocks that ask the model for content by channel and take
 * the sheet down at the end. registerClass() has to run before the storyboard can create the page.
 */
#include "Source/Personal/ToCheckIn/KestoInvitingFriendsVCL.h"

#include "Source/Personal/ToCheckIn/KestoPersonalCheckInModel.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

void KestoInvitingFriendsVCL::registerClass()
{
    // The factory makes the page for its identifier; the call after it names that identifier as
    // the initial one, which instantiateInitialViewController() relies on.
    Storyboard::registerFactory(
        storyboardName, identifier, [] { return makeShared<KestoInvitingFriendsVCL>(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

KestoInvitingFriendsVCL::KestoInvitingFriendsVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

// The loading view takes the whole view, the strip under the navigator included, and not just the
// scroll view's area.
Rect KestoInvitingFriendsVCL::getLoadingRect()
{
    return view()->bounds();
}

// Passes straight to the model, so both share one conversion. For example 1234503 in base 36 gives
// "QGJR", and 0 gives an empty string.
std::string KestoInvitingFriendsVCL::convactScale(std::int64_t value, std::int64_t base)
{
    return KestoPersonalCheckInModel::convactScale(value, base);
}

// Worked out anew on each call from the current user and month; without a user it is empty.
std::string KestoInvitingFriendsVCL::invitingCode() const
{
    return KestoPersonalCheckInModel::invitationCode();
}

// The code is the last run of the text, which is why the copy area can be placed at the foot of
// the block. With an empty code the block ends after its "邀请码: " label.
std::string KestoInvitingFriendsVCL::firstBlockMarkup(const std::string& code)
{
    return stringWithFormat(
        "<font face='System' size=18 color='#E63955'>参与方式:<br></font><font face='System' size=13 "
        "color='#666666'>1.邀请好友下载并安装奎拉客户端<br></font><font face='System' size=13 "
        "color='#666666'>2.好友注册奎拉账号时填入你的专属邀请码即可<br></font></font><font "
        "face='System' size=13 color='#666666'>邀请码: </font><font face='System' size=15 "
        "color='#E63955'>%@</font>",
        Value(code));
}

// The plus sign belongs to the reward and is added only when there is one: "5" gives "+5", while a
// missing or empty reward leaves nothing between the words instead of a lone plus. The monthly
// limit of +80 is fixed text and does not follow the configuration.
std::string KestoInvitingFriendsVCL::secondBlockMarkup(const std::optional<std::string>& reward)
{
    const std::string text = reward && !reward->empty() ? "+" + *reward : std::string();
    return stringWithFormat(
        "<font face='System' size=18 color='#E63955'>规则 :<br></font><font face='System' size=13 "
        "color='#666666'>每成功邀请一个小伙伴得</font><font face='System' size=18 "
        "color='#E63955'>%@</font><font face='System' size=13 color='#666666'>积分,每月最多可获得</"
        "font><font face='System' size=18 color='#E63955'>+80</font><font face='System' size=13 "
        "color='#666666'>积分哦~</font>",
        Value(text));
}

void KestoInvitingFriendsVCL::viewDidLoad()
{
    KestoTableVCL::viewDidLoad();
    // Asked for as soon as the page loads, because the invite button later reads this content
    // through getShareContent() and does nothing if it gets none.
    KestoShareContentManage::sharedInstance().loadRemoteShareContent(invitationShareType);
    setTitle(std::string("邀请好友"));
    resetStyleForIOS7(*this);
    // The navigator and its item can each be missing, so the title is also set on the controller
    // itself above.
    if (auto navigator = qkNavigatorView(); navigator && navigator->navigatorItem()) {
        navigator->setTitleColor(Color::white());
        navigator->setTitleFont(Font::boldSystemFont(16));
        navigator->navigatorItem()->setTitle(std::string("邀请好友"));
    }
    addBackButtonToNavigator(*this);
    auto bar = qkNavigatorView();
    // Content starts at the navigator's lower edge, or at the top of the view when there is no
    // navigator.
    const double top = bar ? bar->frame().origin.y + bar->frame().size.height : 0;
    const Rect bounds = view()->bounds();
    const double width = bounds.size.width;
    view()->setBackgroundColor(Color::fromRGB(0xF5F5F5));
    backgroundScrollView_ = ScrollView::make(Rect {0, top, width, bounds.size.height - top});
    backgroundScrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view()->addSubview(backgroundScrollView_);

    // Centred by hand: a view 320 wide puts the 300 wide picture at x 10.
    topImageView_ = ImageView::make(Rect {(width - 300) / 2, 15, 300, 110});
    topImageView_->setImage(
        QKURLCache::sharedCache()->imageForURL("bundle://check_in_inviting_friends_icon@2x.png"));
    topImageView_->setContentMode(ContentMode::ScaleAspectFit);
    backgroundScrollView_->addSubview(topImageView_);

    // A starting frame only; the real height is set once the text has been measured. 120 is the
    // 104 of the label plus 8 above and below.
    firstImageView_ = View::make(Rect {10, 135, width - 20, 120});
    firstImageView_->setBackgroundColor(Color::white());
    firstImageView_->layer()->setCornerRadius(4);
    backgroundScrollView_->addSubview(firstImageView_);
    // The label keeps 10 to each side inside the panel: in a view 320 wide the panel is 300 and
    // the label 280.
    firstLabel_ = RichTextLabel::make(Rect {10, 8, width - 40, 104});
    firstLabel_->setNumberOfLines(0);
    firstLabel_->setMarkup(firstBlockMarkup(invitingCode()));
    // The label takes no touches itself, leaving them to the panel and the copy area laid over it.
    firstLabel_->setUserInteractionEnabled(false);
    firstImageView_->addSubview(firstLabel_);

    auto secondPanel = View::make(Rect {10, 265, width - 20, 80});
    secondPanel->setBackgroundColor(Color::white());
    secondPanel->layer()->setCornerRadius(4);
    backgroundScrollView_->addSubview(secondPanel);
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    // Before a configuration is there, tip is null and the second block is written without a
    // reward.
    const auto tip = config ? config->configTipBVO : nullptr;
    secondLabel_ = RichTextLabel::make(Rect {10, 8, width - 40, 64});
    secondLabel_->setNumberOfLines(0);
    secondLabel_->setMarkup(secondBlockMarkup(tip ? tip->inviteFriendsScoreReward : std::nullopt));
    secondPanel->addSubview(secondLabel_);
    // Each block as high as its text: the reward's line may wrap.
    const double firstHeight = std::max(104.0, firstLabel_->sizeThatFits(Size {width - 40, 10000}).height);
    firstLabel_->setFrame(Rect {10, 8, width - 40, firstHeight});
    firstImageView_->setFrame(Rect {10, 135, width - 20, firstHeight + 16});
    const double secondHeight = std::max(64.0, secondLabel_->sizeThatFits(Size {width - 40, 10000}).height);
    secondLabel_->setFrame(Rect {10, 8, width - 40, secondHeight});
    // Panel top, text, 16 of padding and a gap of 10. At the least height this is 135 + 104 + 16 +
    // 10 = 265, the starting position above; a text 130 high moves it to 291.
    const double secondTop = 135 + firstHeight + 16 + 10;
    secondPanel->setFrame(Rect {10, secondTop, width - 20, secondHeight + 16});

    // At the least heights the button sits at 265 + 64 + 16 + 20 = 365. The scroll content then
    // ends at 429, which is the button's 44 and 20 of space below it.
    const double buttonTop = secondTop + secondHeight + 16 + 20;
    inviteBtn_ = Button::make(Rect {(width - 280) / 2, buttonTop, 280, 44});
    inviteBtn_->setBackgroundColor(Color::fromRGB(0xE63955));
    inviteBtn_->layer()->setCornerRadius(2);
    inviteBtn_->setTitle(std::string("邀请好友"), ControlStateNormal);
    inviteBtn_->setTitleColor(Color::white(), ControlStateNormal);
    inviteBtn_->titleLabel()->setFont(Font::systemFont(18));
    // The page owns the button and the button owns this handler, so a strong capture would keep
    // the page alive for good.
    inviteBtn_->addTarget(
        [weak = weakAs<KestoInvitingFriendsVCL>()](Control&) {
            if (auto self = weak.lock()) self->invitingFriendsToRegister();
        },
        ControlEventTouchUpInside, this);
    backgroundScrollView_->addSubview(inviteBtn_);
    backgroundScrollView_->setContentSize(Size {width, buttonTop + 64});

    // The code ends the first block; a press held on the panel at its foot copies it.
    const Size block = firstLabel_->frame().size;
    copyArea_
        = View::make(Rect {block.width * 0.25, block.height * 0.9, block.width * 0.3, block.height * 0.3});
    copyArea_->setBackgroundColor(Color::clear());
    copyArea_->addGestureRecognizer(LongPressGestureRecognizer::make(
        [weak = weakAs<KestoInvitingFriendsVCL>()](GestureRecognizer& press) {
            auto self = weak.lock();
            // A held press reports further states after Began. Acting on Began alone gives one
            // copy and one tip for each press, while the finger is still down.
            if (self && press.state() == GestureRecognizerState::Began) self->tapToDumplicateTheCode();
        }));
    firstImageView_->addSubview(copyArea_);
}

// Keeps the two pieces of fixed width in the middle when the view's width changes; only x is
// touched, so the heights worked out in viewDidLoad stay.
void KestoInvitingFriendsVCL::viewWillLayoutSubviews()
{
    KestoTableVCL::viewWillLayoutSubviews();
    const double width = view()->bounds().size.width;
    // The casts give the list one element type, as it cannot mix an image view and a button.
    for (const std::shared_ptr<View>& centred :
        {std::static_pointer_cast<View>(topImageView_), std::static_pointer_cast<View>(inviteBtn_)}) {
        // Both are null until viewDidLoad has made them, and a layout pass may come before that.
        if (!centred) continue;
        Rect frame = centred->frame();
        frame.origin.x = (width - frame.size.width) / 2;
        centred->setFrame(frame);
    }
}

// Asks for the code again instead of picking it out of the label's markup.
void KestoInvitingFriendsVCL::tapToDumplicateTheCode()
{
    Pasteboard::generalPasteboard().setString(invitingCode());
    showSuccessTip(*this, std::string("复制邀请码成功"));
}

// The router is given this page's navigation controller first, so that login opens on the stack
// the user is looking at. Outside a navigation controller the router is left as it was.
void KestoInvitingFriendsVCL::toLoginPage()
{
    auto& router = KestoForwardSingleton::sharedInstance();
    if (auto navigation = navigationController()) router.setNavigationController(navigation);
    router.forward().openLoginPage(Value());
}

void KestoInvitingFriendsVCL::invitingFriendsToRegister()
{
    // Logged ahead of every check, so touches by users who are not logged in count too.
    KestoUGCSingleton::sharedInstance().paramsLog("invote", Value());
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // No user, a user without an id and a user with an empty id all count as logged out.
    if (!user || !user->userId || user->userId->empty()) {
        toLoginPage();
        return;
    }
    auto config = KestoShareContentManage::sharedInstance().getShareContent(invitationShareType);
    // Without content for this share type the touch ends here, with no message.
    if (!config) return;
    if (config->socialType < 1) config->socialType = invitationShareType;
    const auto methods = config->shareMethodArray();
    // At least one method must be more than white space: a list such as "" and " " counts as
    // empty, and no sheet is shown.
    if (!methods || std::none_of(methods->begin(), methods->end(), [](const std::string& method) {
            return !trimWhitespaceAndNewlines(method).empty();
        }))
        return;
    config->socialType = invitationShareType;
    auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
    auto sheet = storyboard
        ? std::dynamic_pointer_cast<KestoShareSelectVCL>(
            storyboard->instantiateViewControllerWithIdentifier(KestoShareSelectVCL::storyboardIdentifier))
        : nullptr;
    if (!sheet) return;
    // Handed over before the first call of view(), which loads the sheet's view, so that it has
    // its content by then.
    sheet->setParameters(Value::dictionary(
        {{"shareVo", Value(std::make_shared<KestoShareVo>())}, {"shareSocialBVO", Value(config)}}));
    Rect frame = sheet->view()->frame();
    // The sheet starts just below the visible area, its top at this view's height, and is shown
    // from there.
    frame.origin.y = view()->bounds().size.height;
    sheet->view()->setFrame(frame);
    // As a child the sheet is owned by this page while it is on screen; the finish block undoes
    // both this and the subview.
    addChildViewController(sheet);
    view()->addSubview(sheet->view());
    // Makes a model for each call and takes only the "shareVo" entry for the chosen channel. It
    // captures nothing, so it cannot hold the page.
    sheet->setPreSendBlock([](int tag, KestoShareSelectVCL&) -> std::shared_ptr<QKShareVo> {
        auto model = std::make_shared<KestoPersonalCheckInModel>();
        return model->getShareContent(tag)["shareVo"].objectAs<QKShareVo>();
    });
    auto weak = weakAs<KestoInvitingFriendsVCL>();
    sheet->setFinishBlock([weak](int tag, KestoShareSelectVCL& shown, bool) {
        // Removing the sheet from its parent may drop its last owner while this block still uses
        // it; keep holds it until the block returns.
        auto keep = shown.shared_from_this();
        auto self = weak.lock();
        // Only channels that need the edit page open it. The sheet is taken down in either case,
        // even when the page itself has gone.
        if (self && KestoUtil::needShowShareEditPage(Value(tag))) self->openSharePage(tag);
        shown.dismissView();
        shown.view()->removeFromSuperview();
        shown.removeFromParentViewController();
    });
    sheet->show();
}

// Hands on the whole content dictionary for the channel, where the sheet's block takes just the
// share object, and names this page as the one to forward from.
void KestoInvitingFriendsVCL::openSharePage(int channel)
{
    auto model = std::make_shared<KestoPersonalCheckInModel>();
    KestoForwardSegue::ForwardTo(model->getShareContent(channel), sharedAs<ViewController>());
}
