/*
 * Builds the identity screen in code, takes the taps on it and ends it in the way its opener
 * needs. buttonUserSelected_ and isStudent_ hold the pending choice until handleClose writes both
 * through the model, after which the close callback is told and the screen leaves. A mother choice
 * with a callback set is the exception: the screen stays under the birthday picker, and closing
 * the picker ends it. A launch overlay, marked by "startPage", isn't popped but detaches itself in
 * goBack.
 */
#include "Source/Personal/Identity/KestoPersonalIdentityVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queues.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using platform::Value;

namespace {

// One row for each choice: the code is both the button's tag and, as text, the stored identity;
// name is the varying part of the picture's address; title is what shows until the pictures are
// read.
struct IdentityPictures {
    std::int32_t code;
    const char* name;
    const char* title;
};
constexpr IdentityPictures identities[] = {
    {KestoPersonalIdentityVCL::manTag, "nan", "男生"},
    {KestoPersonalIdentityVCL::womanTag, "nv", "女生"},
    {KestoPersonalIdentityVCL::motherTag, "lama", "辣妈"},
};

// Gives null when there is no shared cache, so callers must cope with a missing picture.
std::shared_ptr<platform::Image> bundleImage(const std::string& address)
{
    auto cache = QKURLCache::sharedCache();
    return cache ? cache->imageForURL(address) : nullptr;
}

// "nan" gives personal_identity_nan_b.png when chosen and personal_identity_nan_a.png when not.
std::shared_ptr<platform::Image> identityPicture(const char* name, bool chosen)
{
    return bundleImage(std::string("bundle://personal_identity_") + name + (chosen ? "_b.png" : "_a.png"));
}

} // namespace

void KestoPersonalIdentityVCL::registerStoryboard()
{
    platform::Storyboard::registerFactory(
        storyboard, identifier, [] { return platform::makeShared<KestoPersonalIdentityVCL>(); });
}

KestoPersonalIdentityVCL::KestoPersonalIdentityVCL(MakeKey key)
    : KestoVCL(key)
{
}

void KestoPersonalIdentityVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    // Without "sourceFrom" an earlier source is kept.
    if (auto source = params["sourceFrom"].optionalString()) sourseFrom_ = source;
    if (params["startPage"]) {
        // Makes the one-character text "0". It comes after the "sourceFrom" step, so a launch
        // overlay has source "0" whatever was passed.
        sourseFrom_.emplace(1, '0');
        // The launch's opener asks for the birthday after the mother choice.
        if (!closeCallback_) {
            // The callback is stored in the screen itself, so a strong reference here would keep
            // the screen alive for good. The value is 6 for a mother choice and 0 for a skip or
            // another choice, so the picker opens just for the mother.
            closeCallback_ = [weak = weakAs<KestoPersonalIdentityVCL>()](std::int32_t value) {
                if (auto self = weak.lock(); self && value > 0) self->displayBabyBirthdayPage();
            };
        }
    }
}

std::shared_ptr<KestoPersonalIdentityModel> KestoPersonalIdentityVCL::identityModel() const
{
    // Null until viewDidLoad has set the model.
    return std::dynamic_pointer_cast<KestoPersonalIdentityModel>(model());
}

// Maps a code to its button; null for an unknown code, and also before viewDidLoad has made the
// buttons.
std::shared_ptr<platform::Button> KestoPersonalIdentityVCL::identityButton(std::int32_t code) const
{
    if (code == manTag) return nanButton_;
    if (code == womanTag) return nvButton_;
    if (code == motherTag) return laMaButton_;
    return nullptr;
}

void KestoPersonalIdentityVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    // The birthday screen is made now but its view is laid over this one only by
    // displayBabyBirthdayPage. If the storyboard gives nothing, or a controller of another type,
    // one is made directly.
    babyVCL_ = std::dynamic_pointer_cast<KestoPersonalBirthdayVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoPersonalBirthdayVCL::storyboard, KestoPersonalBirthdayVCL::identifier));
    if (!babyVCL_) babyVCL_ = platform::makeShared<KestoPersonalBirthdayVCL>();
    setModel(std::make_shared<KestoPersonalIdentityModel>());
    auto root = view();
    const double width = root->bounds().size.width;
    root->setBackgroundColor(platform::Color::fromRGB(0xFFFFFF));
    topView_ = platform::View::make({0, 0, width, 150});
    root->addSubview(topView_);
    auto question = platform::Label::make({0, 70, width, 30});
    question->setText("选择身份，为您推荐更合适的好物");
    question->setFont(platform::Font::boldSystemFont(16));
    question->setTextColor(platform::Color::fromRGB(0xFFFFFF));
    question->setTextAlignment(platform::TextAlignment::Center);
    topView_->addSubview(question);

    arrowView_ = QKImageView::make({(width - 22) / 2, 116, 22, 12});
    arrowView_->setBackgroundColor(platform::Color::clear());
    arrowView_->setDefaultImage(bundleImage("bundle://personal_identity_arrow.png"));
    topView_->addSubview(arrowView_);

    auto weak = weakAs<KestoPersonalIdentityVCL>();
    const double size = 80;
    // Three buttons leave four equal gaps: at a width of 320 each gap is (320 - 240) / 4 = 20, and
    // the buttons start at x = 20, 120 and 220.
    const double gap = (width - 3 * size) / 4;
    double x = gap;
    for (const auto& identity : identities) {
        auto button = platform::Button::make({x, 180, size, size + 24});
        button->setTag(identity.code);
        button->setBackgroundColor(platform::Color::clear());
        // The title stands in until the pictures, which carry the words, are there.
        button->setTitle(identity.title, platform::ControlStateNormal);
        button->setTitleColor(platform::Color::fromRGB(0x333333), platform::ControlStateNormal);
        button->setTitleColor(platform::Color::fromRGB(0xE63955), platform::ControlStateSelected);
        // The handlers hold the screen weakly, since the screen owns the buttons that own them.
        button->addTarget(
            [weak](platform::Control& control) {
                if (auto self = weak.lock()) self->handleIdentity(static_cast<platform::Button&>(control));
            },
            platform::ControlEventTouchUpInside);
        root->addSubview(button);
        if (identity.code == manTag) nanButton_ = button;
        if (identity.code == womanTag) nvButton_ = button;
        if (identity.code == motherTag) laMaButton_ = button;
        x += size + gap;
    }

    studentImageView_
        = platform::ImageView::make(bundleImage("bundle://personal_identity_rectangle_icon_deselected.png"));
    studentImageView_->setFrame({width / 2 - 50, 304, 18, 18});
    root->addSubview(studentImageView_);
    // The tick shares the box's frame and is added after it, so it draws on top.
    studentChecker_ = platform::ImageView::make();
    studentChecker_->setFrame({width / 2 - 50, 304, 18, 18});
    root->addSubview(studentChecker_);
    // Added last and larger than box and tick, so the button lies over both and a tap on them
    // toggles the student choice too.
    studentButton_ = platform::Button::make({width / 2 - 54, 296, 120, 34});
    studentButton_->setTitle("   我是学生", platform::ControlStateNormal);
    studentButton_->setTitleColor(platform::Color::fromRGB(0x666666), platform::ControlStateNormal);
    studentButton_->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->makeSureStudentIdentity();
        },
        platform::ControlEventTouchUpInside);
    root->addSubview(studentButton_);

    closeButton_ = platform::Button::make({(width - 260) / 2, 350, 260, 40});
    closeButton_->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    closeButton_->setTitleColor(platform::Color::fromRGB(0xFFFFFF), platform::ControlStateNormal);
    closeButton_->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->handleClose();
        },
        platform::ControlEventTouchUpInside);
    root->addSubview(closeButton_);
    skipButton_ = platform::Button::make({(width - 120) / 2, 400, 120, 30});
    skipButton_->setTitle("跳过", platform::ControlStateNormal);
    skipButton_->setTitleColor(platform::Color::fromRGB(0x999999), platform::ControlStateNormal);
    skipButton_->addTarget(
        [weak](platform::Control& control) {
            if (auto self = weak.lock()) self->handleSkip(static_cast<platform::Button*>(&control));
        },
        platform::ControlEventTouchUpInside);
    root->addSubview(skipButton_);

    // The pictures are put in place by a later main-thread block, which therefore sees the
    // selection restored just below.
    loadIdentityPictures();

    const auto stored = identityModel()->userIdentity();
    // An empty text means the choice was skipped: nothing is preselected and the student flag
    // isn't read.
    if (stored && !stored->empty()) {
        for (const auto& button : {nanButton_, nvButton_, laMaButton_}) {
            // The tag as text is the stored form, so a stored "4" selects the woman button.
            if (std::to_string(button->tag()) == *stored) {
                button->setSelected(true);
                buttonUserSelected_ = button;
            }
        }
        isStudent_ = identityModel()->userIsStudent();
    }
    studentButton_->setSelected(isStudent_);
    showStudentTick();
    // Called by hand so that the student box's picture matches the restored choice at once.
    viewWillLayoutSubviews();
}

