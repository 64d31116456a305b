/*
 * Slides a panel up over a dimmed background, where the user picks a baby's birthday and sex and
 * then confirms or skips. viewDidLoad builds the views first and then fills them from the stored
 * values. The sex lives in boyOrGirl_ and the date in the picker until a confirm saves both; a
 * skip puts the stored values back. Both ways out end in leave, which starts the slide down and
 * then runs a callback or goes back.
 */
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewAnimation.h"

using platform::Value;

namespace {

// The controls are placed by fixed offsets inside this height: the skip button, at 302 and 24
// high, ends at 326.
constexpr double panelHeight = 330;
// Reading and writing share this format, so a saved date parses again, and setDatePicker relies on
// the year being its first four characters.
constexpr const char* dateFormat = "yyyy-MM-dd";

std::shared_ptr<platform::Image> bundleImage(const std::string& address)
{
    // Null without a cache; the buttons check for a missing picture and fall back to a title.
    auto cache = QKURLCache::sharedCache();
    return cache ? cache->imageForURL(address) : nullptr;
}

std::optional<platform::Date> dateOf(const std::string& text)
{
    return platform::DateFormatter(dateFormat).dateFromString(text);
}

// Treats an absent text and the empty one left by a skip alike: neither is a birthday to show.
bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

void KestoPersonalBirthdayVCL::registerStoryboard()
{
    platform::Storyboard::registerFactory(
        storyboard, identifier, [] { return platform::makeShared<KestoPersonalBirthdayVCL>(); });
}

KestoPersonalBirthdayVCL::KestoPersonalBirthdayVCL(MakeKey key)
    : KestoVCL(key)
{
}

// Null while no model is set or when it is of another type, so the button handlers make a new one
// in that case.
std::shared_ptr<KestoPersonalBirthdayModel> KestoPersonalBirthdayVCL::birthdayModel() const
{
    return std::dynamic_pointer_cast<KestoPersonalBirthdayModel>(model());
}

void KestoPersonalBirthdayVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    auto root = view();
    const platform::Rect bounds = root->bounds();
    const double width = bounds.size.width;
    root->setBackgroundColor(platform::Color::clear());
    if (sourse_ == "3" && NeedResetUIStyleLikeIOS7()) {
        auto strip = platform::View::make({0, 0, width, 20});
        strip->setBackgroundColor(platform::Color::fromRGB(0xF3F3F3));
        root->addSubview(strip);
    }
    const platform::Rect application = platform::applicationFrame();
    auto dimming = platform::View::make({0, 0, application.size.width, application.size.height + 20});
    dimming->setBackgroundColor(platform::Color::fromRGB(0x4A4A4A));
    dimming->setAlpha(0.75);
    root->addSubview(dimming);

