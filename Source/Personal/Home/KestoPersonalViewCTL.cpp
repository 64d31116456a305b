#include "Source/Personal/Home/KestoPersonalViewCTL.h"

#include "Source/Personal/Home/KestoPersonalCenterRedDotManager.h"
#include "Source/Personal/Home/KestoPersonalDataSource.h"
#include "Source/Personal/Home/KestoPersonalHeaderView.h"
#include "Source/Personal/Home/KestoPersonalNormalCell.h"
#include "Source/Personal/Home/KestoPersonalNormalItem.h"
#include "Source/Personal/Home/KestoSettingButton.h"
#include "Source/Personal/Identity/KestoPersonalIdentityModel.h"
#include "Source/Personal/Identity/KestoPersonalIdentityVCL.h"
#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using namespace platform;
namespace Tag = KestoPersonalRowTag;

namespace {

bool loggedIn()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId.has_value();
}

bool userWithId()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId && user->userId->size() >= 2;
}

std::string h5Page(const std::string& path)
{
    return QKHost(QKHostKey::H5Host) + path;
}

std::string versionQuery()
{
    return "?version=" + KestoDataModelSingleton::sharedInstance().currentVersion().value_or("");
}

void logEvent(const char* code, const Value& params = {})
{
    KestoUGCSingleton::sharedInstance().paramsLog(code, params);
}

// Rows that need a user, and the page tag that opens them again after the login.
struct LoginFirstRow {
    std::int32_t tag;
    std::int32_t pageTag;
};
constexpr LoginFirstRow loginFirstRows[] = {
    {Tag::favourites, 1},
    {Tag::presents, 2},
    {Tag::scoreRecords, 3},
    {Tag::luckyDraws, 4},
    {Tag::orders, 5},
    {Tag::coupons, 6},
    {Tag::wishList, 7},
    {Tag::cart, 8},
    {Tag::giftOrders, 9},
};

std::shared_ptr<KestoPersonalNormalItem> row(std::int32_t tag, const char* title, const char* icon, std::int32_t place)
{
    auto item = std::make_shared<KestoPersonalNormalItem>();
    item->personalRowTag = tag;
    item->title = title;
    item->itemImage = QKImage(icon);
    item->personalItemRowPlace = place;
    return item;
}

double scaledHeight(double height)
{
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth320Height(static_cast<float>(height));
    if (QKIsIPhone6()) return QKGetIphone6HeightByScaleWidth320Height(static_cast<float>(height));
    return height;
}

} // namespace

void KestoPersonalViewCTL::registerStoryboard()
{
    Storyboard::registerFactory(storyboard, identifier, [] { return KestoPersonalViewCTL::make(); });
    KestoPersonalHeaderView::registerNib();
    KestoPersonalNormalCell::registerNib();
}

std::shared_ptr<KestoPersonalViewCTL> KestoPersonalViewCTL::make()
{
    auto screen = makeShared<KestoPersonalViewCTL>();
    screen->observe(KestoFirstOrderStateDidChangeNotifyCation, nullptr);
    screen->observe(KestoSettingLoginCTLDidCheckLoginNotifyCation, &KestoPersonalViewCTL::handleLoginEvent);
    screen->observe(KestoSettingLoginCTLDidCanceledNotifyCation, &KestoPersonalViewCTL::cancelLoginEvent);
    screen->observe(
        KestoQueryCheckInInformationFinishNotification, &KestoPersonalViewCTL::handleGetCheckinInfoFinishEvent);
    screen->observe(KestoSettingLoginCTLDidCheckLoginNotifyCation, &KestoPersonalViewCTL::synchronizeMyFavoriteInformation);
    screen->observe(KestoSettingsViewCTLLogoutSuccessNotifyCation, &KestoPersonalViewCTL::updateTableHeaderView);
    screen->observe(KestoSettingLoginCTLDidCheckLoginNotifyCation, &KestoPersonalViewCTL::actAfterLoginSuccessfully);
    screen->observe(KestoHeartWishListVCLWillBackNotification, &KestoPersonalViewCTL::wishVclWillBack);
    screen->gradeService_ = std::make_shared<KestoMyGradeService>();
    screen->gradeService_->setDelegate(std::static_pointer_cast<KestoMyGradeServiceDelegate>(screen));
    screen->scoreApi_ = QKScoreApi::make();
    screen->scoreApi_->setDelegate(std::static_pointer_cast<QKScoreApiDelegate>(screen));
    return screen;
}

