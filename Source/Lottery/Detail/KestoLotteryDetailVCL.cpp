/*
 * Shows one lottery and drives its actions: entering, choosing a receiver and sharing.
 * setParameters makes the model that the later steps read, viewDidLoad builds the table and the
 * header, and viewWillAppear starts loadItems. The reply first fills rows and banner and then
 * leads on to getUserAddress, whose result getAddressFinish writes into the first section. Taps on
 * the receiver rows and the confirm button come back into the same methods. They share the chosen
 * address, held both here and in the model, and flags that remember a login prompt, an address
 * prompt or a visit to an address page.
 */
#include "Source/Lottery/Detail/KestoLotteryDetailVCL.h"

#include "Source/Lottery/Detail/KestoLotteryDetailItems.h"
#include "Source/Lottery/Detail/KestoLotteryShare.h"
#include "Source/Lottery/Detail/KestoTimeLabel.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// A missing string and an empty one count the same, so an address whose id is present but empty is
// treated as having none.
bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

// Looked up on each call and not kept, because the delegate behind the singleton can be replaced,
// as the tests do.
KestoForwardDelegate& router()
{
    return KestoForwardSingleton::sharedInstance().forward();
}

// True when the row is an Item or derives from it. A null row gives false, so getAddressFinish
// keeps it.
template <class Item> bool removable(const std::shared_ptr<Object>& row)
{
    return std::dynamic_pointer_cast<Item>(row) != nullptr;
}

} // namespace

// The screen comes without a lottery. setParameters has to follow before it is shown, because
// loadItems returns at once while there is no detail model.
std::shared_ptr<KestoLotteryDetailVCL> KestoLotteryDetailVCL::make()
{
    auto screen = makeShared<KestoLotteryDetailVCL>();
    // Ready when the user shares.
    KestoShareContentManage::sharedInstance().loadRemoteShareContent(KestoLotteryShareType);
    return screen;
}

void KestoLotteryDetailVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

KestoLotteryDetailVCL::KestoLotteryDetailVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

// The web row may outlive the screen and knows its observer by this address, so the registration
// is withdrawn before the address becomes invalid.
KestoLotteryDetailVCL::~KestoLotteryDetailVCL()
{
    if (auto web = observedWeb_.lock()) web->removeHeightObserver(this);
}

// Null until setParameters has run, or when the base holds a model of another type; callers check
// for it.
std::shared_ptr<KestoLotteryDetailModel> KestoLotteryDetailVCL::detailModel() const
{
    return std::dynamic_pointer_cast<KestoLotteryDetailModel>(model());
}

// A user object alone is not a login: without a user id it still counts as logged out.
bool KestoLotteryDetailVCL::needLogin() const
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return !user || !hasText(user->userId);
}

// Writes both holders together. clickConfirmLottery tests addressVo_ but passes the model's
// address to the result page, so changing one alone would let it check one address and send
// another.
void KestoLotteryDetailVCL::setAddress(const std::shared_ptr<KestoAddressListVo>& address)
{
    addressVo_ = address;
    if (auto m = detailModel()) m->addressVo = address;
}

// Replaces the model, so a second call starts over. The lottery id may be a string or a number and
// is stored as text; another type leaves the new model's id as it was made.
void KestoLotteryDetailVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    auto m = std::make_shared<KestoLotteryDetailModel>();
    // Weak, because the screen holds the model and a strong pointer back would keep the pair
    // alive.
    m->lotteryDetailVCL = weakAs<KestoLotteryDetailVCL>();
    const Value id = params["lotteryId"];
    if (id.isString() || id.isNumber()) m->lotteryId = id.stringValue();
    m->addressVo = params["addressVo"].objectAs<KestoAddressListVo>();
    addressVo_ = m->addressVo;
    // The status until a reply brings its own. Together with zero seconds left it is the pair for
    // which loadItems skips the address request.
    m->lotteryStatus = -2;
    setModel(m);
    addressSwitch_ = false;
    loginSwitch_ = false;
}

