#include "Source/Personal/Home/KestoPersonalViewCTL.h"

#include "Source/Personal/Home/KestoPersonalCenterRedDotManager.h"
#include "Source/Personal/Home/KestoPersonalDataSource.h"
#include "Source/Personal/Home/KestoPersonalHeaderView.h"
#include "Source/Personal/Home/KestoPersonalNormalCell.h"
#include "Source/Personal/Home/KestoPersonalNormalItem.h"
#include "Source/Personal/Home/KestoScannedCode.h"
#include "Source/Personal/Home/KestoSettingButton.h"
#include "Source/Personal/Home/KestoZBarCmeraOverlayView.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "platform/device/Camera.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/net/UrlParts.h"
#include "platform/ui/ViewAnimationRepeat.h"
#include "platform/ui/ActivityIndicatorView.h"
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
    const auto openInfo = [] {
        if (KestoDataModelSingleton::sharedInstance().user())
            KestoForwardSingleton::sharedInstance().forward().openPersonalInfoPage(Value());
    };
    header.userInfoImageView->addGestureRecognizer(
        TapGestureRecognizer::make([openInfo](GestureRecognizer&) { openInfo(); }));
    // The points, the grade and the arrow after them read as the way to the account page,
    // which shows both: a tap on them goes where the picture's goes.
    for (const std::shared_ptr<View>& part : std::initializer_list<std::shared_ptr<View>> {
             header.scoreLabel, header.gradeLabel, header.gradeImageView, header.nextImageView}) {
        part->setUserInteractionEnabled(true);
        part->addGestureRecognizer(TapGestureRecognizer::make([openInfo](GestureRecognizer&) { openInfo(); }));
    }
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
    if (showEntry_) {
        // A logged-in user's answer comes after the order list, which may be the last reply
        // of the appearance: without a rebuild here the row would wait for the next one.
        if (!sections_.empty() && !firstOrderRowShown()) {
            reloadItems();
            if (auto table = tableView()) table->reloadData();
        }
        return;
    }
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

bool KestoPersonalViewCTL::firstOrderRowShown() const
{
    for (const auto& section : sections_)
        for (const auto& object : section)
            if (auto item = std::dynamic_pointer_cast<KestoPersonalNormalItem>(object);
                item && item->personalRowTag == Tag::firstOrder)
                return true;
    return false;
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
    if (auto tabs = std::dynamic_pointer_cast<KestoPersonalRedDotHolder>(parentViewController()))
        if (tabs->selectedTabScreen().get() != this) return;
    logEvent("qr");
    const auto status = Camera::authorizationStatusForVideo();
    if (status != CameraAuthorizationStatus::NotDetermined && status != CameraAuthorizationStatus::Authorized) {
        tipsAlert_ = EFAlertView::make(std::string("温馨提示"),
            std::string("奎拉没有权限访问您的相机，请进入系统“设置>隐私>相机”允许“奎拉”访问您的相机"),
            std::static_pointer_cast<EFAlertViewDelegate>(sharedAs<KestoPersonalViewCTL>()), 0,
            std::vector<std::string> {"取消"});
        tipsAlert_->show();
        return;
    }
    if (reader_) {
        networkStatusLabel_->setText(std::string());
    } else {
        buildReader();
    }
    // A code handled before the reader closed may be scanned again.
    scanUrl_.reset();
    auto weak = weakAs<KestoPersonalViewCTL>();
    RunLoop::main().postDelayed(0.5, [weak] {
        if (auto self = weak.lock()) self->startAnimation();
    });
    presentViewController(reader_, true);
}

Rect KestoPersonalViewCTL::scanCropFor(const Rect& window, const Rect& bounds)
{
    const double x = window.origin.x, y = window.origin.y, w = window.size.width, h = window.size.height;
    const double bw = bounds.size.width, bh = bounds.size.height;
    return {y / bh, 1 - (x + w) / bw, (y + h) / bh, 1 - x / bw};
}

