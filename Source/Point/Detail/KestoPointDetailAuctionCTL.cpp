#include "Source/Point/Detail/KestoPointDetailAuctionCTL.h"

#include <algorithm>
#include <cmath>

#include "Source/Point/Detail/KestoPointDetailAuctionCells.h"
#include "Source/Point/Detail/KestoPointDetailCells.h"
#include "Source/Point/Detail/KestoPointDetailDealDataSource.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "Source/Point/Detail/KestoPointDetailPages.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionerListItem.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;
using namespace KestoPointDetailPages;

namespace {

constexpr double kBarHeight = 44;
constexpr double kHeadHeight = 301;
constexpr std::uint32_t kRed = 0xE63955;
constexpr const char* kLoadingText = "载入数据...";
constexpr const char* kRulesPath = "/ms/quillahd/app/client/jifenrules.html";

// The start still ahead (a start that does not parse counts as begun).
bool startAhead(const KestoPointDetailAuctionVo& deal)
{
    const auto begin = timeOf(deal.beginTime);
    return begin && begin->timeIntervalSinceNow() > 0;
}

// Seconds to the end; an end that does not parse counts as passed.
double secondsToEnd(const KestoPointDetailAuctionVo& deal)
{
    const auto end = timeOf(deal.endTime);
    return end ? end->timeIntervalSinceNow() : 0;
}

std::shared_ptr<Image> stretched(const char* picture)
{
    auto image = QKURLCache::sharedCache()->imageForURL(std::string("bundle://") + picture);
    return image ? image->resizableImageWithCapInsets(EdgeInsets {1, 1, 1, 1}) : nullptr;
}

void separator(View& parent, double y)
{
    auto line = ImageView::make(Rect::make(0, y, parent.bounds().size.width, 1));
    line->setImage(QKURLCache::sharedCache()->imageForURL("bundle://cell_sep_line@2x.png"));
    line->setAutoresizingMask(AutoresizingFlexibleWidth);
    parent.addSubview(line);
}

} // namespace

KestoPointDetailAuctionModel::KestoPointDetailAuctionModel()
    : pointService(KestoPointService::make())
    , addressManageService(KestoAddressManageService::make())
    , soreService(QKScoreApi::make())
{
    soreService->setBaseUrl(UrlBase());
}

void KestoPointDetailAuctionModel::cancelAll()
{
    pointService->removeAllRequestFromArray();
    addressManageService->removeAllRequestFromArray();
    soreService->removeAllRequestFromArray();
}

std::shared_ptr<KestoPointDetailAuctionCTL> KestoPointDetailAuctionCTL::make()
{
    return makeShared<KestoPointDetailAuctionCTL>();
}

void KestoPointDetailAuctionCTL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    KestoForwardController::registerPageClass(QKViewControllerClass {className, [] { return make(); }, true});
}

KestoPointDetailAuctionCTL::KestoPointDetailAuctionCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoPointDetailAuctionCTL::~KestoPointDetailAuctionCTL()
{
    if (countdownTimer_) RunLoop::main().cancel(*countdownTimer_);
    if (pageRefreshTimer_) RunLoop::main().cancel(*pageRefreshTimer_);
}

std::shared_ptr<KestoPointDetailAuctionModel> KestoPointDetailAuctionCTL::auctionModel() const
{
    return std::dynamic_pointer_cast<KestoPointDetailAuctionModel>(model());
}

