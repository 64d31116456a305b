/*
 * Lists points rules fetched from the score service and lets the user start the task behind a
 * rule. viewDidLoad builds the table and bar, then sends one request; the reply becomes row items
 * and a data source, while a failure takes the loading sign away. A tapped row opens an alert
 * whose tag carries the rule id, and dismissing it with the action button passes that id to
 * runRuleAction. Inviting friends opens a share sheet as a child screen, which asks getShareVo for
 * the content of the chosen channel. The invitation texts come largely from
 * KestoPersonalCheckInModel.
 */
#include "Source/Personal/Score/KestoPointRuleCTL.h"

#include <algorithm>
#include <cmath>

#include "Source/Personal/Score/KestoPersonalScoreDataSource.h"
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInModel.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL+Navigator.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/sdk/MailComposer.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

const Color kBarRed = Color::fromRGB(0xE63955);

// Ties a rule id from the service to the title of the alert's action button.
struct RuleAction {
    int id;
    const char* button;
};
// This table decides whether a rule gets a button; what the button does is decided in
// runRuleAction. A new id with a task of its own needs an entry in both.
constexpr RuleAction kRuleActions[]
    = {{26, "立刻签到"}, {27, "马上分享"}, {29, "邀请朋友"}, {38, "立刻购买"}, {39, "马上分享"}};

} // namespace

std::shared_ptr<KestoPointRuleCTL> KestoPointRuleCTL::make()
{
    return makeShared<KestoPointRuleCTL>();
}

void KestoPointRuleCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass {className, [] { return make(); }, true});
}

KestoPointRuleCTL::KestoPointRuleCTL(MakeKey key)
    : KestoTableVCL(key)
{
    setTableViewStyle(1);
}

void KestoPointRuleCTL::initWithParams(const Value& params)
{
    KestoTableVCL::initWithParams(params);
    // Set again after the base class has handled the params, so the style is 1 whatever the base
    // left there.
    setTableViewStyle(1);
}

// The loading sign covers the table and leaves the bar free; before a table exists it takes the
// whole view.
Rect KestoPointRuleCTL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

void KestoPointRuleCTL::viewDidLoad()
{
    setTitle(std::string("积分攻略"));
    resetStyleForIOS7(*this);
    const Rect bounds = view()->bounds();
    // The table is created before the base viewDidLoad, so the base setup runs with it in place.
    auto table = addTableUnderNavigator(*this, TableViewStyle::Grouped);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    KestoTableVCL::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    headBar_ = Label::make(Rect {0, 0, bounds.size.width, 40});
    headBar_->setText(std::string(" 积分攻略"));
    headBar_->setFont(Font::boldSystemFont(16));
    headBar_->setBackgroundColor(Color::white());
    // As the table's header view the label scrolls away with the rows.
    table->setTableHeaderView(headBar_);

    titleView_ = Label::make(Rect {0, 0, 150, 44});
    titleView_->setTextColor(Color::white());
    titleView_->setFont(Font::boldSystemFont(16));
    titleView_->setBackgroundColor(Color::clear());
    titleView_->setTextAlignment(TextAlignment::Center);
    titleView_->setText(std::string("积分攻略"));
    setTitle(std::string("积分攻略"));
    addBackButtonToNavigator(*this);
    // The title styling needs both a navigator and its item, while the button below needs just the
    // navigator, hence two separate checks.
    if (auto navigator = qkNavigatorView(); navigator && navigator->navigatorItem()) {
        navigator->setTitleColor(Color::white());
        navigator->setTitleFont(Font::boldSystemFont(16));
        navigator->navigatorItem()->setTitle(std::string("积分攻略"));
    }
    if (auto navigator = qkNavigatorView()) {
        // Sits at the right end of the bar: in a view 320 wide it starts at 250. The flexible left
        // margin keeps it there when the width changes.
        auto button = Button::make(Rect {bounds.size.width - 70, 0, 70, 44});
        button->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
        button->setTitle(std::string("积分说明"), ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(14));
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->setBackgroundColor(kBarRed);
        // The screen holds the button, so a strong capture here would keep the screen alive
        // through its own button.
        button->addTarget(
            [weak = weakAs<KestoPointRuleCTL>()](Control&) {
                if (auto self = weak.lock()) self->gotoJifenshuoming();
            },
            ControlEventTouchUpInside, this);
        navigator->addSubview(button);
        explanationButton_ = button;
    }
    service_ = QKScoreApi::make();
    // The delegate is set before the request goes out, because the reply comes back through it.
    service_->setDelegate(std::static_pointer_cast<QKScoreApiDelegate>(sharedAs<KestoPointRuleCTL>()));
    loadItems();
}

