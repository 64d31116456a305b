/*
 * Runs the daily check-in page: a header with the points total, check-in button, calendar and
 * reminder switch above a table of earn-points rows. On appearing, the page first draws the stored
 * record and then asks the server. Answers to both kinds of check-in request meet in
 * checkInFinish(), which picks the look by "status" and rebuilds the rows. The follow checks set
 * flags that take finished follow rows out of the model. Callbacks that may outlive the page hold
 * it weakly, and an action that needs a login waits in toAnotherPageSelector_ until the login
 * notification.
 */
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInVCL.h"

#include <algorithm>
#include <cstdlib>

#include "Source/Personal/ToCheckIn/KestoCheckInCalendarVCL.h"
#include "Source/Personal/ToCheckIn/KestoCheckInReminderSwitch.h"
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInModel.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

constexpr double totalScoreFontSizeIfUserDidNotLogin = 15;
constexpr double totalScoreFontSizeIfUserCheckedIn = 30;
const Color pageRed = Color::fromRGB(0xE63955);
const Color checkedGrey = Color::fromRGB(0xA0A0A0);
// Shared by the whole file and overwritten in viewDidLoad() with the page width less 20, before
// settingAppearence() lays out the calendar with it.
double calendarMainViewWidth = 300;

bool loggedIn()
{
    return KestoDataModelSingleton::sharedInstance().isLoggedIn();
}

// Empty when nobody is logged in or the user has no id. The follow marks use it as the first part
// of their key.
std::string userId()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId ? *user->userId : std::string();
}

// Null while there is no configuration or it holds no tips, so callers test the result before
// reading a field.
std::shared_ptr<KestoConfigTipBVO> tips()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config ? config->configTipBVO : nullptr;
}

// A mark is an entry whose value is its own key, as storeMark() writes it. Anything else under
// that key counts as not followed.
bool hasMark(const std::string& key)
{
    return KestoDataModelSingleton::sharedInstance().weixinAndQQFollowDic()[key] == Value(key);
}

// Works on a copy of the dictionary and sets it back whole, so the marks of other users and of the
// other follow method are kept. Without a dictionary it starts from an empty one.
void storeMark(const std::string& key)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto marks = model.weixinAndQQFollowDic().dictionary()
        ? std::make_shared<Dictionary>(*model.weixinAndQQFollowDic().dictionary())
        : makeDictionary();
    marks->setObject(key, Value(key));
    model.setWeixinAndQQFollowDic(Value(marks));
    model.archive();
}

// "followed" read the loose way: true, 1 or "1".
bool truthy(const Value& value)
{
    return value.boolValue();
}

} // namespace

