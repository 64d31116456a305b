/*
 * Runs the account page: points, grade and total spending in a header, four account rows, and a
 * log-out button in the footer. viewDidLoad builds the views with a spending of zero; each
 * appearance then asks for points and grade, and the finish handlers write into the views built
 * earlier, so they need viewDidLoad to have run. A new grade record also goes into the shared data
 * model and its archive. Logging out passes from the alert through the favourites queue to the
 * passport request, and a status of 200 ends with a notification and a pop. Callbacks hold the
 * page weakly, so replies after its end are dropped.
 */
#include "Source/Personal/PersonalInfo/KestoPersonalInfoViewCTL.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "Source/Personal/PerSet/KestoPersonalBars.h"
#include "Source/Personal/PersonalInfo/KestoPersonalUsernameCell.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"
#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// A missing text and an empty one count as the same here, so callers may read the value only after
// a true result.
bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

// A user record can exist without an id. Requests and pages that belong to an account depend on
// this check, not on the record alone.
bool userWithId()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && hasText(user->userId);
}

std::shared_ptr<Label> label(const Rect& frame, double size, unsigned colour)
{
    auto l = Label::make(frame);
    l->setFont(Font::systemFont(size));
    l->setTextColor(Color::fromRGB(colour));
    l->setBackgroundColor(Color::clear());
    return l;
}

} // namespace

void KestoPersonalInfoViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoPersonalInfoViewCTL>(className));
}

// The grade service gets its delegate later, in viewDidLoad, since no shared pointer to the page
// exists while its constructor runs.
KestoPersonalInfoViewCTL::KestoPersonalInfoViewCTL(MakeKey key)
    : KestoTableVCL(key)
    , gradeService_(std::make_shared<KestoMyGradeService>())
    , personalCenterService_(std::make_shared<KestoPersonalCenterService>())
    , passportService_(QKPassportService::make())
{
}

// Turns yuan into a slider position piece by piece, so that the low grades get more room than
// their amounts would on an even scale. Within a piece the position grows evenly: 750 gives 250 /
// 500 * 45 + 31 = 53.5, and 3000 gives 2000 / 4000 * 85 + 76 = 118.5. The exact borders have their
// own values, which the marks in viewDidLoad also use, so changing a number here moves the marks
// along with the thumb.
double KestoPersonalInfoViewCTL::sliderValue(double y)
{
    // Exactly zero stands at 3, a little inside the slider's lower end of 1.
    if (y == 0) return 3;
    if (y < 500) return y / 500 * 30;
    if (y == 500) return 31;
    if (y < 1000) return (y - 500) / 500 * 45 + 31;
    if (y == 1000) return 76;
    if (y < 5000) return (y - 1000) / 4000 * 85 + 76;
    if (y == 5000) return 161;
    // The line would pass 279 from about 9917 yuan on: 9950 gives 4950 / 5000 * 120 + 161 = 279.8.
    // The cap keeps it at the position used for 10000 and more.
    if (y < 10000) return std::min(279.0, (y - 5000) / 5000 * 120 + 161);
    return 279;
}

std::string KestoPersonalInfoViewCTL::spendingText(std::int64_t fen)
{
    // From the integer: a six-digit "%g" of the yuan amount would turn 1,234,567 fen
    // into 12345.70.
    const bool negative = fen < 0;
    // The sign is taken off in unsigned arithmetic, because negating the smallest 64-bit integer
    // as a signed value would overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(fen) : static_cast<std::uint64_t>(fen);
    // The longest result is a sign, 17 digits, the point, two decimals, the three bytes of the
    // unit in UTF-8 and the end mark: 25 bytes.
    char text[48];
    // Two padded digits keep the place of small remainders: 1205 fen reads 12.05, and -5 fen reads
    // -0.05 with its sign, which the whole part of zero could not carry.
    std::snprintf(text, sizeof text, "%s%" PRIu64 ".%02" PRIu64 "元", negative ? "-" : "", magnitude / 100,
        magnitude % 100);
    return text;
}