// The six pictures are read off the main thread; each button then shows its own pair and no
// title.
void KestoPersonalIdentityVCL::loadIdentityPictures()
{
    auto weak = weakAs<KestoPersonalIdentityVCL>();
    // Only the weak reference crosses to the background queue, so reading pictures doesn't prolong
    // the screen's life if it closes meanwhile.
    platform::dispatchAsync(platform::DispatchQueue::global(), [weak] {
        struct Pair {
            std::int32_t code;
            std::shared_ptr<platform::Image> plain, chosen;
        };
        std::vector<Pair> pictures;
        for (const auto& identity : identities)
            pictures.push_back({identity.code, identityPicture(identity.name, false), identityPicture(identity.name, true)});
        // Back to the main thread, where the buttons may be changed; the list is copied into the
        // block.
        platform::dispatchMainAsync([weak, pictures] {
            auto self = weak.lock();
            if (!self) return;
            for (const auto& [code, plain, chosen] : pictures) {
                const auto button = self->identityButton(code);
                // A button lacking either picture keeps its title, so the choice stays readable.
                if (!button || !plain || !chosen) continue;
                button->setTitle(std::string(), platform::ControlStateNormal);
                button->setBackgroundColor(platform::Color::clear());
                // The selection is looked up now and not when the load began, because the user may
                // have tapped in between.
                button->setImage(button->isSelected() ? chosen : plain, platform::ControlStateNormal);
                button->setImage(chosen, platform::ControlStateHighlighted);
                button->setImage(chosen, platform::ControlStateSelected);
            }
        });
    });
}

void KestoPersonalIdentityVCL::didMoveToParentViewController(platform::ViewController* parent)
{
    KestoVCL::didMoveToParentViewController(parent);
    // Laid over the screen a start shows, the choice covers that screen whole: its view keeps
    // the height it was loaded at, and on a taller screen the rows beneath showed under it.
    if (!parent || !paramDict()["startPage"] || !parent->isViewLoaded()) return;
    // Bounds, not frame: the view becomes a child of the parent's view and is placed in that
    // view's own coordinates.
    view()->setFrame(parent->view()->bounds());
    view()->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
}

// Besides the framework's layout passes, viewDidLoad and each change of choice call this directly.
// The null checks cover a pass that comes before the views are made.
void KestoPersonalIdentityVCL::viewWillLayoutSubviews()
{
    KestoVCL::viewWillLayoutSubviews();
    if (topView_) topView_->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    if (closeButton_) {
        closeButton_->setTitle("确定", platform::ControlStateNormal);
        closeButton_->layer()->setCornerRadius(2.5);
        closeButton_->setClipsToBounds(true);
    }
    if (studentImageView_) {
        // The box looks enabled once an identity is chosen, in step with makeSureStudentIdentity,
        // which ignores taps until there is one.
        studentImageView_->setImage(
            bundleImage(buttonUserSelected_ ? "bundle://personal_identity_rectangle_icon.png"
                                            : "bundle://personal_identity_rectangle_icon_deselected.png"));
    }
}

void KestoPersonalIdentityVCL::showStudentTick()
{
    studentChecker_->setImage(
        isStudent_ ? bundleImage("bundle://personal_identity_check_mark_icon.png") : nullptr);
    studentChecker_->setHidden(!isStudent_);
}

// Man and woman are only marked and wait for the confirm button; mother goes straight on to
// handleClose, which relies on buttonUserSelected_ being set first.
void KestoPersonalIdentityVCL::handleIdentity(platform::Button& button)
{
    buttonUserSelected_ = identityButton(button.tag());
    setIdetityButtonAppearenceIfUserChooseMaleOrFemale(button.tag());
    if (button.tag() == motherTag) handleClose();
}

// Marks one button and unmarks the others. An unknown code finds no button, so all three are
// unmarked and buttonUserSelected_ becomes null.
void KestoPersonalIdentityVCL::setIdetityButtonAppearenceIfUserChooseMaleOrFemale(std::int32_t code)
{
    const auto chosen = identityButton(code);
    for (const auto& identity : identities) {
        const auto button = identityButton(identity.code);
        if (!button) continue;
        const bool on = button == chosen;
        button->setSelected(on);
        // The normal-state picture is swapped along with the selected flag, as
        // loadIdentityPictures does, so both agree on the look.
        button->setImage(identityPicture(identity.name, on), platform::ControlStateNormal);
    }
    buttonUserSelected_ = chosen;
    viewWillLayoutSubviews();
}