void KestoPersonalCheckInVCL::registerClass()
{
    Storyboard::registerFactory(
        storyboardName, identifier, [] { return makeShared<KestoPersonalCheckInVCL>(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

// Sets up what the page needs before it has a view: the follow-mark dictionary, one reminder
// object that is rescheduled again and again, and the observers. The observers can therefore fire
// before viewDidLoad(), when the labels don't exist yet.
KestoPersonalCheckInVCL::KestoPersonalCheckInVCL(MakeKey key)
    : KestoTableVCL(key)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.weixinAndQQFollowDic().dictionary()) {
        model.setWeixinAndQQFollowDic(Value(makeDictionary()));
        model.archive();
    }
    checkInReminderNotification_ = KestoCheckInManager::makeCheckInReminderNotification();
    checkInService_ = std::make_shared<KestoBusinessDataService>();
    followService_ = std::make_shared<KestoBusinessDataService>();

    auto& center = NotificationCenter::defaultCenter();
    // These handlers capture this directly and not weakly. They rely on the destructor removing
    // everything registered under observerKey_, so a new observer must use the same key.
    center.addObserver(observerKey_, KestoQueryCheckInInformationFinishNotification, nullptr,
        [this](const Notification& note) { appHaveGotNewCheckInInformation(note); });
    center.addObserver(observerKey_, ApplicationDidBecomeActiveNotification, nullptr,
        [this](const Notification&) { refreshAppearanceWhenApplicationBecameActive(); });
    center.addObserver(observerKey_, KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr,
        [this](const Notification&) { userLoginSuccessfully(); });
    center.addObserver(observerKey_, KestoSettingsViewCTLWillLogoutNotifyCation, nullptr,
        [](const Notification&) { KestoCheckInManager::sharedInstance().clearCheckInDateAfterUserLogout(); });
}

KestoPersonalCheckInVCL::~KestoPersonalCheckInVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// An empty rectangle far off the screen, so that whatever is placed in it does not show.
Rect KestoPersonalCheckInVCL::getLoadingRect()
{
    return Rect {-1000, -1000, 0, 0};
}

// Makes the table and hands it over before the base class's viewDidLoad() runs, so that it finds
// the table in place. The header is built after that, and the rows come last.
void KestoPersonalCheckInVCL::viewDidLoad()
{
    setTitle(std::string("每日签到"));
    resetStyleForIOS7(*this);
    auto bar = qkNavigatorView();
    // The table starts at the lower edge of the navigator bar. A bar at 20 with a height of 44
    // puts it at 64 and makes it 64 shorter than the view; without a bar it fills the view.
    const double top = bar ? bar->frame().origin.y + bar->frame().size.height : 0;
    const Rect bounds = view()->bounds();
    auto table = TableView::make(Rect {0, top, bounds.size.width, bounds.size.height - top});
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    view()->addSubview(table);
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    view()->setBackgroundColor(pageRed);
    // Must come before settingAppearence(), which uses it for the calendar's panel and cells. A
    // page 375 wide gives 355, which leaves 10 on either side.
    calendarMainViewWidth = bounds.size.width - 20;
    settingAppearence();
    if (loggedIn()) {
        if (KestoCheckInManager::sharedInstance().userVisitCheckInPageFristTimeToday())
            startRefreshHeaderLoading();
        else
            showLoadingView(*this, std::string("正在加载"));
    }
    // Creates the model on this first call; filtering and row taps do nothing until it exists.
    reloadData();
}

// Builds the header from top to bottom, adding up its height on the way, and hands it to the table
// once the size is final. The labels made here are used without a null check by the methods that
// set the button states, so those must not run earlier.
void KestoPersonalCheckInVCL::settingAppearence()
{
    addBackButtonToNavigator(*this);
    const double width = view()->bounds().size.width;
    // The header content: the total with its unit, the points label and the button.
    if (!checkInBackgroundView_) {
        checkInBackgroundView_ = View::make(Rect {0, 0, width, 150});
        checkInBackgroundView_->setBackgroundColor(pageRed);
        auto card = View::make(Rect {10, 10, width - 20, 130});
        card->setBackgroundColor(Color::white());
        card->layer()->setCornerRadius(4);
        checkInBackgroundView_->addSubview(card);
        auto caption = Label::make(Rect {0, 18, width, 16});
        caption->setText(std::string("我的积分"));
        caption->setFont(Font::systemFont(12));
        caption->setTextColor(Color::fromRGB(0x9E9E9E));
        caption->setTextAlignment(TextAlignment::Center);
        caption->setBackgroundColor(Color::clear());
        checkInBackgroundView_->addSubview(caption);
        totalScoreLabel_ = Label::make(Rect {width / 2 - 80, 36, 160, 36});
        totalScoreLabel_->setTextAlignment(TextAlignment::Center);
        totalScoreLabel_->setBackgroundColor(Color::clear());
        checkInBackgroundView_->addSubview(totalScoreLabel_);
        newCheckInButton_ = Button::make(Rect {width / 2 - 70, 86, 140, 36});
        newCheckInButton_->setBackgroundColor(pageRed);
        newCheckInButton_->setTitleColor(Color::white(), ControlStateNormal);
        newCheckInButton_->titleLabel()->setFont(Font::boldSystemFont(15));
        newCheckInButton_->setTitle(std::string("今日签到"), ControlStateNormal);
        // The page owns the header, the header its button and the button this handler. A strong
        // capture would close that circle: the page would never be destroyed and its observers
        // never removed.
        auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
        newCheckInButton_->addTarget(
            [weakSelf](Control&) {
                if (auto self = weakSelf.lock()) self->checkInAction();
            },
            ControlEventTouchUpInside, this);
        checkInBackgroundView_->addSubview(newCheckInButton_);
        scoreCanBeAddedLabel_ = Label::make(Rect {width / 2 + 28, 86, 40, 36});
        scoreCanBeAddedLabel_->setFont(Font::boldSystemFont(13));
        scoreCanBeAddedLabel_->setTextColor(Color::fromRGB(0xFFE08A));
        scoreCanBeAddedLabel_->setBackgroundColor(Color::clear());
        checkInBackgroundView_->addSubview(scoreCanBeAddedLabel_);
        auto rules = Button::make(Rect {width - 80, 14, 60, 20});
        rules->setTitle(std::string("签到规则"), ControlStateNormal);
        rules->setTitleColor(Color::fromRGB(0x9E9E9E), ControlStateNormal);
        rules->titleLabel()->setFont(Font::systemFont(12));
        rules->addTarget(
            [weakSelf](Control&) {
                if (auto self = weakSelf.lock()) self->readCheckInRules();
            },
            ControlEventTouchUpInside, this);
        checkInBackgroundView_->addSubview(rules);
    }
    auto header = checkInBackgroundView_;
    double height = header->frame().size.height;
    if (!calendarViewController_) {
        calendarViewController_ = KestoCheckInCalendarVCL::make();
        calendarBackgroundView_
            = View::make(Rect {(width - calendarMainViewWidth) / 2, height, calendarMainViewWidth, 200});
        calendarBackgroundView_->setBackgroundColor(Color::white());
        header->addSubview(calendarBackgroundView_);
        // The calendar is asked for 35 cells but answers with the number it laid out. 42 make the
        // panel 30 taller and 28 make it 30 shorter; any other count keeps it at 200.
        const int cells = calendarViewController_->addCalendarViewTo(
            Rect {0, 0, calendarMainViewWidth, 200}, 35, calendarBackgroundView_);
        height += 200;
        double grow = 0;
        if (cells == 42) grow = 30;
        if (cells == 28) grow = -30;
        // The panel and the running height must change by the same amount, or the strip below
        // would overlap the calendar or leave a gap. With 42 cells the height goes from 150 over
        // 350 to 380, the strip starts at 390 and the header ends at 400.
        if (grow != 0) {
            Rect panel = calendarBackgroundView_->frame();
            panel.size.height += grow;
            calendarBackgroundView_->setFrame(panel);
            height += grow;
            header->setClipsToBounds(true);
        }
        auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
        calendarViewController_->userDidTapCalendarPromotionInfo
            = [weakSelf](const std::shared_ptr<KestoPromotionEntranceItem>& entry) {
                  if (auto self = weakSelf.lock()) self->goToPromotionPage(entry);
              };
    }
    auto strip = View::make(Rect {0, height + 10, width, 12});
    strip->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    header->addSubview(strip);
    height += 20;
    // Set before setTableHeaderView(), so the table receives the header at its full height.
    header->setFrame(Rect {0, 0, width, height});

    const double panelWidth = calendarBackgroundView_->frame().size.width;
    checkInReminderSwitch_ = KestoCheckInReminderSwitch::make(Rect {panelWidth - 45, 5, 53, 27});
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    checkInReminderSwitch_->userClickCheckInReminderAction = [weakSelf](bool on) {
        if (auto self = weakSelf.lock()) self->switchReminder(on);
    };
    calendarBackgroundView_->addSubview(checkInReminderSwitch_);
    auto reminderLabel = Label::make(Rect {panelWidth - 100, 5 - 3, 70, 27});
    reminderLabel->setText(std::string("签到提醒"));
    reminderLabel->setFont(Font::systemFont(12));
    reminderLabel->setTextColor(Color::fromRGB(0x808080));
    reminderLabel->setBackgroundColor(Color::clear());
    calendarBackgroundView_->addSubview(reminderLabel);

    addHeaderRefreshView();
    if (auto table = tableView()) table->setTableHeaderView(header);

    // A second points label in the same place, which flies to the total after a check-in. It
    // copies the frame and font of the first, so that one has to be built before it. Until it is
    // needed it lies at the back, behind the white card.
    scoreCanBeAddedCloneLabel_ = Label::make(scoreCanBeAddedLabel_->frame());
    scoreCanBeAddedCloneLabel_->setBackgroundColor(Color::clear());
    scoreCanBeAddedCloneLabel_->setTextColor(Color::fromRGB(0xF4B045));
    scoreCanBeAddedCloneLabel_->setFont(scoreCanBeAddedLabel_->font());
    header->addSubview(scoreCanBeAddedCloneLabel_);
    header->sendSubviewToBack(scoreCanBeAddedCloneLabel_.get());

    newCheckInButton_->setClipsToBounds(true);
    newCheckInButton_->layer()->setCornerRadius(2.5);
    // A tap leads to the login page. It works only in the logged-out look, since
    // showLoggedInLabels() turns the label's interaction off.
    totalScoreLabel_->addGestureRecognizer(TapGestureRecognizer::make([weakSelf](GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->toLoginPage();
    }));
    const Rect total = totalScoreLabel_->frame();
    totalScoreUnitLabel_ = Label::make(Rect {total.origin.x, 0, total.size.width, total.size.height});
    totalScoreUnitLabel_->setText(std::string());
    totalScoreUnitLabel_->setHidden(true);
    totalScoreUnitLabel_->setTextAlignment(TextAlignment::Left);
    totalScoreUnitLabel_->setFont(Font::systemFont(15));
    totalScoreUnitLabel_->setBackgroundColor(Color::clear());
    // A child of the total label, so its frame is in that label's coordinates and it moves along
    // with the number.
    totalScoreLabel_->addSubview(totalScoreUnitLabel_);
    // Kept as the reference that adjustingTotalScoreLabelAndItsUnitLabelsFrame() restores before
    // it measures.
    totalScoreLabelFrame_ = total;
}

// Ends the loading signs and shows the model's rows as they now stand. The model is made only
// once, so follow rows that filterWeiXinAndQQItems() has erased from it do not return here.
void KestoPersonalCheckInVCL::reloadData()
{
    hideLoadingView(*this);
    doneLoadingHeaderRefresh();
    if (!checkInModel_) {
        checkInModel_ = std::make_shared<KestoPersonalCheckInModel>();
        setModel(checkInModel_);
    }
    // The model leaves introductionAction empty because it knows nothing of the page. It is filled
    // in before the rows are handed on, and held weakly because the page owns the model that owns
    // the row.
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    for (const auto& row : checkInModel_->earnScoreItemsArray())
        if (auto more = std::dynamic_pointer_cast<KestoEarnScoreItemWithSubtitle>(row))
            more->introductionAction = [weakSelf] {
                if (auto self = weakSelf.lock()) self->goToGettingMoreScorePage();
            };
    // The page's item list and the data source are set from the same array and must change
    // together; filterWeiXinAndQQItems() keeps to this as well.
    setItems(checkInModel_->earnScoreItemsArray());
    setDataSource(std::make_shared<KestoPersonalCheckInDataSource>(
        std::vector<QKItems> {checkInModel_->earnScoreItemsArray()}, checkInModel_->earnScoreSectionArray()));
}

// With a login, the answer to the request leads to reloadData() through checkInFinish(). Without
// one there is nothing to ask and the rows are shown directly. The filter does nothing while there
// is no model.
void KestoPersonalCheckInVCL::loadItems()
{
    if (loggedIn())
        requestCheckInInformation();
    else
        reloadData();
    filterWeiXinAndQQItems();
}

void KestoPersonalCheckInVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(true);
    (void)animated;
    if (loggedIn()) {
        // Draws the stored record straight away, so the user need not wait for the answer to the
        // request that viewDidAppear() sends.
        changeCheckInButtonAppearance();
        checkWeiXinFollowStatus();
        checkQQZoneFollowStatus();
    } else {
        showLoggedOut();
    }
}

// Asks again each time the page appears, for instance on the way back from the login or a follow
// page, as the state may have changed there.
void KestoPersonalCheckInVCL::viewDidAppear(bool animated)
{
    KestoTableVCL::viewDidAppear(animated);
    if (loggedIn()) requestCheckInInformation();
}

// ---------------------------------------------------------------------------------------
// Button states

void KestoPersonalCheckInVCL::showLoggedOut()
{
    newCheckInButton_->setTitle(std::string("签到赚积分"), ControlStateNormal);
    newCheckInButton_->setTitleEdgeInsets(EdgeInsets {0, 0, 0, 0});
    scoreCanBeAddedLabel_->setText(std::string());
    totalScoreLabel_->setText(std::string("未登录"));
    totalScoreLabel_->setTextColor(pageRed);
    totalScoreLabel_->setFont(Font::systemFont(totalScoreFontSizeIfUserDidNotLogin));
    // Switches on the tap that opens the login page; the text is a prompt here and not a number.
    totalScoreLabel_->setUserInteractionEnabled(true);
    totalScoreUnitLabel_->setHidden(true);
}

// The part that both logged-in looks share. It undoes what showLoggedOut() set: the small font,
// the tap and the hidden unit.
void KestoPersonalCheckInVCL::showLoggedInLabels()
{
    totalScoreLabel_->setFont(Font::boldSystemFont(totalScoreFontSizeIfUserCheckedIn));
    totalScoreLabel_->setTextColor(pageRed);
    totalScoreLabel_->setUserInteractionEnabled(false);
    totalScoreUnitLabel_->setHidden(false);
    totalScoreUnitLabel_->setTextColor(pageRed);
}

void KestoPersonalCheckInVCL::changeCheckInButtonAppearance()
{
    // Cleared so that "未登录" or an old total does not stay when no record is stored. In that case
    // the total is blank until the server answers.
    totalScoreLabel_->setText(std::string());
    showLoggedInLabels();
    auto record = KestoCheckInManager::storedRecord();
    if (!record) return;
    if (KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday()) {
        showCheckedIn(
            record->totalScore, record->tomorrowScore, record->continuousCheckInDays, record->todayScore);
        // Set here because showCheckedIn() changes only the look. The other branch needs no such
        // line, as showNotYet() resets the flag itself.
        userCheckInFinished_ = true;
    } else {
        showNotYet(record->totalScore, record->todayScore, record->continuousCheckInDays);
    }
}

// Puts the unit right after the centred number. It reads the label's text, so it has to be called
// after the total is set.
void KestoPersonalCheckInVCL::adjustingTotalScoreLabelAndItsUnitLabelsFrame()
{
    totalScoreLabel_->setFrame(totalScoreLabelFrame_);
    const std::string text = totalScoreLabel_->text().value_or("");
    const double textWidth = sizeWithFont(text, Font::systemFont(totalScoreFontSizeIfUserCheckedIn),
        Size {totalScoreLabelFrame_.size.width, kUnbounded})
                                 .width;
    const double labelWidth = totalScoreLabelFrame_.size.width;
    // The number's right edge is half the label plus half the text, and 3 more makes the gap. In a
    // label 160 wide, a text of 50 puts the unit at 80 + 25 + 3 = 108. A text wider than the label
    // counts as 160, so the unit starts at 163.
    totalScoreUnitLabel_->setFrame(Rect {labelWidth / 2 + std::min(textWidth, labelWidth) / 2 + 3, 3,
        totalScoreLabelFrame_.size.width, totalScoreLabelFrame_.size.height});
    totalScoreUnitLabel_->setText(std::string("分"));
}

// Takes four ints in the order total, tomorrow, days, today, while showNotYet() takes total,
// today, days. The compiler won't notice a swap. Only the look changes here; callers set
// userCheckInFinished_ and store the record where they need to.
void KestoPersonalCheckInVCL::showCheckedIn(int total, int tomorrow, int days, int today)
{
    (void)days;
    (void)today;
    showLoggedInLabels();
    newCheckInButton_->setTitle(std::string("明日签到"), ControlStateNormal);
    // Moves the title to the left to make room for the points label, which covers the button's
    // right part: the button ends 70 right of the middle and the label spans from 28 to 68.
    newCheckInButton_->setTitleEdgeInsets(EdgeInsets {0, -14, 0, 0});
    newCheckInButton_->setBackgroundColor(checkedGrey);
    scoreCanBeAddedLabel_->setText(stringWithFormat("+%d", tomorrow));
    totalScoreLabel_->setText(stringWithFormat("%d", total));
    adjustingTotalScoreLabelAndItsUnitLabelsFrame();
}

void KestoPersonalCheckInVCL::showNotYet(int total, int today, int days)
{
    (void)days;
    // The day may have changed since the page opened: the button works again.
    userCheckInFinished_ = false;
    showLoggedInLabels();
    newCheckInButton_->setTitle(std::string("今日签到"), ControlStateNormal);
    newCheckInButton_->setTitleEdgeInsets(EdgeInsets {0, -14, 0, 0});
    newCheckInButton_->setBackgroundColor(pageRed);
    scoreCanBeAddedLabel_->setText(stringWithFormat("+%d", today));
    totalScoreLabel_->setText(stringWithFormat("%d", total));
    adjustingTotalScoreLabelAndItsUnitLabelsFrame();
}

// For a user who has already checked in today, by the server's word or the stored record. Besides
// the look it sets the flag that makes checkInAction() stop, and gives the manager a new record
// dated today.
void KestoPersonalCheckInVCL::settingAppearanceIfUserHadCheckedIn(
    int total, int tomorrow, int days, int today)
{
    showCheckedIn(total, tomorrow, days, today);
    userCheckInFinished_ = true;
    auto record = std::make_shared<KestoScoreVo>();
    record->tomorrowScore = tomorrow;
    record->todayScore = today;
    record->totalScore = total;
    record->continuousCheckInDays = days;
    record->checkInDateString = KestoCheckInManager::todayDateString();
    record->queryCheckInInforDateString = KestoCheckInManager::todayDateString();
    record->checkInFinishToday = true;
    KestoCheckInManager::sharedInstance().userFinishCheckIn(record);
}

// Plays the success: "+today" flies to the total, the total counts up, and the button then turns
// grey. The record is stored at once and not after the animation, so leaving the page in between
// loses nothing.
void KestoPersonalCheckInVCL::settingAppearanceAfterSuccessfullyCheckIn(
    int total, int tomorrow, int days, int today)
{
    auto header = checkInBackgroundView_;
    scoreCanBeAddedCloneLabel_->setText(stringWithFormat("+%d", today));
    header->bringSubviewToFront(scoreCanBeAddedCloneLabel_.get());
    // Remembered so the completion can put the label back where it began; the next flight would
    // otherwise start at the total.
    const Rect from = scoreCanBeAddedCloneLabel_->frame();
    const Rect totalFrame = totalScoreLabel_->frame();
    Rect to = from;
    to.origin.x = header->frame().size.width / 2;
    to.origin.y = totalFrame.origin.y + totalFrame.size.height / 2;
    // The animation holds both views weakly. If the page goes away meanwhile, the blocks find
    // nothing and stop.
    std::weak_ptr<Label> clone = scoreCanBeAddedCloneLabel_;
    std::weak_ptr<View> weakHeader = header;
    View::animate(
        1.0,
        [clone, to] {
            if (auto label = clone.lock()) label->setFrame(to);
        },
        [clone, from, weakHeader](bool) {
            auto label = clone.lock();
            if (!label) return;
            label->setFrame(from);
            if (auto h = weakHeader.lock()) h->sendSubviewToBack(label.get());
        });
    // The count starts from the number on the screen. A blank or non-numeric text such as "未登录"
    // reads as 0.
    const int start = std::atoi(totalScoreLabel_->text().value_or("").c_str());
    newCheckInButton_->setTitle(std::string("今日签到"), ControlStateNormal);
    scoreCanBeAddedLabel_->setText(stringWithFormat("+%d", today));
    auto record = std::make_shared<KestoScoreVo>();
    record->tomorrowScore = tomorrow;
    record->totalScore = total;
    record->continuousCheckInDays = days;
    record->checkInDateString = KestoCheckInManager::todayDateString();
    record->queryCheckInInforDateString = KestoCheckInManager::todayDateString();
    record->checkInFinishToday = true;
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The stored record must be replaced before archive(), or the old one would be archived.
    model.setUserScoreInfoVo(Value(record));
    model.archive();
    KestoCheckInManager::sharedInstance().userFinishCheckIn(record);

    // The count-up: a step every 0.5 s from 1 s on, then the checked-in look.
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    int step = 0;
    // Each step carries its own copy of value. Going from 120 to 123 shows 121 after 1 s, 122
    // after 1.5 s and 123 after 2 s, and the checked-in look follows at 2.5 s. If total is not
    // above start, no step runs and that look comes after 1 s.
    for (int value = start + 1; value <= total; ++value, ++step)
        dispatchMainAfter(1.0 + 0.5 * step, [weakSelf, value] {
            if (auto self = weakSelf.lock()) self->totalScoreLabel_->setText(stringWithFormat("%d", value));
        });
    // step now equals the number of values scheduled, so this block runs half a second after the
    // last of them. Only here does the label change from today's points to tomorrow's.
    dispatchMainAfter(1.0 + 0.5 * step, [weakSelf, tomorrow] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->newCheckInButton_->setTitle(std::string("明日签到"), ControlStateNormal);
        self->newCheckInButton_->setBackgroundColor(checkedGrey);
        self->scoreCanBeAddedLabel_->setText(stringWithFormat("+%d", tomorrow));
    });
}

