#include "models/KestoHome/Home/KestoHomeTopVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "models/KestoHome/Home/KestoHomeTopModel.h"
#include "models/KestoHome/Home/KestoPromotionButton.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/GifImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr const char* signLook = "  签到\n赚积分";
constexpr const char* signPlain = " 签到\n赚积分";
constexpr double slide = 0.3;

std::shared_ptr<Image> bundlePicture(const char* url)
{
    return QKURLCache::sharedCache()->imageForURL(url);
}

} // namespace

void KestoHomeTopVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, storyboardIdentifier, [] {
        auto bar = makeShared<KestoHomeTopVCL>();
        // What the bar hears, for as long as it lives.
        std::weak_ptr<KestoHomeTopVCL> weakBar = bar;
        auto& centre = NotificationCenter::defaultCenter();
        bar->checkInObserver_ = centre.addObserver(bar, KestoQueryCheckInInformationFinishNotification,
            nullptr, [weakBar](const Notification& note) {
                if (auto self = weakBar.lock()) self->settingCheckInButtonTitle(note);
            });
        bar->gifObserver_ = centre.addObserver(
            bar, KestoPromotionGifWillRemoveNotification, nullptr, [weakBar](const Notification&) {
                if (auto self = weakBar.lock()) self->stopGifAnimation();
            });
        return bar;
    });
}

KestoHomeTopVCL::KestoHomeTopVCL(MakeKey key)
    : KestoVCL(key)
    , topModel_(std::make_shared<KestoHomeTopModel>())
{
}

KestoHomeTopVCL::~KestoHomeTopVCL()
{
    auto& centre = NotificationCenter::defaultCenter();
    centre.removeObserver(checkInObserver_);
    centre.removeObserver(gifObserver_);
}

// The scene: the tag button on the left, the logo in the middle, the check-in button on
// the right.
void KestoHomeTopVCL::loadView()
{
    KestoVCL::loadView();
    const double width = view()->bounds().size.width;
    view()->setFrame(Rect::make(0, 0, width, barHeight));
    auto tag = Button::make(Rect::make(0, 0, 44, barHeight));
    auto logo = QKImageView::make(Rect::make(0, 7, 80, 28));
    auto sign = Button::make(Rect::make(width - 60, 0, 60, barHeight));
    sign->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    view()->addSubview(tag);
    view()->addSubview(logo);
    view()->addSubview(sign);
    tagButton_ = tag;
    quillaImageView_ = logo;
    signButton_ = sign;
}

void KestoHomeTopVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    if (auto strip = view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    tagButton()->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->handleTag();
        },
        ControlEventTouchUpInside, this);
    signButton()->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->handlerSign();
        },
        ControlEventTouchUpInside, this);
    createPromotionView();
    styleBar();
}

void KestoHomeTopVCL::viewWillAppear(bool animated)
{
    KestoVCL::viewWillAppear(animated);
    KestoCheckInManager::sharedInstance().appAutoQueryCheckInInformationFinishToday();
    changeCheckInButtonTitle();
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    topModel_->gifData([weakSelf](const std::optional<Data>& bytes) {
        if (auto self = weakSelf.lock()) self->reloadGifAnimation(bytes);
    });
}

void KestoHomeTopVCL::viewWillDisappear(bool animated)
{
    KestoVCL::viewWillDisappear(animated);
    stopGifAnimation();
}

void KestoHomeTopVCL::viewDidLayoutSubviews()
{
    KestoVCL::viewDidLayoutSubviews();
    styleBar();
}

void KestoHomeTopVCL::styleBar()
{
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
    if (auto logo = quillaImageView()) {
        logo->setBackgroundColor(Color::clear());
        logo->setDefaultImage(bundlePicture("bundle://common_quilla_bg@2x.png"));
        Rect f = logo->frame();
        f.origin.x = (view()->bounds().size.width - f.size.width) / 2;
        logo->setFrame(f);
    }
    if (auto tag = tagButton()) {
        tag->setBackgroundColor(Color::clear());
        tag->setTitle(std::string(), ControlStateNormal);
        tag->setImage(bundlePicture("bundle://common_tag_btn@2x.png"), ControlStateNormal);
    }
    if (auto sign = signButton()) {
        sign->setBackgroundColor(Color::clear());
        sign->setTitleColor(Color::white(), ControlStateNormal);
        sign->setTitleColor(Color::make(90 / 255.0, 90 / 255.0, 90 / 255.0), ControlStateHighlighted);
        sign->setTitle(std::string(signLook), ControlStateNormal);
        sign->titleLabel()->setNumberOfLines(0);
        sign->titleLabel()->setFont(Font::systemFont(11));
        sign->setImage(bundlePicture("bundle://common_sign_btn@2x.png"), ControlStateNormal);
    }
    changeCheckInButtonTitle();
}