void KestoPersonalInfoViewCTL::viewDidLoad()
{
    gradeService_->setDelegate(std::static_pointer_cast<KestoMyGradeServiceDelegate>(sharedAs<KestoPersonalInfoViewCTL>()));
    KestoShareContentManage::sharedInstance().loadRemoteShareContent(9);
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
    view()->setClipsToBounds(true);
    const double top = 20;
    const Rect bounds = view()->bounds();
    const double width = bounds.size.width;
    // The height leaves out the 20 points above the table and 44 at the bottom.
    auto table = TableView::make(Rect {0, top, width, bounds.size.height - top - 44}, TableViewStyle::Grouped);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setBackgroundColor(Color::white());
    view()->addSubview(table);
    // The table is handed over before the base's viewDidLoad, so the base finds it already set.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    KestoBottomNavigator(*this, std::string("账户信息"));

    // The header: name and points, grade, the spending bar between its marks.
    headerView_ = View::make(Rect {0, 0, width, 170});
    headerView_->setBackgroundColor(Color::fromRGB(0xE63955));
    headerView_->setClipsToBounds(true);
    auto picture = ImageView::make(Rect {15, 15, 50, 50});
    picture->setImage(QKImage("bundle://personal_home_user_default@2x.png"));
    headerView_->addSubview(picture);
    userNameLabel_ = label(Rect {75, 18, width - 90, 20}, 16, 0xFFFFFF);
    headerView_->addSubview(userNameLabel_);
    scoreLabel_ = label(Rect {75, 42, 180, 18}, 13, 0xFFFFFF);
    headerView_->addSubview(scoreLabel_);
    gradeImageView_ = ImageView::make(Rect {width - 50, 25, 30, 30});
    gradeImageView_->setImage(QKImage("bundle://z0@2x.png"));
    headerView_->addSubview(gradeImageView_);
    // The page owns the header and footer, and these own the buttons with their handlers. A strong
    // pointer in a handler would close that circle and keep the page alive for good.
    auto weakSelf = weakAs<KestoPersonalInfoViewCTL>();
    helpButton_ = Button::make(Rect {width - 80, 58, 70, 18});
    helpButton_->setTitle(std::string("等级规则"), ControlStateNormal);
    helpButton_->setTitleColor(Color::white(), ControlStateNormal);
    helpButton_->titleLabel()->setFont(Font::systemFont(11));
    helpButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->helpButtonEvent();
        },
        ControlEventTouchUpInside, this);
    headerView_->addSubview(helpButton_);
    auto consume = label(Rect {15, 80, 80, 18}, 13, 0xFFFFFF);
    consume->setText(std::string("累计消费："));
    headerView_->addSubview(consume);
    myConsumeValueLabel_ = label(Rect {90, 80, width - 105, 18}, 13, 0xFFFFFF);
    headerView_->addSubview(myConsumeValueLabel_);
    slider_ = Slider::make(Rect {15, 108, width - 30, 20});
    // The slider only displays; its value comes from reloadHeaderView.
    slider_->setUserInteractionEnabled(false);
    // The track pictures keep their round ends: only their middles stretch.
    const auto track = [](const char* name) {
        auto picture = QKImage(name);
        // Each cap is half the width less half a point, which leaves one point in the middle to
        // stretch: a picture 20 wide gets caps of 9.5. A picture that did not load is passed on as
        // null.
        const double cap = picture ? picture->size().width / 2 - 0.5 : 0;
        return picture ? picture->resizableImageWithCapInsets(EdgeInsets {0, cap, 0, cap}) : picture;
    };
    slider_->setThumbImage(QKImage("bundle://personal_info_img_rank_left@2x.png"));
    slider_->setMinimumTrackImage(track("bundle://personal_info_img_rank_left@2x.png"));
    slider_->setMaximumTrackImage(track("bundle://personal_info_img_rank_gradeground.png"));
    // The range of 1 to 280 spans 279, the divisor that markX uses below. The three places with
    // these numbers have to change together.
    slider_->setMinimumValue(1);
    slider_->setMaximumValue(280);
    headerView_->addSubview(slider_);
    // Each mark stands where the bar's thumb stands for that spending.
    const Rect bar = slider_->trackRectForBounds(slider_->bounds());
    // The share of the track is the slider position counted from 1: 500 yuan stands at 31, so its
    // mark is 30 / 279, about 11 percent, along the track.
    const auto markX = [&](double yuan) {
        return slider_->frame().origin.x + bar.origin.x + bar.size.width * (sliderValue(yuan) - 1) / 279;
    };
    const int marks[] = {0, 500, 1000, 5000, 10000};
    for (int i = 0; i < 5; ++i) {
        // Labels are 40 wide and begin 20 to the left, which centres them on the mark.
        const double x = markX(marks[i]);
        auto mark = label(Rect {x - 20, 132, 40, 14}, 10, 0xFFFFFF);
        mark->setTextAlignment(TextAlignment::Center);
        mark->setText(std::to_string(marks[i]));
        headerView_->addSubview(mark);
        auto grade = label(Rect {x - 20, 148, 40, 14}, 10, 0xFFD6DC);
        grade->setTextAlignment(TextAlignment::Center);
        grade->setText("Z" + std::to_string(i));
        headerView_->addSubview(grade);
        // The first and last marks get labels but no separator, so three separators are kept.
        if (i == 0 || i == 4) continue;
        auto separator = ImageView::make(Rect {x - 0.5, 113, 1, 10});
        separator->setImage(QKImage("bundle://personal_info_img_rank_separater@2x.png"));
        separateViews_.push_back(separator);
        headerView_->addSubview(separator);
    }
    table->setTableHeaderView(headerView_);

    footerView_ = View::make(Rect {0, 0, width, 100});
    logoutButton_ = Button::make(Rect {15, 30, width - 30, 44});
    logoutButton_->setBackgroundImage(
        KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect {0, 0, 1, 1}), ControlStateNormal);
    logoutButton_->setTitle(std::string("退出登录"), ControlStateNormal);
    logoutButton_->setTitleColor(Color::white(), ControlStateNormal);
    logoutButton_->titleLabel()->setFont(Font::systemFont(16));
    logoutButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->logout();
        },
        ControlEventTouchUpInside, this);
    footerView_->addSubview(logoutButton_);
    table->setTableFooterView(footerView_);

    // The header must be complete by now, since this call writes to its spending label and slider.
    // Until a grade arrives it shows 0.00 with the thumb at 3.
    reloadHeaderView(0);
    reloadItems();
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // The phone number is preferred as the name shown; the user's name stands in when there is
    // none.
    if (user) userNameLabel_->setText(hasText(user->phone) ? user->phone : user->name);
}

void KestoPersonalInfoViewCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // Asking at each appearance brings points and grade up to date after a return from another
    // page. Without a user id neither request is sent.
    if (userWithId()) {
        getScoreAccount();
        gradeService_->getMyGrade(nullptr);
    }
    if (auto table = tableView()) table->setTableFooterView(footerView_);
}

// Builds the rows anew each time because the phone row's title depends on the current user. Each
// row carries a tag, and taps and the bind button go by that tag, so rows can be reordered here
// without touching those methods.
void KestoPersonalInfoViewCTL::reloadItems()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    const auto row = [](int tag, std::string title, const char* picture) {
        auto item = std::make_shared<KestoPersonalUsernameItem>();
        item->personalRowTag = tag;
        item->title = std::move(title);
        item->itemImage = QKImage(picture);
        return std::static_pointer_cast<Object>(item);
    };
    QKItems rows = {row(passwordRow, "修改账户密码", "bundle://personal_info_icon_password@2x.png"),
        row(phoneRow, user && hasText(user->phone) ? *user->phone : std::string("未绑定手机号"),
            "bundle://personal_info_icon_phone@2x.png"),
        row(inviteRow, "邀请好友注册送80积分", "bundle://personal_info_icon_friend@2x.png"),
        row(addressRow, "收货地址", "bundle://personal_info_icon_address@2x.png")};
    // The new source is set before the reload, which would otherwise show the old rows again.
    setDataSource(std::make_shared<KestoPersonalInfoDataSource>(rows));
    if (auto table = tableView()) table->reloadData();
}

// Takes fen. The text is made from the integer itself, while the slider needs yuan: 75000 fen
// shows as 750.00 and puts the thumb at 53.5.
void KestoPersonalInfoViewCTL::reloadHeaderView(std::int64_t fen)
{
    myConsumeValueLabel_->setText(spendingText(fen));
    slider_->setMinimumValue(1);
    slider_->setMaximumValue(280);
    slider_->setValue(sliderValue(static_cast<double>(fen) / 100));
}