// ---------------------------------------------------------------------------------------
// Requests

void KestoPersonalCheckInVCL::requestCheckInInformation()
{
    // Cleared so that the "signin" of the coming answer decides anew; checkInFinish() only ever
    // sets it to true.
    userNeverCheckedIn_ = false;
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    // The same service call as in checkInAction(), where "checkin" is "1". Here "0" asks for the
    // state without a press of the button.
    checkInService_->checkIn(
        makeDictionary({{"checkin", "0"}}),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->setNetErrorDescription(nullptr);
            hideLoadingView(*self);
            self->checkInFinish(reply);
            hidePageTip(*self);
            // An answer has arrived, so the next failure may show its tip again; see
            // showErrorMessage().
            self->showErrorCount_ = 0;
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            hideLoadingView(*self);
            self->showErrorMessage(error);
            self->doneLoadingHeaderRefresh();
            showTextTip(*self, std::string("当前网络不稳定，请稍后刷新"));
        });
}

// Handles the answers to both the state query and the check-in itself. "status" picks the look and
// the follow-up steps, and then the rows are rebuilt and filtered, whichever status came. Only an
// answer that is no dictionary ends early and leaves the page as it was.
void KestoPersonalCheckInVCL::checkInFinish(const Value& reply)
{
    if (!reply.dictionary()) {
        showFailTip(*this, std::string("服务器异常，请稍后再试"));
        return;
    }
    // A missing "signin" reads 0 as every other value: the user has never checked in.
    if (reply["signin"].intValue() == 0) userNeverCheckedIn_ = true;
    const int total = reply["score"].intValue();
    const int tomorrow = reply["tomorrow_score"].intValue();
    const int days = reply["day"].intValue();
    const int today = reply["current_score"].intValue();
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    switch (reply["status"].intValue()) {
    case -1:
        showLoggedOut();
        // Two seconds let the user see the logged-out look before the next page covers it.
        dispatchMainAfter(2, [weakSelf] {
            if (auto self = weakSelf.lock()) self->gotoAwakeAcount();
        });
        break;
    case 0: {
        // For status 0 the numbers of the answer are ignored and the stored record is shown, or
        // zeros if there is none.
        auto record = KestoCheckInManager::storedRecord();
        if (record && record->checkInFinishToday)
            settingAppearanceIfUserHadCheckedIn(
                record->totalScore, record->tomorrowScore, record->continuousCheckInDays, record->todayScore);
        else if (record)
            showNotYet(record->totalScore, record->todayScore, record->continuousCheckInDays);
        else
            showNotYet(0, 0, 0);
        // The login page is opened from here once in the life of this page. Coming back from it
        // triggers viewDidAppear() and a new request, so without the flag a user who cancels would
        // be sent there again and again.
        if (!appOncePushedLoginPage_) {
            appOncePushedLoginPage_ = true;
            toLoginPage();
        }
        break;
    }
    case 1:
        settingAppearanceAfterSuccessfullyCheckIn(total, tomorrow, days, today);
        showSuccessTip(*this, std::string("签到成功"));
        // Must be true before the reminder is reset, because addLocalCheckInRemindNotification()
        // reads it to skip today.
        userCheckInFinished_ = true;
        resetCheckInNotificationAfterCheckInSuccessfully();
        // Lets the calendar fetch its history again after the check-in.
        calendarViewController_->requestCheckInHistory();
        // Only a first check-in made with the button leads on to the follow page; answers that
        // come without a press don't open it.
        if (userNeverCheckedIn_ && userClickCheckInButton_) followUsOnWeiXin();
        break;
    case 2:
        showTextTip(*this, std::string("签到失败"));
        break;
    case 3:
        // Set ahead of the reminder reset here too, for the same reason as in case 1.
        userCheckInFinished_ = true;
        settingAppearanceIfUserHadCheckedIn(total, tomorrow, days, today);
        resetCheckInNotificationAfterCheckInSuccessfully();
        break;
    case 4:
        showNotYet(total, today, days);
        break;
    default:
        break;
    }
    // Runs for each status, so the loading signs end even when the status is unknown.
    reloadData();
    filterWeiXinAndQQItems();
}

