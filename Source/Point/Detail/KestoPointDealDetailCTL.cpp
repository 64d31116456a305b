/*
 * Runs the detail page of a points deal: pageType_ 1 is a prize draw, 2 an exchange, and
 * exchangeType_ 1 marks the exchange with product variants and an order page. setParameters
 * settles the kind, viewDidLoad builds the page and asks for the detail, and getDealDetailFinish
 * takes the answer to the rows, the button and the countdown. totalSeconds_ and timeTitle_ carry
 * the countdown between the answer, the timer and the page's coming and going. A tap on the button
 * passes a chain of checks, on login, phone, address or variant, before points are spent or
 * another page opens.
 */
#include "Source/Point/Detail/KestoPointDealDetailCTL.h"

#include <cmath>

#include "Source/Point/Detail/KestoPointDetailDealDataSource.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "Source/Point/Detail/KestoPointDetailPages.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCombinationVo.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUItem.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUManager.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUPropertyVo.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailRewardDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoMoney.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "framework/Core/QKURLCache.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;
using namespace KestoPointDetailPages;

namespace {

// Shared by the table, the bar and the button in it, so that they fit together.
constexpr double kBarHeight = 44;
constexpr std::uint32_t kRed = 0xE63955;
// These texts double as state: countDown and viewWillAppear compare timeTitle_ with them to tell
// whether the end or the start is being counted to. They have to stay different.
constexpr const char* kStartedTitle = "剩余时间:";
constexpr const char* kComingTitle = "即将开始:";

// Seconds from now to the time; a time that does not parse counts as none left.
double secondsUntil(const std::optional<std::string>& text)
{
    const auto at = timeOf(text);
    // Negative once the time has passed; the callers treat that like 0.
    return at ? at->timeIntervalSinceNow() : 0;
}

} // namespace

KestoPointDetailDealModel::KestoPointDetailDealModel()
    : pointService(KestoPointService::make())
    , addressManageService(KestoAddressManageService::make())
{
}

std::shared_ptr<KestoPointDealDetailCTL> KestoPointDealDetailCTL::make()
{
    return makeShared<KestoPointDealDetailCTL>();
}

// The page can be made by storyboard name and identifier or by class name through the forward
// controller. Both ways give a new instance.
void KestoPointDealDetailCTL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    KestoForwardController::registerPageClass(QKViewControllerClass {className, [] { return make(); }, true});
}

KestoPointDealDetailCTL::KestoPointDealDetailCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoPointDealDetailCTL::~KestoPointDealDetailCTL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
    // A web row knows its observer by the page's bare address and may outlive the page, so the
    // page takes itself off the rows still alive.
    for (const auto& row : observedWebRows_)
        if (auto web = std::dynamic_pointer_cast<QKVEmbeddedWapItem>(row.lock())) web->removeHeightObserver(this);
    // The timer repeats until it is cancelled, and a page can go without viewDidDisappear having
    // stopped it.
    if (countdownTimer_) RunLoop::main().cancel(*countdownTimer_);
}

std::shared_ptr<KestoPointDetailDealModel> KestoPointDealDetailCTL::detailModel() const
{
    return std::dynamic_pointer_cast<KestoPointDetailDealModel>(model());
}

// A yuan is 100 fen, so the amount moves by two decimal places: 12.5 yuan are 1250 fen. Text that
// gives no amount comes back as nullopt, and productVo then keeps the price it had.
std::optional<std::string> KestoPointDealDetailCTL::yuanToFen(const std::string& yuan)
{
    return KestoMoneyShift(yuan, 2);
}

