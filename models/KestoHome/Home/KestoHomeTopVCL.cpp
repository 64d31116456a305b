/*
 * Builds and runs the bar over the home list: logo, tag button, check-in button and a sale button
 * that takes the logo's place while its picture plays. loadItems asks the top model for the
 * entrance and hands the bytes to playPromotionGif; later appearances replay cached bytes through
 * reloadGifAnimation. Leaving the screen or a removal notification drops the picture view, and
 * showPromotionGif_ remembers whether the sale button was up. The check-in title comes from the
 * stored record at each styling and from a notification when a new record arrives. Bars must be
 * made through the factory in registerClass, which adds the two observers.
 */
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

constexpr double signWidth = 80;
// styleBar puts this up before the check-in title is worked out, so it is what stays when the user
// is logged in but no record is stored.
constexpr const char* signLook = "  签到\n赚积分";
// For a logged-out user and for scores outside 1 to 199.
constexpr const char* signPlain = " 签到\n赚积分";

std::shared_ptr<Image> bundlePicture(const char* url)
{
    return QKURLCache::sharedCache()->imageForURL(url);
}

} // namespace

// The observers are added here and not in the constructor, because their weak pointer needs a bar
// that a shared pointer already owns. The handlers hold the bar weakly, so being registered
// doesn't keep it alive.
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
    : KestoSearchTopBarVCL(key)
    , topModel_(std::make_shared<KestoHomeTopModel>())
{
}

// Takes off the two observers the registerClass factory added, so that the registrations end with
// the bar.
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
    // The base goes first: the width and the subviews below rely on its view.
    KestoSearchTopBarVCL::loadView();
    const double width = view()->bounds().size.width;
    view()->setFrame(Rect::make(0, 0, width, barHeight));
    auto tag = Button::make(Rect::make(0, 0, 44, barHeight));
    auto logo = QKImageView::make(Rect::make(0, 7, 80, 28));
    // Room for the picture beside "签到+199" or the two lines of the plain title.
    auto sign = Button::make(Rect::make(width - signWidth, 0, signWidth, barHeight));
    // Keeps the button at the right edge when the bar's width changes: at a width of 375 it starts
    // at 295.
    sign->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    view()->addSubview(tag);
    view()->addSubview(logo);
    view()->addSubview(sign);
    setTagButton(tag);
    // The logo and the check-in button are held weakly, so they must be in the view tree before
    // the local pointers go. Their getters return null once the views are gone, hence the null
    // checks at the uses.
    quillaImageView_ = logo;
    signButton_ = sign;
}

void KestoHomeTopVCL::viewDidLoad()
{
    KestoSearchTopBarVCL::viewDidLoad();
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
    // Must come before anything that plays or stops a picture, since those methods use
    // promotionButton_ without a null check.
    createPromotionView();
    styleBar();
}

void KestoHomeTopVCL::viewWillAppear(bool animated)
{
    KestoSearchTopBarVCL::viewWillAppear(animated);
    KestoCheckInManager::sharedInstance().appAutoQueryCheckInInformationFinishToday();
    // Shows the title from the stored record at once; a record that arrives later comes in through
    // settingCheckInButtonTitle.
    changeCheckInButtonTitle();
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    // Cached bytes only, so coming back waits for no download. Before any entrance is loaded this
    // delivers nullopt and the logo stays.
    topModel_->gifData([weakSelf](const std::optional<Data>& bytes) {
        if (auto self = weakSelf.lock()) self->reloadGifAnimation(bytes);
    });
}

void KestoHomeTopVCL::viewWillDisappear(bool animated)
{
    KestoSearchTopBarVCL::viewWillDisappear(animated);
    stopGifAnimation();
}

void KestoHomeTopVCL::viewDidLayoutSubviews()
{
    KestoSearchTopBarVCL::viewDidLayoutSubviews();
    styleBar();
}

// Runs on every layout pass, not just once, so whatever it sets must stand being set again. It
// resets the title to signLook, which is why the check-in title has to be worked out again at the
// end.
void KestoHomeTopVCL::styleBar()
{
    KestoSearchTopBarVCL::styleBar(quillaImageView().get());
    if (auto sign = signButton()) {
        sign->setBackgroundColor(Color::clear());
        sign->setTitleColor(Color::white(), ControlStateNormal);
        sign->setTitleColor(Color::make(90 / 255.0, 90 / 255.0, 90 / 255.0), ControlStateHighlighted);
        sign->setTitle(std::string(signLook), ControlStateNormal);
        // 0 lifts the line limit, as the plain title has two lines.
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
    // No identity leaves the key out, while an empty one is sent as "0".
    if (auto role = KestoConfigManage().getUserIdentity())
        params.setObject("userRole", Value(role->empty() ? std::string("0") : *role));
    if (model.product()) params.setObject("productkey", Value(*model.product()));
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    topModel_->loadEntrance(params,
        [weakSelf](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            const Value bytes = result["gifData"];
            // A nil result has no data, so it becomes nullopt and the logo is shown.
            self->playPromotionGif(bytes.data() ? std::optional<Data>(*bytes.data()) : std::nullopt);
        },
        {});
}

// Centres the sale button over the logo, at x = (375 - 135) / 2 = 120 on a bar 375 wide. It stays
// hidden until there are bytes to play.
void KestoHomeTopVCL::createPromotionView()
{
    const double width = view()->bounds().size.width;
    promotionButton_
        = KestoPromotionButton::make(Rect::make((width - promotionWidth) / 2, 0, promotionWidth, barHeight));
    promotionButton_->setBackgroundColor(Color::clear());
    promotionButton_->setHidden(true);
    addGifImageView();
    auto weakSelf = weakAs<KestoHomeTopVCL>();
    promotionButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->promotionClick();
        },
        ControlEventTouchUpInside, this);
    view()->addSubview(promotionButton_);
}