std::string KestoPointDetailAuctionCTL::countDownMarkup(double seconds)
{
    if (seconds <= 0)
        return "<font face='System' size=14 color='#959595'>剩余 </font> <font face=System size=14 "
               "color='#000000'>--</font> <font face=System size=14 color='#959595'>天 </font><font "
               "face=System "
               "size=14 color='#000000'>--</font> <font face=System size=14 color='#959595'>时 </font><font "
               "face=System size=14 color='#000000'>--</font> <font face=System size=14 color='#959595'>分 "
               "</font><font face=System size=14 color='#000000'>--</font> <font face=System size=14 "
               "color='#959595'>秒 </font>";
    const auto total = static_cast<long long>(seconds);
    return stringWithFormat(
        "<font face='System' size=14 color='#959595'>剩余 </font> <font face=System size=16 "
        "color='#000000'>%d</font> <font face=System size=14 color='#959595'>天 </font><font face=System "
        "size=16 "
        "color='#000000'>%d</font> <font face=System size=14 color='#000000'>时 </font><font face=System "
        "size=16 "
        "color='#000000'>%d</font> <font face=System size=14 color='#959595'>分 </font><font face=System "
        "size=16 "
        "color='#000000'>%d</font> <font face=System size=14 color='#959595'>秒 </font>",
        static_cast<int>(total / 86400), static_cast<int>(total % 86400 / 3600),
        static_cast<int>(total % 3600 / 60), static_cast<int>(total % 60));
}

void KestoPointDetailAuctionCTL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    setModel(std::make_shared<KestoPointDetailAuctionModel>());
    dealVo_ = params["dealVo"].objectAs<KestoPointDetailAuctionVo>();
    if (dealVo_) {
        urlName_ = dealVo_->urlName;
        auctionStatue_ = dealVo_->status;
    } else {
        const Value name = params["urlName"];
        urlName_ = name.isNilOrNull() ? std::nullopt : std::optional(name.stringValue());
        auctionStatue_ = ended;
    }
    refreshPage_ = false;
    allRefresh_ = false;
    auctioning_ = false;
    totalSeconds_ = 0;
}

void KestoPointDetailAuctionCTL::viewDidLoad()
{
    if (auto m = auctionModel()) {
        m->sourceCTL = shared_from_this();
        m->setPageSize(loadMorePageSize());
    }
    auto root = view();
    auto table = KestoPointDetailPages::placeTable(*this, kBarHeight);
    KestoTableVCL::viewDidLoad();
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    const Rect frame = root->bounds();
    setPageSize(loadMorePageSize());
    loadFinishTipView_ = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, frame.size.width, 44));

    navigationItem().titleView = KestoPointDetailPages::titleLabel("拍卖-商品详情");
    if (auto bar = KestoPointDetailPages::placeBar(*this, kBarHeight)) {
        root->bringSubviewToFront(bar.get());
        auto rules = Button::make(Rect::make(bar->bounds().size.width - 108, 0, 108, kBarHeight));
        rules->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
        KestoUtil::resetButton(
            *rules, KestoUtil::imageWithColor(Color::fromRGB(kRed), Rect::make(0, 0, 1, 1)));
        rules->setTitle(std::string("活动规则"), ControlStateNormal);
        rules->setTitleColor(Color::white(), ControlStateNormal);
        rules->titleLabel()->setFont(Font::systemFont(14));
        rules->addTarget(
            [weak = weakAs<KestoPointDetailAuctionCTL>()](Control&) {
                if (auto self = weak.lock()) self->gotoAuctionRule();
            },
            ControlEventTouchUpInside, this);
        bar->addSubview(rules);
        ruleBtn_ = rules;
    }
    buildHeadBar();
    getDealDetail();
    addHeaderRefreshView();
}