    // Sits on the bottom edge: in a view 568 high it starts at 238. The flexible top margin keeps
    // it there when the height changes.
    contentView_ = platform::View::make({0, bounds.size.height - panelHeight, width, panelHeight});
    contentView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    contentView_->setBackgroundColor(platform::Color::fromRGB(0xFFFFFF));
    root->addSubview(contentView_);
    outLabel1_ = platform::Label::make({0, 12, width, 20});
    outLabel1_->setText("宝宝的生日");
    outLabel1_->setFont(platform::Font::boldSystemFont(15));
    outLabel1_->setTextAlignment(platform::TextAlignment::Center);
    outLabel2_ = platform::Label::make({0, 32, width, 18});
    outLabel2_->setText("为您推荐适合宝宝的好物");
    outLabel2_->setFont(platform::Font::systemFont(12));
    outLabel2_->setTextColor(platform::Color::fromRGB(0x999999));
    outLabel2_->setTextAlignment(platform::TextAlignment::Center);
    birthDatePicker_ = platform::DatePicker::make({0, 52, width, 160});
    birthDatePicker_->setDatePickerMode(platform::DatePickerMode::Date);
    // The controller holds the buttons through its views, so a strong pointer in their actions
    // would form a cycle and keep it alive.
    auto weak = weakAs<KestoPersonalBirthdayVCL>();
    // Adds each button to contentView_ itself, so the panel must exist before the first call. The
    // cast holds because the action is attached to a Button alone.
    const auto button = [&](platform::Rect frame, const char* title,
                            std::function<void(KestoPersonalBirthdayVCL&, platform::Button&)> action) {
        auto b = platform::Button::make(frame);
        if (title) b->setTitle(title, platform::ControlStateNormal);
        b->setTitleColor(platform::Color::fromRGB(0x666666), platform::ControlStateNormal);
        b->titleLabel()->setFont(platform::Font::systemFont(13));
        b->addTarget(
            [weak, action](platform::Control& control) {
                if (auto self = weak.lock()) action(*self, static_cast<platform::Button&>(control));
            },
            platform::ControlEventTouchUpInside);
        contentView_->addSubview(b);
        return b;
    };
    // The two sex buttons mirror each other about the centre: at a width of 320 they span 70 to
    // 130 and 190 to 250.
    boyButton_ = button(
        {width / 2 - 90, 218, 60, 40}, "男宝", [](auto& self, auto&) { self.boyButtonBeSelected(); });
    girlButton_ = button(
        {width / 2 + 30, 218, 60, 40}, "女宝", [](auto& self, auto&) { self.girlButtonBeSelected(); });
    confirmButton_ = button({(width - 200) / 2, 264, 200, 36}, nullptr,
        [](auto& self, auto& sender) { self.handleConfirmDate(&sender); });
    confirmButton_->setBackgroundColor(platform::Color::clear());
    confirmButton_->setImage(
        bundleImage("bundle://personal_identity_baby_sure@2x.png"), platform::ControlStateNormal);
    if (!confirmButton_->imageForState(platform::ControlStateNormal))
        confirmButton_->setTitle("确定", platform::ControlStateNormal);
    sckipButton_ = button({(width - 200) / 2, 302, 200, 24}, nullptr,
        [](auto& self, auto& sender) { self.handleSkip(&sender); });
    contentView_->addSubview(outLabel1_);
    contentView_->addSubview(outLabel2_);
    contentView_->addSubview(birthDatePicker_);

    // On short screens the sex buttons move away from the picker: its frame now ends at 209
    // instead of 212 and they start at 243 instead of 218.
    if (platform::screenBounds().size.height <= 480) {
        const auto move = [](const std::shared_ptr<platform::View>& v, double dy) {
            platform::Rect frame = v->frame();
            frame.origin.y += dy;
            v->setFrame(frame);
        };
        move(outLabel1_, -5);
        move(outLabel2_, -3);
        move(birthDatePicker_, -3);
        move(boyButton_, 25);
        move(girlButton_, 25);
        move(confirmButton_, 35);
        move(sckipButton_, 10);
    }
    setDatePicker();
    // Must come before the next line, which uses birthdayModel() unchecked. setDatePicker can run
    // earlier because it reads through a model of its own.
    setModel(std::make_shared<KestoPersonalBirthdayModel>());
    boyOrGirl_ = birthdayModel()->userBabySex().value_or("0");
    setBoyAndGirlButtonbgImage(boyOrGirl_);
    sckipButton_->setTitle(skipTitle(), platform::ControlStateNormal);
}

std::string KestoPersonalBirthdayVCL::skipTitle() const
{
    // Works before viewDidLoad has set a model, by reading through a temporary one.
    auto stored = model() ? birthdayModel()->userBirthday() : KestoPersonalBirthdayModel().userBirthday();
    return hasText(stored) && sourse_ == "3" ? "不想改了" : "不用了，随便逛逛";
}