// Hands the table over before the base viewDidLoad runs, so the base code already finds one. The
// separator style is set again afterwards, which makes none the final style whatever the base did.
// loadHeaderView comes after setTableView because it returns without a table.
void KestoLotteryDetailVCL::viewDidLoad()
{
    auto root = view();
    root->setClipsToBounds(true);
    const bool ios7 = NeedResetUIStyleLikeIOS7();
    // Uses the superview's bounds when there is one, else the root's own. A parent 667 points high
    // gives a table 603 points high, moved down by 20 in the iOS 7 style.
    Rect frame = root->superview() ? root->superview()->bounds() : root->bounds();
    frame.size.height -= 64;
    if (ios7) frame.origin.y += 20;
    auto table = TableView::make(frame, TableViewStyle::Plain);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setBackgroundColor(Color::white());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    root->addSubview(table);
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    addBackButtonToNavigator(*this);
    placeTableBelowNavigator(*this, *table);
    loadHeaderView();
}

void KestoLotteryDetailVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // loadItems clears loginSwitch_, so the branch has to be chosen before it is called. The
    // second branch is the return from the login page with a user; in the first, a pending address
    // tap also refreshes the receiver.
    if (!loginSwitch_ || needLogin()) {
        loadItems();
        if (addressClick_) {
            addressClick_ = false;
            getUserAddress();
        }
    } else {
        loadItems();
    }
}

Rect KestoLotteryDetailVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