KestoPersonalViewCTL::KestoPersonalViewCTL(MakeKey key)
    : KestoTableVCL(key)
    , firstOrderChecker_(KestoFirstOrderCheckerModel::make())
    , dealService_(std::make_shared<KestoDealService>())
{
    setHidesBottomBarWhenPushed(false);
    setTableViewStyle(1);
}

KestoPersonalViewCTL::~KestoPersonalViewCTL()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoPersonalViewCTL::observe(const char* name, void (KestoPersonalViewCTL::*handler)())
{
    std::weak_ptr<KestoPersonalViewCTL> weak = weakAs<KestoPersonalViewCTL>();
    NotificationCenter::defaultCenter().addObserver(
        std::shared_ptr<const void>(shared_from_this(), this), name, nullptr,
        [weak, handler](const Notification& notification) {
            auto self = weak.lock();
            if (!self) return;
            if (handler) {
                (self.get()->*handler)();
            } else {
                self->firstOrderStateChanged(notification.userInfo);
            }
        });
}

void KestoPersonalViewCTL::viewDidLoad()
{
    auto root = view();
    if (!tableView()) {
        auto table = TableView::make(root->frame(), TableViewStyle::Grouped);
        root->addSubview(table);
        table->setDelegate(weakAs<TableViewDelegate>());
        setTableView(table);
    }
    KestoTableVCL::viewDidLoad();
    auto table = tableView();
    root->setBackgroundColor(Color::white());
    table->setBackgroundColor(Color::white());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->layer()->setBorderWidth(0);
    table->setClipsToBounds(false);
    root->setClipsToBounds(false);
    Rect frame = root->frame();
    frame.origin = {0, 0};
    frame.size.height += NavigationBarHeight + 20;
    table->setFrame(frame);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);

    const double width = root->frame().size.width;
    const double height = scaledHeight(headerHeight);
    const auto objects = Nib::loadNibNamed(KestoPersonalHeaderView::nibName);
    personalHeaderView_
        = objects.size() > 1 ? std::dynamic_pointer_cast<KestoPersonalHeaderView>(objects[1]) : nullptr;
    if (!personalHeaderView_) personalHeaderView_ = KestoPersonalHeaderView::make();
    table->setTableHeaderView(View::make({0, 0, width, height}));
    personalHeaderView_->setFrame({0, 0, width, height});
    personalHeaderView_->setClipsToBounds(false);
    root->addSubview(personalHeaderView_);
    headerImageViewFrameBeforeAnimation_ = {0, 0, width, height};
    personalHeaderView_->topBackgroundImageView->setFrame(headerImageViewFrameBeforeAnimation_);

    auto weak = weakAs<KestoPersonalViewCTL>();
    auto& header = *personalHeaderView_;
    header.userInfoImageView->addGestureRecognizer(TapGestureRecognizer::make([](GestureRecognizer&) {
        if (KestoDataModelSingleton::sharedInstance().user())
            KestoForwardSingleton::sharedInstance().forward().openPersonalInfoPage(Value());
    }));
    const auto openLogin = [] {
        const auto& user = KestoDataModelSingleton::sharedInstance().user();
        if (!user || !user->userId) KestoForwardSingleton::sharedInstance().openLoginPage(Value());
    };
    header.loginButton->addTarget([openLogin](Control&) { openLogin(); }, ControlEventTouchUpInside, this);
    header.topNameLabel->setUserInteractionEnabled(true);
    header.topNameLabel->addGestureRecognizer(TapGestureRecognizer::make([openLogin](GestureRecognizer&) { openLogin(); }));
    header.settingButton->setImage(QKImage("bundle://personal_home_icon_setting@2x.png"), ControlStateNormal);
    header.settingButton->setTitle("设置", ControlStateNormal);
    header.settingButton->addTarget(
        [](Control&) { KestoForwardSingleton::sharedInstance().forward().openSettingPage(Value()); },
        ControlEventTouchUpInside, this);
    header.scanButton->setImage(QKImage("bundle://personal_home_icon_scan@2x.png"), ControlStateNormal);
    header.scanButton->setTitle("扫一扫", ControlStateNormal);
    header.scanButton->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->startScanner();
        },
        ControlEventTouchUpInside, this);
    for (const auto& button : {header.settingButton, header.scanButton}) {
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->setTitleColor(Color::fromRGB(0xC8C8C8), ControlStateHighlighted);
    }

    auto footer = View::make({0, 0, width, 60});
    footer->setBackgroundColor(Color::white());
    table->setTableFooterView(footer);
    if (auto parent = parentViewController(); parent && parent->isViewLoaded())
        if (auto strip = parent->view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
    if (auto strip = root->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
}

std::size_t KestoPersonalViewCTL::scoreRequestsOut() const
{
    return scoreApi_->requestArray().size() + gradeService_->requestArray().size();
}

Rect KestoPersonalViewCTL::getLoadingRect()
{
    return tableView() ? tableView()->frame() : view()->bounds();
}

void KestoPersonalViewCTL::scrollsToTop(bool)
{
    if (auto table = tableView()) table->scrollRectToVisible(table->frame(), false);
}

void KestoPersonalViewCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    updateTableHeaderView();
    firstOrderChecker_->checkFirstOrderState();
    checkUsersCouponsNumber();
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (model.enableStartSellMaskInPersonalHome() && model.fromScan()) showStartSellMaskView();
    // A clock set back makes the minutes negative, which counts as fresh.
    const auto minutes
        = lastDate_ ? static_cast<std::int64_t>((Date::now().timeIntervalSince1970 - lastDate_->timeIntervalSince1970) / 60)
                    : 0;
    if (lastDate_ && minutes <= 20 && !wishVclWillBackFlag_) {
        reloadItems();
        return;
    }
    wishVclWillBackFlag_ = false;
    if (userWithId()) askWishState();
    reloadItems();
}