void KestoPersonalCheckInVCL::checkInAction()
{
    // A check-in out already: its answer decides what the button shows next.
    if (checkInUnderWay_) return;
    // Never cleared again, and set before the checks below: it records that the button was
    // pressed, not that a request went out.
    userClickCheckInButton_ = true;
    if (userCheckInFinished_) return;
    if (!loggedIn()) {
        toLoginPage();
        return;
    }
    auto tip = tips();
    // With the switch on, a returning user has to follow first. A newcomer is let through and is
    // led to the follow page only after the check-in has succeeded.
    if (tip && tip->weixinConcernSwitch && !userNeverCheckedIn_ && !weixinFollowed_) {
        // Kept in a member so that the delegate method can tell this alert from the one with the
        // rules, which has the same delegate.
        followUsOnWeixinAlertView_
            = EFAlertView::make(std::nullopt, std::string("关注奎拉微信并领取积分后才能继续签到呦~"),
                weakAs<EFAlertViewDelegate>(), 0, {"去关注", "取消"});
        followUsOnWeixinAlertView_->show();
        return;
    }
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    // Blocks a second request while this one is out. Both callbacks have to clear it, or the
    // button would stay without effect.
    checkInUnderWay_ = true;
    checkInService_->checkIn(
        makeDictionary({{"checkin", "1"}}),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->checkInUnderWay_ = false;
            hideLoadingView(*self);
            self->checkInFinish(reply);
            self->showErrorCount_ = 0;
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->checkInUnderWay_ = false;
            hideLoadingView(*self);
            showFailTip(*self, std::string("签到失败"));
            self->showErrorMessage(error);
        });
}