// Fills the product from the deal first and then lets the chosen variant overrule price and stock.
// With a null manager, which exchangeButtonClicked passes for a deal without variants, the deal's
// own figures stand.
std::shared_ptr<KestoPaymentProductVo> KestoPointDealDetailCTL::productVo(
    const KestoPointDetailCommonDealVo& deal, const std::shared_ptr<KestoSKUManager>& skuMgr)
{
    auto product = std::make_shared<KestoPaymentProductVo>();
    const auto* exchange = dynamic_cast<const KestoPointDetailExchangeDealVo*>(&deal);
    // Seller, product id and buying limit are known for an exchange deal alone; for another kind
    // the product's own defaults stay.
    if (exchange) {
        product->sellerId = exchange->sellerId.isNilOrNull() ? std::nullopt : std::optional(exchange->sellerId.stringValue());
        product->productId = exchange->zId;
        product->maxBuyLimit = exchange->maxLimit;
    }
    product->tradeCode = "Z0001";
    product->score = std::to_string(deal.needScore);
    product->title = deal.title;
    product->imageUrl = deal.smallImgUrl;
    product->price = std::to_string(deal.currentPrice);
    product->stockCount = deal.dealCount;
    Value combination;
    // Taking the first is enough, because exchangeButtonClicked comes here with variants when
    // exactly one combination is left.
    if (skuMgr && skuMgr->querySKUCombinationList()->count() > 0)
        combination = skuMgr->querySKUCombinationList()->firstObject();
    if (auto figures = combination["property"].objectAs<KestoSKUCombinationVo>()) {
        if (auto fen = yuanToFen(figures->curPrice.value_or(""))) product->price = *fen;
        product->stockCount = figures->availableCount;
    }
    if (exchange && exchange->postInfo) {
        const Dictionary& post = *exchange->postInfo;
        product->postType = post.objectForKey("post_type").intValue();
        const Value noFree = post.objectForKey("no_free");
        // Fields the server left out are skipped here and in the loop below, so the product keeps
        // its defaults instead of taking an empty text.
        if (!noFree.isNilOrNull()) product->noFree = noFree.stringValue();
        for (auto [key, field] : {std::pair {"first_post_price", &product->firstPostPrice},
                 std::pair {"add_post_price", &product->addPostPrice}}) {
            const Value value = post.objectForKey(key);
            if (!value.isNilOrNull()) *field = value.stringValue();
        }
    }
    // The chosen properties are joined in list order as pId-vId pairs with colons between them:
    // pId 20 with vId 5 and pId 21 with vId 8 give "20-5:21-8".
    if (const Array* chosen = combination["sigleProperty"].array()) {
        std::string skuNum;
        for (std::size_t i = 0; i < chosen->count(); ++i) {
            auto value = chosen->objectAtIndex(i).objectAs<KestoSKUPropertyVo>();
            // A skipped entry still counts in i, so sku1 and sku2 stay tied to the first and
            // second position.
            if (!value) continue;
            if (i == 0) product->sku1 = value->vName;
            if (i == 1) product->sku2 = value->vName;
            if (!skuNum.empty()) skuNum += ":";
            skuNum += value->pId.value_or("") + "-" + value->vId.value_or("");
        }
        if (!skuNum.empty()) product->skuNum = skuNum;
    }
    return product;
}

// There are two ways in. With a record, its type decides the kind of page and its url name is used
// for the request; without one, both come from the parameters.
void KestoPointDealDetailCTL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    // A login awaited for an earlier deal must not set off an exchange of the new one.
    shouldHandleLogin_ = false;
    fromOrderPage_ = false;
    const Value deal = params["dealVo"];
    if (!deal.isNilOrNull()) {
        dealVo_ = deal.objectAs<KestoPointDetailCommonDealVo>();
        if (std::dynamic_pointer_cast<KestoPointDetailRewardDealVo>(dealVo_)) {
            pageType_ = 1;
        } else if (std::dynamic_pointer_cast<KestoPointDetailExchangeDealVo>(dealVo_)) {
            pageType_ = 2;
            exchangeType_ = dealVo_->dealType;
            // The key's presence counts, not its value. It decides in getDealDetail which id the
            // deal is looked up by.
            fromOrderPage_ = !params["fromOrderDetail"].isNil();
        } else {
            pageType_ = 0;
        }
        if (dealVo_) urlName_ = dealVo_->urlName;
    } else {
        const Value name = params["urlName"];
        if (!name.isNilOrNull()) urlName_ = name.stringValue();
        pageType_ = params["pageType"].intValue();
    }
    // A new model brings an empty row list and its own services, so nothing of an earlier deal is
    // left in the rows.
    setModel(std::make_shared<KestoPointDetailDealModel>());
    auto weak = weakAs<KestoPointDealDetailCTL>();
    // Taken off before it is added, or a second call would leave two observers and one login would
    // be handled twice.
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
    NotificationCenter::defaultCenter().addObserver(
        observerKey_, KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->handleLoginSuccess();
        });
}

void KestoPointDealDetailCTL::viewDidLoad()
{
    auto root = view();
    // Placed ahead of the base class's viewDidLoad, so the table is there when that runs.
    auto table = KestoPointDetailPages::placeTable(*this, kBarHeight);
    KestoTableVCL::viewDidLoad();
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    const Rect frame = root->bounds();
    timeTitle_ = kStartedTitle;

    navigationItem().titleView = KestoPointDetailPages::titleLabel(
        pageType_ == 1 ? "抽奖-商品详情" : pageType_ == 2 ? "兑换-商品详情" : "拍卖-商品详情");
    if (auto bar = KestoPointDetailPages::placeBar(*this, kBarHeight)) root->bringSubviewToFront(bar.get());

    auto head = View::make(Rect::make(0, 0, frame.size.width, 56));
    head->setBackgroundColor(Color::clear());
    auto countDown = Label::make(Rect::make(20, 16, frame.size.width - 40, 30));
    countDown->setBackgroundColor(Color::fromRGB(0x505050));
    countDown->setTextColor(Color::white());
    countDown->setFont(Font::systemFont(15));
    countDown->setTextAlignment(TextAlignment::Center);
    head->addSubview(countDown);
    table->setTableHeaderView(head);
    headBar_ = head;
    countDownLabel_ = countDown;
    showCount(totalSeconds_);

    // The foot bar has to exist before the next call, which looks for its button and disables it.
    addCustomFootBar();
    // An empty answer draws the page at once from the record it was opened with and leaves the
    // button disabled until loadItems brings the real detail.
    getDealDetailFinish(Value());
    loadItems();
}