void KestoPointRuleCTL::loadItems()
{
    getScoreRule();
}

// Needs service_, which viewDidLoad creates first. The loading sign shown here is taken away by
// spendScoreFinish or didNetworkError, whichever answers.
void KestoPointRuleCTL::getScoreRule()
{
    showPageLoading(*this, true);
    service_->spendScore(makeDictionary({{"product", "kesto"}}));
}

void KestoPointRuleCTL::spendScoreFinish(const Value& result)
{
    showPageLoading(*this, false);
    // A result without an "items" array adds no rows and ends in the empty notice; an entry that
    // is not a QKScoreConsume is skipped.
    if (const Array* rules = result["items"].array())
        for (const Value& one : rules->items())
            if (auto rule = one.objectAs<QKScoreConsume>()) {
                auto row = std::make_shared<KestoPointRuleListItem>();
                row->QKConsume = rule;
                // Rows keep the service's order, and didSelectRowAtIndexPath uses the row number
                // as an index into this same list.
                items().push_back(row);
            }
    if (items().empty()) showEmpty(*this, true, std::string("亲，没有数据哟"));
    resetLoadState();
    setDataSource(std::make_shared<KestoPersonalScoreDataSource>(items()));
}

void KestoPointRuleCTL::didNetworkError(const DictionaryPtr& info)
{
    showPageLoading(*this, false);
    KestoTableVCL::didNetworkError(info);
}

std::optional<std::string> KestoPointRuleCTL::buttonTitleForRule(int ruleId)
{
    for (const RuleAction& action : kRuleActions)
        if (action.id == ruleId) return std::string(action.button);
    return std::nullopt;
}

// For id 26, a score of 5 and the explanation "abc" this gives "立刻签到+5", a line break and "abc". A
// null score counts as 0 and reads "+0"; an unknown id leaves out the title, so the text starts
// with the plus sign.
std::string KestoPointRuleCTL::alertMessage(const QKScoreConsume& rule)
{
    const auto button = buttonTitleForRule(rule.spendId.intValue());
    const Value points = rule.score.isNilOrNull() ? Value(0) : rule.score;
    return button.value_or("") + stringWithFormat("+%@\n", points) + rule.spendDescription.value_or("");
}

void KestoPointRuleCTL::didSelectRowAtIndexPath(TableView&, IndexPath indexPath)
{
    // The section is not looked at, since the rows form one list. An index outside that list is
    // ignored.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items().size()) return;
    auto row = std::dynamic_pointer_cast<KestoPointRuleListItem>(items()[indexPath.row]);
    if (row && row->QKConsume) showRuleAlert(row->QKConsume);
}

// Expects a non-null rule. It is stored before the alert is shown because willPresentAlertView
// reads it from there.
void KestoPointRuleCTL::showRuleAlert(const std::shared_ptr<QKScoreConsume>& rule)
{
    scoreVo_ = rule;
    const int id = rule->spendId.intValue();
    const auto button = buttonTitleForRule(id);
    std::vector<std::string> others;
    // A rule with an unknown id still gets its alert, with no button besides "下次再说".
    if (button) others.push_back(*button);
    ruleAlert_ = AlertView::make(std::string("赚积分"), alertMessage(*rule),
        std::dynamic_pointer_cast<AlertViewDelegate>(shared_from_this()), std::string("下次再说"), others);
    // The tag carries the rule id to alertViewDidDismissWithButtonIndex, which therefore does not
    // need scoreVo_.
    ruleAlert_->setTag(id);
    ruleAlert_->show();
}

