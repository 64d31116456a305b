/*
 * Loads one lucky draw from the deal service, turns the reply into table rows and handles the
 * share and detail taps on them. The model writes rows and user status before it calls back, and
 * the screen then puts a new data source over those rows. What a share needs comes back from the
 * cells: willDisplayCell records the draw and the seconds left, which clickShare and shareFinished
 * use later. A user status of -1 ends the visit with a local log-out and a return to the root
 * screen.
 */
#include "Source/Personal/MyLuckyDraw/KestoLuckyDrawWinVCL.h"

#include "Source/Lottery/Detail/KestoLotteryDetailModel.h"
#include "Source/Lottery/Detail/KestoLotteryShare.h"
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawItems.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// Gives the last entry of a list, index 2 of three. A value that is no array, an empty array or an
// entry of another type yields a blank record, so callers get a non-null pointer and can read it
// unchecked.
std::shared_ptr<KestoMyLuckyDrawVo> lastOf(const Value& list)
{
    const Array* array = list.array();
    std::shared_ptr<KestoMyLuckyDrawVo> last;
    if (array && array->count() > 0)
        last = array->objectAtIndex(array->count() - 1).objectAs<KestoMyLuckyDrawVo>();
    return last ? last : std::make_shared<KestoMyLuckyDrawVo>();
}

template <class Item> std::shared_ptr<Object> row(const std::shared_ptr<KestoMyLuckyDrawVo>& vo)
{
    auto item = std::make_shared<Item>();
    item->drawVo = vo;
    return item;
}

} // namespace

// Model ------------------------------------------------------------------------------------

KestoMyLuckyDrawWinModel::KestoMyLuckyDrawWinModel()
    : shareVo(std::make_shared<KestoShareVo>())
    , lotteryService(KestoLotteryService::make())
{
}