// Index 0 is "去关注". followUsOnWeiXin() closes the alert itself, so only the other button has to do
// it here.
void KestoPersonalCheckInVCL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    if (&alert != followUsOnWeixinAlertView_.get()) return;
    if (index == 0)
        followUsOnWeiXin();
    else
        alert.close();
}

// Shows at most one tip for a run of failures. On appearing, the page sends several requests, and
// without the count each failure would bring its own tip. Successful answers set the count back to
// 0.
void KestoPersonalCheckInVCL::showErrorMessage(const QKErrorDescriptionPtr& error)
{
    if (QKNetworkApiAdapter::sharedInstance().networkStatus() != 0) {
        if (showErrorCount_ > 0) return;
        // A missing error object counts as code 0 and gets the general text, as 400 does. 404, 500
        // and 503 get the text about repairs, and 401 opens the login page instead of a tip.
        const int code = error ? error->errorCode() : 0;
        std::string text = "当前网络不稳定，请稍后再试";
        if (code >= 500 || code == 404) text = "工程师们正在抢修，请稍后再试";
        if (code == 401) {
            KestoForwardSingleton::sharedInstance().openLoginPage(Value());
            return;
        }
        showErrorTip(*this, text);
        ++showErrorCount_;
        return;
    }
    // Reached only when the network status is 0. The offline tip appears only if the page already
    // has rows.
    if (!items().empty())
        KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络状态，请检查设置", {}, 3, 1, true)
            ->show();
}