void KestoPointRuleCTL::willPresentAlertView(AlertView& alert)
{
    // Newer systems keep the standard look. An alert other than the current rule alert is left
    // alone, as is one without a stored rule.
    if (NeedResetUIStyleLikeIOS7() || &alert != ruleAlert_.get() || !scoreVo_) return;
    const QKScoreConsume& rule = *scoreVo_;
    const auto whiteLabel = [&alert](const Rect& frame, const std::string& text, double size) {
        auto label = Label::make(frame);
        label->setText(text);
        label->setTextColor(Color::white());
        label->setBackgroundColor(Color::clear());
        label->setFont(Font::systemFont(size));
        alert.addSubview(label);
        return label;
    };
    // Turns off the alert's own title and message, which would otherwise appear together with the
    // labels added below.
    alert.setDrawsOwnTexts(false);
    // The older system's alerts are dark; the white texts are made for that.
    alert.setBackgroundColor(Color::fromRGB(0x1C2A4D));
    whiteLabel(Rect {110, 0, 100, 50}, "赚积分", 20);
    auto line = View::make(Rect {5, 45, 270, 1});
    line->setBackgroundColor(Color::white());
    alert.addSubview(line);
    // The title has one line of limited width, so it is cut to its first 10 UTF-16 units: a title
    // of 12 Chinese characters loses the last two.
    whiteLabel(Rect {15, 45, 210, 60}, utf16Substring(rule.title.value_or(""), 0, 10), 20);
    const Value points = rule.score.isNilOrNull() ? Value(0) : rule.score;
    // Zero points leave this label blank, unlike the message from alertMessage, which reads "+0".
    whiteLabel(
        Rect {230, 45, 55, 60}, points.intValue() == 0 ? std::string() : stringWithFormat("+%@", points), 20);
    const std::string explanation = rule.spendDescription.value_or("");
    // Measured at 20 points and 280 wide, while the label below draws at 17 points and 250 wide.
    // The font shrinks to 0.85 but the width to about 0.89, so the drawn text tends to need less
    // height than is reserved.
    const double height
        = std::ceil(sizeWithFont(explanation, Font::systemFont(20), Size {280, kUnbounded}).height);
    whiteLabel(Rect {15, 100, 250, height}, explanation, 17)->setNumberOfLines(0);
    // For an explanation 40 high, the text ends at 140, the buttons start at 160 and the alert is
    // 220 high, which leaves 60 for the buttons. These sums go together: changing one offset means
    // changing the others.
    alert.setButtonsTop(height + 120);
    const Rect screen = screenBounds();
    const Size size {280, height + 180};
    // Centred on the screen: on 320 by 480, an alert of 280 by 220 lands at x 20, y 130.
    alert.setFrame(
        Rect {{(screen.size.width - size.width) / 2, (screen.size.height - size.height) / 2}, size});
}

void KestoPointRuleCTL::alertViewDidDismissWithButtonIndex(AlertView& alert, int buttonIndex)
{
    if (&alert != ruleAlert_.get()) return;
    // The id is read before the reset, which may release the last reference to the alert. The
    // reset also comes before the action, so ruleAlert() is already empty when the task starts.
    const int id = alert.tag();
    ruleAlert_.reset();
    // Index 0 is "下次再说", which just closes the alert.
    if (buttonIndex != 0) runRuleAction(id);
}

// Ids without a case do nothing. 38 and 39 lead to the same place even though their buttons have
// different titles.
void KestoPointRuleCTL::runRuleAction(int ruleId)
{
    switch (ruleId) {
    case 26:
        KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", "KestoPersonalCheckInVCL"}}),
            sharedAs<ViewController>());
        break;
    case 29:
        AdviseFriendsLoadAction();
        break;
    case 38:
    case 39:
        goHomeTab();
        break;
    default:
        // 27 offers "马上分享" with nothing to start: the alert only closes.
        break;
    }
}

void KestoPointRuleCTL::goHomeTab()
{
    // Fetched before the tab switch, so the pop still reaches the stack this screen was on,
    // whatever the switch does to the screen.
    auto navigation = navigationController();
    // The hook may be unset; the pop to the root then happens without a tab switch.
    if (KestoShowHomeTab()) KestoShowHomeTab()();
    if (navigation) navigation->popToRootViewControllerAnimated(false);
}