// ---- the sale entrance ----

void KestoHomeTopVCL::loadItems()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    Dictionary params;
    if (auto city = model.city().objectAs<QKCityVo>()) params.setObject("cityid", Value(city->cityId));
    if (model.partner()) params.setObject("channelid", Value(*model.partner()));
    params.setObject("userType", Value(model.userType()));
    if (auto role = KestoConfigManage().getUserIdentity())
        params.setObject("userRole", Value(role->empty() ? std::string("0") : *role));
    if (model.product()) params.setObject("productkey", Value(*model.product()));
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    topModel_->loadEntrance(params,
        [weakSelf](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            const Value bytes = result["gifData"];
            self->playPromotionGif(bytes.data() ? std::optional<Data>(*bytes.data()) : std::nullopt);
        },
        {});
}

void KestoHomeTopVCL::createPromotionView()
{
    const double width = view()->bounds().size.width;
    promotionButton_
        = KestoPromotionButton::make(Rect::make((width - promotionWidth) / 2, 0, promotionWidth, barHeight));
    promotionButton_->setBackgroundColor(Color::clear());
    promotionButton_->setHidden(true);
    gifImageView_ = GifImageView::make(Rect::make(0, 0, promotionWidth, barHeight));
    gifImageView_->setUserInteractionEnabled(false);
    promotionButton_->addSubview(gifImageView_);
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    promotionButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->promotionClick();
        },
        ControlEventTouchUpInside, this);
    view()->addSubview(promotionButton_);
}

void KestoHomeTopVCL::playPromotionGif(const std::optional<Data>& bytes)
{
    const bool show = bytes && !bytes->empty();
    promotionButton_->setHidden(!show);
    if (auto logo = quillaImageView()) logo->setHidden(show);
    if (show && gifImageView_) gifImageView_->setData(*bytes);
    view()->setNeedsLayout();
    showPromotionGif_ = show;
}

void KestoHomeTopVCL::stopGifAnimation()
{
    if (!gifImageView_) return;
    gifImageView_->stopGif();
    gifImageView_->removeFromSuperview();
    gifImageView_.reset();
    showPromotionGif_ = !promotionButton_->isHidden();
    promotionButton_->setHidden(true);
    if (auto logo = quillaImageView()) logo->setHidden(false);
}

void KestoHomeTopVCL::reloadGifAnimation(const std::optional<Data>& bytes)
{
    const bool hasBytes = bytes && !bytes->empty();
    if (gifImageView_ && !gifImageView_->isGifAnimating() && hasBytes) {
        gifImageView_->startGif();
    } else {
        if (!gifImageView_) {
            gifImageView_ = GifImageView::make(Rect::make(0, 0, promotionWidth, barHeight));
            gifImageView_->setUserInteractionEnabled(false);
            promotionButton_->addSubview(gifImageView_);
        }
        const bool wasShown = showPromotionGif_;
        playPromotionGif(bytes);
        showPromotionGif_ = showPromotionGif_ || wasShown;
    }
    if (showPromotionGif_) {
        promotionButton_->setHidden(false);
        if (auto logo = quillaImageView()) logo->setHidden(true);
    }
}