void KestoPersonalViewCTL::askWishState()
{
    auto weak = weakAs<KestoPersonalViewCTL>();
    dealService_->getHeartWishReached(
        nullptr,
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            auto& model = KestoDataModelSingleton::sharedInstance();
            const Value& record = reply["wishReachedBvo"];
            if (!record.isNil()) model.setHeartReachedBvo(record);
            const auto reached = record.objectAs<KestoHeartWishReachedBVO>();
            const int status = reached ? reached->heartWishStatus() : 0;
            if (auto wish = self->myWishList()) wish->isWishReached = status;
            model.setIsWishReached(status);
            if (auto table = self->tableView()) table->reloadData();
            self->lastDate_ = Date::now();
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoPersonalViewCTL::reloadItems()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& config = model.configBVO();
    const bool gifts = config && config->configTipBVO && config->configTipBVO->displayGiftEntry;

    QKItems orders {row(Tag::orders, "我的订单", "bundle://personal_home_btn_my_orders.png", KestoPersonalNormalItem::First)};
    if (gifts)
        orders.push_back(
            row(Tag::giftOrders, "送礼订单", "bundle://personal_home_btn_my_gifts.png", KestoPersonalNormalItem::Middle));
    orders.push_back(row(Tag::cart, "我的购物车", "bundle://personal_home_btn_my_shopcart.png", KestoPersonalNormalItem::Last));

    auto coupons = row(Tag::coupons, "我的优惠券", "bundle://personal_home_btn_my_coupon_ticket.png", KestoPersonalNormalItem::Middle);
    coupons->tiketsNumber = userWithId() && totalCouponsNumber_ > 0 ? totalCouponsNumber_ : 0;
    auto wish = row(Tag::wishList, "我的心愿单", "bundle://personal_home_btn_my_wish_list.png", KestoPersonalNormalItem::Middle);
    if (userWithId()) {
        const auto record = model.heartReachedBvo().objectAs<KestoHeartWishReachedBVO>();
        if (record) {
            const int count = record->count.intValue();
            if (count > 0) wish->tiketsNumber = count;
        } else if (KestoPersonalLocalWishCounter()) {
            wish->tiketsNumber = KestoPersonalLocalWishCounter()();
        }
        wish->isWishReached = record && !record->reached().isNilOrNull() ? record->reached().intValue() : 0;
    }
    myWishList_ = wish;
    QKItems mine {row(Tag::favourites, "我的收藏", "bundle://personal_home_btn_my_collections.png", KestoPersonalNormalItem::First),
        row(Tag::presents, "我的礼品", "bundle://personal_home_btn_my_rewards.png", KestoPersonalNormalItem::Middle),
        row(Tag::luckyDraws, "我的抽奖", "bundle://personal_home_btn_my_luckydraw.png", KestoPersonalNormalItem::Middle),
        coupons, wish,
        row(Tag::scoreRecords, "积分记录", "bundle://personal_home_btn_my_score_records.png", KestoPersonalNormalItem::Last)};

    auto identity = row(Tag::identity, "身份选择", "bundle://personal_home_btn_my_identity.png", KestoPersonalNormalItem::First);
    const auto saved = KestoPersonalIdentityModel().userIdentity();
    const auto role = saved && !saved->empty() ? model.getUserRoleName(*saved) : std::nullopt;
    identity->itemMessage = role && saved && !saved->empty() ? *role : std::string("设置");
    QKItems mineToo {identity,
        row(Tag::startSell, "开卖提醒", "bundle://personal_home_btn_start_selling_reminder.png",
            showEntry_ ? KestoPersonalNormalItem::Middle : KestoPersonalNormalItem::Last)};
    if (showEntry_) {
        auto first = row(Tag::firstOrder, "首单返利", "bundle://personal_home_btn_return_money.png", KestoPersonalNormalItem::Last);
        first->showNewMark = showMark_;
        mineToo.push_back(first);
    }
    auto service = row(Tag::customerService, "客服中心", "bundle://home_customer_service_icon.png", KestoPersonalNormalItem::First);
    service->itemMessage = std::string();
    QKItems help {service, row(Tag::feedback, "意见反馈", "bundle://home_user_feedbacks_icon.png", KestoPersonalNormalItem::Last)};

    sections_ = {orders, mine, mineToo, help};
    setItems({});
    setDataSource(std::make_shared<KestoPersonalDataSource>(sections_, std::vector<std::string>(4)));
}

std::shared_ptr<View> KestoPersonalViewCTL::viewForHeaderInSection(TableView&, int)
{
    auto header = View::make({0, 0, 1, 1});
    header->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    return header;
}

std::shared_ptr<View> KestoPersonalViewCTL::viewForFooterInSection(TableView&, int)
{
    auto footer = View::make({0, 0, 1, 0.000001});
    footer->setBackgroundColor(Color::white());
    return footer;
}

void KestoPersonalViewCTL::updateTableHeaderView()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setTotalScore(0);
    if (!personalHeaderView_) return;
    auto& header = *personalHeaderView_;
    if (loggedIn()) {
        scoreApi_->getScoreAccount(makeDictionary({{"type", "0"}, {"pageNum", "1"}, {"pageSize", "15"}, {"ssoUrl", UrlSSO() + "/m/jump_to"}}));
        gradeService_->getMyGrade(nullptr);
        header.loginButton->setHidden(true);
        header.welcomeLabel->setHidden(true);
        header.scoreLabel->setHidden(false);
        header.scoreLabel->setText("我的积分: ");
        header.gradeLabel->setHidden(false);
        header.nextImageView->setHidden(false);
        const auto& user = model.user();
        header.topNameLabel->setText(user->phone && !user->phone->empty() ? user->phone : user->name);
    } else {
        header.topNameLabel->setText("未登录");
        header.loginButton->setHidden(false);
        // The picture lies behind the button's title.
        header.loginButton->setBackgroundImage(QKImage("bundle://personal_home_btn_login_now@2x.png"), ControlStateNormal);
        header.welcomeLabel->setHidden(false);
        header.scoreLabel->setHidden(true);
        header.gradeLabel->setHidden(true);
        header.gradeImageView->setHidden(true);
        header.nextImageView->setHidden(true);
        totalCouponsNumber_ = 0;
    }
    header.setNeedsLayout();
}