// Opens the explanation in the web screen. The address is the configured static host followed by a
// fixed path, so it follows the host settings.
void KestoPointRuleCTL::gotoJifenshuoming()
{
    KestoForwardSegue::ForwardTo(
        Value::dictionary(
            {{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"}, {"QKNavigationCTLIsModelKey", "YES"},
                {"url", QKHost(QKHostKey::StaticH5Host) + "/ms/quillahd/app/jfintro/index.html"}}),
        sharedAs<ViewController>());
}

// Passes straight through to the check-in model, so both screens give the same result.
std::string KestoPointRuleCTL::convactScale(std::int64_t value, std::int64_t base)
{
    return KestoPersonalCheckInModel::convactScale(value, base);
}

std::string KestoPointRuleCTL::sharedMsg()
{
    return KestoPersonalCheckInModel::sharedMsg(true);
}

std::string KestoPointRuleCTL::sharedMsgForWeiXin()
{
    // The first placeholder takes the invitation code and the second the page address, so the
    // argument order must follow the text.
    return stringWithFormat("注册邀请码：%@。奎拉每天都有多款独家超值9.9包邮宝贝，秒杀一切购物比价!%@",
        KestoPersonalCheckInModel::invitationCode(), KestoPersonalCheckInModel::invitationPageAddress());
}

// Builds a new object for each call. Channel 1 uses the long invitation as both title and message,
// channel 0 puts a fixed title above it, and other channels use sharedMsg for message, preview and
// suffix. The channel itself travels along in shareToTag.
std::shared_ptr<KestoShareVo> KestoPointRuleCTL::getShareVo(int channel)
{
    auto vo = std::make_shared<KestoShareVo>();
    vo->shareUrl = KestoPersonalCheckInModel::invitationPageAddress();
    if (channel == 1) {
        vo->title = sharedMsgForWeiXin();
        vo->message = sharedMsgForWeiXin();
    } else if (channel == 0) {
        vo->title = std::string("这个应用不错哦！");
        vo->message = sharedMsgForWeiXin();
    } else {
        vo->title = std::string("奎拉");
        vo->message = sharedMsg();
        vo->previewText = sharedMsg();
        vo->messageSuffix = sharedMsg();
    }
    vo->imageNormal = KestoPersonalCheckInModel::appIconAddress();
    vo->appTitle = std::string("奎拉");
    vo->shareToTag = channel;
    vo->needAppendMorvelDownload = false;
    return vo;
}

void KestoPointRuleCTL::openSharePage(int channel)
{
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", "KestoShare@KestoShareVCL"},
                                     {"shareVo", Value(getShareVo(channel))}}),
        sharedAs<ViewController>());
}

// Loads the share sheet and its configuration, attaches the sheet as a child screen, sets both
// blocks and then shows it. The blocks are set before show() so that they are in place for the
// user's first choice.
void KestoPointRuleCTL::AdviseFriendsLoadAction()
{
    auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
    // A missing storyboard or a controller of another type ends up as a null sheet.
    auto sheet = storyboard
        ? std::dynamic_pointer_cast<KestoShareSelectVCL>(
            storyboard->instantiateViewControllerWithIdentifier(KestoShareSelectVCL::storyboardIdentifier))
        : nullptr;
    auto config = KestoShareContentManage::sharedInstance().getShareContent(invitationShareType);
    // Without a sheet or a configuration the method leaves quietly, and no log entry is written.
    if (!sheet || !config) return;
    // A type below 1 is replaced by invitationShareType, which is 100; a type such as 3 is kept.
    if (config->socialType < 1) config->socialType = invitationShareType;
    sheet->setParameters(Value::dictionary({{"shareSocialBVO", Value(config)}}));
    Rect frame = sheet->view()->frame();
    // Places the sheet just below the visible area as its starting position before show().
    frame.origin.y = view()->bounds().size.height;
    sheet->view()->setFrame(frame);
    // The child relation and the subview keep the sheet alive after this method returns; the
    // finish block undoes both.
    addChildViewController(sheet);
    view()->addSubview(sheet->view());
    auto weak = weakAs<KestoPointRuleCTL>();
    // Called with the chosen channel, so the content is built at that moment. If the screen is
    // gone, it returns null.
    sheet->setPreSendBlock([weak](int tag, KestoShareSelectVCL&) -> std::shared_ptr<QKShareVo> {
        auto self = weak.lock();
        return self ? std::static_pointer_cast<QKShareVo>(self->getShareVo(tag)) : nullptr;
    });
    sheet->setFinishBlock([weak](int tag, KestoShareSelectVCL& shown, bool) {
        // Removing the sheet from its parent may release the last reference while its own block is
        // still running, so this pointer holds it until the end.
        auto keep = shown.shared_from_this();
        auto self = weak.lock();
        // The edit page needs a living screen and a channel that asks for it; the sheet is taken
        // down in either case.
        if (self && KestoUtil::needShowShareEditPage(Value(tag))) self->openSharePage(tag);
        shown.dismissView();
        shown.view()->removeFromSuperview();
        shown.removeFromParentViewController();
    });
    sheet->show();
    KestoUGCSingleton::sharedInstance().paramsLog("invote", Value());
}

