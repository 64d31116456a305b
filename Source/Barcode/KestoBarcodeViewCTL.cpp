/*
 * Shows one deal by its id and either opens the full detail page by itself or offers a reminder
 * button. Control runs from setParameters, which takes the id, through viewDidLoad, which builds a
 * hidden layout and sends the request, to getDealDetailFinish, which sets deal_ and reveals the
 * page. Until deal_ is set the button actions return at once. Favourites and both kinds of
 * reminder live in shared stores looked up by deal id, and the button looks are worked out from
 * those stores. Request blocks and delayed tasks hold the controller weakly, so they do nothing
 * once it is gone.
 */
#include "Source/Barcode/KestoBarcodeViewCTL.h"

#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {

constexpr const char* timeFormat = "yyyy-MM-dd HH:mm:ss";

void logEvent(const char* code, const Value& params)
{
    KestoUGCSingleton::sharedInstance().paramsLog(code, params);
}

// The goods list's element of the deal (the last when several), or none.
std::optional<std::size_t> goodsIndexOf(const KestoDealVo& deal)
{
    // The goods value may not hold an array yet; the pointer is then null and the loop does not
    // run.
    const auto* goods = KestoDataModelSingleton::sharedInstance().goods().array();
    std::optional<std::size_t> found;
    for (std::size_t i = 0; goods && i < goods->count(); ++i) {
        auto item = goods->objectAtIndex(i).objectAs<KestoFavoriteGoodsItem>();
        // Compared by id, not by object, so a separately loaded copy of the same deal matches. The
        // loop does not stop at a match: for ids 5, 9, 5 and deal 5 the result is index 2.
        if (item && item->dealVo && item->dealVo->dealId == deal.dealId) found = i;
    }
    return found;
}

} // namespace

void KestoBarcodeViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoBarcodeViewCTL>(className));
}

KestoBarcodeViewCTL::KestoBarcodeViewCTL(MakeKey key)
    : QKBaseViewCTL(key)
    , dealService_(std::make_shared<KestoDealService>())
    , reminderService_(std::make_shared<KestoBusinessDataService>())
{
}

void KestoBarcodeViewCTL::setParameters(const Value& params)
{
    QKBaseViewCTL::setParameters(params);
    const Value& id = params["dealId"];
    // A missing or null id leaves dealId_ as it was.
    if (!id.isNilOrNull()) dealId_ = id.stringValue();
}

void KestoBarcodeViewCTL::buildLayout()
{
    const double w = view()->bounds().size.width;
    // In a view 568 high this runs from 20 to 524, exactly where the 44-high bar placed by
    // viewDidLoad begins.
    contentView = View::make({0, 20, w, view()->bounds().size.height - 64});
    contentView->setBackgroundColor(Color::white());
    // Down to the bar, as the view grows once the navigation bar is gone.
    contentView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Stays hidden until getDealDetailFinish has a deal, so the empty labels and badges are not
    // seen.
    contentView->setHidden(true);
    view()->addSubview(contentView);
    imageView = QKImageView::make({0, 0, w, w});
    contentView->addSubview(imageView);
    // The strip covers the last 36 points of the square picture and the title lies on top of it.
    // The order of adding matters, since later subviews are drawn over earlier ones.
    subView = View::make({0, w - 36, w, 36});
    contentView->addSubview(subView);
    titleLabel = Label::make({10, w - 36, w - 20, 36});
    titleLabel->setTextColor(Color::white());
    titleLabel->setFont(Font::systemFont(14));
    contentView->addSubview(titleLabel);
    const double row = w + 10;
    baoyouImageView = QKImageView::make({w - 84 + 10, row, 45, 18});
    huiyuangouImageView = QKImageView::make({190, row, 45, 18});
    fanjifenImageView = QKImageView::make({139, row, 45, 18});
    for (const auto& badge : {baoyouImageView, huiyuangouImageView, fanjifenImageView}) contentView->addSubview(badge);
    priceTagLabel = Label::make({10, row + 2, 14, 20});
    priceTagLabel->setText(std::string("￥"));
    priceTagLabel->setFont(Font::systemFont(14));
    contentView->addSubview(priceTagLabel);
    priceLabel = Label::make({24, row - 4, 100, 30});
    priceLabel->setFont(Font::boldSystemFont(24));
    contentView->addSubview(priceLabel);
    listPriceLabel = Label::make({10, row + 30, w - 20, 18});
    listPriceLabel->setFont(Font::systemFont(12));
    contentView->addSubview(listPriceLabel);
    const double buttonTop = row + 64;
    // The 40 points are the two outer margins of 10 and a gap of 20. At a width of 320 each button
    // is 140 wide, spanning 10 to 150 and 170 to 310.
    const double buttonWidth = (w - 40) / 2;
    // The buttons sit in the controller's own view, so a strong reference in their blocks would
    // keep the controller alive.
    auto weak = weakAs<KestoBarcodeViewCTL>();
    const auto make = [&](double x, void (KestoBarcodeViewCTL::*action)()) {
        auto button = Button::make({x, buttonTop, buttonWidth, 35});
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(15));
        button->addTarget(
            [weak, action](Control&) {
                if (auto self = weak.lock()) (self.get()->*action)();
            },
            ControlEventTouchUpInside, this);
        contentView->addSubview(button);
        return button;
    };
    favoriteButton = make(10, &KestoBarcodeViewCTL::favoriteGoodsAction);
    remindButton = make(30 + buttonWidth, &KestoBarcodeViewCTL::startSellAction);
    // Has the same frame as remindButton. The two would overlap, so getDealDetailFinish reveals at
    // most one of them.
    openGroupRemindButton = make(30 + buttonWidth, &KestoBarcodeViewCTL::addOpenGroupRemind);
    setLook(*favoriteButton, false, "加入收藏", "取消收藏");
    setLook(*remindButton, false, "提醒购买", "取消提醒");
    setLook(*openGroupRemindButton, false, "开团提醒我", "取消提醒");
}