void KestoPersonalViewCTL::getScoreAccountFinish(const Value& reply)
{
    userScore_ = "--";
    const Value& score = reply["score"];
    if (!score.isNilOrNull()) userScore_ = score.stringValue();
    auto& model = KestoDataModelSingleton::sharedInstance();
    const std::int32_t points = score.isNilOrNull() ? 0 : score.intValue();
    model.setTotalScore(points);
    if (auto record = model.userScoreInfoVo().objectAs<KestoScoreVo>()) record->totalScore = points;
    model.archive();
    if (personalHeaderView_) personalHeaderView_->scoreLabel->setText(stringWithFormat("我的积分: %@", userScore_));
    reloadItems();
}

void KestoPersonalViewCTL::getMyGradeFinish(const DictionaryPtr& result)
{
    auto grade = result ? result->objectForKey("items") : Value();
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (personalHeaderView_) {
        const auto& user = model.user();
        personalHeaderView_->gradeImageView->setHidden(!user || !user->userId);
    }
    if (grade.isNil() || grade.objectAs<KestoMyGradeVo>() == model.myGradeVo().objectAs<KestoMyGradeVo>()) return;
    model.setMyGradeVo(grade);
    model.archive();
    reloadItems();
    const auto record = grade.objectAs<KestoMyGradeVo>();
    const int level = record ? record->grade : 0;
    if (personalHeaderView_)
        personalHeaderView_->gradeImageView->setImage(
            QKImage(level > 1 ? stringWithFormat("bundle://z%d@2x.png", level - 1) : std::string("bundle://z0@2x.png")));
}