void KestoPersonalCheckInVCL::readCheckInRules()
{
    auto tip = tips();
    // A missing or empty configured text falls back to defaultRules, so the alert doesn't open
    // without rules for lack of a configuration.
    std::string rules
        = tip && tip->checkInRules && !tip->checkInRules->empty() ? *tip->checkInRules : defaultRules;
    EFAlertView::make(std::string("签到规则"), rules, weakAs<EFAlertViewDelegate>(), 0, {"确定"})->show();
}

void KestoPersonalCheckInVCL::goToGettingMoreScorePage()
{
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"},
            {"url", QKHost(QKHostKey::StaticH5Host) + "/ms/quillahd/app/jfintro/index.html"}}),
        sharedAs<ViewController>());
}

// Opens what a tapped calendar entry points to. Type 1 opens its web address, with a null address
// passed on as an empty one, and type 15 with a string value opens the promotion page. Other types
// open nothing.
void KestoPersonalCheckInVCL::goToPromotionPage(const std::shared_ptr<KestoPromotionEntranceItem>& entry)
{
    if (entry && entry->dealVo) {
        const auto& banner = *entry->dealVo;
        const int type = banner.bannerType.intValue();
        if (type == 1) {
            KestoForwardSegue::ForwardTo(
                Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"},
                    {"url", banner.wapUrl.isNilOrNull() ? Value("") : banner.wapUrl}}),
                sharedAs<ViewController>());
        } else if (type == 15 && banner.value.isString()) {
            KestoForwardSingleton::sharedInstance().forward().openPromotionPage(
                Value::dictionary({{"timeString", banner.value}, {"sourcefrom", "2"}}));
            KestoUGCSingleton::sharedInstance().paramsLog(
                Event_Promotional_Banner, Value::dictionary({{Event_Promotional_Banner_D, "2"}}));
        }
    }
    auto& ugc = KestoUGCSingleton::sharedInstance();
    // Stands outside the checks above, so the banner event is logged even when nothing was opened
    // or entry is null.
    ugc.paramsLog(Event_Banner,
        Value::dictionary({{Event_Banner_Id, ""}, {Event_Banner_Order, "1"},
            {Event_Banner_U, ugc.getUserTypeUserRoleStudentString()}, {Event_Banner_Position, "6"}}));
}