// Splits the seconds into days, hours, minutes and seconds: 93784 gives 1, 2, 3 and 4, as 86400 +
// 7200 + 180 + 4. A fraction is cut off. At 0 or below it shows dashes for a time not known; the
// zeros at the end of a countdown are written by countDown.
void KestoPointDealDetailCTL::showCount(double seconds)
{
    auto label = countDownLabel();
    if (!label) return;
    if (seconds > 0) {
        const auto total = static_cast<long long>(seconds);
        label->setText(stringWithFormat("%@%d天%d小时%d分%d秒", Value(timeTitle_), static_cast<int>(total / 86400),
            static_cast<int>(total % 86400 / 3600), static_cast<int>(total % 3600 / 60), static_cast<int>(total % 60)));
    } else {
        label->setText(std::string("剩余时间:--天--小时--分--秒"));
    }
}

// Builds the count label and the button for the kind of page. It is called again when an awaited
// start arrives, because the new button can be touched while one passed to disableButton cannot.
void KestoPointDealDetailCTL::addCustomFootBar()
{
    // The old pair goes first, or a second call would stack a new label and button on top of it.
    if (auto old = countInfo()) old->removeFromSuperview();
    if (auto old = thebottomButton()) old->removeFromSuperview();
    auto bar = qkNavigatorView();
    if (!bar) return;
    // A page opened by url name has no record until its detail arrives; its bar is built all
    // the same (counts of 0, the button disabled until the answer) so the answer has a button
    // to enable or to mark ended.
    const int joined = dealVo_ ? dealVo_->joinCount : 0;
    const int stock = dealVo_ ? dealVo_->dealCount : 0;
    auto count = Label::make(Rect::make(44, 12, 200, 21));
    count->setBackgroundColor(Color::clear());
    count->setTextColor(Color::fromRGB(0xA0A0A0));
    count->setFont(Font::systemFont(14));
    // Outside exchangeType_ 1 the stock shown is what remains: a dealCount of 30 with 12 joined
    // reads as 12 exchanged and 18 in stock.
    if (pageType_ == 2) {
        count->setText(exchangeType_ == 1 ? stringWithFormat("       库存%d件", stock)
                                          : stringWithFormat("%d人已兑换(库存%d件)", joined, stock - joined));
    } else if (pageType_ == 1) {
        count->setText(stringWithFormat("%d人参加了活动", joined));
    }
    bar->addSubview(count);
    const double width = view()->bounds().size.width;
    auto button = Button::make(Rect::make(width - 108, 0, 108, kBarHeight));
    KestoUtil::resetButton(*button, KestoUtil::imageWithColor(Color::fromRGB(kRed), Rect::make(0, 0, 1, 1)));
    button->setTitleColor(Color::white(), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(15));
    button->titleLabel()->setLineBreakMode(LineBreakMode::CharWrap);
    // Weak, because the button sits in the page's own views and a strong capture would keep the
    // page alive through it.
    auto weak = weakAs<KestoPointDealDetailCTL>();
    if (pageType_ == 2) {
        button->setTitle(std::string("我要兑换"), ControlStateNormal);
        button->addTarget(
            [weak](Control&) {
                if (auto self = weak.lock()) self->exchangeButtonClicked();
            },
            ControlEventTouchUpInside, this);
    } else if (pageType_ == 1) {
        button->setTitle(std::string("我要抽奖"), ControlStateNormal);
        button->addTarget(
            [weak](Control&) {
                if (auto self = weak.lock()) self->getRewardButtonClicked();
            },
            ControlEventTouchUpInside, this);
    }
    bar->addSubview(button);
    countInfo_ = count;
    thebottomButton_ = button;
}

void KestoPointDealDetailCTL::loadItems()
{
    getDealDetail();
}