void KestoPersonalViewCTL::checkUsersCouponsNumber()
{
    if (!personalCenterService_) personalCenterService_ = std::make_shared<KestoPersonalCenterService>();
    auto weak = weakAs<KestoPersonalViewCTL>();
    personalCenterService_->getUserCouponsInformation(
        makeDictionary({{"page_number", "1"}, {"page_size", "10"}, {"status", "0"}}),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->totalCouponsNumber_ = reply["CouponInfoListPaginate"]["Total"].intValue();
            self->reloadItems();
            if (auto table = self->tableView()) table->reloadData();
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoPersonalViewCTL::firstOrderStateChanged(const Value& userInfo)
{
    showEntry_ = userInfo["showEntry"].optionalString() == "YES";
    showMark_ = userInfo["showMark"].optionalString() == "YES";
    if (showEntry_) return;
    auto source = std::dynamic_pointer_cast<KestoPersonalDataSource>(dataSource());
    if (!source) return;
    auto& sections = source->sectionItems();
    for (std::size_t section = 0; section < sections.size(); ++section) {
        auto& rows = sections[section];
        for (std::size_t index = 0; index < rows.size(); ++index) {
            auto item = std::dynamic_pointer_cast<KestoPersonalNormalItem>(rows[index]);
            if (!item || item->personalRowTag != Tag::firstOrder) continue;
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
            if (section < sections_.size()) sections_[section] = rows;
            if (auto table = tableView())
                table->deleteRowsAtIndexPaths(
                    {IndexPath::make(static_cast<int>(index), static_cast<int>(section))}, TableViewRowAnimation::Top);
            return;
        }
    }
}

void KestoPersonalViewCTL::synchronizeMyFavoriteInformation()
{
    dealService_->getFavoriteDealIds(makeDictionary({{"page", "1"}, {"pageset", "200"}}),
        [](const Value& reply) {
            auto& model = KestoDataModelSingleton::sharedInstance();
            const auto* ids = reply["items"].array();
            auto copy = ids ? std::make_shared<Array>(*ids) : makeArray();
            model.setFavoriteDealIds(copy);
            KestoConfigManage().saveFavoriteDealIdsOfUser(model.user(), Value(copy));
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoPersonalViewCTL::handleLoginEvent()
{
    KestoCheckInManager::sharedInstance().addCheckInNotificationAfterLoginSuccessfully(false);
    firstOrderChecker_->checkFirstOrderState();
    forwardToAfterLogin();
}

void KestoPersonalViewCTL::forwardToAfterLogin()
{
    if (pageTag_ < 1 || pageTag_ > 9) return;
    std::int32_t tag = 0;
    for (const auto& entry : loginFirstRows)
        if (entry.pageTag == pageTag_) tag = entry.tag;
    auto weak = weakAs<KestoPersonalViewCTL>();
    RunLoop::main().postDelayed(0.7, [weak, tag] {
        if (auto self = weak.lock()) self->openRow(tag);
    });
    RunLoop::main().postDelayed(0.9, [weak] {
        if (auto self = weak.lock()) self->pageTag_ = 0;
    });
}

void KestoPersonalViewCTL::handleGetCheckinInfoFinishEvent()
{
    updateTableHeaderView();
    auto& manager = KestoCheckInManager::sharedInstance();
    if (!manager.userNeverDidCheckIn())
        manager.addCheckInNotificationAfterLoginSuccessfully(manager.checkIfUserFinishCheckInToday());
}

void KestoPersonalViewCTL::actAfterLoginSuccessfully()
{
    auto& manager = KestoCheckInManager::sharedInstance();
    manager.justAddACheckInNotification();
    manager.requestAndRecordCheckInInformation();
}

void KestoPersonalViewCTL::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto source = dataSource();
    auto item = source ? std::dynamic_pointer_cast<KestoPersonalNormalItem>(source->objectForRowAtIndexPath(table, indexPath))
                       : nullptr;
    if (item) openRow(item->personalRowTag);
}

void KestoPersonalViewCTL::loginFirst(std::int32_t, std::int32_t pageTag)
{
    pageTag_ = pageTag;
    KestoForwardSingleton::sharedInstance().openLoginPage(Value());
}

void KestoPersonalViewCTL::openRow(std::int32_t tag)
{
    for (const auto& entry : loginFirstRows) {
        if (entry.tag == tag && !loggedIn()) return loginFirst(tag, entry.pageTag);
    }
    auto& forward = KestoForwardSingleton::sharedInstance().forward();
    auto self = sharedAs<KestoPersonalViewCTL>();
    const auto to = [&self](Value params) { KestoForwardSegue::ForwardTo(params, self); };
    switch (tag) {
    case Tag::orders:
        to(Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoInteractionWapWebVCL"},
            {"url", h5Page("/orders/h5/get_order_list") + versionQuery()}}));
        break;
    case Tag::giftOrders:
        to(Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoInteractionWapWebVCL"},
            {"QKNavigationCTLPageTagKey", "YES"}, {"url", h5Page("/h5/gift/getorderslist")}}));
        logEvent("t_cart");
        break;
    case Tag::cart:
        to(Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoInteractionWapWebVCL"},
            {"QKNavigationCTLPageTagKey", "YES"}, {"url", h5Page("/h5/cart/list/my") + versionQuery()}}));
        logEvent("t_cart");
        break;
    case Tag::favourites:
        forward.openMyFavoritePage(Value());
        break;
    case Tag::presents:
        forward.openMyRewardPage(Value());
        break;
    case Tag::luckyDraws:
        forward.openMyLuckyDrawPage(Value());
        break;
    case Tag::coupons:
        to(Value::dictionary({{"_standard_identifier", "KestoDealDetail@KestoDealDetailOurWebVCL"},
            {"QKNavigationCTLIsModelKey", "YES"}, {"url", h5Page("/h5/coupons/my")}}));
        break;
    case Tag::wishList:
        logEvent("wishc", Value::dictionary({{"s", "3"}}));
        to(Value::dictionary({{"_standard_identifier", "KestoHeartWish@KestoHeartWishListVCL"}}));
        break;
    case Tag::scoreRecords:
        forward.openMyScorePage(Value());
        break;
    case Tag::identity:
        openIdentityRow();
        break;
    case Tag::startSell:
        forward.openMyRemindPage(Value());
        break;
    case Tag::firstOrder: {
        KestoFirstOrderCheckerModel::notifyMarkState(false);
        const auto& url = KestoDataModelSingleton::sharedInstance().firstOrderUrl();
        if (!url) break;
        to(Value::dictionary({{"_standard_identifier", "KestoFirstOrderRewardVCL@KestoFirstOrderRewardVCL"},
            {"QKNavigationCTLIsModelKey", "YES"}, {"url", *url}}));
        logEvent("t_freight");
        break;
    }
    case Tag::customerService:
        to(Value::dictionary({{"_standard_identifier", "CustomerServie"}}));
        break;
    case Tag::feedback:
        forward.openUserFeedbackPage(Value());
        break;
    default:
        break;
    }
}