void KestoMyLuckyDrawWinModel::loadItems(const Dictionary& params, Completion completion, Failure failure)
{
    // A first page starts over: requests still on the service's list are dropped before the new
    // one is sent.
    if (pageNumber() <= 1) kestoDealService()->removeAllRequestFromArray();
    auto weak = weakAs<KestoMyLuckyDrawWinModel>();
    kestoDealService()->getMyLuckyDrawDetail(
        std::make_shared<Dictionary>(params),
        [weak, completion](const Value& result) {
            // The rows are in place before completion runs, and completion gets no object: the
            // caller reads the result from the model. It is called even when the model has gone.
            if (auto self = weak.lock()) self->wrapperItems(result);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoMyLuckyDrawWinModel::wrapperItems(const Value& result)
{
    // Page one replaces the rows; a later page adds to them.
    if (pageNumber() <= 1) {
        kestoDealService()->removeAllRequestFromArray();
        deals().clear();
        items().clear();
    }
    const Value status = objectForKey(objectForKey(result, "meta"), "user_status");
    // Anything but a number or a string counts as status 0, so it can't trigger the log-out that
    // the screen performs at -1.
    userStatus = status.isNumber() || status.isString() ? status.intValue() : 0;
    wrapperLuckyDrawDetailItems(objectForKey(result, "items"), objectForKey(result, "detail"));
}

// Row order follows the draw's state. State -1 with one code gives summary, share, open time and
// instruction; with any other number of codes the number row replaces the share row. State 0 gives
// summary, numbers, the fixed losing text, winners and button. State 1 differs from 0 in taking
// the instruction row instead of the losing text. From 2 up, a shorter instruction is followed by
// logistics.
void KestoMyLuckyDrawWinModel::wrapperLuckyDrawDetailItems(const Value& list, const Value& detail)
{
    drawVo1 = lastOf(list);
    drawVo2 = lastOf(detail);
    const std::int32_t state = drawVo1->lotteryStatus;
    const std::size_t codes = drawVo1->orders ? drawVo1->orders->count() : 0;
    auto& rows = items();
    rows.push_back(row<KestoMyLuckyDrawDetailItem>(drawVo2));
    if (state == -1 && codes == 1)
        rows.push_back(row<KestoMyLuckyDrawShareItem>(drawVo1));
    else
        rows.push_back(row<KestoMyLuckyDrawNotWinNumberItem>(drawVo1));
    if (state == -1) rows.push_back(row<KestoMyLuckyDrawOpenTimeItem>(drawVo1));
    if (state == 0)
        rows.push_back(std::make_shared<KestoMyLuckyDrawHeadInstructionItem>());
    else if (state >= 2)
        rows.push_back(row<KestoMyLuckyDrawDeleteTwoInstruItem>(drawVo1));
    else
        rows.push_back(row<KestoMyLuckyDrawInstructionItem>(drawVo1));
    if (state >= 2) rows.push_back(row<KestoMyLuckyDrawLogisticsItem>(drawVo1));
    if (state >= 0) {
        rows.push_back(row<KestoMyLuckyDrawWinListItem>(drawVo1));
        rows.push_back(row<KestoMyLuckyDrawButtonItem>(drawVo1));
    }
}

void KestoMyLuckyDrawWinModel::lotteryAction(Completion completion, Failure failure)
{
    KestoLotteryExtraDraw(*lotteryService, drawVo2 ? std::optional(drawVo2->dealIdText()) : std::nullopt,
        drawVo1 ? drawVo1->lotteryAddress : nullptr, std::move(completion), std::move(failure));
}

void KestoMyLuckyDrawWinModel::resetShareVoContent(int shareType)
{
    // Rewrites shareVo in place. The title comes from deal, which clickShare sets before it opens
    // the sheet.
    KestoLotteryResetShareVo(*shareVo, drawVo2 ? std::optional(drawVo2->dealIdText()) : std::nullopt,
        drawVo2 ? drawVo2->thumbnailUrl : std::nullopt, deal ? deal->title : std::nullopt, shareType);
}

// Screen -----------------------------------------------------------------------------------

std::shared_ptr<KestoLuckyDrawWinVCL> KestoLuckyDrawWinVCL::make()
{
    auto screen = makeShared<KestoLuckyDrawWinVCL>();
    // Asked for as soon as the screen is made, ahead of any share tap.
    KestoShareContentManage::sharedInstance().loadRemoteShareContent(KestoLotteryShareType);
    return screen;
}

void KestoLuckyDrawWinVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

KestoLuckyDrawWinVCL::KestoLuckyDrawWinVCL(MakeKey key)
    : KestoMyLuckyDrawBaseVCL(key)
{
}

std::shared_ptr<KestoMyLuckyDrawWinModel> KestoLuckyDrawWinVCL::winModel() const
{
    return std::dynamic_pointer_cast<KestoMyLuckyDrawWinModel>(model());
}

void KestoLuckyDrawWinVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    voDict_ = params.isDictionary() ? params : Value(makeDictionary());
}

void KestoLuckyDrawWinVCL::viewDidLoad()
{
    // loadTable also runs the base class's viewDidLoad, so there is no separate call to it here.
    // The model must be set before loadItems, which returns at once without one.
    loadTable();
    setModel(std::make_shared<KestoMyLuckyDrawWinModel>());
    loadItems();
    addBackButton();
}

void KestoLuckyDrawWinVCL::loadItems()
{
    auto m = winModel();
    if (!m) return;
    hidePageTip(*this);
    // A reload keeps the old rows on view; the loading sign is for an empty page.
    if (m->items().empty()) showPageLoading(*this, true);
    auto weak = weakAs<KestoLuckyDrawWinVCL>();
    m->loadItems(
        voDict_.dictionary() ? *voDict_.dictionary() : Dictionary(),
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto model = self->winModel(); model && model->userStatus == -1) self->logOutSingleton();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            self->dealError(error);
            if (auto model = self->winModel(); model && model->userStatus == -1) self->logOutSingleton();
        });
    // Serves the rows at hand until the reply has filled the model and reloadTableData builds a
    // new source.
    setDataSource(std::make_shared<KestoMyLuckyDrawDataSource>(m->items()));
}