// Chooses the service call by the kind of page. The draw and the plain exchange send the url name
// alone, exchangeType_ 1 adds an id, and a page of neither kind sends nothing and just takes the
// loading signs away.
void KestoPointDealDetailCTL::getDealDetail()
{
    auto m = detailModel();
    if (!m) return;
    auto weak = weakAs<KestoPointDealDetailCTL>();
    // Shared by the three requests: the loading view has to go on failure too, or it would stay
    // over the page.
    const auto failure = [weak](const QKErrorDescriptionPtr& error) {
        if (auto self = weak.lock()) {
            hidePopupLoadingView(*self);
            self->dealError(error);
        }
    };
    const auto finish = [weak](const Value& answer) {
        if (auto self = weak.lock()) self->getDealDetailFinish(answer);
    };
    auto params = makeDictionary({{"urlName", Value(urlName_)}});
    if (pageType_ == 1) {
        showPopupLoadingView(*this, std::string("载入数据..."), false);
        m->pointService->getRewardDealDetail(params, finish, failure);
    } else if (pageType_ == 2 && exchangeType_ == 1) {
        showPopupLoadingView(*this, std::string("载入数据..."), false);
        // A page opened from an order asks by the product's zId, other pages by dealId; isZId
        // tells the server which of the two dealId holds.
        auto exchange = std::dynamic_pointer_cast<KestoPointDetailExchangeDealVo>(dealVo_);
        if (fromOrderPage_)
            params->setObject("dealId", Value(exchange && exchange->zId ? *exchange->zId : std::string()));
        else
            params->setObject("dealId", Value(std::to_string(dealVo_ ? dealVo_->dealId : 0)));
        params->setObject("isZId", Value(fromOrderPage_));
        m->pointService->getScoreCashDealDetail(
            params,
            [weak](const Value& answer) {
                auto self = weak.lock();
                if (!self) return;
                // Set before the call below, because drawContent reads the manager to add one row
                // per dimension.
                self->skuMgr_ = KestoSKUManager::initWithSKUInfo(answer["skuInfo"]);
                self->getDealDetailFinish(answer);
            },
            failure);
    } else if (pageType_ == 2) {
        showPopupLoadingView(*this, std::string("载入数据..."), false);
        m->pointService->getZeroExchangeDealDetail(params, finish, failure);
    } else {
        hidePopupLoadingView(*this);
        showPageLoading(*this, false);
    }
}