void KestoBarcodeViewCTL::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
    view()->setClipsToBounds(true);
    buildLayout();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        Rect frame = bar->frame();
        frame.origin.y = view()->bounds().size.height - 44;
        frame.size.height = 44;
        bar->setFrame(frame);
        // The view grows once the navigation bar is gone: the bar keeps to the bottom.
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    }
    // Without an id no request is sent and contentView stays hidden; the bar with its back button
    // is already in place.
    if (!dealId_ || dealId_->empty()) return;
    showPageLoading(*this, true);
    // Raised after the loading view is shown, so that view does not cover the back button.
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
    auto weak = weakAs<KestoBarcodeViewCTL>();
    dealService_->getDealDetails(
        makeDictionary({{"ids", *dealId_}, {"image_type", "all"}}),
        [weak](const Value& result) {
            if (auto self = weak.lock()) self->getDealDetailFinish(result);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) ::dealError(*self, error);
        });
}

void KestoBarcodeViewCTL::setLook(Button& button, bool set, const char* off, const char* on)
{
    // Changes the appearance only: the grey picture with the "on" title means set. Callers update
    // the store themselves and must keep the two in step.
    button.setBackgroundImage(
        QKImage(set ? "bundle://bottomButton_gray@2x.png" : "bundle://personal_scan_bottom_button@2x.png"),
        ControlStateNormal);
    button.setTitle(std::string(set ? on : off), ControlStateNormal);
}

void KestoBarcodeViewCTL::refreshButtonLooks()
{
    // viewWillAppear can run before the deal has arrived, and there is no id to look up then.
    if (!deal_) return;
    setLook(*favoriteButton, goodsIndexOf(*deal_).has_value(), "加入收藏", "取消收藏");
    setLook(*remindButton, !KestoStartSellSingleton::sharedInstance().getStartSellByDealId(deal_->dealId).isNil(),
        "提醒购买", "取消提醒");
    setLook(*openGroupRemindButton,
        !KestoOpenGroupRemindSingleton::sharedInstance().getByDealId(deal_->dealId).isNil(), "开团提醒我", "取消提醒");
}

void KestoBarcodeViewCTL::viewWillAppear(bool animated)
{
    QKBaseViewCTL::viewWillAppear(animated);
    // Reminders and favourites may have changed on a page opened from here, so the looks are read
    // from the stores again on each return.
    refreshButtonLooks();
}