void KestoPersonalViewCTL::openIdentityRow()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.userEverChooseAnIdetity()) {
        model.setUserEverChooseAnIdetity(true);
        model.archive();
    }
    auto identity = std::dynamic_pointer_cast<KestoPersonalIdentityVCL>(KestoForwardSegue::LoadViewControllerFromStoryboard(
        KestoPersonalIdentityVCL::storyboard, std::string(KestoPersonalIdentityVCL::identifier)));
    auto navigation = navigationController();
    if (!identity || !navigation) return;
    std::weak_ptr<KestoPersonalIdentityVCL> weakIdentity = identity;
    // The identity screen reports the mother choice with a value of 1 or more.
    identity->setCloseCallback([weakIdentity](std::int32_t value) {
        if (value < 1) return;
        if (auto screen = weakIdentity.lock()) screen->displayBabyBirthdayPage();
    });
    identity->setSourseFrom(std::string("2"));
    navigation->pushViewController(identity, true);
}

void KestoPersonalViewCTL::showStartSellMaskView()
{
    auto table = tableView();
    if (!table) return;
    const auto& rows = sections_;
    if (rows.size() > 2) {
        for (std::size_t index = 0; index < rows[2].size(); ++index) {
            auto item = std::dynamic_pointer_cast<KestoPersonalNormalItem>(rows[2][index]);
            if (item && item->personalRowTag == Tag::startSell) {
                table->scrollToRowAtIndexPath(
                    IndexPath::make(static_cast<int>(index), 2), TableViewScrollPosition::Middle, false);
                break;
            }
        }
    }
    Rect hole {};
    for (const auto& cell : table->visibleCells()) {
        auto normal = std::dynamic_pointer_cast<KestoPersonalNormalCell>(cell);
        auto item = normal ? std::dynamic_pointer_cast<KestoPersonalNormalItem>(normal->item()) : nullptr;
        if (item && item->personalRowTag == Tag::startSell) {
            hole = table->convertRectToView(cell->frame(), view().get());
            break;
        }
    }
    auto window = view()->window();
    if (!window) return;
    if (!startSellMaskView_) {
        startSellMaskView_ = KestoStartSellMaskView::make(window->frame(), hole);
        startSellMaskView_->delegate = std::static_pointer_cast<KestoStartSellMaskViewDelegate>(sharedAs<KestoPersonalViewCTL>());
        startSellMaskView_->setBackgroundColor(Color::make(0, 0, 0, 0.6));
        window->addSubview(startSellMaskView_);
    }
    startSellMaskView_->setHidden(false);
    window->bringSubviewToFront(startSellMaskView_.get());
    startSellMaskView_->setNeedsDisplay();
}