void KestoPersonalViewCTL::buildReader()
{
    const double W = view()->frame().size.width;
    const Rect screen = screenBounds();
    reader_ = ReaderViewController::make();
    reader_->readerDelegate = std::static_pointer_cast<ReaderDelegate>(sharedAs<KestoPersonalViewCTL>());
    reader_->supportedOrientationsMask = 2;
    reader_->showsZBarControls = false;
    reader_->wantsFullScreenLayout = false;
    reader_->videoQuality = platform::screen().scale > 1 ? 0 : reader_->videoQuality;
    reader_->cameraFlashMode = -1;
    reader_->scanner().setSymbology(25, 0, 0);

    auto overlay = KestoZBarCmeraOverlayView::make(screen);
    overlay->setBackgroundColor(Color::make(0, 0, 0, 0.5));
    auto bar = View::make({0, screen.size.height - 44, W, 44});
    bar->layer()->setContents(QKImage("bundle://common_navbar_bg@2x.png"));
    overlay->addSubview(bar);
    auto back = Button::make({0, 0, 65, 44});
    back->titleLabel()->setFont(Font::systemFont(14));
    back->setImageEdgeInsets({10, 10, 9, 30});
    back->setImage(QKImage("bundle://common_goback_btn@2x.png"), ControlStateNormal);
    back->setImage(QKImage("bundle://common_goback_selected_btn@2x.png"), ControlStateSelected);
    auto weak = weakAs<KestoPersonalViewCTL>();
    back->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->dismissReader();
        },
        ControlEventTouchUpInside, this);
    bar->addSubview(back);

    const double side = W - 80;
    scanBorderRect_ = {(W - side) / 2, KestoZBarCmeraOverlayView::scanWindowTop(), side, side};
    auto window = ImageView::make(QKImage("bundle://personal_scan_barcode_bg@2x.png"));
    window->setFrame(scanBorderRect_);
    overlay->addSubview(window);
    barcodeBgView_ = window;
    scanLine_ = ImageView::make(QKImage("bundle://personal_scan_line@2x.png"));
    scanLine_->setFrame({(W - (side - 20)) / 2, scanBorderRect_.origin.y + 10, side - 20, 10});
    overlay->addSubview(scanLine_);
    reader_->scanCrop = scanCropFor(scanBorderRect_, view()->bounds());

    const double statusTop = scaledHeight(70) - 24;
    networkStatusLabel_ = Label::make({(W - (side - 20)) / 2, statusTop, side - 20, 10});
    networkStatusLabel_->setText(std::string());
    networkStatusLabel_->setFont(Font::systemFont(14));
    networkStatusLabel_->setTextColor(Color::fromRGB(0xFF0000));
    networkStatusLabel_->setBackgroundColor(Color::clear());
    networkStatusLabel_->setTextAlignment(TextAlignment::Center);
    bar->addSubview(networkStatusLabel_);

    const std::string hint = "扫描奎拉官网上的商品二维码，小奎会在开卖前5分钟提醒你哦！";
    const bool narrow = screen.size.width <= 320;
    const Size text = sizeWithFont(hint, Font::systemFont(14), {narrow ? side - 20 : side - 80, kUnbounded});
    const double boxWidth = text.width + (narrow ? 10 : 40);
    hintBackground_ = View::make(
        {(W - boxWidth) / 2, scanBorderRect_.origin.y + scanBorderRect_.size.height + 30, boxWidth, text.height + 16});
    hintBackground_->setBackgroundColor(Color::fromRGB(0xE63B53, 0.6));
    auto label = Label::make({(boxWidth - text.width) / 2, 8, text.width, text.height});
    label->setNumberOfLines(0);
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::white());
    label->setBackgroundColor(Color::clear());
    label->setText(hint);
    hintBackground_->addSubview(label);
    overlay->addSubview(hintBackground_);
    reader_->setCameraOverlayView(overlay);
}