void KestoPersonalIdentityVCL::makeSureStudentIdentity()
{
    const auto stored = identityModel() ? identityModel()->userIdentity() : std::nullopt;
    // A student flag is kept only beside an identity, so the tap does nothing while none is stored
    // or chosen.
    if ((!stored || stored->empty()) && !buttonUserSelected_) return;
    studentImageView_->setImage(bundleImage("bundle://personal_identity_rectangle_icon.png"));
    // Changes memory only; the store hears of it when handleClose saves.
    isStudent_ = !isStudent_;
    studentButton_->setSelected(isStudent_);
    showStudentTick();
}

// Confirms the choice: logs it, stores it, then leaves. With nothing chosen it shows a tip and
// changes nothing.
void KestoPersonalIdentityVCL::handleClose()
{
    if (!buttonUserSelected_) {
        showTextTip(*this, "请选择身份");
        return;
    }
    const std::string code = std::to_string(buttonUserSelected_->tag());
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Identify,
        Value::dictionary({{Event_Identify_PARAM_T, code}, {Event_Identify_PARAM_S, Value(sourseFrom_)},
            {Event_School, isStudent_}}));
    // Stored before any callback runs, so an opener that reads the identity from its callback gets
    // the new one.
    identityModel()->saveUserIdentity(
        Value::dictionary({{"text", code}, {"IsStudent", isStudent_ ? "YES" : "NO"}}), nullptr);
    // Passing the mother button as sender tells handleSkip that this is a choice and not a skip,
    // so the identity just stored isn't overwritten.
    if (buttonUserSelected_ == laMaButton_) {
        handleSkip(laMaButton_.get());
        return;
    }
    // 0 tells the opener that no birthday is wanted, the same value a skip sends.
    if (closeCallback_) closeCallback_(0);
    goBackFromNavigator();
}

// The sender decides the outcome. The skip button stores the empty identity and reports 0; the
// mother button stores nothing more and reports 6; null stores nothing and reports 0.
void KestoPersonalIdentityVCL::handleSkip(platform::Button* sender)
{
    const bool mother = sender && sender == laMaButton_.get();
    if (sender && !mother) identityModel()->saveDefaultIdentity();
    const std::int32_t value = mother ? motherTag : 0;
    // Noted before the call, because the callback may itself replace or clear closeCallback_.
    const bool opened = static_cast<bool>(closeCallback_);
    if (opened) closeCallback_(value);
    // Only the mother choice stays, under the birthday picker its opener lays over it; a
    // skip ends the screen whoever opened it.
    if (!mother || !opened) goBackFromNavigator();
}

// Lays the birthday view over this one. Just the view is added; babyVCL_ keeps its controller
// alive.
void KestoPersonalIdentityVCL::displayBabyBirthdayPage()
{
    if (!babyVCL_) return;
    auto baby = babyVCL_;
    auto babyView = baby->view();
    babyView->setFrame(view()->frame());
    baby->setSourse(sourseFrom_.value_or(""));
    view()->addSubview(babyView);
    std::weak_ptr<KestoPersonalIdentityVCL> weak = weakAs<KestoPersonalIdentityVCL>();
    // This screen owns the birthday screen, so the closure stored there must hold its owner
    // weakly.
    auto close = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Sources "1" and "2" are popped from the navigation stack; "0" is the launch overlay,
        // which goBack detaches.
        if (self->sourseFrom_ == "1" || self->sourseFrom_ == "2") {
            if (auto navigation = self->navigationController()) navigation->popViewControllerAnimated(true);
        } else if (self->sourseFrom_ == "0") {
            self->goBack(true);
        }
    };
    // Confirming and cancelling the birthday both end the identity screen in the same way.
    baby->setCloseCallback(close);
    baby->setCloseCallbackWithCancel(close);
}

// A launch overlay is a child laid over another screen, so there is nothing to pop: it announces
// that it is going and detaches itself. Otherwise the base class goes back.
std::shared_ptr<platform::ViewController> KestoPersonalIdentityVCL::goBack(bool animated)
{
    if (!paramDict()["startPage"]) return KestoVCL::goBack(animated);
    // The screen's parameters travel with the notification, so a listener can tell which window
    // closed, for example by "_windowKey_md5".
    platform::NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLWillGobackNotifyCation, nullptr, paramDict());
    // The order child controllers need on removal: told first, then the view taken out, then the
    // link to the parent cut.
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController();
    // No controller was popped, so there is none to return.
    return nullptr;
}