void KestoPersonalBirthdayVCL::setDatePicker()
{
    if (!birthDatePicker_) return;
    birthDatePicker_->setTimeZone(std::string("Asia/Shanghai"));
    const platform::DateFormatter format(dateFormat);
    const std::string today = format.stringFromDate(platform::Date::now());
    // With today "2024-05-06" the year is 2024, and the picker runs from 2012-01-01 to 2025-12-31.
    const int year = std::stoi(today.substr(0, 4));
    const auto yearText = [](int y) { return std::to_string(y); };
    birthDatePicker_->setMinimumDate(dateOf(yearText(year - 12) + "-01-01"));
    birthDatePicker_->setMaximumDate(dateOf(yearText(year + 1) + "-12-31"));
    const auto stored = KestoPersonalBirthdayModel().userBirthday();
    // No birthday, an empty one after a skip and a text that does not parse all end at 1 January
    // of the current year.
    std::optional<platform::Date> shown = hasText(stored) ? dateOf(*stored) : std::nullopt;
    if (!shown) shown = dateOf(yearText(year) + "-01-01");
    if (shown) birthDatePicker_->setDate(*shown);
}

std::string KestoPersonalBirthdayVCL::pickedDateText() const
{
    return birthDatePicker_ ? platform::DateFormatter(dateFormat).stringFromDate(birthDatePicker_->date())
                            : std::string();
}

void KestoPersonalBirthdayVCL::setBoyAndGirlButtonbgImage(const std::string& sex)
{
    // The buttons exist from viewDidLoad on; before that there is nothing to update.
    if (!boyButton_ || !girlButton_) return;
    // Any text other than "1" or "2" leaves both buttons unchosen.
    const bool boy = sex == "1";
    const bool girl = sex == "2";
    boyButton_->setImage(bundleImage(boy ? "bundle://personal_identity_boy_b@2x.png"
                                         : "bundle://personal_identity_boy_a@2x.png"),
        platform::ControlStateNormal);
    girlButton_->setImage(bundleImage(girl ? "bundle://personal_identity_girl_b@2x.png"
                                           : "bundle://personal_identity_girl_a@2x.png"),
        platform::ControlStateNormal);
    // The pictures carry the words; without them the titles say which is which.
    for (const auto& button : {boyButton_, girlButton_}) {
        // Asks the button after setImage, so the title follows the picture it really has; the
        // title is emptied when there is one, or the words would show twice.
        const bool pictured = static_cast<bool>(button->imageForState(platform::ControlStateNormal));
        button->setTitle(pictured ? std::string() : std::string(button == boyButton_ ? "男宝" : "女宝"),
            platform::ControlStateNormal);
    }
    // Without the pictures the chosen button still shows which it is.
    boyButton_->setSelected(boy);
    girlButton_->setSelected(girl);
}

void KestoPersonalBirthdayVCL::boyButtonBeSelected()
{
    // A second tap takes the choice back: "1" becomes "0", while "0" or "2" becomes "1". Nothing
    // is stored until the user confirms.
    boyOrGirl_ = boyOrGirl_ == "1" ? "0" : "1";
    setBoyAndGirlButtonbgImage(boyOrGirl_);
}

void KestoPersonalBirthdayVCL::girlButtonBeSelected()
{
    // Both buttons write the one field, so choosing a girl also drops a chosen boy.
    boyOrGirl_ = boyOrGirl_ == "2" ? "0" : "2";
    setBoyAndGirlButtonbgImage(boyOrGirl_);
}

void KestoPersonalBirthdayVCL::handleConfirmDate(platform::Button* sender)
{
    // A null sender saves and logs nothing and just closes the panel.
    if (sender) {
        auto model = birthdayModel();
        if (!model) {
            setModel(std::make_shared<KestoPersonalBirthdayModel>());
            model = birthdayModel();
        }
        // Read once, so the logged date and the saved one are the same.
        const std::string date = pickedDateText();
        if (boyOrGirl_.empty()) boyOrGirl_ = "0";
        KestoUGCSingleton::sharedInstance().paramsLog(
            Event_Baby, Value::dictionary({{Event_Baby_T, date}, {Event_Baby_S, sourse_}}));
        model->saveBirthday(Value::dictionary({{"birthday", date}}));
        model->saveBabySex(Value::dictionary({{"babySex", boyOrGirl_}}));
        // Reads the birthday back after the save, so the skip button has the right words if this
        // panel is shown again.
        if (hasText(model->userBirthday()) && sourse_ == "3")
            sckipButton_->setTitle("不想改了", platform::ControlStateNormal);
    }
    leave(closeCallback_);
}