// ---------------------------------------------------------------------------------------
// Reminder

void KestoPersonalCheckInVCL::addLocalCheckInRemindNotification()
{
    // Removed first, so that rescheduling does not leave an earlier reminder beside the new one.
    KestoCheckInManager::deleteLocalCheckInRemindNotification();
    // After today's check-in the reminder is moved on by a day, 86400 seconds. It depends on
    // userCheckInFinished_, which callers must have brought up to date.
    const double fromNow = loggedIn() && userCheckInFinished_ ? 86400 : 0;
    checkInReminderNotification_->fireDate = KestoCheckInManager::reminderFireDate(
        KestoCheckInManager::checkInNotificationRemindingTimeString(), fromNow);
    checkInReminderNotification_->timeZone = deviceTimeZone();
    Application::sharedApplication().scheduleLocalNotification(checkInReminderNotification_);
}

void KestoPersonalCheckInVCL::resetCheckInNotificationAfterCheckInSuccessfully()
{
    // A reminder that is already scheduled is planned anew, so it won't ring today after the
    // check-in. If none is scheduled, checking in doesn't switch one on.
    if (KestoCheckInManager::hasScheduledCheckInReminder()) {
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setAcceptCheckInNotification(true);
        model.archive();
        addLocalCheckInRemindNotification();
    } else {
        KestoCheckInManager::deleteLocalCheckInRemindNotification();
    }
}

// Changes the scheduled notification and the stored preference together, so that both say the same
// after the switch is used.
void KestoPersonalCheckInVCL::switchReminder(bool on)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (on) {
        addLocalCheckInRemindNotification();
        model.setAcceptCheckInNotification(true);
        model.archive();
        showTextTip(*this, std::string("已开启，小奎晚饭后提醒你哦~"));
    } else {
        KestoCheckInManager::deleteLocalCheckInRemindNotification();
        model.setAcceptCheckInNotification(false);
        model.archive();
        showTextTip(*this, std::string("已关闭"));
    }
}

// ---------------------------------------------------------------------------------------
// Notifications

void KestoPersonalCheckInVCL::appHaveGotNewCheckInInformation(const Notification& note)
{
    auto record = std::dynamic_pointer_cast<KestoScoreVo>(note.object);
    // The observer exists from the constructor on, so the notification can arrive before the view
    // is loaded and its labels made. A note without a score record changes nothing in the look
    // either.
    if (KestoCheckInManager::storedRecord() && record && isViewLoaded()) {
        if (record->checkInFinishToday)
            showCheckedIn(
                record->totalScore, record->tomorrowScore, record->continuousCheckInDays, record->todayScore);
        else
            showNotYet(record->totalScore, record->todayScore, record->continuousCheckInDays);
    }
    auto& manager = KestoCheckInManager::sharedInstance();
    manager.addCheckInNotificationAfterLoginSuccessfully(manager.checkIfUserFinishCheckInToday());
}

// The user may have followed an account in another app or let the day change in the meantime, so
// both follow states and the check-in state are asked for again.
void KestoPersonalCheckInVCL::refreshAppearanceWhenApplicationBecameActive()
{
    if (!loggedIn()) return;
    checkWeiXinFollowStatus();
    checkQQZoneFollowStatus();
    requestCheckInInformation();
}

void KestoPersonalCheckInVCL::userLoginSuccessfully()
{
    addLocalCheckInRemindNotification();
    if (checkInReminderSwitch_) checkInReminderSwitch_->initSwitchState(true);
    if (!toAnotherPageSelector_) return;
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    // Waits 1.5 s after the login before opening the page the user was on the way to. The action
    // is tested again when the time is up, because toInvitingFriendsPage() may have dropped it.
    dispatchMainAfter(1.5, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->toAnotherPageSelector_) return;
        // Taken out and cleared before the call, so it runs once, and an action that the call
        // itself may store is not wiped. A moved-from std::function has no specified state, hence
        // the explicit nullptr.
        auto pending = std::move(self->toAnotherPageSelector_);
        self->toAnotherPageSelector_ = nullptr;
        pending();
    });
}

// ---------------------------------------------------------------------------------------
// Follow state

void KestoPersonalCheckInVCL::checkWeiXinFollowStatus()
{
    // Made once and captured by the callback, so the mark goes to the user the question was asked
    // for, even if another has logged in by the time of the answer.
    const std::string key = userId() + KestoWeiXinFollowedKeyString;
    // A stored mark settles the question without a request. Only a positive answer is stored, so a
    // user who has not followed is asked about again on the next visit.
    if (hasMark(key)) {
        weixinFollowed_ = true;
        filterWeiXinAndQQItems();
        return;
    }
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    followService_->checkWeiXinFollowStatus(
        nullptr,
        [weakSelf, key](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->showErrorCount_ = 0;
            if (reply["ret"].intValue() != 1) return;
            // Kept also when the user has not followed, since that is when openFollowPage() needs
            // the code. A null code becomes an empty string.
            self->weixinFollowCode_
                = reply["code"].isNilOrNull() ? std::string() : reply["code"].stringValue();
            self->weixinFollowed_ = truthy(reply["followed"]);
            if (self->weixinFollowed_) {
                storeMark(key);
                self->filterWeiXinAndQQItems();
            }
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            if (auto self = weakSelf.lock()) self->showErrorMessage(error);
        });
}