void KestoPointRuleCTL::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    // The message is copied whichever index was chosen, so an index without a branch below, such
    // as 2, still leaves it on the pasteboard.
    Pasteboard::generalPasteboard().setString(sharedMsg());
    if (buttonIndex == 0) sendSMS();
    if (buttonIndex == 1) sendEmail();
    if (buttonIndex == 3) shareByWeixin();
}

void KestoPointRuleCTL::sinaWeiboSuccessNotifyCation()
{
    showSuccessTip(*this, std::string("新浪微博分享成功"));
}

void KestoPointRuleCTL::tencentWeiboSuccessNotifyCation()
{
    showSuccessTip(*this, std::string("腾讯微博分享成功"));
}

// Leaves without a word where the device cannot send texts, whereas sendEmail explains itself in
// an alert.
void KestoPointRuleCTL::sendSMS()
{
    if (!MessageComposer::canSendText()) return;
    auto composer = std::make_shared<MessageComposer>();
    composer->setBody(sharedMsg());
    composer->setRecipients({" "});
    auto weak = weakAs<KestoPointRuleCTL>();
    // The composer may finish after the screen has closed; the weak pointer then drops the result.
    // An outcome other than sent or failed shows nothing.
    composer->present([weak](MessageComposer::Result result) {
        auto self = weak.lock();
        if (!self) return;
        if (result == MessageComposer::Result::Sent) {
            showSuccessTip(*self, std::string("短信发送成功"));
        } else if (result == MessageComposer::Result::Failed) {
            AlertView::make(
                std::string("发送失败"), std::string("网络有点问题，换个地方试试？"), {}, std::string("确定"))
                ->show();
        }
    });
}

void KestoPointRuleCTL::sendEmail()
{
    // Checked before a composer is created: without a mail account the user is told to add one in
    // the system settings.
    if (!MailComposer::canSendMail()) {
        AlertView::make(std::string("无法发送邮件"),
            std::string("您还没有添加邮箱账户,请去系统设置中添加邮箱账户"), {}, std::string("好的"))
            ->show();
        return;
    }
    auto composer = std::make_shared<MailComposer>();
    composer->setSubject("分享淘宝折扣精选(奎拉)");
    composer->setMessageBody(sharedMsg(), false);
    auto weak = weakAs<KestoPointRuleCTL>();
    // Saved and sent each get a success tip and a failure gets an alert; with another result, such
    // as cancelling, the screen stays silent.
    composer->present([weak](MailComposer::Result result) {
        auto self = weak.lock();
        if (!self) return;
        if (result == MailComposer::Result::Saved) {
            showSuccessTip(*self, std::string("邮件已保存"));
        } else if (result == MailComposer::Result::Sent) {
            showSuccessTip(*self, std::string("邮件发送成功"));
        } else if (result == MailComposer::Result::Failed) {
            AlertView::make(
                std::string("发送失败"), std::string("网络有点问题，换个地方试试？"), {}, std::string("确定"))
                ->show();
        }
    });
}