void KestoPersonalBirthdayVCL::handleSkip(platform::Button* sender)
{
    if (sender) {
        auto model = birthdayModel();
        if (!model) {
            setModel(std::make_shared<KestoPersonalBirthdayModel>());
            model = birthdayModel();
        }
        // Drops what was picked but not confirmed: picker, choice and pictures return to the
        // stored values.
        setDatePicker();
        boyOrGirl_ = model->userBabySex().value_or("0");
        setBoyAndGirlButtonbgImage(boyOrGirl_);
        // Tests for absence, not emptiness. The first skip stores an empty birthday and sex "0"
        // and logs it; a later skip finds that empty text and writes nothing, and a real birthday
        // is never overwritten here.
        if (!model->userBirthday()) {
            model->saveDefaultBirthday();
            model->saveDefaultSex();
            KestoUGCSingleton::sharedInstance().paramsLog(
                Event_Baby, Value::dictionary({{Event_Baby_T, ""}, {Event_Baby_S, sourse_}}));
        }
    }
    leave(closeCallbackWithCancel_);
}

void KestoPersonalBirthdayVCL::leave(const std::function<void()>& callback)
{
    // The callback is called from here, not from the animation's completion, so it must not count
    // on the view having been removed.
    dismissViewWithAnimation();
    if (callback) {
        callback();
    } else {
        // Without a callback the controller has to take itself off the navigator.
        goBackFromNavigator();
    }
}

void KestoPersonalBirthdayVCL::viewWillAppear(bool animated)
{
    KestoVCL::viewWillAppear(animated);
    readyForShow(contentView_);
}

void KestoPersonalBirthdayVCL::viewDidAppear(bool animated)
{
    KestoVCL::viewDidAppear(animated);
    showViewWithAnimation();
}

void KestoPersonalBirthdayVCL::readyForShow(const std::shared_ptr<platform::View>& panel)
{
    // Holds the panel whose touches are blocked during a slide, not the parent of the view. It
    // must be set before showViewWithAnimation reads it.
    superView_ = panel;
    auto root = view();
    platform::Rect frame = root->frame();
    // Starts one full height down: a view 568 high begins at 568 and slides to 0.
    frame.origin.y = frame.size.height;
    root->setFrame(frame);
    showViewWithAnimation();
}

void KestoPersonalBirthdayVCL::showViewWithAnimation()
{
    // The blocks hold the view and panel by shared pointer and never touch the controller, so they
    // stay valid if it goes away during the slide.
    auto root = view();
    auto blocked = superView_;
    // Keeps a tap from confirming or skipping while the panel moves. The completion ignores its
    // flag, so touches come back even after an interrupted animation.
    if (blocked) blocked->setUserInteractionEnabled(false);
    platform::View::animate(
        0.5, 0, platform::ViewAnimationOptionCurveEaseOut,
        [root] {
            platform::Rect frame = root->frame();
            frame.origin.y = 0;
            root->setFrame(frame);
        },
        [blocked](bool) {
            if (blocked) blocked->setUserInteractionEnabled(true);
        });
}

void KestoPersonalBirthdayVCL::dismissViewWithAnimation()
{
    auto root = view();
    auto blocked = superView_;
    if (blocked) blocked->setUserInteractionEnabled(false);
    platform::View::animate(
        0.5, 0, platform::ViewAnimationOptionCurveEaseInOut,
        [root] {
            platform::Rect frame = root->frame();
            // A fixed distance, unlike the height used for the start; it carries a view 568 high
            // well past the bottom edge.
            frame.origin.y = 1000;
            root->setFrame(frame);
        },
        [root, blocked](bool) {
            // Removal waits for the completion, or the slide would not be seen. Touches are turned
            // on again because the same panel may be shown once more.
            root->removeFromSuperview();
            if (blocked) blocked->setUserInteractionEnabled(true);
        });
}