void KestoHomeTopVCL::promotionClick()
{
    const auto& item = topModel_->entranceItem();
    if (!item || !item->dealVo) return;
    const auto& entrance = *item->dealVo;
    const int type = entrance.bannerType.intValue();
    if (type == 1) {
        if (entrance.wapUrl.isString() && !entrance.wapUrl.string()->empty()) {
            // Built from the record's own address at every tap; the record keeps it.
            std::string url = *entrance.wapUrl.string();
            url += url.find('?') == std::string::npos ? "?" : "&";
            url += "version=" + KestoDataModelSingleton::sharedInstance().currentVersion().value_or("");
            KestoForwardSegue::ForwardTo(
                Value::dictionary(
                    {{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"}, {"url", Value(url)}}),
                sharedAs<ViewController>());
        }
    } else if (type == 15 && !entrance.value.isNilOrNull()) {
        KestoForwardSingleton::sharedInstance().forward().openPromotionPage(Value::dictionary(
            {{"timeString", entrance.value}, {"dealVo", Value(item->dealVo)}, {"sourcefrom", "1"}}));
        KestoUGCSingleton::sharedInstance().paramsLog("bl", Value::dictionary({{"d", "1"}}));
    }
    KestoUGCSingleton::sharedInstance().paramsLog("b",
        Value::dictionary({{"d", ""}, {"s", "1"},
            {"u", Value(KestoUGCSingleton::sharedInstance().getUserTypeUserRoleStudentString())},
            {"t", "5"}}));
}

// ---- check-in ----

void KestoHomeTopVCL::changeCheckInButtonTitle()
{
    auto sign = signButton();
    if (!sign) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.isLoggedIn()) {
        sign->setTitle(std::string(signPlain), ControlStateNormal);
    } else if (auto record = KestoCheckInManager::storedRecord()) {
        const bool done = KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday();
        const std::int32_t score = done ? record->tomorrowScore : record->todayScore;
        if (score < 1 || score > 199)
            sign->setTitle(std::string(signPlain), ControlStateNormal);
        else
            sign->setTitle(stringWithFormat(done ? "明日+%d" : "签到+%d", score), ControlStateNormal);
    }
    Rect f = sign->titleLabel()->frame();
    f.origin.y = 0;
    f.size.height = sign->bounds().size.height;
    sign->titleLabel()->setFrame(f);
}

void KestoHomeTopVCL::settingCheckInButtonTitle(const Notification& notification)
{
    auto record = std::dynamic_pointer_cast<KestoScoreVo>(notification.object);
    auto sign = signButton();
    if (!record || !sign) return;
    if (KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday()) {
        if (record->tomorrowScore != 0)
            sign->setTitle(stringWithFormat("明日+%d", record->tomorrowScore), ControlStateNormal);
    } else {
        sign->setTitle(stringWithFormat("签到+%d", record->todayScore), ControlStateNormal);
    }
}

void KestoHomeTopVCL::handlerSign()
{
    auto host = hostScreen();
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", "KestoPersonalCheckInVCL"}}),
        host ? host : sharedAs<ViewController>());
}

// ---- search ----

std::shared_ptr<ViewController> KestoHomeTopVCL::hostScreen() const
{
    return parentViewController();
}

void KestoHomeTopVCL::handleTag()
{
    displaySearchVCL();
    KestoUGCSingleton::sharedInstance().paramsLog("is", Value::dictionary({}));
}

void KestoHomeTopVCL::displaySearchVCL()
{
    if (qkSearchBar()) return;
    addSearchBar();
    auto suggestion = std::dynamic_pointer_cast<KestoSearchSuggestionVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoSearchHomeStoryboard, KestoSearchSuggestionVCL::storyboardIdentifier));
    if (!suggestion) return;
    suggestion->setEnableControlTableViewBG(true);
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    suggestion->setGoBackBlock([weakSelf](bool, const DictionaryPtr& params) {
        auto self = weakSelf.lock();
        if (!self || !params) return;
        self->openSearchHomePage(params->objectForKey("searchKeyword").stringValue());
    });
    suggestion->setTapBgCallBack([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto bar = self->qkSearchBar()) bar->searchTextField()->setText(std::string());
        self->removeSearchVCL(true);
    });
    // Under the bar, over the rest of the container the home screen sits in.
    auto host = hostScreen();
    auto container = host && host->parentViewController() ? host->parentViewController() : host;
    if (!container) container = sharedAs<ViewController>();
    container->addChildViewController(suggestion);
    const Rect barFrame = view()->convertRectToView(view()->bounds(), container->view().get());
    const Rect whole = container->view()->bounds();
    const double top = barFrame.origin.y + barHeight;
    suggestion->view()->setFrame(Rect::make(whole.origin.x, top, whole.size.width, whole.size.height - top));
    container->view()->addSubview(suggestion->view());
    suggestion->didMoveToParentViewController(container.get());
    if (auto table = suggestion->tableView()) table->setHidden(true);
    suggestionVCL_ = suggestion;
}