// Asks for the rule and notice texts, with ruletype "0" for an exchange and "1" for a draw.
// getNoticeFinish puts them into the rows drawContent made.
void KestoPointDealDetailCTL::requestNotice()
{
    auto m = detailModel();
    if (!m) return;
    auto weak = weakAs<KestoPointDealDetailCTL>();
    m->pointService->getNotice(
        makeDictionary({{"ruletype", Value(pageType_ == 2 ? "0" : pageType_ == 1 ? "1" : "")}}),
        [weak](const Value& answer) {
            if (auto self = weak.lock()) self->getNoticeFinish(answer);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

// Blocks touches instead of clearing the enabled flag, so a later setEnabled(true) does not bring
// the button back; that takes a new button from addCustomFootBar. If the picture is not found, the
// old background stays under the new title.
void KestoPointDealDetailCTL::disableButton(const std::string& title, const std::string& picture)
{
    auto button = thebottomButton();
    if (!button) return;
    button->setTitle(title, ControlStateNormal);
    if (auto image = QKURLCache::sharedCache()->imageForURL("bundle://" + picture))
        KestoUtil::resetButton(*button, image->resizableImageWithCapInsets(EdgeInsets {1, 1, 1, 1}));
    button->setUserInteractionEnabled(false);
}

// Takes the server's answer and also the empty one from viewDidLoad. The rows are drawn first;
// then the times decide the button's title and what the countdown runs to.
void KestoPointDealDetailCTL::getDealDetailFinish(const Value& answer)
{
    hidePopupLoadingView(*this);
    showPageLoading(*this, false);
    auto deal = answer["deal"].objectAs<KestoPointDetailCommonDealVo>();
    // Without a deal the record at hand is kept and drawn, but the button is disabled and no timer
    // starts, so nothing can be spent on an unconfirmed deal.
    if (!deal) {
        requestNotice();
        drawContent();
        if (auto button = thebottomButton()) button->setEnabled(false);
        return;
    }
    // The pictures come from the record the page was opened with, so they have to be carried over
    // before that record is replaced.
    if (exchangeType_ == 1 && dealVo_) deal->dealImgUrls = dealVo_->dealImgUrls;
    dealVo_ = deal;
    // drawContent makes new rule and notice rows, so the texts must arrive after it has run; set
    // on the old rows they would be lost.
    requestNotice();
    drawContent();
    // Worked out after drawContent, which sets totalSeconds_ itself for a finished draw.
    totalSeconds_ = secondsUntil(deal->endTime);
    const double toStart = secondsUntil(deal->beginTime);
    if (auto button = thebottomButton()) button->setEnabled(true);
    if (auto count = countInfo()) {
        if (pageType_ == 2)
            count->setText(
                stringWithFormat("%d人已兑换(库存%d件)", deal->joinCount, deal->dealCount - deal->joinCount));
        if (pageType_ == 1) count->setText(stringWithFormat("%d人参加了活动", deal->joinCount));
    }
    if (pageType_ == 2) {
        // Order matters in these checks, as a later disableButton overwrites the title of an
        // earlier one. A deal that has not begun but has no stock ends up as 已抢光, not 未开始.
        if (totalSeconds_ <= 0) disableButton("已结束", "common_no_start_bg@2x.png");
        if (toStart > 0) {
            disableButton("未开始", "common_no_start_bg@2x.png");
            showDidntStart();
        }
        if (exchangeType_ == 1) {
            if (deal->dealCount <= 0) {
                // With 0 the time left is not shown below, even when the end is still ahead.
                totalSeconds_ = 0;
                disableButton("已抢光", "common_no_start_bg@2x.png");
            }
            // Replaces the text with the joined count set further up, as this kind shows its stock
            // alone.
            if (auto count = countInfo()) count->setText(stringWithFormat("       库存%d件", deal->dealCount));
        } else if (deal->oos == 1) {
            totalSeconds_ = 0;
            disableButton("已结束", "common_no_start_bg@2x.png");
        }
    } else if (pageType_ == 1) {
        if (totalSeconds_ <= 0) disableButton("已结束", "common_end_bg@2x.png");
        if (toStart > 0) {
            disableButton("未开始", "common_no_start_bg@2x.png");
            showDidntStart();
        }
    }
    // The time left shows with the offer, not only from the timer's first tick on.
    if (totalSeconds_ > 0) showCount(totalSeconds_);
    startTimer();
}

// Texts and numbers are taken as they come; a value of another kind clears the row's content. The
// rows may not exist yet, hence the checks.
void KestoPointDealDetailCTL::getNoticeFinish(const Value& answer)
{
    const auto textOf = [&](const char* key) -> std::optional<std::string> {
        const Value value = answer[key];
        return value.isString() || value.isNumber() ? std::optional(value.stringValue()) : std::nullopt;
    };
    if (ruleItem_) ruleItem_->vo->content = textOf("rule");
    if (noticeItem_) noticeItem_->vo->content = textOf("notice");
    auto m = detailModel();
    // Set again over the same rows, so that the table takes up the new texts.
    if (m) setDataSource(std::make_shared<KestoPointDetailDealDataSource>(m->items()));
}

// Rebuilds the row list from the current record: the deal first, then what the kind of page adds,
// the notices and, for exchangeType_ 1, the web content last. It can run without a record; the
// deal row is then empty.
void KestoPointDealDetailCTL::drawContent()
{
    auto m = detailModel();
    if (!m) return;
    // The old web row is let go before the list is emptied, so a height it reports late no longer
    // reloads the new table.
    for (const auto& row : observedWebRows_)
        if (auto web = std::dynamic_pointer_cast<QKVEmbeddedWapItem>(row.lock())) web->removeHeightObserver(this);
    observedWebRows_.clear();
    auto& rows = m->items();
    rows.clear();
    auto dealRow = std::make_shared<KestoPointDetailDealItem>();
    dealRow->dealVo = dealVo_;
    rows.push_back(dealRow);
    const auto textRow = [](const char* title) {
        auto item = std::make_shared<KestoPointDetailDealTextItem>();
        item->vo->title = title;
        return item;
    };
    if (pageType_ == 2) {
        rows.push_back(std::make_shared<KestoPointDetailDisclaimerItem>());
        if (exchangeType_ == 1 && skuMgr_) {
            const std::int32_t dimensions = skuMgr_->queryDimensionCount();
            // One row per dimension. With two of them the rows carry index 0 and 1, and the second
            // is marked as the last. The index leads back to the right property list when a choice
            // is made.
            for (std::int32_t i = 0; i < dimensions; ++i) {
                auto sku = std::make_shared<KestoSKUItem>();
                sku->propertyList = skuMgr_->queryPropertyList(i);
                sku->dimensionIndex = i;
                sku->lastSKU = i == dimensions - 1;
                rows.push_back(sku);
            }
        }
        ruleItem_ = textRow("兑换规则");
        rows.push_back(ruleItem_);
    } else if (pageType_ == 1) {
        rows.push_back(std::make_shared<KestoPointDetailDisclaimerItem>());
        auto winners = std::make_shared<KestoPointDetailWinnerListItem>();
        auto reward = std::dynamic_pointer_cast<KestoPointDetailRewardDealVo>(dealVo_);
        // Names are shown once there are winners; until then a single placeholder tells how far
        // the draw has come.
        if (reward && reward->winners && !reward->winners->empty()) {
            for (const Value& winner : *reward->winners)
                winners->winners.push_back(winner["user_name"].isNilOrNull() ? std::string() : winner["user_name"].stringValue());
        } else if (dealVo_) {
            // Compared at whole seconds.
            const double now = std::floor(Date::now().timeIntervalSince1970);
            const auto begin = timeOf(dealVo_->beginTime);
            const auto end = timeOf(dealVo_->endTime);
            // Both limits belong to the earlier state: in the very second of the begin the draw is
            // still coming, and in that of the end still in progress. A begin that does not parse
            // counts as not reached, an end that does not parse as passed.
            if (!begin || now <= begin->timeIntervalSince1970) {
                winners->winners.push_back(KestoPointDetailWinnerListItem::inComing);
            } else if (end && now <= end->timeIntervalSince1970) {
                winners->winners.push_back(KestoPointDetailWinnerListItem::inProgress);
            } else {
                winners->winners.push_back(KestoPointDetailWinnerListItem::finished);
                totalSeconds_ = end ? end->timeIntervalSince1970 - now : 0;
            }
        }
        rows.push_back(winners);
        ruleItem_ = textRow("抽奖规则");
        rows.push_back(ruleItem_);
    }
    noticeItem_ = textRow("注意事项");
    rows.push_back(noticeItem_);
    auto exchange = std::dynamic_pointer_cast<KestoPointDetailExchangeDealVo>(dealVo_);
    if (pageType_ == 2 && exchangeType_ == 1 && exchange && exchange->htmlString) {
        auto web = QKVEmbeddedWapItem::make();
        web->setHtmlText(*exchange->htmlString);
        auto weak = weakAs<KestoPointDealDetailCTL>();
        // The height is known once the content has been laid out, so the table reloads then to
        // give the row its room.
        web->addHeightObserver(this, [weak](std::int64_t) {
            if (auto self = weak.lock())
                if (auto table = self->tableView()) table->reloadData();
        });
        // Remembered so that the next drawContent or the destructor can remove the observer.
        observedWebRows_.push_back(web);
        rows.push_back(web);
    }
    setDataSource(std::make_shared<KestoPointDetailDealDataSource>(rows));
}

// Measures from the clock and the deal's own times instead of carrying the old count on, so time
// spent off the page or lost between ticks is made up.
void KestoPointDealDetailCTL::countSeconds(bool toEnd)
{
    if (!dealVo_) return;
    totalSeconds_ = secondsUntil(toEnd ? dealVo_->endTime : dealVo_->beginTime);
}

// The title is what tells countDown that a start is awaited, so it has to change together with the
// seconds.
void KestoPointDealDetailCTL::showDidntStart()
{
    timeTitle_ = kComingTitle;
    countSeconds(false);
}

// One tick shows the count and then lowers it. From 3, three ticks show 3, 2 and 1, and the fourth
// finds 0 and takes the branches below.
void KestoPointDealDetailCTL::countDown()
{
    if (totalSeconds_ > 0) {
        showCount(totalSeconds_);
        totalSeconds_ -= 1;
        return;
    }
    totalSeconds_ = 0;
    // The awaited start has come: the count turns to the end time, and the foot bar is rebuilt
    // because its old button does not take touches. The timer runs on, so the next tick shows the
    // time left.
    if (timeTitle_ == kComingTitle) {
        timeTitle_ = kStartedTitle;
        countSeconds(true);
        addCustomFootBar();
        return;
    }
    if (auto label = countDownLabel()) label->setText(std::string("剩余时间:0天0小时0分0秒"));
    stopTimer();
}

void KestoPointDealDetailCTL::startTimer()
{
    // getDealDetailFinish and viewWillAppear both call this; a second timer would make the count
    // fall twice as fast.
    if (countdownTimer_) return;
    auto weak = weakAs<KestoPointDealDetailCTL>();
    countdownTimer_ = RunLoop::main().scheduleTimer(1, true, [weak] {
        if (auto self = weak.lock()) self->countDown();
    });
}

void KestoPointDealDetailCTL::stopTimer()
{
    if (!countdownTimer_) return;
    RunLoop::main().cancel(*countdownTimer_);
    // Emptied so that startTimer sees no timer and can start one when the page comes back.
    countdownTimer_.reset();
}

void KestoPointDealDetailCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    if (!dealVo_) return;
    // The ticks stopped while the page was away, so the count is taken from the clock again,
    // towards the moment the title names.
    countSeconds(timeTitle_ == kStartedTitle);
    startTimer();
}

void KestoPointDealDetailCTL::viewDidDisappear(bool animated)
{
    KestoTableVCL::viewDidDisappear(animated);
    stopTimer();
}

// Keeps the loading view to the table's area once there is a table; before that it covers the
// whole view.
Rect KestoPointDealDetailCTL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

// Called on both ways forward from exchangeButtonClicked, but not when that ends in the alert
// asking for a variant.
void KestoPointDealDetailCTL::logScoreBuy()
{
    KestoUGCSingleton::sharedInstance().paramsLog("scorebuy", Value::dictionary({{"d", Value(dealVo_ ? dealVo_->dealId : 0)}}));
}

// Needs a user, then goes one of two ways: exchangeType_ 1 leads to the order page once the
// variant is settled, the others to the exchange page with the deal itself.
void KestoPointDealDetailCTL::exchangeButtonClicked()
{
    auto m = detailModel();
    // Ignores taps while the model is loading and on a page whose record has not arrived.
    if ((m && m->loading()) || !dealVo_) return;
    // After a login the exchange goes on by itself.
    if (!currentUser()) shouldHandleLogin_ = true;
    // The flag above is set before this call, so it is in place when the notice of a login comes
    // in.
    if (!activeUser()) return;
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    if (exchangeType_ != 1) {
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{"_standard_identifier", Value("KestoPointDetail@KestoMallExchangeCTL")},
                {"dealVo", Value(std::static_pointer_cast<Object>(dealVo_))}}),
            self);
        logScoreBuy();
        return;
    }
    const std::int32_t dimensions = skuMgr_ ? skuMgr_->queryDimensionCount() : 0;
    const std::size_t chosen = skuMgr_ ? skuMgr_->querySelectedPropertyList()->count() : 0;
    const std::size_t combinations = skuMgr_ ? skuMgr_->querySKUCombinationList()->count() : 0;
    // Goes on when there is nothing to choose, or when each dimension has a choice and one
    // combination is left. With two dimensions and one chosen, the alert below comes up instead.
    if (dimensions <= 0 || (chosen == static_cast<std::size_t>(dimensions) && combinations == 1)) {
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{"_standard_identifier", Value("KestoPayment@KestoPaymentCreateOrderVCL")},
                {"productVo", Value(std::static_pointer_cast<Object>(productVo(*dealVo_, dimensions > 0 ? skuMgr_ : nullptr)))}}),
            self);
        logScoreBuy();
        return;
    }
    // Made without a delegate, as its one button has nothing to carry out; the tips from showTip
    // report back to the page.
    auto alert = EFAlertView::make(std::string("温馨提示"), std::string("                      请选择商品款式"),
        std::weak_ptr<EFAlertViewDelegate>(), 0, {"确定"});
    alert->show();
}