void KestoPointDetailAuctionCTL::buildHeadBar()
{
    auto table = tableView();
    if (!table) return;
    const double width = view()->bounds().size.width;
    auto head = View::make(Rect::make(0, 0, width, kHeadHeight));
    head->setBackgroundColor(Color::clear());
    auto row = makeShared<KestoPointDetailAuctionHeadCell>(TableViewCellStyle::Value1, "upCellView");
    row->setFrame(Rect::make(0, 0, width, 90));
    if (auto state = row->stateImg()) state->setHidden(true);
    head->addSubview(row);
    upCellView_ = row;

    const double labelY = 90 + 12;
    auto countDown = RichTextLabel::make(Rect::make(20, labelY, width - 40, 30));
    countDown->setBackgroundColor(Color::clear());
    countDown->setTextAlignment(TextAlignment::Right);
    head->addSubview(countDown);
    countDownLabel_ = countDown;
    separator(*head, labelY + 30);

    const double controlsY = labelY + 30 + 10;
    const auto control = [&](Rect frame, const char* title, void (KestoPointDetailAuctionCTL::*action)()) {
        auto button = Button::make(frame);
        button->setTitle(std::string(title), ControlStateNormal);
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->addTarget(
            [weak = weakAs<KestoPointDetailAuctionCTL>(), action](Control&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            ControlEventTouchUpInside, this);
        head->addSubview(button);
        return button;
    };
    subBtn_ = control(Rect::make(10, controlsY, 56, 32), "-", &KestoPointDetailAuctionCTL::subAuctionScore);
    auto field = Label::make(Rect::make(76, controlsY, width - 152, 32));
    field->setTextAlignment(TextAlignment::Center);
    field->setBackgroundColor(Color::white());
    field->setFont(Font::systemFont(16));
    field->layer()->setBorderWidth(0.5);
    field->layer()->setBorderColor(Color::fromRGB(0xC8C8C8));
    field->layer()->setCornerRadius(5);
    field->setClipsToBounds(true);
    head->addSubview(field);
    goodsAuctionPrice_ = field;
    auto add = control(
        Rect::make(width - 66, controlsY, 56, 32), "+", &KestoPointDetailAuctionCTL::addAuctionScore);
    add->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    addBtn_ = add;
    const double confirmY = controlsY + 32 + 10;
    auto confirm = control(Rect::make(10, confirmY, width - 20, 32), "确认出价",
        &KestoPointDetailAuctionCTL::confirmAuctionScore);
    comfirmAuctionBtn_ = confirm;
    separator(*head, confirmY + 32 + 46);
    auto disclaimer
        = KestoPointDetailDisclaimerView::make(Rect::make(11, confirmY + 32 + 13, width - 22, 20));
    disclaimer->setBackgroundColor(Color::clear());
    head->addSubview(disclaimer);
    disclaimerView_ = disclaimer;
    auto heading = Label::make(Rect::make(10, confirmY + 32 + 48, 80, 32));
    heading->setTextColor(Color::fromRGB(0x999999));
    heading->setFont(Font::systemFont(12));
    heading->setBackgroundColor(Color::clear());
    heading->setText(std::string("竞拍记录"));
    head->addSubview(heading);
    auctionTitle_ = heading;
    separator(*head, kHeadHeight - 1);
    table->setTableHeaderView(head);
    headBar_ = head;
    showCount();
    // Until a reply or the next check sets the state, the controls look ended.
    setControlsLook("已结束", "common_end_bg@2x.png", false);
}

void KestoPointDetailAuctionCTL::showCount()
{
    if (auto label = countDownLabel()) label->setMarkup(countDownMarkup(totalSeconds_));
}

void KestoPointDetailAuctionCTL::computeSeconds()
{
    if (!dealVo_) {
        totalSeconds_ = 0;
        return;
    }
    totalSeconds_ = secondsToEnd(*dealVo_);
    if (totalSeconds_ < 0) {
        totalSeconds_ = 0;
        return;
    }
    if (startAhead(*dealVo_)) totalSeconds_ = noStart;
}

void KestoPointDetailAuctionCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    computeSeconds();
    if (dealVo_ && secondsToEnd(*dealVo_) < 0) return;
    startCountDown();
}

void KestoPointDetailAuctionCTL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    if (auto m = auctionModel()) m->cancelAll();
    stopTimers();
    // A cancelled reload ends here: the marks would otherwise hold the next one back.
    refreshPage_ = false;
    allRefresh_ = false;
    auctioning_ = false;
}

Rect KestoPointDetailAuctionCTL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

void KestoPointDetailAuctionCTL::startCountDown()
{
    if (countdownTimer_) return;
    countdownTimer_ = RunLoop::main().scheduleTimer(1, true, [weak = weakAs<KestoPointDetailAuctionCTL>()] {
        if (auto self = weak.lock()) self->countDown();
    });
}