void KestoHomeTopVCL::removeSearchVCL(bool animated)
{
    if (auto suggestion = suggestionVCL()) {
        suggestion->removeFromParentViewController();
        suggestion->view()->removeFromSuperview();
    }
    suggestionVCL_.reset();
    removeSearchBar(animated);
}

void KestoHomeTopVCL::addSearchBar()
{
    const Rect b = view()->bounds();
    auto bar = QKSearchBar::make(Rect::make(-b.size.width, 0, b.size.width, barHeight));
    bar->setNeedShowCancelButton(true);
    bar->setShowCancelButton(true);
    bar->setDelegate(weakAs<QKSearchBarDelegate>());
    view()->addSubview(bar);
    qkSearchBar_ = bar;
    resetSearchBarStyle();
    View::animate(slide, [&bar] {
        Rect f = bar->frame();
        f.origin.x = 0;
        bar->setFrame(f);
    });
    bar->searchTextField()->becomeFirstResponder();
}

void KestoHomeTopVCL::removeSearchBar(bool animated)
{
    auto bar = qkSearchBar();
    if (!bar) return;
    qkSearchBar_.reset();
    bar->searchTextField()->resignFirstResponder();
    const auto away = [bar] {
        Rect f = bar->frame();
        f.origin.x = -f.size.width;
        bar->setFrame(f);
    };
    if (!animated) {
        away();
        bar->removeFromSuperview();
        return;
    }
    View::animate(slide, away, [bar](bool) { bar->removeFromSuperview(); });
}

void KestoHomeTopVCL::resetSearchBarStyle()
{
    auto bar = qkSearchBar();
    if (!bar) return;
    bar->setBackgroundColor(Color::fromRGB(0xE63955));
    bar->setHorizontalPadding(10);
    bar->setVerticalPadding(7);
    auto field = bar->searchTextField();
    field->setKeyboardType(KeyboardType::Default);
    field->setPlaceholder(std::string("寻找商品"));
    field->setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    field->setFont(Font::systemFont(14));
}

void KestoHomeTopVCL::getSearchSuggestion()
{
    auto suggestion = suggestionVCL();
    if (!suggestion) return;
    if (auto table = suggestion->tableView()) table->setHidden(false);
    suggestion->getSearchSuggestion();
}

void KestoHomeTopVCL::getSearchHistory()
{
    auto suggestion = suggestionVCL();
    if (!suggestion) return;
    if (auto table = suggestion->tableView()) table->setHidden(false);
    suggestion->getSearchHistory();
}

void KestoHomeTopVCL::textChanged(QKSearchBar& bar)
{
    auto suggestion = suggestionVCL();
    if (!suggestion) return;
    const std::string text = trimWhitespaceAndNewlines(bar.searchTextField()->text());
    auto& model = *suggestion->suggestionModel();
    if (text.empty()) {
        model.setKeyword(std::nullopt);
        getSearchHistory();
    } else if (model.keyword() != text) {
        model.setKeyword(text);
        getSearchSuggestion();
    }
}

void KestoHomeTopVCL::qkSearchBar(QKSearchBar& bar, const std::string&)
{
    textChanged(bar);
}

void KestoHomeTopVCL::qkSearchBarTextDidBeginEditing(QKSearchBar& bar)
{
    textChanged(bar);
}

void KestoHomeTopVCL::qkSearchBarSearchButtonClicked(QKSearchBar& bar)
{
    const std::string text = trimWhitespaceAndNewlines(bar.searchTextField()->text());
    if (text.empty()) return;
    if (auto suggestion = suggestionVCL()) suggestion->suggestionModel()->saveSearchKeyword(text);
    bar.searchTextField()->setText(text);
    openSearchHomePage(text);
}

void KestoHomeTopVCL::qkSearchBarCancelButtonClicked(QKSearchBar* bar)
{
    if (bar) bar->searchTextField()->setText(std::string());
    removeSearchVCL(true);
}

void KestoHomeTopVCL::openSearchHomePage(const std::string& keyword)
{
    removeSearchVCL(false);
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", "KestoSearchHomeVCL@KestoSearchHomeVCLID"},
            {"keyword", Value(keyword)}}),
        sharedAs<ViewController>());
}