// The login notice is sent for logins started elsewhere too, so only one awaited by the exchange
// button goes on. The flag is lowered before the retry, which may raise it again if there is still
// no user.
void KestoPointDealDetailCTL::handleLoginSuccess()
{
    if (!shouldHandleLogin_) return;
    shouldHandleLogin_ = false;
    exchangeButtonClicked();
}

// First part of the way to a draw: a user with a phone number is needed before the address is
// looked up. Nothing is spent until the user agrees in the last tip.
void KestoPointDealDetailCTL::getRewardButtonClicked()
{
    auto m = detailModel();
    if ((m && m->loading()) || !dealVo_) return;
    auto user = activeUser();
    if (!user) return;
    if (!user->phone || user->phone->empty()) {
        showTip(tipNoPhone, kNoPhoneText, "取消", "去绑定手机");
        return;
    }
    lookUpAddress();
}

// Asks for the user's addresses and settles on the first. None, or a remote one, ends in a tip
// that leads to the address pages; otherwise the tip names the points to be spent and asks for
// consent.
void KestoPointDealDetailCTL::lookUpAddress()
{
    auto m = detailModel();
    auto user = currentUser();
    if (!m || !user) return;
    showPopupLoadingView(*this, std::string("载入数据..."), true);
    auto weak = weakAs<KestoPointDealDetailCTL>();
    m->addressManageService->getAddressList(
        addressQuery(*user),
        [weak](const Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            auto first = firstAddress(answer);
            if (!first) {
                self->showTip(tipNoAddress, kNoAddressText, "取消", "马上设置");
                return;
            }
            // Kept for startReward, which sends its idStr along with the draw.
            self->addressVo_ = first;
            if (first->isRemote) {
                self->showTip(tipRemoteAddress, kRemoteAddressText, "取消", "修改地址");
                return;
            }
            self->showTip(tipConfirm,
                stringWithFormat("参与本次抽奖活动您将减少%d积分，抽奖活动可多次参与，每次都会扣除相应积分，无论中奖与否积分都不会退还！",
                    self->dealVo_ ? self->dealVo_->needScore : 0),
                "知道了", "确定参与");
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

// Reached from the second button of a tipConfirm tip. The deal is checked again because the tap
// comes some time after the tip was put up.
void KestoPointDealDetailCTL::startReward()
{
    auto m = detailModel();
    if (!m || !dealVo_) return;
    showPopupLoadingView(*this, std::string("抽奖中..."), true);
    auto weak = weakAs<KestoPointDealDetailCTL>();
    m->pointService->startReward(
        makeDictionary({{"dealId", Value(std::to_string(dealVo_->dealId))},
            {"addr_id", Value(addressVo_ ? addressVo_->idStr : std::nullopt)}}),
        [weak](const Value& reply) {
            if (auto self = weak.lock()) self->startRewardFinish(reply);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

// Turns the reply's status into a tip; a status not listed here brings up none from this page.
void KestoPointDealDetailCTL::startRewardFinish(const Value& reply)
{
    hidePopupLoadingView(*this);
    KestoPointDetailPages::showSpendReply(*this, reply, [this](int status) {
        switch (status) {
        case 1:
            // Reuses the tag of the consent tip, so 再抽一次 goes straight to startReward with the
            // address already found, without another lookup.
            showTip(tipConfirm, "恭喜您成功参与幸运抽奖！抽奖结束后会在详情页陆续公布中奖信息，您可以在积分历史中查看中奖状态，请耐心等待！",
                "知道了", "再抽一次");
            break;
        case 5:
            showTip(tipNoScore, "您当前积分不足，赚取足够的积分再来参加活动吧！", "取消", "积分攻略");
            break;
        case 7:
            showTip(tipShowOrder,
                "您有超过30天未晒单的礼品，请完成晒单后再来参与积分活动！ 您可以到个人中心 我的礼品 中查看您兑换的所有礼品信息！",
                "取消", "马上去晒");
            break;
        case 8:
            showTip(tipRemoteAddress, kNoAddressText, "取消", "马上设置");
            break;
        }
    });
}

// The tag decides later what the second button does. The alert is kept in tips_, so a new tip
// takes the place of the one before.
void KestoPointDealDetailCTL::showTip(int tag, const std::string& text, const std::string& first, const std::string& second)
{
    tips_ = EFAlertView::make(std::string("温馨提示"), text, weakAs<EFAlertViewDelegate>(), 0, {first, second});
    tips_->setTag(tag);
    tips_->show();
}

void KestoPointDealDetailCTL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    // Where the second button leads for each tag; tipConfirm is not listed because it draws
    // instead of opening a page.
    static constexpr TipForward forwards[] = {{tipRemoteAddress, TipAction::ChangeAddress},
        {tipNoScore, TipAction::PointRules}, {tipShowOrder, TipAction::ShowOrder}, {tipNoPhone, TipAction::BindPhone},
        {tipNoAddress, TipAction::NewAddress}};
    // An alert that a newer tip has replaced is ignored, so its button cannot start a draw.
    if (&alert != tips_.get()) return;
    alert.close();
    // Index 1 is the second button; the first one just closes the tip.
    if (index != 1) return;
    if (alert.tag() == tipConfirm)
        startReward();
    else
        forwardTip(alert.tag(), forwards, std::static_pointer_cast<ViewController>(shared_from_this()));
}

// Passes the choice to the variant manager, then brings the rows, the visible cells and the stock
// text in line with what it now reports.
void KestoPointDealDetailCTL::propertyDidSelected(std::int32_t dimensionIndex, const std::string& propertyId)
{
    if (!skuMgr_) return;
    skuMgr_->updatePropertySelectState(dimensionIndex, propertyId);
    const std::int32_t dimensions = skuMgr_->queryDimensionCount();
    const auto& combinations = skuMgr_->querySKUCombinationList();
    // The same condition under which exchangeButtonClicked goes on: a choice in each dimension and
    // one combination left.
    const bool complete = skuMgr_->querySelectedPropertyList()->count() == static_cast<std::size_t>(dimensions)
        && combinations->count() == 1;
    auto m = detailModel();
    if (!m) return;
    for (const auto& row : m->items()) {
        // Each variant row gets its list anew, since a choice in one dimension can change what the
        // others offer.
        if (auto sku = std::dynamic_pointer_cast<KestoSKUItem>(row)) sku->propertyList = skuMgr_->queryPropertyList(sku->dimensionIndex);
        // The deal row holds a combination only while the choice is complete. Otherwise it is set
        // to null, so figures of an earlier choice do not linger.
        if (auto deal = std::dynamic_pointer_cast<KestoPointDetailDealItem>(row))
            deal->SKUCombination = complete ? combinations->firstObject().dictionaryPtr() : nullptr;
    }
    if (auto table = tableView()) {
        for (const auto& cell : table->visibleCells()) {
            if (std::dynamic_pointer_cast<KestoSKUCell>(cell)) {
                // Variant cells on screen are laid out at once, ahead of the reload below.
                cell->setNeedsLayout();
                cell->layoutIfNeeded();
            } else if (complete && std::dynamic_pointer_cast<QKTableViewCell>(cell)) {
                cell->setNeedsLayout();
            }
        }
        table->reloadData();
    }
    if (auto count = countInfo()) {
        // Shows the stock of the one combination left, or the whole deal's count while the choice
        // is incomplete.
        const std::int32_t stock = complete
            ? combinations->firstObject()["property"].objectAs<KestoSKUCombinationVo>()->availableCount
            : (dealVo_ ? dealVo_->dealCount : 0);
        count->setText(stringWithFormat("       库存%d件", stock));
    }
}

void KestoPointDealDetailCTL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    // Set each time a cell is about to show, because the page does not make the cells itself. The
    // reference is weak, so a cell does not keep the page alive.
    if (auto* sku = dynamic_cast<KestoSKUCell*>(&cell)) sku->setDelegate(weakAs<KestoSKUCellDelegate>());
}