// Asks for the first page of the score account, though only its score is used. On an error the
// label keeps its last text.
void KestoPersonalInfoViewCTL::getScoreAccount()
{
    auto weakSelf = weakAs<KestoPersonalInfoViewCTL>();
    personalCenterService_->getUserScoreAccountsInformation(
        makeDictionary({{"type", "0"}, {"pageNum", "1"}, {"pageSize", "15"}, {"ssoUrl", UrlSSO() + "/m/jump_to"}}),
        [weakSelf](const Value& account) {
            if (auto self = weakSelf.lock()) self->getScoreAccountFinish(account);
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoPersonalInfoViewCTL::getScoreAccountFinish(const Value& account)
{
    // The dashes remain when the score is missing, empty, or neither text nor number, so an
    // unknown score is never shown as zero.
    userScore_ = "--";
    const Value score = account["score"];
    // The account's conversion gives an empty text for a null score.
    if ((score.isString() || score.isNumber()) && !score.stringValue().empty()) userScore_ = score.stringValue();
    scoreLabel_->setText("我的积分：" + userScore_);
    reloadItems();
}

void KestoPersonalInfoViewCTL::getMyGradeFinish(const DictionaryPtr& result)
{
    // A null result becomes a null value, which yields no record and ends at the check below.
    auto grade = result ? result->objectForKey("items") : Value();
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto record = grade.objectAs<KestoMyGradeVo>();
    // A reply without a record, or with the one the model already holds, causes no archiving and
    // no redraw.
    if (!record || record == model.myGradeVo().objectAs<KestoMyGradeVo>()) return;
    // The record enters the shared model before it is archived, so the archive includes it.
    model.setMyGradeVo(grade);
    model.archive();
    reloadItems();
    reloadHeaderView(record->price);
    // Grades count from one and the pictures from zero: grade 3 shows z2, while grade 1 and
    // anything below show z0.
    gradeImageView_->setImage(QKImage(record->grade > 1 ? stringWithFormat("bundle://z%d@2x.png", record->grade - 1)
                                                         : std::string("bundle://z0@2x.png")));
}

void KestoPersonalInfoViewCTL::didNetworkError(const DictionaryPtr& info)
{
    KestoTableVCL::didNetworkError(info);
}

void KestoPersonalInfoViewCTL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    // Other kinds of cell have no such button and stay as the base left them.
    auto* row = dynamic_cast<KestoPersonalUsernameCell*>(&cell);
    if (!row) return;
    auto item = std::dynamic_pointer_cast<KestoPersonalUsernameItem>(row->item());
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    const auto& button = row->operationButton();
    // The button belongs to the phone row alone, and only while no number is bound. Cells are
    // reused, so it has to be hidden explicitly for the other rows; one left visible would turn up
    // beside the wrong title.
    if (!item || item->personalRowTag != phoneRow || (user && hasText(user->phone))) {
        button->setHidden(true);
        return;
    }
    button->setHidden(false);
    button->setBackgroundImage(KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect {0, 0, 1, 1}), ControlStateNormal);
    // A reused cell may still hold the handler from an earlier display. Without this removal
    // handlers would pile up and one tap would open the page several times. The owner pointer
    // passed here must match the one given to addTarget.
    button->removeTarget(this, ControlEventTouchUpInside);
    auto weakSelf = weakAs<KestoPersonalInfoViewCTL>();
    button->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->openBindPhone();
        },
        ControlEventTouchUpInside, this);
}

void KestoPersonalInfoViewCTL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource());
    // The rows form one flat list, so the row number alone is the index. It is checked against the
    // current source before use.
    if (!source || indexPath.row < 0 || indexPath.row >= static_cast<int>(source->items().size())) return;
    auto item = std::dynamic_pointer_cast<KestoPersonalUsernameItem>(source->items()[indexPath.row]);
    if (!item) return;
    auto& forward = KestoForwardSingleton::sharedInstance().forward();
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    switch (item->personalRowTag) {
    case passwordRow:
        forward.openFetchPasswordPage(Value());
        break;
    case phoneRow:
        // With a number already bound a tap does nothing.
        if (!user || !hasText(user->phone)) forward.openAwakeAcountPage(Value());
        break;
    case inviteRow:
        // Without a user id the invitation row stays silent, whereas the address row below leads
        // to the login page.
        if (userWithId())
            KestoForwardSegue::ForwardTo(Value::dictionary({{QKVForwardSegueIdentifierKey, "KestoInvitingFriendsVCL"}}),
                sharedAs<ViewController>());
        break;
    case addressRow:
        if (userWithId())
            KestoForwardSegue::ForwardTo(
                Value::dictionary({{QKVForwardSegueIdentifierKey, "KestoAddress"}}), sharedAs<ViewController>());
        else
            forward.openLoginPage(Value());
        break;
    default:
        break;
    }
}