void KestoPointDetailAuctionCTL::startPageRefresh()
{
    if (pageRefreshTimer_) return;
    pageRefreshTimer_
        = RunLoop::main().scheduleTimer(30, true, [weak = weakAs<KestoPointDetailAuctionCTL>()] {
              if (auto self = weak.lock()) self->refreshPageView();
          });
}

void KestoPointDetailAuctionCTL::stopTimers()
{
    if (countdownTimer_) RunLoop::main().cancel(*countdownTimer_);
    if (pageRefreshTimer_) RunLoop::main().cancel(*pageRefreshTimer_);
    countdownTimer_.reset();
    pageRefreshTimer_.reset();
}

void KestoPointDetailAuctionCTL::loadItems()
{
    auto m = auctionModel();
    auto table = tableView();
    if (!m) return;
    if (m->pageNumber() <= 1) {
        if (table && table->contentOffset().y > 2) table->setContentOffset(Point {0, 0}, false);
        startRefreshHeaderLoading();
        auto header = refreshHeaderView();
        // Only a detail reply ends the full-reload mark: without one on the way it would
        // hold every later timer reply back.
        if (header && header->isLoadingComplete()) {
            getAuctionBidersList();
        } else {
            allRefresh_ = true;
            getDealDetail();
        }
        return;
    }
    getAuctionBidersList();
}

void KestoPointDetailAuctionCTL::refreshItems()
{
    hidePopupLoadingView(*this);
    if (auto m = auctionModel()) m->setPageNumber(1);
    loadItems();
}

void KestoPointDetailAuctionCTL::refreshPageView()
{
    if (refreshPage_) return;
    refreshPage_ = true;
    requestDetail(true);
}

void KestoPointDetailAuctionCTL::getDealDetail()
{
    requestDetail(false);
}