void KestoPersonalViewCTL::startSellMaskViewClicked(KestoStartSellMaskView& mask)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setEnableStartSellMaskInPersonalHome(false);
    model.setFromScan(false);
    model.archive();
    mask.setHidden(true);
}

void KestoPersonalViewCTL::scrollViewWillBeginDragging(ScrollView& scrollView)
{
    KestoTableVCL::scrollViewWillBeginDragging(scrollView);
    setPreviousContentOffset(scrollView.contentOffset());
}

void KestoPersonalViewCTL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoTableVCL::scrollViewDidScroll(scrollView);
    auto table = tableView();
    if (!table || &scrollView != table.get() || !personalHeaderView_) return;
    if (table->contentSize().height + 44 < view()->frame().size.height) return;
    const double h = headerImageViewFrameBeforeAnimation_.size.height;
    const double w = view()->frame().size.width;
    const double y = scrollView.contentOffset().y;
    auto& picture = *personalHeaderView_->topBackgroundImageView;
    if (y < 0 && h > 0) {
        const double width = w * (h - y) / h;
        picture.setFrame({-(width - w) / 2, 0, width, h - y});
    } else {
        picture.setFrame(headerImageViewFrameBeforeAnimation_);
    }
}

void KestoPersonalViewCTL::startScanner()
{
    // Only the selected tab scans.
    if (auto parent = parentViewController()) {
        auto tabs = std::dynamic_pointer_cast<KestoPersonalRedDotHolder>(parent);
        if (tabs && tabs->selectedTabScreen().get() != this) return;
    }
    logEvent("qr");
}