std::shared_ptr<View> KestoPersonalInfoViewCTL::viewForHeaderInSection(TableView& tableView, int section)
{
    const auto source = dataSource();
    // Before a data source is set the header is made without a title.
    return KestoPersonalSectionHeader(view()->bounds().size.width, 20,
        source ? source->titleForHeaderInSection(tableView, section) : std::nullopt);
}

std::string KestoPersonalInfoViewCTL::gradeRulesPageUrl()
{
    return QKHost(QKHostKey::StaticH5Host) + "/ms/quillahd/app/client/jifendengji.html";
}

void KestoPersonalInfoViewCTL::helpButtonEvent()
{
    KestoForwardSegue::ForwardTo(Value::dictionary({{QKVForwardSegueIdentifierKey, "QKVWebViewCTL@KestoWebVCL"},
                                     {"url", Value(gradeRulesPageUrl())}}),
        sharedAs<ViewController>());
}

// Leads to the same page as a tap on the phone row without a number.
void KestoPersonalInfoViewCTL::openBindPhone()
{
    KestoForwardSingleton::sharedInstance().forward().openAwakeAcountPage(Value());
}

// Only asks; the work starts in alertViewClickedButtonAtIndex once the user agrees.
void KestoPersonalInfoViewCTL::logout()
{
    alert_ = AlertView::make(std::string("您确定要退出吗？"), std::nullopt, weakAs<AlertViewDelegate>(),
        std::string("取消"), {"确定"});
    // The tag goes on before the alert shows, because the handler accepts a click only from an
    // alert that carries it.
    alert_->setTag(logoutAlertTag);
    alert_->show();
}

void KestoPersonalInfoViewCTL::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex)
{
    // Index 1 is the confirming button; the cancel button and alerts with another tag end here.
    if (alert.tag() != logoutAlertTag || buttonIndex != 1) return;
    showPopupLoadingView(*this, std::string("正在退出..."), true);
    // The user's unsent favourite changes go first, with the queue's bounded wait: what
    // stays unsent waits under the user for the next login.
    auto weakSelf = weakAs<KestoPersonalInfoViewCTL>();
    // Both branches below share this step. It may run after a wait, so it looks the page up again,
    // and if the page has gone no request is sent.
    auto send = [weakSelf] {
        if (auto self = weakSelf.lock()) self->sendLogout();
    };
    // With no favourites queue there is nothing to wait for, and the request goes out at once.
    if (auto queue = KestoDataModelSingleton::sharedInstance().currentFavoriteModel())
        queue->synchronizeThen(send);
    else
        send();
}

void KestoPersonalInfoViewCTL::sendLogout()
{
    passportService_->setBaseUrlString(KestoPassportSessionURLPath());
    auto weakSelf = weakAs<KestoPersonalInfoViewCTL>();
    passportService_->logout(
        KestoPassportClientParams(false),
        [weakSelf](const Value& reply) {
            if (auto self = weakSelf.lock()) self->logoutFinish(reply);
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            // One lock keeps the page alive through all the calls below. The page stays open after
            // a failure, so the user can try again.
            auto self = weakSelf.lock();
            if (!self) return;
            self->dealError(error);
            hidePopupLoadingView(*self);
            // The logout's own words replace the list's general one.
            hideTip(*self);
            showErrorTip(*self, std::string("退出登录失败，网络连接失败"));
        });
}

void KestoPersonalInfoViewCTL::logoutFinish(const Value& reply)
{
    // The chat ends whatever the passport answered.
    QKIMManage::sharedInstance().setEnableAutoConnect(false);
    QKIMUserUnreadStorage::shareInstance().setServerJid(std::nullopt);
    // Automatic connection was switched off first, so that ending the connection does not lead to
    // a new one.
    QKIMManage::sharedInstance().disconnect(nullptr);
    hidePopupLoadingView(*this);
    // A reply that arrives is not yet a success: the status inside it decides.
    if (reply["status"].intValue() == 200) {
        // The application shell clears the login state.
        NotificationCenter::defaultCenter().postNotificationName(KestoShouldCleanLoginStateNotification, nullptr);
        userScore_.clear();
        showSuccessTip(*this, std::string("退出成功"));
        // The page may have no navigation controller, in which case the login state is cleared all
        // the same.
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    // With another status no notification is posted and the page stays, so the log-out button
    // remains at hand.
    showFailTip(*this, std::string("退出失败"));
}