void KestoBarcodeViewCTL::getDealDetailFinish(const Value& result)
{
    showPageLoading(*this, false);
    const auto* items = result["items"].array();
    // Only the first item is used. No list, an empty list or an item that is not a deal all end as
    // null and take the failure path.
    deal_ = items && !items->empty() ? items->firstObject().objectAs<KestoDealVo>() : nullptr;
    if (!deal_) {
        subView->setHidden(true);
        priceTagLabel->setHidden(true);
        remindButton->setHidden(true);
        openGroupRemindButton->setHidden(true);
        showFailTip(*this, std::string("加载商品详情失败"));
        auto weak = weakAs<KestoBarcodeViewCTL>();
        // The page closes itself after two seconds, leaving the tip on screen until then. If the
        // user has already left and the controller is gone, nothing happens.
        RunLoop::main().postDelayed(2.0, [weak] {
            if (auto self = weak.lock()) self->goBackFromNavigator();
        });
        return;
    }
    const auto& deal = *deal_;
    imageView->setDefaultImage(QKImage("bundle://deal_preview_default@2x.png"));
    imageView->setUrlPath(deal.bigImageUrl);
    titleLabel->setText(deal.title);
    subView->setBackgroundColor(Color::make(0, 0, 0, 0.5));
    baoyouImageView->setDefaultImage(deal.isBaoyou ? QKImage("bundle://deal_preview_baoyou@2x.png") : nullptr);
    huiyuangouImageView->setDefaultImage(deal.isHuiyuangou ? QKImage("bundle://deal_preview_member@2x.png") : nullptr);
    fanjifenImageView->setDefaultImage(deal.isFanjifen ? QKImage("bundle://deal_preview_integral@2x.png") : nullptr);
    // The badges close up along the row from the free-shipping one.
    Rect member = huiyuangouImageView->frame();
    // Positions are filled from the right: 241, 190, 139. With free shipping absent, the member
    // badge moves to 241 and the points badge to 190; with both others present, the points badge
    // goes to 139.
    member.origin.x = deal.isBaoyou ? 190 : 241;
    huiyuangouImageView->setFrame(member);
    const int others = (deal.isBaoyou ? 1 : 0) + (deal.isHuiyuangou ? 1 : 0);
    Rect points = fanjifenImageView->frame();
    points.origin.x = others == 0 ? 241 : others == 1 ? 190 : 139;
    fanjifenImageView->setFrame(points);
    priceTagLabel->setTextColor(Color::fromRGB(0xFF6445));
    priceLabel->setTextColor(Color::fromRGB(0xFF6445));
    priceLabel->setText(FenToYuanFormat(deal.price));
    listPriceLabel->setTextColor(Color::fromRGB(0x767676));
    listPriceLabel->setText(stringWithFormat("￥%@  %@折", FenToYuanFormat(deal.listPrice),
        ComputeDiscount(static_cast<float>(deal.listPrice), static_cast<float>(deal.price))));
    // Kept for the tip in startSellAction, and empty when the begin time is absent or cannot be
    // formatted.
    startTime_ = formatTime(deal.beginTime.value_or("")).value_or("");

    const std::string begin = deal.beginTime.value_or("");
    const bool begun = KestoUtil::isDayuCurrentDate(begin, timeFormat);
    const bool expired = KestoUtil::isDayuCurrentDate(deal.expireTime.value_or(""), timeFormat);
    const std::string id = std::to_string(deal.dealId);
    // Both start hidden, so each branch below only has to reveal one. A deal that can be bought
    // now reveals neither, since its detail page opens by itself.
    remindButton->setHidden(true);
    openGroupRemindButton->setHidden(true);
    if (begun) {
        // Sold out or expired: buying is no longer possible, so the page offers the reminder for a
        // new group instead.
        if (deal.oos != 0 || expired) {
            openGroupRemindButton->setHidden(false);
        } else {
            showSuccessTip(*this, std::string("加载商品详情成功"));
            auto weak = weakAs<KestoBarcodeViewCTL>();
            // The detail page opens a second later, after the success tip has appeared.
            RunLoop::main().postDelayed(1.0, [weak] {
                if (auto self = weak.lock()) self->openDealDetail();
            });
            // The event carries t "1" for a deal that opens and "0" for one that has not begun. A
            // begun deal that is sold out or expired logs nothing.
            logEvent("qrs", Value::dictionary({{"t", "1"}, {"d", id}}));
        }
    } else {
        (KestoUtil::time8(begin) ? remindButton : openGroupRemindButton)->setHidden(false);
        logEvent("qrs", Value::dictionary({{"t", "0"}, {"d", id}}));
    }
    // Needs deal_ and comes before the content is revealed, so the buttons first appear with their
    // true state.
    refreshButtonLooks();
    contentView->setHidden(false);
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoBarcodeViewCTL::openDealDetail()
{
    if (!deal_) return;
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(
        Value::dictionary({{"_standard_identifier", "KestoDealDetail@KestoDealDetailWebVCL"}, {"deal", Value(deal_)},
            {"pageFrom", 20}, {"tagId", "1"}}));
}

void KestoBarcodeViewCTL::favoriteGoodsAction()
{
    if (!deal_) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Puts a real array in place when there is none, so the goods pointer below cannot be null.
    if (!model.goods().array() || model.goods().array()->empty()) model.setGoods(Value(makeArray()));
    auto* goods = model.goods().array();
    if (const auto index = goodsIndexOf(*deal_)) {
        // The index is still valid here because nothing changes the list between the lookup and
        // the removal.
        goods->removeObjectAtIndex(*index);
        setLook(*favoriteButton, false, "加入收藏", "取消收藏");
        // Both branches archive after changing the list; archiving earlier would store it without
        // this tap.
        model.archive();
        showSuccessTip(*this, std::string("取消收藏"));
    } else {
        goods->addObject(Value(KestoFavoriteGoodsItem::itemWithDeal(deal_)));
        setLook(*favoriteButton, true, "加入收藏", "取消收藏");
        logEvent("f", Value::dictionary({{"d", std::to_string(deal_->dealId)}}));
        model.archive();
        showSuccessTip(*this, std::string("收藏成功"));
    }
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoBarcodeViewCTL::startSellAction()
{
    if (!deal_) return;
    auto& store = KestoStartSellSingleton::sharedInstance();
    // The button is a toggle: an existing reminder is removed and the method ends, whatever the
    // begin time is.
    if (!store.getStartSellByDealId(deal_->dealId).isNil()) {
        store.deleteStartSell(deal_);
        setLook(*remindButton, false, "提醒购买", "取消提醒");
        return;
    }
    const std::string begin = deal_->beginTime.value_or("");
    // The narrower test has to come first. A start that is close is also still ahead, so it would
    // satisfy the next condition and be saved as a reminder.
    if (CompareNowDate(begin) > 0 && CompareDateIn5Minutes(begin)) {
        showTextTip(*this, std::string("此宝贝将要开卖"));
    } else if (CompareNowDate(begin) > 0) {
        store.saveStartSell(deal_);
        setLook(*remindButton, true, "提醒购买", "取消提醒");
        showTextTip(*this, stringWithFormat("%@开抢", startTime_));
        const std::string id = std::to_string(deal_->dealId);
        logEvent("t_clock", Value::dictionary({{"d", id}}));
        // Both callbacks are empty: the reminder saved locally stands whatever the service
        // answers, and the reminder page opens without waiting for it.
        reminderService_->addDealSubscibe(makeDictionary({{"dealId", id}}), [](const Value&) {}, [](const QKErrorDescriptionPtr&) {});
        KestoForwardSingleton::sharedInstance().forward().openMyRemindPage(Value());
    } else {
        showTextTip(*this, std::string("此宝贝已经开卖"));
    }
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoBarcodeViewCTL::addOpenGroupRemind()
{
    if (!deal_) return;
    auto weak = weakAs<KestoBarcodeViewCTL>();
    const std::string id = std::to_string(deal_->dealId);
    // Shared by the add and the delete request. It takes down the popup that either of them put up
    // before it shows the error.
    const auto failed = [weak](const QKErrorDescriptionPtr& error) {
        auto self = weak.lock();
        if (!self) return;
        hidePopupLoadingView(*self);
        ::dealError(*self, error);
    };
    auto& groups = KestoOpenGroupRemindSingleton::sharedInstance();
    // The local store decides which request is sent: a deal found there is cancelled, otherwise it
    // is added.
    if (!groups.getByDealId(deal_->dealId).isNil()) {
        showPopupLoadingView(*this, std::string("正在取消开团提醒"), true);
        reminderService_->deleteOpenGroupRemind(makeDictionary({{"ids", id}}),
            [weak](const Value& reply) {
                auto self = weak.lock();
                if (!self) return;
                showPageLoading(*self, false);
                hidePopupLoadingView(*self);
                // Only a numeric status of 1 counts as success. The look and the local store
                // change after that, so a refused cancellation leaves the reminder as it was.
                if (reply["status"].isNumber() && reply["status"].intValue() == 1) {
                    showSuccessTip(*self, std::string("取消开团提醒成功"));
                    setLook(*self->openGroupRemindButton, false, "开团提醒我", "取消提醒");
                    KestoOpenGroupRemindSingleton::sharedInstance().deleteByDealVo(self->deal_);
                } else {
                    showFailTip(*self, std::string("取消开团提醒失败"));
                }
            },
            failed);
        return;
    }
    showPopupLoadingView(*this, std::string("正在设置开团提醒"), true);
    reminderService_->addOpenGroupRemind(makeDictionary({{"dealId", id}}),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            showPageLoading(*self, false);
            hidePopupLoadingView(*self);
            if (!(reply["status"].isNumber() && reply["status"].intValue() == 1)) {
                showFailTip(*self, std::string("设置开团提醒失败"));
                return;
            }
            auto& groups = KestoOpenGroupRemindSingleton::sharedInstance();
            // Asked again when the reply arrives, because the store may have gained this deal
            // while the request was running.
            if (groups.getByDealId(self->deal_->dealId).isNil()) groups.save(self->deal_);
            auto& store = KestoStartSellSingleton::sharedInstance();
            // Once the group reminder is set, a start-sell reminder for the same deal is dropped,
            // so the deal is not left in both stores.
            if (!store.getStartSellByDealId(self->deal_->dealId).isNil()) store.deleteStartSell(self->deal_);
            showSuccessTip(*self, std::string("设置开团提醒成功"));
            setLook(*self->openGroupRemindButton, true, "开团提醒我", "取消提醒");
            KestoForwardSingleton::sharedInstance().forward().openMyRemindPage(
                Value::dictionary({{"selectedSegmentIndex", "1"}}));
        },
        failed);
}