// The callbacks hold the screen and the model weakly. A reply that comes after either is gone is
// dropped, and the model does not keep itself alive through its own callback.
void KestoLotteryDetailVCL::loadItems()
{
    auto m = detailModel();
    if (!m) return;
    loginSwitch_ = false;
    hidePageTip(*this);
    showPageLoading(*this, true);
    auto weak = weakAs<KestoLotteryDetailVCL>();
    std::weak_ptr<KestoLotteryDetailModel> weakModel = m;
    m->loadItems(
        Dictionary(),
        [weak, weakModel](std::shared_ptr<Object>) {
            auto self = weak.lock();
            auto model = weakModel.lock();
            if (!self || !model) return;
            showPageLoading(*self, false);
            // The observer goes on before the table is rebuilt, so a height reported during that
            // layout already causes a reload. reloadBannerView comes last because reloadTableData
            // is what gives the banner its pictures.
            self->embeddedWapAddObserver();
            self->reloadTableData();
            self->reloadBannerView();
            // A chosen address with an id survives the reload and overrides the model's. Otherwise
            // the model's address is adopted, which may be null. This has to be settled before
            // getUserAddress, which looks for the id held here.
            if (self->addressVo_ && hasText(self->addressVo_->idStr))
                model->addressVo = self->addressVo_;
            else
                self->addressVo_ = model->addressVo;
            // With -2 and 0 seconds left the entries closed before the user entered, so no address
            // is requested and no receiver block appears. -2 with 3600 seconds, or -1 with 0
            // seconds, goes on.
            if (!(model->totalSeconds == 0 && model->lotteryStatus == -2)) self->getUserAddress();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

// Builds a new data source with one blank title per section, since the two lists run in parallel.
// Receiver rows are not made here; getAddressFinish adds them later and builds the data source
// again.
void KestoLotteryDetailVCL::reloadTableData()
{
    auto m = detailModel();
    if (!m) return;
    std::vector<QKItems> sections;
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < m->items().size(); ++i) {
        sections.push_back(m->section(i));
        titles.emplace_back(" ");
    }
    setDataSource(std::make_shared<KestoLotteryDetailDataSource>(std::move(sections), std::move(titles)));
    if (m->headerItem) {
        if (headerView_) headerView_->loadInfo(m->headerItem);
        resetBannerData();
    }
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
}

// The error itself is not looked at: each failure ends the loading displays and shows the same
// text.
void KestoLotteryDetailVCL::dealError(const QKErrorDescriptionPtr&)
{
    showPageLoading(*this, false);
    hidePopupLoadingView(*this);
    resetLoadState();
    showPageTip(*this, std::string("抽奖失败"), std::string("抽奖失败"), 4);
}

// Receiver --------------------------------------------------------------------------------

void KestoLotteryDetailVCL::getUserAddress()
{
    auto m = detailModel();
    if (!m) return;
    // Below -1 the receiver can still be chosen, so the user's list is fetched; from -1 up an
    // address already held is shown as it is. Logged out, nothing is requested and the rows stay
    // unchanged.
    if (m->lotteryStatus < -1) {
        addressClick_ = false;
        if (needLogin()) return;
        // needLogin has ruled out a null user, so the fields can be read below; a missing token is
        // sent as empty text.
        const auto& user = KestoDataModelSingleton::sharedInstance().user();
        showPopupLoadingView(*this, std::string("正在加载数据"), false);
        auto weak = weakAs<KestoLotteryDetailVCL>();
        std::weak_ptr<KestoLotteryDetailModel> weakModel = m;
        m->addressManageService->getAddressList(
            makeDictionary({{"user_id", Value(user->userId.value_or(""))},
                {"access_token", Value(user->token.value_or(""))}, {"default", Value("0")}}),
            [weak, weakModel](const Value& reply) {
                auto self = weak.lock();
                auto model = weakModel.lock();
                if (!self || !model) return;
                hidePopupLoadingView(*self);
                int status = 0;
                // A null list is handled like an empty one: status stays 0.
                const Array* list = reply["items"].array();
                if (list && list->count() > 0) {
                    // A held id is looked up in the fresh list, so that edits to that address
                    // show. Holding 12 with a list of 11 and 12 takes the new object for 12; no
                    // match keeps the held address. With no id held, the first entry is taken,
                    // here 11.
                    if (self->addressVo_ && hasText(self->addressVo_->idStr)) {
                        for (const Value& entry : *list) {
                            auto address = entry.objectAs<KestoAddressListVo>();
                            if (address && address->idStr == self->addressVo_->idStr) {
                                self->setAddress(address);
                                break;
                            }
                        }
                    } else {
                        self->setAddress(list->objectAtIndex(0).objectAs<KestoAddressListVo>());
                    }
                    // The && binds before the ?:, so a null address gives 2. getAddressFinish
                    // treats 1 and 2 alike; what counts there is that a filled list does not give
                    // 0, which can bring up the set-address row.
                    status = self->addressVo_ && self->addressVo_->isRemote ? 1 : 2;
                }
                self->getAddressFinish(status);
            },
            [weak](const QKErrorDescriptionPtr&) {
                auto self = weak.lock();
                if (!self) return;
                // The flags are cleared along with the displays, so the next tap on the confirm
                // button prompts again and is not swallowed as the second of a pair. The :: on
                // showFailTip is needed because the member of that name hides the global function.
                hidePageTip(*self);
                hidePopupLoadingView(*self);
                showPageLoading(*self, false);
                self->loginSwitch_ = false;
                self->addressSwitch_ = false;
                self->addressClick_ = false;
                ::showFailTip(*self, std::string("获取地址失败，请重新加载页面"));
            });
    } else if (addressVo_) {
        getAddressFinish(0);
    }
}

// Old receiver rows are filtered out and new ones appended, so a repeated call replaces the block
// and does not double it. The rows gather in a local list, and an early return leaves the model
// and the table as they were.
void KestoLotteryDetailVCL::getAddressFinish(int status)
{
    auto m = detailModel();
    if (!m || m->items().empty()) return;
    addressClick_ = false;
    auto first = std::dynamic_pointer_cast<KestoTableRows>(m->items()[0]);
    if (!first) return;
    std::vector<std::shared_ptr<Object>> rows;
    for (const auto& row : first->rows)
        if (!removable<KestoPaymentCreateOrderReceiverItem>(row)
            && !removable<KestoPaymentCreateOrderReceiverSetItem>(row)
            && !removable<KestoPaymentCreateOrderReceiverErrorItem>(row)
            && !removable<KestoPaymentCreateOrderReceiverBottomItem>(row)
            && !removable<KestoPaymentCreateOrderReceiverTitleItem>(row))
            rows.push_back(row);
    const auto closing = [] {
        auto bottom = std::make_shared<KestoPaymentCreateOrderReceiverBottomItem>();
        bottom->cellFor = 1;
        return bottom;
    };
    // The name decides and not the id, as the address stored with an entry is shown even without
    // an id. It makes five rows: title, name, place, phone and closing row.
    if (addressVo_ && hasText(addressVo_->receiverName)) {
        auto title = std::make_shared<KestoPaymentCreateOrderReceiverTitleItem>();
        title->lineEnabled = true;
        // -2 gives an edit button, -1 gives none.
        title->editButtonEnabled = m->lotteryStatus < -1;
        rows.push_back(title);
        const auto line = [&](const char* caption, std::string text) {
            auto item = std::make_shared<KestoPaymentCreateOrderReceiverItem>();
            item->title = std::string(caption);
            item->text = std::move(text);
            rows.push_back(item);
        };
        const auto& a = *addressVo_;
        line("收货人：", a.receiverName.value_or(""));
        line("收货地址：",
            a.provinceName.value_or("") + a.cityName.value_or("") + a.countyName.value_or("")
                + a.address.value_or(""));
        line("手机号：", a.mobile.value_or(""));
        rows.push_back(closing());
    } else if (status == 0) {
        auto title = std::make_shared<KestoPaymentCreateOrderReceiverTitleItem>();
        title->lineEnabled = true;
        rows.push_back(title);
        auto set = std::make_shared<KestoPaymentCreateOrderReceiverSetItem>();
        set->formLottery = true;
        rows.push_back(set);
        rows.push_back(closing());
    } else {
        // A non-zero status without a receiver name: the list had entries but there is nothing to
        // show, so the old rows stay.
        return;
    }
    auto replaced = std::make_shared<KestoTableRows>();
    replaced->rows = std::move(rows);
    // Has to happen before the sections are read again below, or the table would get the old
    // receiver.
    m->items()[0] = replaced;
    std::vector<QKItems> sections;
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < m->items().size(); ++i) {
        sections.push_back(m->section(i));
        titles.emplace_back(" ");
    }
    setDataSource(std::make_shared<KestoLotteryDetailDataSource>(std::move(sections), std::move(titles)));
}

// Changes an address that exists. Without one it just tells the user to set it; the set-address
// row is the way to a new address.
void KestoLotteryDetailVCL::receiverAction()
{
    if (!addressVo_) {
        KestoUGCSingleton::sharedInstance().paramsLog(Event_Launch_Input_Address, Value());
        showTextTip(*this, std::string("请设置收货人信息"));
        return;
    }
    auto weak = weakAs<KestoLotteryDetailVCL>();
    router().openAddressPage(
        Value::dictionary({{"addressVo", Value(addressVo_)}}), [weak](const Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            auto chosen = answer["addressListVo"].objectAs<KestoAddressListVo>();
            if (!chosen) return;
            self->setAddress(chosen);
            // Status 2 keeps the set-address row from appearing when the chosen address has no
            // name.
            if (hasText(chosen->idStr)) self->getAddressFinish(2);
        });
}

void KestoLotteryDetailVCL::gotoAdressFromTitle()
{
    // Makes viewWillAppear fetch the list again on return, when the address may have been edited.
    addressClick_ = true;
    receiverAction();
}

void KestoLotteryDetailVCL::gotoAdressFromError()
{
    addressClick_ = true;
    receiverAction();
}

void KestoLotteryDetailVCL::gotoAdressFromSetting()
{
    addressClick_ = true;
    auto weak = weakAs<KestoLotteryDetailVCL>();
    router().openAddressDetailPage(
        Value::dictionary({{"addressStyle", Value(2)}, {"addressListVCL", Value(sharedAs<Object>())},
            {"needLog", Value(true)}}),
        [weak](const Value&) {
            // The page's answer is ignored; the list is fetched again and a saved address is taken
            // from there.
            if (auto self = weak.lock()) self->getUserAddress();
        });
}

// Confirm and share -----------------------------------------------------------------------

void KestoLotteryDetailVCL::clickConfirmLottery()
{
    // Without a login or an address, taps come in pairs: the first prompts and sets a flag, the
    // second just clears it, the third prompts again. With both present, the model's status
    // decides which page opens.
    auto m = detailModel();
    if (!m) return;
    if (!needLogin()) {
        loginSwitch_ = false;
        if (m->lotteryStatus < -1) {
            if (addressVo_ && hasText(addressVo_->idStr)) {
                addressSwitch_ = false;
                // Narrower than the test above: -3 also gets here with an address, but opens no
                // page.
                if (m->lotteryStatus == -2)
                    KestoForwardSegue::ForwardTo(
                        Value::dictionary({{"_standard_identifier", Value("Lottery@KestoLotteryResultVCL")},
                            {"addressVo", Value(m->addressVo)}, {"headerItem", Value(m->headerItem)},
                            {"dealId", Value(m->dealId)}}),
                        sharedAs<ViewController>());
            } else if (addressSwitch_) {
                addressSwitch_ = false;
            } else {
                addressSwitch_ = true;
                receiverAction();
            }
        } else {
            // A missing header passes zeros and empty texts. A missing priceNum becomes 0, while
            // the text "3" becomes 3.
            const auto& header = m->headerVo;
            const Value priceNum = header && header->priceNum ? Value(*header->priceNum) : Value();
            router().openMyLuckyDrawDetailPage(Value::dictionary({{"dealId", Value(m->dealId)},
                {"status", Value(m->orderStatus)}, {"listPrice", Value(header ? header->listPrice : 0)},
                {"price", Value(header ? header->price : 0)},
                {"goodImage", Value(header && header->thumbnail ? *header->thumbnail : std::string())},
                {"title", Value(header && header->title ? *header->title : std::string())},
                {"canyuConut", Value(header && header->drawNum ? *header->drawNum : std::string())},
                {"prizeNumber", Value(priceNum.isNil() ? 0 : priceNum.intValue())}}));
        }
        return;
    }
    if (loginSwitch_) {
        loginSwitch_ = false;
    } else {
        loginSwitch_ = true;
        router().openLoginPage(Value());
    }
}

// The content callback captures the model strongly, so it can still build its content if the
// screen closes while the sheet is up. The end callback holds the screen weakly and then does
// nothing.
void KestoLotteryDetailVCL::shareAction()
{
    auto m = detailModel();
    if (!m || !m->headerVo) return;
    m->deal = m->headerVo;
    m->deal->isBaoyou = true;
    std::weak_ptr<KestoLotteryDetailModel> weakModel = m;
    auto weak = weakAs<KestoLotteryDetailVCL>();
    KestoShowLotteryShareSheet(
        sharedAs<ViewController>(), m->shareVo, m->dealId, m->headerVo->title,
        [m](KestoShareSocialBVO& config, int channel) -> std::shared_ptr<KestoShareVo> {
            // The channel's content is reset first, because shareVoWithDeal is then given the
            // model's shareVo.
            m->resetShareVoContent(channel);
            auto item = std::make_shared<KestoShareDealItem>();
            item->lotteryDetailHeaderVo = m->headerVo;
            return config.shareVoWithDeal(item, m->shareVo);
        },
        [weak](bool success) {
            if (auto self = weak.lock()) self->shareFinished(success);
        });
}

void KestoLotteryDetailVCL::shareFinished(bool success)
{
    auto m = detailModel();
    if (!m) return;
    // A missing header or order list counts as no codes. From two codes on a share earns nothing
    // further and just its outcome is shown; below that, a successful share while the time runs
    // asks for another draw.
    const std::size_t codes = m->headerVo && m->headerVo->orders ? m->headerVo->orders->count() : 0;
    // A missing text, as before the confirm row first shows, counts as still running; a present
    // but empty one is over.
    const bool over = totalSeconds_ && totalSeconds_->empty();
    if (codes >= 2) {
        if (success)
            showSuccessTip("分享成功");
        else
            showTextTip(*this, std::string("分享失败"));
        return;
    }
    if (!success) {
        showFailTip("啊O，出错了，再试一下");
        return;
    }
    if (over) {
        showSuccessTip("分享成功");
        return;
    }
    // The callback acts like a tap on the confirm button, which with status -1 opens the
    // lucky-draw page. The screen is passed weakly, since the reply may come after it is closed.
    KestoLotteryDrawForShare<KestoLotteryDetailVCL>(
        weakAs<KestoLotteryDetailVCL>(), *m, [](KestoLotteryDetailVCL& self) { self.clickConfirmLottery(); });
}

void KestoLotteryDetailVCL::showFailTip(const std::string& text)
{
    KestoLotteryShareTip(*this, text, false);
}

void KestoLotteryDetailVCL::showSuccessTip(const std::string& text)
{
    KestoLotteryShareTip(*this, text, true);
}

// Header ------------------------------------------------------------------------------------

void KestoLotteryDetailVCL::loadHeaderView()
{
    auto table = tableView();
    if (!table) return;
    // Made once and then reused. A fresh model already holds one empty banner page, which is
    // enough for resetBannerData to create the banner before the first reply.
    if (!headerView_) {
        headerView_ = KestoLotteryDetailHeaderView::make(
            Rect::make(0, 0, view()->bounds().size.width, KestoLotteryDetailHeaderView::headerHeight()));
        table->setTableHeaderView(headerView_);
    }
    auto m = detailModel();
    if (!m || !m->headerItem) return;
    headerView_->loadInfo(m->headerItem);
    if (!m->headerItem->bannerItems.empty()) resetBannerData();
}

// An empty picture list leaves the present pictures alone. getHeaderView is used and not
// headerView_, because it also creates a banner that is still absent.
void KestoLotteryDetailVCL::resetBannerData()
{
    auto m = detailModel();
    if (!m || !m->headerItem || m->headerItem->bannerItems.empty()) return;
    auto header = getHeaderView();
    if (!header) return;
    if (auto banner = header->dealImageView()) {
        banner->setBannerArray(m->headerItem->bannerItems);
        banner->setLoadRemoteImageEnabled(true);
    }
}

// Adds the banner on first use and then hands the changed header to the table again. Null while
// loadHeaderView has not made the header.
std::shared_ptr<KestoLotteryDetailHeaderView> KestoLotteryDetailVCL::getHeaderView()
{
    if (headerView_ && !headerView_->dealImageView()) {
        headerView_->setDealImageView(KestoLotteryDetailBannerView::make(Rect::make(
            0, 0, headerView_->bounds().size.width, KestoLotteryDetailHeaderView::bannerHeight())));
        if (auto table = tableView()) table->setTableHeaderView(headerView_);
    }
    return headerView_;
}

void KestoLotteryDetailVCL::reloadBannerView()
{
    if (!headerView_) return;
    if (auto banner = headerView_->dealImageView()) {
        banner->reloadData();
        banner->startTimer();
    }
}

// Table -------------------------------------------------------------------------------------

void KestoLotteryDetailVCL::embeddedWapAddObserver()
{
    auto m = detailModel();
    if (!m || m->items().empty()) return;
    // The details row is looked for in the last section. When its web content changes height the
    // table is reloaded, so that the row can take the new height.
    for (const auto& row : m->section(m->items().size() - 1)) {
        auto web = std::dynamic_pointer_cast<QKVEmbeddedWapItem>(row);
        if (!web) continue;
        auto weak = weakAs<KestoLotteryDetailVCL>();
        web->addHeightObserver(this, [weak](std::int64_t) {
            if (auto self = weak.lock())
                if (auto table = self->tableView()) table->reloadData();
        });
        observedWeb_ = web;
        break;
    }
}

void KestoLotteryDetailVCL::embeddedWapRemoveObserver()
{
    // The reset makes a second call, or the destructor after this one, do nothing.
    if (auto web = observedWeb_.lock()) web->removeHeightObserver(this);
    observedWeb_.reset();
}

void KestoLotteryDetailVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    KestoPaymentCreateOrderAdoptReceiverRow(cell, sharedAs<KestoLotteryDetailVCL>());
    if (auto title = dynamic_cast<KestoPaymentCreateOrderReceiverTitleCell*>(&cell)) {
        title->contentView()->setBackgroundColor(Color::white());
    } else if (auto confirm = dynamic_cast<KestoLotteryDetailConfirmCell*>(&cell)) {
        confirm->setDelegate(weakAs<KestoLotteryDetailConfirmCellDelegate>());
        auto time = confirm->timeLabel();
        // shareFinished reads this later. It is taken when the row is about to show and not at
        // each tick. Without a label an empty text is stored, which counts as over.
        totalSeconds_ = time ? time->text() : std::optional<std::string>(std::string());
    }
}

void KestoLotteryDetailVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    // The selection is taken back at once, as the rows act through their buttons.
    tableView.deselectRowAtIndexPath(indexPath, false);
}