// Works like checkWeiXinFollowStatus(), except that it reads no "ret", takes "followed" only as
// the number 1, and changes the flag only from false to true.
void KestoPersonalCheckInVCL::checkQQZoneFollowStatus()
{
    const std::string key = userId() + KestoQQZoneFollowedKeyString;
    if (hasMark(key)) {
        qqZoneFollowed_ = true;
        filterWeiXinAndQQItems();
        return;
    }
    auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
    followService_->checkQQZoneFollowStatus(
        nullptr,
        [weakSelf, key](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->showErrorCount_ = 0;
            self->qqzoneFollowCode_
                = reply["code"].isNilOrNull() ? std::string() : reply["code"].stringValue();
            if (reply["followed"].intValue() == 1) {
                storeMark(key);
                self->qqZoneFollowed_ = true;
                self->filterWeiXinAndQQItems();
            }
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            if (auto self = weakSelf.lock()) self->showErrorMessage(error);
        });
}

// Erases the rows of accounts already followed from the model's own array, not from a copy, so
// they stay away on later calls of reloadData().
void KestoPersonalCheckInVCL::filterWeiXinAndQQItems()
{
    if (!checkInModel_) return;
    auto& rows = checkInModel_->earnScoreItemsArray();
    auto drop = [&](int method) {
        auto it = std::find_if(rows.begin(), rows.end(), [method](const auto& row) {
            auto follow = std::dynamic_pointer_cast<KestoFollowingUsItem>(row);
            return follow && follow->FollowMethod == method;
        });
        // Often the row is gone already, as this runs after each answer and each follow check.
        // Leaving here saves setting the items and data source again.
        if (it == rows.end()) return;
        rows.erase(it);
        setItems(rows);
        setDataSource(std::make_shared<KestoPersonalCheckInDataSource>(
            std::vector<QKItems> {rows}, checkInModel_->earnScoreSectionArray()));
    };
    // The numbers match the FollowMethod values that loadEarnScoreItems() gives its two follow
    // rows.
    if (weixinFollowed_) drop(0);
    if (qqZoneFollowed_) drop(1);
}

void KestoPersonalCheckInVCL::openFollowPage(const char* type, const std::string& code)
{
    auto& router = KestoForwardSingleton::sharedInstance();
    // The router is shared, so it gets this page's navigation controller before it opens anything.
    router.setNavigationController(navigationController());
    router.forward().openAttentionPublicAccountPage(
        Value::dictionary({{"attentionType", type}, {"followCode", code}}));
}

// Reached from the table row, from the alert and after a first check-in. An open alert is closed
// first, so it doesn't stay over the page that opens.
void KestoPersonalCheckInVCL::followUsOnWeiXin()
{
    if (followUsOnWeixinAlertView_) {
        followUsOnWeixinAlertView_->close();
        followUsOnWeixinAlertView_ = nullptr;
    }
    if (!loggedIn()) {
        auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
        // Runs after the login. User id and follow code are therefore read inside the action and
        // not captured, as they are known only then. A user whose mark shows that the account is
        // already followed is not sent there.
        toAnotherPageSelector_ = [weakSelf] {
            auto self = weakSelf.lock();
            if (self && !hasMark(userId() + KestoWeiXinFollowedKeyString))
                self->openFollowPage("weixin", self->weixinFollowCode_);
        };
        toLoginPage();
        return;
    }
    openFollowPage("weixin", weixinFollowCode_);
}

// The same path as followUsOnWeiXin() without an alert. The tap is logged before the login check,
// so taps by logged-out users count too.
void KestoPersonalCheckInVCL::followUsOnQQ()
{
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Concern_QQZone, Value());
    if (!loggedIn()) {
        auto weakSelf = weakAs<KestoPersonalCheckInVCL>();
        toAnotherPageSelector_ = [weakSelf] {
            auto self = weakSelf.lock();
            if (self && !hasMark(userId() + KestoQQZoneFollowedKeyString))
                self->openFollowPage("qqzone", self->qqzoneFollowCode_);
        };
        toLoginPage();
        return;
    }
    openFollowPage("qqzone", qqzoneFollowCode_);
}

// ---------------------------------------------------------------------------------------
// Rows and navigation

void KestoPersonalCheckInVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    KestoTableVCL::didSelectRowAtIndexPath(tableView, indexPath);
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (!checkInModel_) return;
    const auto& rows = checkInModel_->earnScoreItemsArray();
    // The follow rows can vanish when an answer arrives, so the index is checked against the rows
    // as they are now.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    const auto& row = rows[static_cast<std::size_t>(indexPath.row)];
    // The row's type decides, not its position, because positions shift when a follow row is
    // dropped. The first row has no case here; its button carries introductionAction.
    if (auto follow = std::dynamic_pointer_cast<KestoFollowingUsItem>(row)) {
        if (follow->FollowMethod == 0)
            followUsOnWeiXin();
        else if (follow->FollowMethod == 1)
            followUsOnQQ();
    } else if (std::dynamic_pointer_cast<KestoPersonalInviteFriendsItem>(row)) {
        if (loggedIn())
            toInvitingFriendsPage();
        else
            toLoginPage();
    }
}

void KestoPersonalCheckInVCL::toLoginPage()
{
    auto& router = KestoForwardSingleton::sharedInstance();
    router.setNavigationController(navigationController());
    router.openLoginPage(Value());
}

void KestoPersonalCheckInVCL::toInvitingFriendsPage()
{
    if (!loggedIn()) return;
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", "KestoInvitingFriendsVCL"}}), sharedAs<ViewController>());
    // Drops an action still waiting for the login delay, which would otherwise open a second page
    // on top of this one.
    toAnotherPageSelector_ = nullptr;
}

void KestoPersonalCheckInVCL::gotoAwakeAcount()
{
    KestoForwardSingleton::sharedInstance().forward().openAwakeAcountPage(Value());
}