void KestoHomeTopVCL::addGifImageView()
{
    gifImageView_ = GifImageView::make(Rect::make(0, 0, promotionWidth, barHeight));
    // Lets taps through to the sale button underneath, which has the click handler.
    gifImageView_->setUserInteractionEnabled(false);
    promotionButton_->addSubview(gifImageView_);
}

// The sale button and the logo share the middle of the bar, so exactly one of them is shown.
// Missing and empty bytes both count as no picture.
void KestoHomeTopVCL::playPromotionGif(const std::optional<Data>& bytes)
{
    const bool show = bytes && !bytes->empty();
    promotionButton_->setHidden(!show);
    if (auto logo = quillaImageView()) logo->setHidden(show);
    // A stop dropped the view: a reload after it plays in a new one.
    if (show && !gifImageView_) addGifImageView();
    if (show) gifImageView_->setData(*bytes);
    view()->setNeedsLayout();
    showPromotionGif_ = show;
}

void KestoHomeTopVCL::stopGifAnimation()
{
    // A second stop must end here: the button is already hidden by then, and reading it again
    // would overwrite the remembered state with false.
    if (!gifImageView_) return;
    gifImageView_->stopGif();
    gifImageView_->removeFromSuperview();
    gifImageView_.reset();
    // Read before the button is hidden on the next line, otherwise it would always be false.
    showPromotionGif_ = !promotionButton_->isHidden();
    promotionButton_->setHidden(true);
    if (auto logo = quillaImageView()) logo->setHidden(false);
}

void KestoHomeTopVCL::reloadGifAnimation(const std::optional<Data>& bytes)
{
    const bool hasBytes = bytes && !bytes->empty();
    // An idle view that is still there just starts again. After stopGifAnimation there is none, so
    // that path goes through playPromotionGif with a new view.
    if (gifImageView_ && !gifImageView_->isGifAnimating() && hasBytes) {
        gifImageView_->startGif();
    } else {
        if (!gifImageView_) addGifImageView();
        // Without bytes the logo comes back: a sale button kept up would stand empty.
        playPromotionGif(bytes);
    }
    // startGif changes no visibility, so the remembered state is applied here. After
    // playPromotionGif without bytes the flag is false and the logo stays.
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
            std::string url(*entrance.wapUrl.string());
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
    // Logged for each tap on a loaded entrance, even when its type or an empty address opened
    // nothing.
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
        // After today's check-in the title promises tomorrow's points. The range applies to
        // whichever score was picked: 199 gives "签到+199", while 0 or 200 gives the plain title.
        const std::int32_t score = done ? record->tomorrowScore : record->todayScore;
        if (score < 1 || score > 199)
            sign->setTitle(std::string(signPlain), ControlStateNormal);
        else
            sign->setTitle(stringWithFormat(done ? "明日+%d" : "签到+%d", score), ControlStateNormal);
    }
    // Stretches the label over the button's full height, so that both lines of the plain title
    // fit; x and width stay as they were.
    Rect f = sign->titleLabel()->frame();
    f.origin.y = 0;
    f.size.height = sign->bounds().size.height;
    sign->titleLabel()->setFrame(f);
}

// The number comes from the posted record, but the check-in manager decides which of its scores
// counts. There is no range check here, so a score of 0 shows as "签到+0" until
// changeCheckInButtonTitle next runs.
void KestoHomeTopVCL::settingCheckInButtonTitle(const Notification& notification)
{
    auto record = std::dynamic_pointer_cast<KestoScoreVo>(notification.object);
    auto sign = signButton();
    if (!record || !sign) return;
    if (KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday()) {
        // Nothing to promise for tomorrow: the title is left as it is.
        if (record->tomorrowScore != 0)
            sign->setTitle(stringWithFormat("明日+%d", record->tomorrowScore), ControlStateNormal);
    } else {
        sign->setTitle(stringWithFormat("签到+%d", record->todayScore), ControlStateNormal);
    }
}

void KestoHomeTopVCL::handlerSign()
{
    // Forwards from the screen that contains the bar, and from the bar itself only when it has no
    // parent.
    auto host = parentViewController();
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", "KestoPersonalCheckInVCL"}}),
        host ? host : sharedAs<ViewController>());
}