void KestoPersonalViewCTL::startAnimation()
{
    if (!scanLine_) return;
    const double W = view()->frame().size.width;
    const double width = scanBorderRect_.size.width - 20;
    const double x = (W - width) / 2;
    scanLine_->setFrame({x, scanBorderRect_.origin.y + 10, width, 10});
    auto line = scanLine_;
    const Rect end {x, scanBorderRect_.origin.y + scanBorderRect_.size.height - 10, width, 10};
    // The line runs down the window, 1000 times at most, until the reader goes.
    View::animate(2.0, 0, ViewAnimationOptionCurveLinear, [line, end] {
        setViewAnimationRepeatCount(1000);
        line->setFrame(end);
    });
}

void KestoPersonalViewCTL::dismissReader()
{
    if (scanLine_) scanLine_->layer()->removeAllAnimations();
    auto weak = weakAs<KestoPersonalViewCTL>();
    dismissViewController(true, [weak] {
        auto self = weak.lock();
        if (self && KestoDataModelSingleton::sharedInstance().enableStartSellMaskInPersonalHome())
            self->showStartSellMaskView();
    });
}

void KestoPersonalViewCTL::dismissReaderThen(std::function<void()> next)
{
    if (scanLine_) scanLine_->layer()->removeAllAnimations();
    dismissViewController(false, std::move(next));
}

void KestoPersonalViewCTL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int)
{
    if (&alert == tipsAlert_.get()) alert.close();
}

std::optional<std::string> KestoPersonalViewCTL::campaignLink(const std::string& text)
{
    return KestoScannedCode::campaignLink(text);
}

std::string KestoPersonalViewCTL::dealIdOfCode(const std::string& text)
{
    return KestoScannedCode::dealIdOfCode(text);
}

void KestoPersonalViewCTL::rejectCode()
{
    const std::string message = "二维码不正确，请重新扫描";
    networkStatusLabel_->setText(message);
    if (reader_) showTextTip(*reader_, message);
}

void KestoPersonalViewCTL::imagePickerControllerDidFinishPickingMediaWithInfo(ReaderViewController&, const Value& info)
{
    if (KestoDataModelSingleton::sharedInstance().networkStatus() == 0) {
        networkStatusLabel_->setText(std::string("没有检测到网络"));
        return;
    }
    networkStatusLabel_->setText(std::string());
    const auto* symbols = info[ReaderViewController::resultsKey].array();
    if (!symbols || symbols->empty()) return;
    const std::string text = symbols->firstObject()["data"].optionalString().value_or("");
    if (scanUrl_ && !scanUrl_->empty() && *scanUrl_ == text) return;
    if (!scanUrl_ || scanUrl_->empty()) scanUrl_ = text;
    if (!platform::net::parseHttpUrl(text)) return rejectCode();
    if (const auto link = campaignLink(text)) {
        const std::string address = *link;
        dismissReaderThen([address] {
            KestoForwardSingleton::sharedInstance().forward().openWebPage(Value::dictionary({{"url", address}}), nullptr);
        });
        return;
    }
    const std::string dealId = dealIdOfCode(text);
    if (dealId.empty()) return rejectCode();
    networkStatusLabel_->setText(std::string());
    logEvent("qrs", Value::dictionary({{"d", dealId}}));
    showBarcodeLoading(true);
    getDealDetailById(dealId);
}