void KestoLuckyDrawWinVCL::reloadTableData()
{
    auto m = winModel();
    if (!m) return;
    setDataSource(std::make_shared<KestoMyLuckyDrawDataSource>(m->items()));
    showPageLoading(*this, false);
    resetLoadState();
    if (m->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoLuckyDrawWinVCL::logOutSingleton()
{
    showTextTip(*this, std::string("登录状态错误，请重新登录"));
    KestoLotteryService::logOutLocally();
    auto weak = weakAs<KestoLuckyDrawWinVCL>();
    // Half a second leaves the tip on screen before the pop. The weak pointer turns the task into
    // nothing if the screen has gone by then.
    RunLoop::main().postDelayed(0.5, [weak] {
        if (auto self = weak.lock()) self->goBackFromRootNavigator();
    });
}

void KestoLuckyDrawWinVCL::goBackFromRootNavigator()
{
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

// A cell gets its weak delegate just before it shows. The share row also hands over its seconds
// and the summary row its draw, so clickShare does nothing until a summary has been displayed.
void KestoLuckyDrawWinVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    if (auto button = dynamic_cast<KestoMyLuckyDrawButtonCell*>(&cell)) {
        button->setDelegate(weakAs<KestoMyLuckyDrawButtonCellDelegate>());
    } else if (auto share = dynamic_cast<KestoMyLuckyDrawShareCell*>(&cell)) {
        share->setDelegate(weakAs<KestoMyLuckyDrawShareCellDelegate>());
        totalSeconds_ = share->totalSeconds();
    } else if (auto summary = dynamic_cast<KestoMyLuckyDrawDetailCell*>(&cell)) {
        drawVo_ = summary->drawVo();
    }
}

void KestoLuckyDrawWinVCL::clickLotteryDetail(const std::string& showUrl)
{
    KestoForwardSegue::ForwardTo(
        Value::dictionary(
            {{"_standard_identifier", Value("QKVWebViewCTL@KestoWebVCL")}, {"url", Value(showUrl)}}),
        sharedAs<ViewController>());
}

void KestoLuckyDrawWinVCL::clickShare()
{
    auto m = winModel();
    if (!m || !drawVo_) return;
    // deal and drawVo_ are one object, so the flag shows up in both. deal must be set before the
    // sheet asks for content, as resetShareVoContent reads its title.
    m->deal = drawVo_;
    m->deal->isBaoyou = true;
    auto weak = weakAs<KestoLuckyDrawWinVCL>();
    auto draw = drawVo_;
    // The content callback refills shareVo for the chosen channel before it builds the result from
    // it. It holds the model and the draw strongly and so doesn't depend on the screen; the finish
    // callback does, and holds it weakly.
    KestoShowLotteryShareSheet(
        sharedAs<ViewController>(), m->shareVo, draw->dealIdText(), m->deal->title,
        [m, draw](KestoShareSocialBVO& config, int channel) -> std::shared_ptr<KestoShareVo> {
            m->resetShareVoContent(channel);
            auto item = std::make_shared<KestoShareDealItem>();
            item->myLuckyDrawVo = draw;
            return config.shareVoWithDeal(item, m->shareVo);
        },
        [weak](bool success) {
            if (auto self = weak.lock()) self->shareFinished(success);
        });
}

void KestoLuckyDrawWinVCL::shareFinished(bool success)
{
    // With no time left the outcome is just a tip. With 3600 seconds left, a successful share goes
    // on to request one more code and passes along a reload of the page, while a failed one shows
    // the retry tip.
    if (totalSeconds_ <= 0) {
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
    auto m = winModel();
    if (!m) return;
    KestoLotteryDrawForShare<KestoLuckyDrawWinVCL>(
        weakAs<KestoLuckyDrawWinVCL>(), *m, [](KestoLuckyDrawWinVCL& self) { self.loadItems(); });
}

void KestoLuckyDrawWinVCL::showFailTip(const std::string& text)
{
    KestoLotteryShareTip(*this, text, false);
}

void KestoLuckyDrawWinVCL::showSuccessTip(const std::string& text)
{
    KestoLotteryShareTip(*this, text, true);
}