void KestoPointDetailAuctionCTL::requestDetail(bool timerReload)
{
    auto m = auctionModel();
    if (!m) return;
    if (!timerReload) showPopupLoadingView(*this, std::string(kLoadingText), true);
    auto params = makeDictionary({{"urlName", Value(urlName_)}});
    if (dealVo_ && dealVo_->dealId != 0) params->setObject("id", Value(std::to_string(dealVo_->dealId)));
    KestoUGCSingleton::sharedInstance().paramsLog("dscore", Value::dictionary({{"d", Value(urlName_)}}));
    auto weak = weakAs<KestoPointDetailAuctionCTL>();
    m->pointService->getAuctionDealDetail(
        params,
        [weak, timerReload](const Value& answer) {
            if (auto self = weak.lock()) self->getAuctionDealDetailFinish(answer, timerReload);
        },
        [weak, timerReload](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            // A failed request ends its own mark, so the reloads go on.
            if (timerReload)
                self->refreshPage_ = false;
            else
                self->allRefresh_ = false;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

bool KestoPointDetailAuctionCTL::userIsLastBidder() const
{
    auto user = currentUser();
    return user && dealVo_ && dealVo_->lastBider && dealVo_->lastBider->userId
        && *dealVo_->lastBider->userId == *user->userId;
}

void KestoPointDetailAuctionCTL::getAuctionDealDetailFinish(const Value& answer, bool timerReload)
{
    const auto deal = answer["deal"].objectAs<KestoPointDetailAuctionVo>();
    const auto takeDeal = [&] {
        if (!deal) return;
        dealVo_ = deal;
        if (userIsLastBidder())
            auctionStatue_ = highest;
        else if (auctionStatue_ == highest)
            auctionStatue_ = ended;
        drawContent();
    };
    if (timerReload) {
        if (auto confirm = comfirmAuctionBtn()) confirm->setTag(0);
        refreshPage_ = false;
        // The full reload under way redraws the page.
        if (allRefresh_) return;
        takeDeal();
        redrawContent();
        hidePopupLoadingView(*this);
        if (auto m = auctionModel()) m->setLoading(false);
    } else {
        allRefresh_ = false;
        if (auto confirm = comfirmAuctionBtn()) confirm->setTag(0);
        takeDeal();
        getAuctionBidersList();
    }
    if (!dealVo_) {
        hidePopupLoadingView(*this);
        return;
    }
    if (dealVo_->exchangeStatus == 3) {
        stopTimers();
        return;
    }
    const double left = secondsToEnd(*dealVo_);
    if (totalSeconds_ > 0 && left - totalSeconds_ > 100 && left - totalSeconds_ < 130)
        showTextTip(*this, std::string("竞拍时间顺延2分钟"));
    totalSeconds_ = left;
    if (startAhead(*dealVo_) && totalSeconds_ > 0) {
        if (countdownTimer_) RunLoop::main().cancel(*countdownTimer_);
        countdownTimer_.reset();
        totalSeconds_ = noStart;
        resetButtonImage(notStarted);
    } else {
        startPageRefresh();
        startCountDown();
    }
}

void KestoPointDetailAuctionCTL::drawContent()
{
    if (!dealVo_) return;
    if (auto row = upCellView()) {
        auto item = std::make_shared<KestoPointDetailDealItem>();
        item->dealVo = dealVo_;
        row->setObject(item);
        row->setterPriceValue(stringWithFormat("￥%0.2f", dealVo_->price / 100.0));
        if (auto state = row->stateImg()) state->setHidden(true);
    }
    minAddedScore_ = dealVo_->minAddedScore;
    if (auto b = subBtn()) b->setTitle(stringWithFormat("-%i", minAddedScore_), ControlStateNormal);
    if (auto b = addBtn()) b->setTitle(stringWithFormat("+%i", minAddedScore_), ControlStateNormal);
    lowestAuctionScore_ = std::max(dealVo_->needScore, dealVo_->maxConsumeScore) + minAddedScore_;
    if (auto t = auctionTitle())
        t->setText(dealVo_->joinCount > 0 ? stringWithFormat("竞拍记录(%d)", dealVo_->joinCount)
                                          : std::string("竞拍记录"));
    if (auto field = goodsAuctionPrice()) field->setText(stringWithFormat("%i", lowestAuctionScore_));
    resetButtonImage(auctionStatue_);
    if (auto m = auctionModel()) setDataSource(std::make_shared<KestoPointDetailDealDataSource>(m->items()));
}

void KestoPointDetailAuctionCTL::redrawContent()
{
    if (!dealVo_) return;
    minAddedScore_ = dealVo_->minAddedScore;
    lowestAuctionScore_ = std::max(dealVo_->needScore, dealVo_->maxConsumeScore) + minAddedScore_;
    if (auto field = goodsAuctionPrice())
        if (Value(field->text()).intValue() < lowestAuctionScore_)
            field->setText(stringWithFormat("%i", lowestAuctionScore_));
    if (auto t = auctionTitle())
        t->setText(dealVo_->joinCount > 0 ? stringWithFormat("竞拍记录(%d)", dealVo_->joinCount)
                                          : std::string("竞拍记录"));
    auto head = headBar();
    if (dealVo_->exchangeStatus == 3) {
        if (head) head->setUserInteractionEnabled(false);
        stopTimers();
        if (userIsLastBidder()) {
            showSuccessTip(*this, std::string("恭喜你，竞拍成功！商品会尽快发送到你的手中"));
            refreshItems();
        }
    } else if (head) {
        head->setUserInteractionEnabled(!userIsLastBidder());
    }
}

void KestoPointDetailAuctionCTL::getAuctionBidersList()
{
    auto m = auctionModel();
    if (!m) return;
    if (!dealVo_ || dealVo_->joinCount == 0) {
        hidePopupLoadingView(*this);
        showPageLoading(*this, false);
        resetLoadState();
        m->setLoading(false);
        rebuildTable();
        return;
    }
    auto weak = weakAs<KestoPointDetailAuctionCTL>();
    m->pointService->getBidersList(
        makeDictionary({{"pageSize", Value("10")}, {"pageNumber", Value(std::to_string(m->pageNumber()))},
            {"dealId", Value(std::to_string(dealVo_->dealId))}}),
        [weak](const Value& answer) {
            if (auto self = weak.lock()) self->getBidersListFinish(answer);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

void KestoPointDetailAuctionCTL::getBidersListFinish(const Value& answer)
{
    auto m = auctionModel();
    if (!m) return;
    if (const Array* page = answer["items"].array()) {
        resetLoadState();
        auto& rows = m->items();
        if (m->pageNumber() <= 1) rows.clear();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                       [](const auto& row) {
                           return !std::dynamic_pointer_cast<KestoPointDetailAuctionerListItem>(row);
                       }),
            rows.end());
        // A page holds at most the bids it asked for: any past them are the next pages'.
        std::int32_t taken = 0;
        for (const Value& row : *page) {
            if (taken >= loadMorePageSize()) break;
            if (auto bid = row.objectAs<KestoPointDetailAuctionerListItem>()) {
                rows.push_back(bid);
                ++taken;
            }
        }
        const bool next = static_cast<std::int64_t>(rows.size()) < answer["total"].longLongValue();
        m->setHasNext(next);
        if (next) {
            auto more = std::make_shared<KestoLoadMoreItem>();
            more->text = "努力加载中...";
            rows.push_back(more);
        }
        m->setLoading(false);
        if (dealVo_ && dealVo_->exchangeStatus == 3 && dealVo_->lastBider) {
            const int winning = Value(dealVo_->lastBider->consumeScore).intValue();
            for (const auto& row : rows) {
                auto bid = std::dynamic_pointer_cast<KestoPointDetailAuctionerListItem>(row);
                if (bid && Value(bid->price).intValue() == winning) {
                    bid->getOrNot = true;
                    break;
                }
            }
        }
    }
    rebuildTable();
}

void KestoPointDetailAuctionCTL::rebuildTable()
{
    auto m = auctionModel();
    if (!m) return;
    hidePopupLoadingView(*this);
    showPageLoading(*this, false);
    resetLoadState();
    hidePageTip(*this);
    setDataSource(std::make_shared<KestoPointDetailDealDataSource>(m->items()));
    if (auto table = tableView()) table->setTableFooterView(m->hasNext() ? nullptr : loadFinishTipView_);
}

int KestoPointDetailAuctionCTL::stateFromSeconds() const
{
    return totalSeconds_ < 0 ? notStarted : totalSeconds_ == 0 ? ended : running;
}

void KestoPointDetailAuctionCTL::setControlsLook(
    const std::string& title, const std::string& picture, bool enabled)
{
    std::shared_ptr<Image> background = picture.empty()
        ? KestoUtil::imageWithColor(Color::fromRGB(kRed), Rect::make(0, 0, 1, 1))
        : stretched(picture.c_str());
    for (const auto& button : {subBtn(), addBtn(), comfirmAuctionBtn()}) {
        if (!button) continue;
        if (background) {
            button->setBackgroundImage(background, ControlStateNormal);
            button->setBackgroundImage(background, ControlStateSelected);
        }
        button->setUserInteractionEnabled(enabled);
    }
    if (auto confirm = comfirmAuctionBtn()) confirm->setTitle(title, ControlStateNormal);
    if (auto head = headBar()) head->setUserInteractionEnabled(enabled);
}

void KestoPointDetailAuctionCTL::temporaryGetAuctionGoods()
{
    auto confirm = comfirmAuctionBtn();
    if (!confirm || confirm->tag() != acceptedTag) return;
    setControlsLook("已出价", "common_end_bg@2x.png", false);
    if (auto background = stretched("common_end_bg@2x.png"))
        confirm->setBackgroundImage(background, ControlStateHighlighted);
}

void KestoPointDetailAuctionCTL::resetButtonImage(int state)
{
    auto confirm = comfirmAuctionBtn();
    if (confirm && confirm->tag() == acceptedTag) {
        temporaryGetAuctionGoods();
        return;
    }
    if (currentUser()) state = userIsLastBidder() && totalSeconds_ > 0 ? highest : stateFromSeconds();
    switch (state) {
    case notStarted:
        setControlsLook("未开始", "common_no_start_bg@2x.png", false);
        break;
    case running:
        setControlsLook("确认出价", "", true);
        break;
    case highest:
        setControlsLook("已出价", "common_end_bg@2x.png", false);
        break;
    default:
        setControlsLook("已结束", "common_end_bg@2x.png", false);
        break;
    }
    auctionStatue_ = state;
}

void KestoPointDetailAuctionCTL::countDown()
{
    if (totalSeconds_ > 0) {
        showCount();
        totalSeconds_ -= 1;
    } else {
        if (auctionStatue_ != ended) resetButtonImage(ended);
        auctionStatue_ = ended;
        totalSeconds_ = 0;
        showCount();
        stopTimers();
    }
    if (static_cast<long long>(totalSeconds_) % 5 != 0) return;
    auto confirm = comfirmAuctionBtn();
    if ((confirm && confirm->tag() == acceptedTag) || auctionStatue_ == highest) {
        temporaryGetAuctionGoods();
    } else if (stateFromSeconds() != auctionStatue_) {
        resetButtonImage(stateFromSeconds());
    }
}

void KestoPointDetailAuctionCTL::subAuctionScore()
{
    auto field = goodsAuctionPrice();
    if (!field) return;
    const int value = Value(field->text()).intValue();
    if (value < lowestAuctionScore_ + minAddedScore_) {
        showErrorTip(*this, std::string("当前已是最低价格"));
        return;
    }
    field->setText(stringWithFormat("%i", value - minAddedScore_));
}

void KestoPointDetailAuctionCTL::addAuctionScore()
{
    auto field = goodsAuctionPrice();
    if (!field) return;
    const int value = Value(field->text()).intValue();
    if (value < lowestAuctionScore_) return;
    field->setText(stringWithFormat("%i", value + minAddedScore_));
}

void KestoPointDetailAuctionCTL::showAlert(
    int tag, const std::optional<std::string>& title, const std::string& text, const std::string& action)
{
    tips_ = EFAlertView::make(title, text, weakAs<EFAlertViewDelegate>(), 0, {"取消", action});
    tips_->setTag(tag);
    tips_->show();
}

void KestoPointDetailAuctionCTL::confirmAuctionScore()
{
    if (auctioning_) return;
    auctioning_ = true;
    auto user = activeUser();
    if (!user) {
        auctioning_ = false;
        return;
    }
    if (user->phone && !user->phone->empty()) {
        getUserAddress();
        return;
    }
    auctioning_ = false;
    showAlert(tipNoPhone, std::string("温馨提示"), kNoPhoneText, "去绑定手机");
}

void KestoPointDetailAuctionCTL::getUserAddress()
{
    auto m = auctionModel();
    auto user = currentUser();
    if (!m || !user) {
        auctioning_ = false;
        return;
    }
    showPopupLoadingView(*this, std::string(kLoadingText), true);
    // The page owns the model and its service, which holds the request and these blocks.
    auto weak = weakAs<KestoPointDetailAuctionCTL>();
    m->addressManageService->getAddressList(
        addressQuery(*user),
        [weak](const Value& answer) {
            if (auto page = weak.lock()) page->getAddressFinish(answer);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto page = weak.lock();
            if (!page) return;
            page->auctioning_ = false;
            hidePopupLoadingView(*page);
            page->dealError(error);
        });
}

void KestoPointDetailAuctionCTL::getAddressFinish(const Value& answer)
{
    hidePopupLoadingView(*this);
    auto first = firstAddress(answer);
    if (!first) {
        auctioning_ = false;
        showAlert(tipNoAddress, std::string("温馨提示"), kNoAddressText, "马上设置");
        return;
    }
    addressVo_ = first;
    if (first->isRemote) {
        auctioning_ = false;
        showAlert(tipRemoteAddress, std::string("温馨提示"), kRemoteAddressText, "修改地址");
        return;
    }
    startAuctionRequest();
}

void KestoPointDetailAuctionCTL::startAuctionRequest()
{
    auto m = auctionModel();
    if (!m) return;
    showPopupLoadingView(*this, std::string(kLoadingText), true);
    auto weak = weakAs<KestoPointDetailAuctionCTL>();
    const auto field = goodsAuctionPrice();
    m->pointService->startAuctionPrice(
        makeDictionary({{"bidPrice", Value(field ? field->text() : std::nullopt)},
            {"id", Value(std::to_string(dealVo_ ? dealVo_->dealId : 0))}, {"channel", Value("quilla-mobile")},
            {"addr_id", Value(addressVo_ ? addressVo_->idStr : std::nullopt)}}),
        [weak](const Value& reply) {
            if (auto self = weak.lock()) self->startAuctionPriceFinish(reply);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->auctioning_ = false;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

void KestoPointDetailAuctionCTL::startAuctionPriceFinish(const Value& reply)
{
    hidePopupLoadingView(*this);
    auctioning_ = false;
    const Value status = reply.isDictionary() ? reply["status"] : Value();
    if (status.isNilOrNull()) {
        showErrorTip(*this, std::string("抱歉竞拍失败"));
        return;
    }
    const auto error = [this](const char* text) { showErrorTip(*this, std::string(text)); };
    switch (status.intValue()) {
    case 0:
        router().openLoginPage(Value());
        break;
    case 1: {
        if (auctionStatue_ != ended) {
            showSuccessTip(*this, std::string("出价成功"));
        } else {
            stopTimers();
            showSuccessTip(*this, std::string("恭喜你，竞拍成功！"));
        }
        auto user = currentUser();
        if (dealVo_ && dealVo_->lastBider && dealVo_->lastBider->userId && user) {
            auctionStatue_ = highest;
            if (auto confirm = comfirmAuctionBtn()) confirm->setTag(acceptedTag);
            dealVo_->lastBider->userId = user->userId;
            resetButtonImage(highest);
        }
        break;
    }
    case 4:
        error("出价失败，请下拉刷新");
        break;
    case 5:
        showAlert(tipNoScore, std::nullopt, "你的积分不足，去赚点积分吧", "积分攻略");
        break;
    case 7:
        showAlert(tipShowOrder, std::string("温馨提示"),
            "您有超过30天未晒单的礼品，请完成晒单再来参与积分活动！", "马上去晒");
        break;
    case 8:
        showAlert(tipNoAddress, std::string("温馨提示"), kNoAddressText, "马上设置");
        break;
    case 10:
        error("真遗憾！你的账号存在异常");
        break;
    case 11:
        error("竞拍还没开始呢");
        break;
    case 12:
        error("竞拍已经结束");
        break;
    case 13:
        error("抱歉您的出价已低于当前最高价");
        break;
    case 14:
        error("你的等级未达到要求");
        break;
    case 20:
        error("你本月竞拍数量已达上限");
        break;
    case 21:
        showAlert(tipNoPhone, std::string("温馨提示"), kNoPhoneText, "去绑定手机");
        break;
    default:
        error("抱歉您的出价失败");
        break;
    }
}

void KestoPointDetailAuctionCTL::exchangeButtonClicked()
{
    if (!activeUser()) return;
    router().openExchangePage(
        Value::dictionary({{"dealVo", Value(std::static_pointer_cast<Object>(dealVo_))}}));
}

void KestoPointDetailAuctionCTL::gotoAuctionRule()
{
    auto m = auctionModel();
    if (m && m->loading()) return;
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("QKVWebViewCTL@KestoWebVCL")},
            {"QKNavigationCTLIsModelKey", Value("YES")},
            {"url", Value(QKHost(QKHostKey::StaticH5Host) + kRulesPath)}}),
        std::static_pointer_cast<ViewController>(shared_from_this()));
}

void KestoPointDetailAuctionCTL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    static constexpr TipForward forwards[] = {{tipRemoteAddress, TipAction::ChangeAddress},
        {tipShowOrder, TipAction::ShowOrder}, {tipNoPhone, TipAction::BindPhone}, {tipNoScore, TipAction::PointRules},
        {tipNoAddress, TipAction::NewAddress}};
    auctioning_ = false;
    if (&alert != tips_.get()) return;
    alert.close();
    if (index != 1) return;
    forwardTip(alert.tag(), forwards, std::static_pointer_cast<ViewController>(shared_from_this()));
}