void KestoPersonalViewCTL::showBarcodeLoading(bool show)
{
    auto window = barcodeBgView_.lock();
    if (!window) return;
    constexpr int tag = 103900;
    if (!show) {
        if (auto loading = window->viewWithTag(tag)) loading->removeFromSuperview();
        return;
    }
    auto loading = window->viewWithTag(tag);
    if (!loading) {
        auto spinner = ActivityIndicatorView::make(ActivityIndicatorViewStyle::White);
        auto box = View::make({(window->frame().size.width - 140) / 2, (window->frame().size.height - 80) / 2, 140, 80});
        box->setTag(tag);
        box->setBackgroundColor(Color::make(0, 0, 0, 0.7));
        box->layer()->setCornerRadius(6);
        spinner->setCenter({70, 28});
        spinner->startAnimating();
        box->addSubview(spinner);
        auto label = Label::make({0, 50, 140, 20});
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::systemFont(13));
        label->setTextColor(Color::white());
        label->setText(std::string("正在加载商品..."));
        box->addSubview(label);
        window->addSubview(box);
        loading = box;
    }
    window->bringSubviewToFront(loading.get());
}

void KestoPersonalViewCTL::getDealDetailById(const std::string& dealId)
{
    auto weak = weakAs<KestoPersonalViewCTL>();
    dealService_->getDealsByIds(
        makeDictionary({{"ids", dealId}}),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->showBarcodeLoading(false);
            const auto* items = reply["items"].array();
            auto deal = items && !items->empty() ? items->firstObject().objectAs<KestoDealVo>() : nullptr;
            if (deal) return self->addToRemind(deal);
            self->dealDetailLoadError();
            self->scanUrl_.reset();
        },
        [weak](const QKErrorDescriptionPtr&) {
            auto self = weak.lock();
            if (!self) return;
            self->dealDetailLoadError();
            self->scanUrl_.reset();
        });
}

void KestoPersonalViewCTL::dealDetailLoadError()
{
    showBarcodeLoading(false);
    auto alert = EFAlertView::make(std::string("商品加载失败"), std::nullopt, {}, 0, std::vector<std::string> {"确定"});
    alert->show();
}

void KestoPersonalViewCTL::addToRemind(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!KestoStartSellSingleton::sharedInstance().getStartSellByDealId(deal->dealId).isNil()) {
        if (reader_) showTextTip(*reader_, std::string("该商品已在列表当中"));
        scanUrl_.reset();
        return;
    }
    const auto state = KestoUtil::soldOutCal(*deal);
    if (!state || *state == "未开始")
        isAddToRemind(deal);
    else
        saveToStartSell(deal, true);
    RunLoop::main().postDelayed(0.2, [] { KestoDataModelSingleton::sharedInstance().setFromScan(true); });
}

void KestoPersonalViewCTL::isAddToRemind(const std::shared_ptr<KestoDealVo>& deal)
{
    const std::string begin = deal->beginTime.value_or("");
    if (CompareNowDate(begin) > 0 && !CompareDateIn5Minutes(begin)) return saveToStartSell(deal, false);
    scanUrl_.reset();
    openDealDetail(deal);
}

void KestoPersonalViewCTL::saveToStartSell(const std::shared_ptr<KestoDealVo>& deal, bool resale)
{
    KestoStartSellSingleton::sharedInstance().saveStartSell(deal);
    if (reader_) showTextTip(*reader_, std::string(resale ? "添加成功！重新开卖会提醒你~" : "设置成功，开抢前5分钟提醒你"));
    const std::string id = std::to_string(deal->dealId);
    logEvent("clock", Value::dictionary({{"d", id}}));
    dealService_->addDealSubscribe(makeDictionary({{"deal_id", id}}), [](const Value&) {}, [](const QKErrorDescriptionPtr&) {});
    auto weak = weakAs<KestoPersonalViewCTL>();
    dismissReaderThen([weak] {
        if (auto self = weak.lock()) self->scanUrl_.reset();
        KestoForwardSingleton::sharedInstance().forward().openMyRemindPage(Value());
    });
}

void KestoPersonalViewCTL::openDealDetail(const std::shared_ptr<KestoDealVo>& deal)
{
    dismissReaderThen([deal] {
        KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(
            Value::dictionary({{"deal", Value(deal)}, {"pageFrom", 20}}));
    });
}
