#include "tools/client/Gallery.h"

#include <tuple>

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoRewardOrderVo.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "Source/Main/KestoMainVCL.h"
#include "Source/Mobile/KestoMobileEditVCL.h"
#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "Source/Mobile/KestoMobileRechargeVCL.h"
#include "Source/Personal/CustomerService/KestoCustomerServieVCL.h"
#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "Source/Personal/Home/KestoStartSellMaskView.h"
#include "Source/Personal/Score/KestoPointRuleCTL.h"
#include "Source/Point/Detail/KestoPointDetailAuctionCTL.h"
#include "Source/Point/List/KestoPointDetailScoreDealListCell.h"
#include "Source/Personal/ScoreHistory/KestoMyScoreViewCTL.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoPageClasses.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoCore/KestoCore/Web/KestoOperationalWebVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeVCL.h"
#include "models/KestoHome/Home/KestoHomeModel.h"
#include "models/KestoHome/Home/KestoHomeVCL.h"
#include "Source/Brand/KestoBrandView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"
#include "models/KestoSmashEgg/KestoSmashEggVCL.h"
#include "models/KestoSmashEgg/KestoSmashEggView.h"
#include "models/KestoSmashEgg/KestoSmashEggRewardView.h"
#include "models/KestoSmashEgg/KestoSmashEggPhoneConfirmView.h"
#include "models/KestoSmashEgg/KestoSmashEggMessageView.h"
#include "framework/QKUI/Button/QKVLoadingButton.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "Source/Personal/Address/KestoPersonalAddressViewCTL.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListView.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopContentItemView.h"
#include "models/KestoTopic/Views/KestoTopicLockListCell.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMLeftMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageModel.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRightMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMEditMessageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoMuying/Views/KestoMuYingBrandCell.h"
#include "Source/Lottery/Detail/KestoLotteryDetailViews.h"
#include "models/KestoMuying/Controllers/KestoMuYingMainVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/KestoAlertView.h"
#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoCommentManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/device/Device.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ClassName.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StoryboardScreens.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tools/client/ClientDriver.h"
// The fitting room's camera screen and its states.
#include "framework/Core/QKURLCache.h"
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomEmitterView.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTipView.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ImagePickerController.h"

namespace client {

namespace {

constexpr const char* loginScreen = "KestoPersonalLoginViewCTL";
constexpr const char* journalName = "gallery.journal";
constexpr const char* startScreen = "start";
// The introduction of a first start, pictured by the start itself before the gallery runs.
constexpr const char* introductionScreen = "KestoLaunchController";
constexpr const char* introductionPicture = "introduction.png";

std::shared_ptr<platform::Window> shownWindow()
{
    // An alert's window that was key and has gone leaves none key: then the front one.
    auto window = platform::Application::sharedApplication().keyWindow();
    return window ? window : frontWindow();
}

std::shared_ptr<platform::ViewController> windowRoot()
{
    auto window = shownWindow();
    return window ? window->rootViewController() : nullptr;
}

// The first home deal (that gives points back, when asked), as a list row hands it to the
// deal page.
std::shared_ptr<KestoDealVo> firstHomeDeal(bool givingPoints = false)
{
    std::shared_ptr<platform::ViewController> controller = windowRoot();
    while (controller) {
        if (auto main = std::dynamic_pointer_cast<KestoMainVCL>(controller)) {
            auto home = std::dynamic_pointer_cast<KestoHomeVCL>(main->homeVCL());
            if (!home || !home->homeModel()) return nullptr;
            for (const auto& deal : home->homeModel()->deals())
                if (deal && (!givingPoints || deal->isFanjifen)) return deal;
            return nullptr;
        }
        const auto& children = controller->childViewControllers();
        controller = children.empty() ? nullptr : children.front();
    }
    return nullptr;
}

// The first home deals, as many as asked for (fewer when the home has fewer).
std::vector<std::shared_ptr<KestoDealVo>> homeDeals(std::size_t count)
{
    std::vector<std::shared_ptr<KestoDealVo>> deals;
    std::shared_ptr<platform::ViewController> controller = windowRoot();
    while (controller) {
        if (auto main = std::dynamic_pointer_cast<KestoMainVCL>(controller)) {
            auto home = std::dynamic_pointer_cast<KestoHomeVCL>(main->homeVCL());
            if (!home || !home->homeModel()) break;
            for (const auto& deal : home->homeModel()->deals())
                if (deal && deals.size() < count) deals.push_back(deal);
            break;
        }
        const auto& children = controller->childViewControllers();
        controller = children.empty() ? nullptr : children.front();
    }
    return deals;
}

// What the gallery began with: the first screen, its child screens, the views on its
// window and the windows shown.
struct FirstScreen {
    std::shared_ptr<platform::ViewController> screen;
    std::vector<std::shared_ptr<platform::ViewController>> children;
    std::vector<std::shared_ptr<platform::View>> windowViews;
    std::shared_ptr<platform::Window> window;
    std::vector<std::shared_ptr<platform::Window>> windows;
};

template <typename T> bool holds(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Everything modal the last screen left up, closed as a user closes it: alerts and action
// sheets by their cancel button, the keyboard, windows laid over the first one and, once
// the presented screens are gone (their containers are views on the window too), views laid
// on its window (pop-up loaders, first-visit panels). What was up, named; empty for nothing.
std::vector<std::string> closeModals(const FirstScreen& first, bool windowViews)
{
    std::vector<std::string> left;
    if (auto responder = platform::Responder::currentFirstResponder()) {
        left.push_back("the keyboard (" + platform::className(*responder) + ")");
        responder->resignFirstResponder();
    }
    if (platform::keyboard::isVisible()) platform::keyboard::hide();
    const auto cancel = [](platform::ModalButtonView& box) {
        const int index = box.cancelButtonIndex() >= 0 ? box.cancelButtonIndex() : box.numberOfButtons() - 1;
        box.dismissWithClickedButtonIndex(std::max(index, 0), false);
    };
    // A box closed may open the next one: a few rounds.
    for (int round = 0; round < 4; ++round) {
        const auto alerts = platform::AlertView::visibleAlerts();
        const auto sheets = platform::ActionSheet::visibleSheets();
        if (alerts.empty() && sheets.empty()) break;
        for (const auto& alert : alerts) {
            left.push_back("an alert \"" + alert->title().value_or("") + "\"");
            cancel(*alert);
        }
        for (const auto& sheet : sheets) {
            left.push_back("an action sheet \"" + sheet->title().value_or("") + "\"");
            cancel(*sheet);
        }
    }
    for (const auto& window : platform::Application::sharedApplication().windows()) {
        if (holds(first.windows, window)) continue;
        left.push_back("a window over the screen (" + platform::className(*window) + ")");
        window->setHidden(true);
    }
    if (first.window && windowViews) {
        const auto views = first.window->subviews();
        for (const auto& view : views) {
            if (holds(first.windowViews, view)) continue;
            left.push_back("a view on the window (" + platform::className(*view) + ")");
            view->removeFromSuperview();
        }
    }
    if (first.window && !first.window->isKeyWindow()) first.window->makeKeyWindow();
    return left;
}

// Back to the first screen: what is presented is dismissed, the stacks popped, screens
// laid over the first one taken away, everything modal closed. What the screen left up
// that only the gallery could close, named.
std::vector<std::string> backToFirstScreen(const GalleryContext& context, const FirstScreen& first)
{
    std::vector<std::string> left = closeModals(first, false);
    for (int i = 0; i < 12 && goBack(); ++i) {
        context.settle();
        const auto more = closeModals(first, false);
        left.insert(left.end(), more.begin(), more.end());
    }
    if (first.screen) {
        const auto children = first.screen->childViewControllers();
        for (const auto& child : children) {
            if (holds(first.children, child)) continue;
            child->willMoveToParentViewController(nullptr);
            if (child->isViewLoaded()) child->view()->removeFromSuperview();
            child->removeFromParentViewController();
        }
    }
    context.settle();
    // What leaving set off (a box on the way out) goes too.
    const auto more = closeModals(first, true);
    left.insert(left.end(), more.begin(), more.end());
    return left;
}

std::shared_ptr<platform::ViewController> topOfRoot()
{
    auto root = windowRoot();
    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(root);
    return nav && nav->topViewController() ? nav->topViewController() : root;
}

// The screen the user sees now: presented ones first, then the tops of the stacks.
std::shared_ptr<platform::ViewController> shownScreen()
{
    auto controller = windowRoot();
    while (controller) {
        if (auto presented = controller->presentedViewController()) {
            controller = presented;
        } else if (auto nav = std::dynamic_pointer_cast<platform::NavigationController>(controller);
                   nav && nav->topViewController() && nav->topViewController() != controller) {
            controller = nav->topViewController();
        } else {
            break;
        }
    }
    return controller;
}

// The demo user, typed into the login screen and sent as its login button sends it.
void logIn(const GalleryContext& context)
{
    auto login = std::dynamic_pointer_cast<KestoPersonalLoginViewCTL>(shownScreen());
    if (!login || !login->phoneField() || !login->passwordField()) return;
    login->phoneField()->setText(std::string("gallery-user"));
    login->passwordField()->setText(std::string("gallery-pass"));
    login->userLoginCheckInput();
    context.settle();
}

// The first deal list in the screen's controllers.
std::shared_ptr<KestoDealListVCL> dealList(const std::shared_ptr<platform::ViewController>& controller)
{
    if (!controller) return nullptr;
    if (auto list = std::dynamic_pointer_cast<KestoDealListVCL>(controller)) return list;
    for (const auto& child : controller->childViewControllers())
        if (auto list = dealList(child)) return list;
    return nullptr;
}

// Screens seen in a second state too, after what a user does on them; the error, empty
// when it was done.
// Runs the main loop (advancing a virtual clock) until done, for at most 600 steps.
bool settleUntil(const std::function<bool()>& done)
{
    auto& loop = platform::RunLoop::main();
    for (int step = 0; step < 600 && !done(); ++step) {
        if (platform::clock::isVirtual()) loop.advanceVirtualClock(0.05);
        loop.runUntil(done, 0.05);
    }
    return done();
}

// The fitting room's camera screen taken to a state as a user does: the shoot button
// (the live camera), or a photo of the album, then done (the finished picture); 5 is the
// help over the album photo.
std::string fittingRoomStep(int state)
{
    auto room = std::dynamic_pointer_cast<KestoVFittingRoomVCL>(shownScreen());
    if (!room || !room->snapshotBtn()) return "no fitting-room camera screen";
    const auto until = settleUntil;
    if (!until([&] { return room->snapshotStatus() == 1 && !room->inAnimation(); })) return "no entry zoom";
    const auto button = state == 2 ? room->snapshotBtn() : room->selectedPhotoBtn();
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    if (state == 2) {
        if (!until([&] { return room->snapshotStatus() == 2 && !room->inAnimation(); })) return "no live camera";
        return std::string();
    }
    if (!until([&] { return room->presentedViewController() != nullptr; })) return "no album";
    auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(room->presentedViewController());
    if (!picker) return "no album picker";
    picker->pick(QKURLCache::sharedCache()->imageForURL("bundle://vfroom_sample_face.png"));
    if (!until([&] { return room->snapshotStatus() == 3; })) return "no photo placed";
    if (state == 5) {
        // The help over the placed photo, half-way through its reveal.
        if (!room->helpPage()) room->helpBtn()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        if (!room->helpPage()) return "no help";
        const double halfWay = platform::clock::now() + 0.1 + 1.75;
        until([&] { return platform::clock::now() >= halfWay; });
        return std::string();
    }
    if (auto help = room->helpPage()) help->closeTipView();
    if (state == 3) return std::string();
    room->doneBtn()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    if (!until([&] { return room->resultImg() != nullptr && !room->inAnimation(); })) return "no result";
    // The result as it stays once the firework has ended.
    const auto emitter = room->emitterView();
    if (!until([&] { return !emitter || !emitter->superview(); })) return "the firework never ends";
    return std::string();
}

// The top-up screen's address-book button pressed (access granted when asked); with
// numbers, the first contact with several numbers picked.
std::string rechargePickerStep(bool numbers)
{
    auto screen = std::dynamic_pointer_cast<KestoMobileRechargeVCL>(shownScreen());
    if (!screen || !screen->addressBookBtn()) return "no top-up screen";
    screen->addressBookBtn()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    if (!settleUntil([&] { return screen->peoplePicker() && screen->peoplePicker()->presentingViewController(); }))
        return "no people picker";
    if (!numbers) return std::string();
    auto picker = screen->peoplePicker();
    const auto& contacts = picker->contacts();
    for (std::size_t i = 0; i < contacts.size(); ++i)
        if (KestoMobileAddressBookManager::numbersOf(contacts[i]).size() > 1) {
            picker->selectPersonAtIndex(i);
            return screen->sheet() ? std::string() : std::string("no numbers sheet");
        }
    return "no contact with several numbers";
}

// The views of type T on screen under the view, in drawing order, whose centre is inside
// the screen.
template <typename T>
void shownViewsOf(const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<T>>& found)
{
    if (!view || view->isHidden() || view->alpha() <= 0.01 || !view->window()) return;
    if (auto t = std::dynamic_pointer_cast<T>(view)) {
        const platform::Rect frame = view->convertRectToView(view->bounds(), nullptr);
        const platform::Rect screen = view->window()->bounds();
        const double x = frame.origin.x + frame.size.width / 2, y = frame.origin.y + frame.size.height / 2;
        if (x >= 0 && y >= 0 && x < screen.size.width && y < screen.size.height) found.push_back(t);
    }
    for (const auto& sub : view->subviews())
        shownViewsOf(sub, found);
}

template <typename T> std::vector<std::shared_ptr<T>> shownViewsOf()
{
    std::vector<std::shared_ptr<T>> found;
    if (auto window = shownWindow()) shownViewsOf<T>(window, found);
    return found;
}

// A touch on the view, as a finger gives it on the window: across its middle, down by the
// share of its height (the centre at one half).
std::string tapAtCentre(const std::shared_ptr<platform::View>& view, double down = 0.5)
{
    if (!view || !view->window()) return "nothing to tap";
    const platform::Rect frame = view->convertRectToView(view->bounds(), nullptr);
    view->window()->sendTap({frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height * down});
    return {};
}

// The first shown view of type T (that passes the test) tapped.
template <typename T>
std::string tapFirst(const char* what, const std::function<bool(const T&)>& test = {}, double down = 0.5)
{
    for (const auto& view : shownViewsOf<T>())
        if (!test || test(*view)) return tapAtCentre(view, down);
    return std::string("no ") + what + " on screen";
}

// The first shown button with the title tapped.
std::string tapButton(const std::string& title)
{
    return tapFirst<platform::Button>(
        ("button \"" + title + "\"").c_str(), [&](const platform::Button& b) { return b.currentTitle() == title; });
}

// The day's deals a user opened fill the egg: as many as its largest threshold.
void fillEgg()
{
    auto& egg = KestoSmashEggMgr::sharedInstance();
    egg.setOutClicks(8);
    egg.archive();
}

// No deal opened today: the egg as the home shows it before any.
void emptyEgg()
{
    auto& egg = KestoSmashEggMgr::sharedInstance();
    egg.setOutClicks(0);
    egg.archive();
}

bool upOnWindow(const std::shared_ptr<platform::View>& dialog)
{
    return dialog && dialog->superview() && !dialog->isHidden();
}

// The home's egg smashed as a user smashes it, until the demo's rotating prizes give the
// dialog asked for: 0 a points or coupon prize, 1 a gift, 2 the gift's phone number asked
// for, 3 the number sent and its message. The day's count of smashes starts over before
// each smash (the sandbox's own), so the rotation can go round to the gift.
std::string smashEggStep(int dialog)
{
    auto home = std::dynamic_pointer_cast<KestoSmashEggVCL>(shownScreen());
    if (!home || !home->eggView() || !home->eggView()->eggButton()) return "no egg on the home";
    auto& egg = KestoSmashEggMgr::sharedInstance();
    const auto prizeUp = [&] { return upOnWindow(home->virtualRewardView()) || upOnWindow(home->physicalRewardView()); };
    for (int smash = 0; smash < 8; ++smash) {
        if (std::string failed = tapAtCentre(home->eggView()->eggButton()); !failed.empty()) return failed;
        // A smash that wins nothing says so in a tip.
        if (!settleUntil([&] { return prizeUp() || isTipExits(*home); })) return "no prize";
        if (upOnWindow(home->physicalRewardView())) break;
        if (dialog == 0 && upOnWindow(home->virtualRewardView())) return {};
        if (upOnWindow(home->virtualRewardView())) home->hideVirtualRewardView();
        hideTip(*home);
        // A smash empties the egg: more deals opened fill it again.
        egg.setSmashCount(0);
        fillEgg();
        home->eggView()->updateEggStatus();
    }
    if (!upOnWindow(home->physicalRewardView())) return "no gift among the prizes";
    if (dialog == 1) return {};
    if (std::string failed = tapAtCentre(home->physicalRewardView()->rewardButton()); !failed.empty()) return failed;
    if (!settleUntil([&] { return upOnWindow(home->phoneConfirmView()); })) return "no phone number asked for";
    if (dialog == 2) return {};
    auto confirm = home->phoneConfirmView();
    if (!confirm->phoneField() || !confirm->submitBtn()) return "no phone field";
    confirm->phoneField()->setText(std::string("13800000000"));
    if (std::string failed = tapAtCentre(confirm->submitBtn()); !failed.empty()) return failed;
    if (!settleUntil([&] { return upOnWindow(home->messageView()); })) return "no message";
    return {};
}

// The egg touched by someone not logged in: the hint that asks for a login.
std::string eggLoginHintStep()
{
    auto home = std::dynamic_pointer_cast<KestoSmashEggVCL>(shownScreen());
    if (!home || !home->eggView() || !home->eggView()->eggButton()) return "no egg on the home";
    if (std::string failed = tapAtCentre(home->eggView()->eggButton()); !failed.empty()) return failed;
    if (!settleUntil([&] { return upOnWindow(home->loginHintView()); })) return "no login hint";
    return {};
}

// The personal centre's QR reader opened from its header and left by its back button at
// the bottom left: the start-sell guide comes up over the personal centre.
std::string startSellMaskStep()
{
    auto personal = shownScreen();
    if (std::string failed = tapButton("扫一扫"); !failed.empty()) return failed;
    if (!settleUntil([&] { return shownScreen() != personal; })) return "no QR reader";
    // Up once its presentation has ended.
    const double shown = platform::clock::now() + 1;
    settleUntil([&] { return platform::clock::now() >= shown; });
    auto window = shownWindow();
    if (!window) return "no window";
    window->sendTap({30, window->bounds().size.height - 22});
    if (!settleUntil([] { return !shownViewsOf<KestoStartSellMaskView>().empty(); })) return "no start-sell guide";
    return {};
}

// What the run's chat server answers: empty once it and its agent are up (waited for
// outside the clock), else why not.
std::function<std::string()>& galleryChatServer()
{
    static std::function<std::string()> server;
    return server;
}

// The longest real-time wait for what comes from outside the clock (the chat server).
constexpr double outsideBound = 60;

// 在线客服 on the entry screen, touched as a person touches it: the chat signs in to the
// run's chat server, which is outside the clock, so the clock is held until the chat
// screen is shown.
std::string enterChatStep()
{
    auto entry = std::dynamic_pointer_cast<KestoCustomerServieVCL>(shownScreen());
    if (!entry || !entry->connectCustomerServiceView()) return "no customer-service entry";
    if (!galleryChatServer()) return "the run has no chat server";
    if (std::string down = galleryChatServer()(); !down.empty()) return "the chat server: " + down;
    if (std::string failed = tapAtCentre(entry->connectCustomerServiceView()); !failed.empty()) return failed;
    const auto chatShown = [] { return std::dynamic_pointer_cast<QKIMMessageVCL>(shownScreen()) != nullptr; };
    if (!platform::RunLoop::main().runUntil(chatShown, outsideBound)) return "the chat did not sign in";
    return {};
}

// The customer-service chat once an agent has taken it: the history's bubbles of both
// sides, the agent's greeting and the edit bar.
std::string chatConversationStep()
{
    auto chat = std::dynamic_pointer_cast<QKIMMessageVCL>(shownScreen());
    if (!chat || !chat->messageModel()) return "no chat screen";
    auto& loop = platform::RunLoop::main();
    // The queue moves on with the chat's polls, ten seconds apart; the clock steps on only
    // once what the last step asked is answered, so the agent takes the chat at the same
    // moment in every run.
    for (int step = 0; step < 1200 && !chat->queueLoadingSuccess(); ++step) {
        loop.runUntil([] { return !answersInFlight(); }, outsideBound);
        if (!chat->queueLoadingSuccess()) loop.advanceVirtualClock(0.05);
    }
    if (!chat->queueLoadingSuccess()) return "no agent took the chat";
    // The greeting comes from the agent over the chat server: waited for with the clock
    // held, so its time is the moment the agent took the chat. The history ends with the
    // shopper's message, the greeting after it.
    const auto greeted = [&] {
        const auto& items = chat->messageModel()->items();
        return chat->messageModel()->loadCount() >= 1 && !items.empty()
            && std::dynamic_pointer_cast<QKIMLeftMessageItem>(items.back()) && !answersInFlight();
    };
    if (!loop.runUntil(greeted, outsideBound)) return "no greeting from the agent";
    bool right = false;
    for (const auto& item : chat->messageModel()->items())
        right = right || std::dynamic_pointer_cast<QKIMRightMessageItem>(item) != nullptr;
    if (!right) return "no message of the shopper's";
    auto edit = chat->editMessageView();
    if (!edit || edit->isHidden()) return "no edit bar";
    return {};
}

// The tab of the shown paged screen selected as its tab bar selects it.
std::string showTab(int index)
{
    auto pages = std::dynamic_pointer_cast<QKScrollPageController>(shownScreen());
    if (!pages) return "no paged screen";
    pages->didSelectItemAtIndex(platform::IndexPath::make(index, 0));
    return {};
}

struct GalleryState {
    const char* screen;
    const char* suffix;
    std::function<std::string()> act;
    // What is true before the screen opens (stored data the screen reads as it loads).
    std::function<void()> before = {};
    // Seen by someone not logged in: pictured before the gallery logs the demo user in.
    bool loggedOut = false;
    // Undoes what before did, once the screen is pictured and left.
    std::function<void()> after = {};
};

// The demo service's address the run's hosts point at (empty with real hosts).
std::string& galleryServiceBase()
{
    static std::string base;
    return base;
}

// Nothing answers at this address: every request fails as without a network.
constexpr const char* unreachableService = "http://127.0.0.1:9";

void cutTheNetwork()
{
    QKHostSettings::sharedInstance().pointAllHostsAt(unreachableService);
}

void restoreTheNetwork()
{
    if (!galleryServiceBase().empty()) QKHostSettings::sharedInstance().pointAllHostsAt(galleryServiceBase());
}

// Every host at a path of the demo service that answers 500: the service fails as a
// server in trouble does.
void breakTheServer()
{
    if (!galleryServiceBase().empty())
        QKHostSettings::sharedInstance().pointAllHostsAt(galleryServiceBase() + "/ServerError");
}

KestoForwardController* galleryRouter()
{
    return dynamic_cast<KestoForwardController*>(KestoForwardSingleton::sharedInstance().forwardDelegate().get());
}

// The demo's newer release, as the update configuration names it, while the upgrade prompt
// is pictured; the release the start knew, after.
std::shared_ptr<KestoSoftVo>& releaseSetAside()
{
    static std::shared_ptr<KestoSoftVo> release;
    return release;
}

void offerANewRelease()
{
    auto config = KestoDataModelSingleton::sharedInstance().configBVO();
    if (!config) return;
    releaseSetAside() = config->softVo;
    auto release = std::make_shared<KestoSoftVo>();
    release->version = std::string("3.7.0");
    release->minVersion = std::string("3.0.0");
    release->url = galleryServiceBase() + "/MobileSiteHost/app/download";
    release->softDescription = std::string("新版本：心愿单提醒更及时\n修复若干问题");
    config->softVo = release;
}

void restoreTheRelease()
{
    if (auto config = KestoDataModelSingleton::sharedInstance().configBVO()) config->softVo = releaseSetAside();
    releaseSetAside().reset();
}

// The start-sell reminders a person set on the first home deals.
void remindTheFirstDeals()
{
    for (const auto& deal : homeDeals(3))
        KestoStartSellSingleton::sharedInstance().saveStartSell(deal);
}

void forgetTheReminders()
{
    for (const auto& deal : homeDeals(3))
        KestoStartSellSingleton::sharedInstance().deleteStartSell(deal);
}

// A state that only asks to be seen: the screen as it opened.
std::string asOpened()
{
    return {};
}

const std::vector<GalleryState>& galleryStates()
{
    static const std::vector<GalleryState> states {
        {"KestoSearchHomeVCL@KestoSearchHomeVCLID", "results",
            [] {
                // As a user searches: the field tapped, a word typed, then Return.
                auto search = std::dynamic_pointer_cast<KestoSearchHomeVCL>(shownScreen());
                auto bar = search ? search->searchBar() : nullptr;
                if (!bar || !bar->searchTextField()) return std::string("no search field");
                bar->searchTextField()->becomeFirstResponder();
                return runScript(parseScript("type 连衣裙\nkey Return\n"), {}, {});
            }},
        {"KestoSearchHomeVCL@KestoSearchHomeVCLID", "suggestions",
            [] {
                // A word typed and not yet sent: the suggestion list under the bar.
                auto search = std::dynamic_pointer_cast<KestoSearchHomeVCL>(shownScreen());
                auto bar = search ? search->searchBar() : nullptr;
                if (!bar || !bar->searchTextField()) return std::string("no search field");
                bar->searchTextField()->becomeFirstResponder();
                return runScript(parseScript("type 连衣\n"), {}, {});
            }},
        {"KestoVFittingRoom@KestoVFittingRoomVCL", "camera", [] { return fittingRoomStep(2); }},
        {"KestoVFittingRoom@KestoVFittingRoomVCL", "adjust", [] { return fittingRoomStep(3); }},
        {"KestoVFittingRoom@KestoVFittingRoomVCL", "result", [] { return fittingRoomStep(4); }},
        {"KestoVFittingRoom@KestoVFittingRoomVCL", "help", [] { return fittingRoomStep(5); }},
        {"KestoMobileRecharge@KestoMobileRechargeVCL", "offer",
            [] {
                // A number chosen on the number entry screen: its offer for the chosen value.
                auto chosen = std::make_shared<KestoMobileRechargeHistoryVo>();
                chosen->rechargPhone = std::string("13800000000");
                platform::NotificationCenter::defaultCenter().postNotificationName(
                    KestoSelectRechargeHistoryCellNotification, chosen);
                return std::string();
            }},
        {"KestoMobileRecharge@KestoMobileEditVCL", "history",
            [] {
                auto edit = std::dynamic_pointer_cast<KestoMobileEditVCL>(shownScreen());
                return edit ? std::string() : std::string("no number entry screen");
            },
            [] {
                // Numbers topped up before the screen opens: it lists the first five.
                KestoRechargeHistory history;
                for (const char* number : {"13800000000", "13912345678", "18600001111", "13300002222",
                         "15800003333", "13100004444"}) {
                    auto entry = std::make_shared<KestoMobileRechargeHistoryVo>();
                    entry->rechargPhone = std::string(number);
                    entry->rechargeTimes = std::string("1");
                    history.push_back(entry);
                }
                KestoMobileRechargeModel::setHistory(history);
            }},
        // The top-up's address book: the people picker over the demo contacts, and the
        // sheet of a contact's several numbers.
        {"KestoMobileRecharge@KestoMobileRechargeVCL", "people-picker", [] { return rechargePickerStep(false); }},
        {"KestoMobileRecharge@KestoMobileRechargeVCL", "people-picker-numbers",
            [] { return rechargePickerStep(true); }},
        // The points account: my points' expiring batches, the guide's rule alert.
        {"KestoMyScoreViewCTL", "expiring",
            [] {
                auto page = std::dynamic_pointer_cast<KestoMyScoreViewCTL>(shownScreen());
                if (!page || !page->segmentedControl()) return std::string("no tab control");
                page->segmentedControl()->setSelectedSegmentIndex(3);
                page->segmentedControl()->sendActionsForControlEvents(platform::ControlEventValueChanged);
                return std::string();
            }},
        {"KestoPointRuleCTL", "alert",
            [] {
                auto page = std::dynamic_pointer_cast<KestoPointRuleCTL>(shownScreen());
                if (!page || !page->tableView() || page->items().empty()) return std::string("no rules");
                page->didSelectRowAtIndexPath(*page->tableView(), platform::IndexPath::make(0, 0));
                return std::string();
            }},
        // The guide's rule alert as the systems before 7 lay it out.
        {"KestoPointRuleCTL", "alert-system6",
            [] {
                auto page = std::dynamic_pointer_cast<KestoPointRuleCTL>(shownScreen());
                if (!page || !page->tableView() || page->items().empty()) return std::string("no rules");
                const std::string system = platform::device().systemVersion;
                platform::device().systemVersion = "6.1.3";
                page->didSelectRowAtIndexPath(*page->tableView(), platform::IndexPath::make(0, 0));
                platform::device().systemVersion = system;
                return std::string();
            }},
        {"KestoTagList@KestoTagListVCL", "grid",
            [] {
                auto list = dealList(shownScreen());
                if (!list || !list->switchButton()) return std::string("no list/grid button");
                list->switchButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
                return std::string();
            }},
        // The points mall's and my rewards' other tabs, each tapped as its page is seen.
        {"KestoPoint@KestoPointScrollPageVCL", "cash", [] { return showTab(1); }},
        {"KestoPoint@KestoPointScrollPageVCL", "draw", [] { return showTab(2); }},
        {"KestoPoint@KestoPointScrollPageVCL", "auction", [] { return showTab(3); }},
        {"KestoMyReward@KestoMyRewardScrollPageVCL", "cash", [] { return showTab(1); }},
        {"KestoMyReward@KestoMyRewardScrollPageVCL", "draw", [] { return showTab(2); }},
        {"KestoMyReward@KestoMyRewardScrollPageVCL", "auction", [] { return showTab(3); }},
        // The egg's dialogs: a points prize, a gift, the gift's phone number asked for and the
        // message once it is sent. (Each state goes right after its screen, so the later one
        // is named first.) Before the login: the hint the egg gives someone not logged in.
        {"KestoHome@KestoHomeVCL", "egg-message", [] { return smashEggStep(3); }, fillEgg},
        {"KestoHome@KestoHomeVCL", "egg-phone", [] { return smashEggStep(2); }, fillEgg},
        {"KestoHome@KestoHomeVCL", "egg-gift", [] { return smashEggStep(1); }, fillEgg},
        {"KestoHome@KestoHomeVCL", "egg-prize", [] { return smashEggStep(0); }, fillEgg},
        {"KestoHome@KestoHomeVCL", "egg-login", eggLoginHintStep, fillEgg, true, emptyEgg},
        // The order list of someone not logged in. (The wish list, the reminders and the gift
        // orders are empty for the demo user too: their pictures show the empty state.)
        {"KestoOrderList@KestoOrderListVCL", "logged-out", asOpened, {}, true},
        // A deal list without a network: its tip to load again.
        {"KestoTagList@KestoTagListVCL", "network-error",
            [] { return galleryServiceBase().empty() ? std::string("no demo service to cut off") : std::string(); },
            cutTheNetwork, false, restoreTheNetwork},
        // The identity choice a returning user's start lays over the screen shown, as the
        // start queue's user-type window opens it.
        {"KestoPersonal@KestoPersonalViewCTL", "identity-start",
            [] {
                auto router = std::dynamic_pointer_cast<KestoForwardController>(
                    KestoForwardSingleton::sharedInstance().forwardDelegate());
                if (!router) return std::string("no router");
                const auto params = platform::Value::dictionary({{"startPage", platform::Value(std::string("YES"))},
                    {"sourceFrom", platform::Value(std::string("0"))}});
                return router->openUserTypePage(params, {}) ? std::string() : std::string("no identity choice");
            }},
        // The start-sell guide the personal centre lays over itself after a scan, on a first
        // run or a new version: the dimmed screen with the reminders row seen through its hole.
        {"KestoPersonal@KestoPersonalViewCTL", "start-sell-mask", startSellMaskStep,
            [] { KestoDataModelSingleton::sharedInstance().setEnableStartSellMaskInPersonalHome(true); }, false,
            [] {
                auto& model = KestoDataModelSingleton::sharedInstance();
                model.setEnableStartSellMaskInPersonalHome(false);
                model.setFromScan(false);
            }},
        // The personal centre's QR reader, from its header's "扫一扫".
        {"KestoPersonal@KestoPersonalViewCTL", "scanner", [] { return tapButton("扫一扫"); }},
        // The address edit screen's region picker, from its "所在地区" row.
        {"KestoPersonalAddressViewCTL", "region",
            [] {
                return tapFirst<platform::TextField>("region row", [](const platform::TextField& field) {
                    return field.tag() == KestoPersonalAddressViewCTL::regionTag;
                });
            }},
        // The partner-login panel, risen from the login screen's "使用其他账号登录".
        {loginScreen, "partners", [] { return tapButton("使用其他账号登录"); }},
        // The mother-and-baby channel on a later visit (no birthday panel over it): the brand
        // list, and the single deals after the switch.
        {"KestoMuYing@KestoMuYingMainVCL", "brands", [] { return std::string(); }, [] { KestoConfigManage().saveMYFirstTime("1"); }},
        {"KestoMuYing@KestoMuYingMainVCL", "single",
            [] {
                auto channel = std::dynamic_pointer_cast<KestoMuYingMainVCL>(shownScreen());
                if (!channel || !channel->singleBtn()) return std::string("no single-deal button");
                return tapAtCentre(channel->singleBtn());
            },
            [] { KestoConfigManage().saveMYFirstTime("1"); }},
        // A search that finds nothing: the no-result header over the recommended deals.
        {"KestoSearchHomeVCL@KestoSearchHomeVCLID", "no-results",
            [] {
                auto search = std::dynamic_pointer_cast<KestoSearchHomeVCL>(shownScreen());
                auto bar = search ? search->searchBar() : nullptr;
                if (!bar || !bar->searchTextField()) return std::string("no search field");
                bar->searchTextField()->becomeFirstResponder();
                return runScript(parseScript("type 潜水艇\nkey Return\n"), {}, {});
            }},
        // A deal list whose service answers 500: its tip that the engineers are on it.
        {"KestoTagList@KestoTagListVCL", "server-error",
            [] { return galleryServiceBase().empty() ? std::string("no demo service to break") : std::string(); },
            breakTheServer, false, restoreTheNetwork},
        // The reminders with the reminders a person set on three home deals.
        {"KestoPersonalRemind@KestoPersonalRemindVCL", "rows", asOpened, remindTheFirstDeals, false,
            forgetTheReminders},
        // The wish list after its 编辑.
        {"KestoHeartWish@KestoHeartWishListVCL", "edit", [] { return tapButton("编辑"); }},
        // The start windows' two prompts over the home: the rating prompt of a later start,
        // and the upgrade prompt when a newer release is out.
        {"KestoHome@KestoHomeVCL", "rating-prompt",
            [] {
                auto router = galleryRouter();
                if (!router) return std::string("no router");
                platform::UserDefaults::standard().setInteger(1, KestoLaunchCountKey);
                return router->openAppCommentPage(platform::Value(), {}) ? std::string() : std::string("no rating prompt");
            },
            {}, false, [] { platform::UserDefaults::standard().setInteger(-1, KestoLaunchCountKey); }},
        {"KestoHome@KestoHomeVCL", "upgrade-prompt",
            [] {
                auto router = galleryRouter();
                if (!router) return std::string("no router");
                return router->openUpgradePage(platform::Value(), {}) ? std::string() : std::string("no upgrade prompt");
            },
            offerANewRelease, false, restoreTheRelease},
        // The locked topic's share-to-unlock overlay, from a locked deal's lock.
        {"KestoTopicLock@KestoTopicLockVCL", "unlock",
            [] {
                for (const auto& cell : shownViewsOf<KestoTopicLockListCell>())
                    if (cell->lockButton() && !cell->lockButton()->isHidden()) return tapAtCentre(cell->lockButton());
                return std::string("no locked deal");
            }},
        // The scan result of a sold-out deal (the base picture shows one beginning soon).
        {"KestoBarcodeViewCTL", "sold-out", asOpened},
        {"KestoPersonalFavorite@KestoPersonalFavoriteScrollPageVCL", "shops",
            [] {
                // The second tab tapped: its page loads when laid out.
                auto pages = std::dynamic_pointer_cast<QKScrollPageController>(shownScreen());
                if (!pages) return std::string("no two-tab page");
                pages->didSelectItemAtIndex(platform::IndexPath::make(1, 0));
                return std::string();
            }},
    };
    return states;
}

// A loaded page the engine has not drawn yet is asked for its picture once before the screen
// is drawn: on a busy machine the picture taken just before drawing could still be blank.
void awaitPagePictures()
{
    auto waiting = std::make_shared<int>(0);
    for (const auto& page : shownWebViews()) {
        if (page->snapshot() || page->isLoading() || page->request().url.empty()) continue;
        ++*waiting;
        page->updateSnapshot([waiting](bool) { --*waiting; });
    }
    if (*waiting > 0) platform::RunLoop::main().runUntil([waiting] { return *waiting == 0; }, 60);
}

// Whether the layer or one under it is fading a downloaded picture in.
bool fadingIn(const platform::Layer& layer)
{
    if (layer.animationForKey(QKImageView::fadeInKey)) return true;
    for (const auto& sublayer : layer.sublayers())
        if (sublayer && fadingIn(*sublayer)) return true;
    return false;
}

// A picture answered in the last moments of the settle is still fading in (for a second of
// the clock), by how much depending on the step its answer fell in: the screen is pictured
// once the fades end, as a person sees it a moment later.
void awaitPictureFades()
{
    if (!platform::clock::isVirtual()) return;
    const auto fading = [] {
        for (const auto& window : platform::Application::sharedApplication().windows())
            if (fadingIn(*window->layer())) return true;
        return false;
    };
    for (int step = 0; step < 40 && fading(); ++step)
        platform::RunLoop::main().advanceVirtualClock(0.05);
}

// Screens seen only in a state the gallery cannot give: why they have no picture of their own.
std::string notAlone(const std::string& name)
{
    static const std::map<std::string, std::string> reasons {
        {introductionScreen,
            "shown only on the first start or the first after an update, before the app: a run in a fresh "
            "sandbox pictures it as introduction.png as it starts"},
    };
    const auto found = reasons.find(name);
    return found == reasons.end() ? std::string() : found->second;
}

std::string opened(const GalleryScreen& screen, const GalleryContext& context);

} // namespace

std::string galleryPartOf(const std::string& name)
{
    static const std::map<std::string, std::string> parts {
        {"KestoBlurVCL",
            "the home tip the start lays over start only on the first start after an update that showed no "
            "update pages (`./kesto run --headless --after-update`); in any other state it closes at once"},
        {"KestoHome@KestoHomeTopVCL",
            "the 44-point top bar of the home (logo or sale picture, search and check-in), seen in "
            "KestoHome@KestoHomeVCL and start"},
        {"KestoHome@KestoHomeZao9Wan8VCL",
            "the band that slides under the home's top bar for a few seconds as a sale window begins, seen "
            "in "
            "KestoHome@KestoHomeVCL"},
        {"KestoPromotionHome@KestoPromotionHomeTopVCL",
            "the sale's top bar of the promotion home, seen in KestoPromotionHome@KestoPromotionHomeVCL"},
        {"KestoPromotionList@KestoPromotionListVCL",
            "the page of one wave of the timed promotion list, seen under its tabs in "
            "KestoPromotionList@KestoPromotionScrollPageVCL"},
        {"KestoTagV2@KestoTagLeftListVCL",
            "the left-hand list of the category screen, seen in KestoTag@KestoTagVCL"},
        {"KestoTagV2@KestoTagRightListVCL",
            "the right-hand list of the category screen, seen in KestoTag@KestoTagVCL"},
        {"KestoSearchHomeVCL@KestoSearchSuggestionVCL",
            "the word list the search lays under its bar while a word is typed, seen in "
            "KestoSearchHomeVCL@KestoSearchHomeVCLID#suggestions"},
        {"KestoPoint@KestoPointZeroVCL",
            "the 0元兑 page of the points mall's tabs, seen in KestoPoint@KestoPointScrollPageVCL"},
        {"KestoPoint@KestoPointCashVCL",
            "the 现金购 page of the points mall's tabs, seen in KestoPoint@KestoPointScrollPageVCL#cash"},
        {"KestoPoint@KestoPointDrawVCL",
            "the 抽奖 page of the points mall's tabs, seen in KestoPoint@KestoPointScrollPageVCL#draw"},
        {"KestoPoint@KestoPointAuctionVCL",
            "the 拍卖 page of the points mall's tabs, seen in KestoPoint@KestoPointScrollPageVCL#auction"},
        {"KestoMyReward@KestoMyRewardSubListVCL",
            "one page of my rewards' four tabs, seen in KestoMyReward@KestoMyRewardScrollPageVCL and its "
            "#cash, #draw and #auction"},
        {"KestoPersonalFavorite@KestoPersonalFavoriteShopVCL",
            "the shop page of the favourites' two tabs (it loads when its tab lays it out), seen under "
            "\"店铺\" in KestoPersonalFavorite@KestoPersonalFavoriteScrollPageVCL"},
    };
    const auto found = parts.find(name);
    return found == parts.end() ? std::string() : found->second;
}

bool openThroughRouter(const std::string& name, const platform::Value& params, bool byClass)
{
    const std::string className = name.substr(name.find('@') == std::string::npos ? 0 : name.find('@') + 1);
    if (className == loginScreen) {
        // Presented in its own navigation controller, so that it closes itself once logged in.
        const auto before = shownScreen();
        KestoForwardSingleton::sharedInstance().openLoginPage(params);
        return shownScreen() != before;
    }
    if (className == "KestoPointDetailExchangeCTL") {
        // Through the router's operation the auction page calls for a won auction.
        auto router = std::dynamic_pointer_cast<KestoForwardController>(
            KestoForwardSingleton::sharedInstance().forwardDelegate());
        if (!router) return false;
        const auto before = shownScreen();
        router->openExchangePage(params);
        return shownScreen() != before;
    }
    if (byClass) {
        auto router = std::dynamic_pointer_cast<KestoForwardController>(
            KestoForwardSingleton::sharedInstance().forwardDelegate());
        return router && router->forwardToClass(name, params, std::nullopt);
    }
    auto root = windowRoot();
    return root && KestoForwardSegue::ForwardTo(params, root);
}

namespace {

// The class part of a screen's name ("Storyboard@Class#state").
std::string screenClass(const std::string& name)
{
    const auto at = name.find('@');
    const std::string rest = at == std::string::npos ? name : name.substr(at + 1);
    return rest.substr(0, rest.find('#'));
}

// A screen reached as a person reaches it (the state its opener hands it is not a
// parameter the router passes): its opener opened as the gallery opens it, then the step
// there that opens it.
struct GalleryRoute {
    const char* screen;
    const char* opener;
    bool openerByClass;
    std::function<std::string()> step;
    // What is done on it once it is open, empty for nothing.
    std::function<std::string()> then = {};
    // The class of the screen shown when it is not the scene's identifier.
    const char* shownClass = nullptr;
};

const std::vector<GalleryRoute>& galleryRoutes();

std::string opened(const GalleryScreen& screen, const GalleryContext& context)
{
    // The state stays with the base: a state may be opened with parameters of its own.
    const GalleryScreen base {screen.name.substr(0, screen.name.find('#')), screen.byClass, screen.state};
    if (std::string reason = notAlone(base.name); !reason.empty()) return reason;
    for (const auto& route : galleryRoutes()) {
        if (screen.name != route.screen) continue;
        const std::string openerName = route.opener ? route.opener : "";
        if (!openerName.empty()) {
            const auto hash = openerName.find('#');
            const GalleryScreen opener {openerName, route.openerByClass,
                hash == std::string::npos ? std::string() : openerName.substr(hash + 1)};
            if (std::string failed = opened(opener, context); !failed.empty())
                return "its opener " + openerName + ": " + failed;
        } else if (!windowRoot()) {
            return "no window to open it from";
        }
        const std::string on = openerName.empty() ? std::string("the router's operation") : "the step on " + openerName;
        const auto before = shownScreen();
        if (std::string failed = route.step(); !failed.empty()) return failed;
        context.settle();
        const auto now = shownScreen();
        if (now == before || !now) return on + " opened nothing";
        if (const std::string shown = route.shownClass ? route.shownClass : screenClass(screen.name);
            platform::className(*now) != shown)
            return on + " opened " + platform::className(*now);
        if (route.then) {
            if (std::string failed = route.then(); !failed.empty()) return failed;
            context.settle();
        }
        return {};
    }
    if (!screen.state.empty())
        for (const auto& state : galleryStates())
            if (state.before && screen.name == std::string(state.screen) + "#" + state.suffix) state.before();
    const platform::Value params = galleryParameters(base, context);
    auto root = windowRoot();
    if (!root) return "no window to open it from";
    const auto before = shownScreen();
    const auto beforeChildren = topOfRoot()->childViewControllers().size();
    if (!openThroughRouter(base.name, params, screen.byClass)) return "the router opened nothing";
    context.settle();
    if (shownScreen() == before && topOfRoot()->childViewControllers().size() == beforeChildren)
        return "the router showed nothing new";
    if (!screen.state.empty()) {
        for (const auto& state : galleryStates()) {
            if (screen.name != std::string(state.screen) + "#" + state.suffix) continue;
            if (std::string failed = state.act(); !failed.empty()) return failed;
            context.settle();
        }
    }
    return {};
}

// A page loader still up once the screen settled waits on what a queue has not sent yet
// (a busy machine): the screen is settled again until the loader goes, a bounded number
// of times (a loader that never goes is what the picture shows).
void awaitPageLoaders(const GalleryContext& context)
{
    const auto loading = [] {
        const auto views = shownViewsOf<platform::View>();
        return std::any_of(views.begin(), views.end(), [](const auto& view) { return view->tag() == kKestoPageLoadingViewTag; });
    };
    for (int round = 0; round < 20 && loading(); ++round)
        context.settle();
}

// "url" of a page of the service's own site, which speaks to the client through the bridge.
platform::Value demoPageParameters()
{
    return platform::Value::dictionary(
        {{"url", platform::Value(galleryServiceBase() + "/H5Host/h5/commands.html")}});
}

// The screen pushed on the router's navigation controller, as a screen made by class is.
std::string pushScreen(const std::shared_ptr<platform::ViewController>& screen)
{
    auto navigation = KestoForwardSingleton::sharedInstance().navigationController();
    if (!navigation || !screen) return "no navigation to push it on";
    navigation->pushViewController(screen, true);
    return {};
}

std::string openCategoryMenu()
{
    KestoForwardSingleton::sharedInstance().openCategoryPage(platform::Value::dictionary({}));
    return {};
}

// The first topic tile of the fitting room's topic list pressed. (Its button pressed: a
// touch on the tile's picture does not reach it.)
std::string openFirstFittingTopic()
{
    for (const auto& tile : shownViewsOf<KestoVFittingRoomTopicListView>()) {
        if (!tile->maskButton()) continue;
        tile->maskButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        return std::string();
    }
    return std::string("no topic tile");
}

// The auction page once its count-down has checked the state: running, its bid open.
std::string auctionRunning()
{
    auto page = std::dynamic_pointer_cast<KestoPointDetailAuctionCTL>(shownScreen());
    if (!page) return "no auction page";
    const auto running = [&] {
        auto confirm = page->comfirmAuctionBtn();
        return confirm && confirm->currentTitle() == std::optional<std::string>("确认出价");
    };
    return settleUntil(running) ? std::string() : std::string("the auction never shows it runs");
}

const std::vector<GalleryRoute>& galleryRoutes()
{
    static const std::vector<GalleryRoute> routes {
        // An auction row of the points mall's auction tab: the demo's second auction.
        {"KestoPointDetail@KestoMallAuctionDetailCTL", "KestoPoint@KestoPointScrollPageVCL#auction", false,
            [] {
                return tapFirst<KestoPointDetailScoreDealListCell>("auction row",
                    [](const KestoPointDetailScoreDealListCell& cell) {
                        return cell.titleLabel() && cell.titleLabel()->text().value_or("").starts_with("显示器");
                    });
            },
            auctionRunning, "KestoPointDetailAuctionCTL"},
        // A push naming an auction: the page by its url name alone.
        {"KestoPointDetailAuctionCTL", nullptr, false,
            [] {
                const auto params = platform::Value::dictionary({{"urlName", platform::Value(std::string("auction-2"))}});
                return openThroughRouter("KestoPointDetailAuctionCTL", params, true) ? std::string()
                                                                                     : std::string("the router opened nothing");
            },
            auctionRunning},
        // A brand card of the brand channel.
        {"KestoBrand@KestoBrandDealListVCL", "KestoBrand@KestoBrandListScrollPageVCL", false,
            [] {
                for (const auto& card : shownViewsOf<KestoBrandView>())
                    if (card->maskButton()) return tapAtCentre(card->maskButton());
                return std::string("no brand card");
            }},
        // A brand row of the mother-and-baby channel's brand list.
        {"KestoMuYingBrandDealList@KestoMuYingBrandDealListVCL", "KestoMuYing@KestoMuYingMainVCL#brands", false,
            // On its head (the brand's name), clear of the deal pictures under it.
            [] { return tapFirst<KestoMuYingBrandCell>("brand row", {}, 0.06); }},
        // The chat with an agent, as the entry screen's 在线客服 reaches it: bubbles of both
        // sides, the greeting and the edit bar.
        {"QKIMIPhone@QKIMMessageVCL#conversation", "CustomerServie@KestoCustomerServieVCL", false, enterChatStep,
            chatConversationStep},
        // A topic tile of the fitting room's topic list.
        {"KestoVFittingRoomTopicContentVCL@KestoVFittingRoomTopicContentVCL",
            "KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL", false, openFirstFittingTopic},
        // The same topic's unlock panel, from its locked outfit.
        {"KestoVFittingRoomTopicContentVCL@KestoVFittingRoomTopicContentVCL#unlock",
            "KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL", false, openFirstFittingTopic,
            [] {
                for (const auto& item : shownViewsOf<KestoVFittingRoomTopContentItemView>())
                    if (item->dealTitleLabel() && item->dealTitleLabel()->text() == std::optional<std::string>("白色衬衫配半裙"))
                        return tapAtCentre(item->maskButton());
                return std::string("no locked outfit");
            }},
        // The category page as the category tab and the router build it, with its two side
        // panels: the quick filter of its "筛选", and the category panel the list slides off.
        {"QKVMenuController#quick-filter", nullptr, false, openCategoryMenu,
            [] {
                auto menu = std::dynamic_pointer_cast<QKVMenuController>(shownScreen());
                if (!menu) return std::string("no category page");
                if (std::string failed = tapButton("筛选"); !failed.empty()) return failed;
                return std::string();
            }},
        {"QKVMenuController#categories", nullptr, false, openCategoryMenu,
            [] {
                auto menu = std::dynamic_pointer_cast<QKVMenuController>(shownScreen());
                if (!menu) return std::string("no category page");
                menu->showLeftController(true);
                return std::string();
            }},
        // The bridge host no route makes alone (the routed web screens build on it), made by
        // class as the router makes a class screen and given a page of the service's own
        // site. (The older line's two bases open no page of their own: only the common web
        // screen, which the router opens, does.)
        {"KestoOperationalWebVCL", nullptr, false,
            [] {
                auto screen = platform::makeShared<KestoOperationalWebVCL>();
                screen->setParameters(demoPageParameters());
                return pushScreen(screen);
            }},
        // The lottery entered from its detail: the result page with the drawn code.
        {"Lottery@KestoLotteryResultVCL", "Lottery@KestoLotteryDetailVCL", false,
            [] {
                for (const auto& cell : shownViewsOf<KestoLotteryDetailConfirmCell>())
                    if (cell->confirmBtn() && !cell->confirmBtn()->isHidden()) return tapAtCentre(cell->confirmBtn());
                return std::string("no enter button");
            }},
    };
    return routes;
}

void writeJournalLine(const std::string& folder, const std::string& line)
{
    std::ofstream journal(folder + "/" + journalName, std::ios::app);
    journal << line << '\n';
}

} // namespace

std::vector<GalleryScreen> galleryScreens()
{
    std::vector<GalleryScreen> screens;
    for (const auto& [storyboard, identifier] : platform::registeredStoryboardScreens())
        screens.push_back({storyboard + "@" + identifier, false});
    for (const auto& name : KestoRegisteredPageClassNames())
        screens.push_back({name, true});
    // The screens only a route reaches (a panel of a container the router builds), after the rest.
    for (const auto& route : galleryRoutes())
        if (std::none_of(screens.begin(), screens.end(), [&](const GalleryScreen& s) { return s.name == route.screen; }))
            screens.push_back({route.screen, false, {}});
    // Each state right after its screen.
    for (const auto& state : galleryStates()) {
        auto at = std::find_if(
            screens.begin(), screens.end(), [&](const GalleryScreen& s) { return s.name == state.screen; });
        if (at == screens.end()) continue;
        GalleryScreen seen = *at;
        seen.name += std::string("#") + state.suffix;
        seen.state = state.suffix;
        seen.beforeLogin = state.loggedOut;
        screens.insert(at + 1, seen);
    }
    // The states seen while no one is logged in (the login's own among them), then the login,
    // which logs the demo user in.
    const auto rank = [](const GalleryScreen& s) {
        if (s.beforeLogin) return 0;
        if (!s.byClass || !s.name.starts_with(loginScreen)) return 2;
        return s.name == loginScreen ? 1 : 0;
    };
    std::stable_sort(screens.begin(), screens.end(),
        [&](const GalleryScreen& a, const GalleryScreen& b) { return rank(a) < rank(b); });
    return screens;
}

// A topic banner for the topic pages of the gallery; null for other screens.
static std::shared_ptr<KestoBannerVo> galleryTopicBanner(const std::string& name, const GalleryContext& context)
{
    const bool plain = name == "KestoTopic@KestoTopicVCL", sectioned = name == "KestoTopicSection@KestoTopicSectionVCL";
    const bool strolling = name == "KestoSaunterTopic@KestoSaunterTopicVCL";
    const bool locked = name == "KestoTopicLock@KestoTopicLockVCL";
    if (!plain && !sectioned && !strolling && !locked) return nullptr;
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerId = platform::Value(1102);
    banner->bannerType = platform::Value(locked ? 16 : 10);
    banner->smallImageUrl = context.serviceBase + "/pic/640x300/e8554e/%E4%B8%93%E9%A2%98.png";
    banner->value = std::string(strolling ? "100004,100008,100012,100016,100020,100024,100028,100032"
                                          : "100001,100002,100003,100004,100005,100006,100007,100008");
    banner->dealDetailFrom = strolling ? 17 : 2;
    if (sectioned)
        for (const auto& [title, ids] : {std::pair {"坚果炒货", "100001,100002,100003"},
                 {"饼干糕点", "100008,100009,100010,100011"}}) {
            auto child = std::make_shared<KestoActivityVo>();
            child->title = std::string(title);
            child->value = std::string(ids);
            if (!banner->childTopics) banner->childTopics.emplace();
            banner->childTopics->push_back(child);
        }
    return banner;
}

// The settings' cache row shows the size of what the screens before it happened to keep,
// which follows the order replies came in: it is pictured over a cache folder of its own
// holding a known amount, and the cache goes back to its folder (whose pictures later
// screens read) once the screen is pictured.
std::optional<std::string>& cacheFolderSetAside()
{
    static std::optional<std::string> folder;
    return folder;
}

void keepKnownCache()
{
    auto cache = QKURLCache::sharedCache();
    if (!cache || cacheFolderSetAside()) return;
    cacheFolderSetAside() = cache->cachePath();
    const std::string sample = *cacheFolderSetAside() + "-gallery-sample";
    std::error_code ignored;
    std::filesystem::remove_all(sample, ignored);
    QKURLCache::createPathIfNecessary(sample);
    cache->setCachePath(sample);
    cache->storeDataForKey(platform::Data(std::size_t(1536) * 1024, std::uint8_t(0x5a)), "gallery-cache-sample");
}

void restoreKnownCache()
{
    auto cache = QKURLCache::sharedCache();
    if (!cache || !cacheFolderSetAside()) return;
    cache->setCachePath(*cacheFolderSetAside());
    cacheFolderSetAside().reset();
}

platform::Value galleryParameters(const GalleryScreen& screen, const GalleryContext& context)
{
    auto params = platform::makeDictionary({});
    if (!screen.byClass) params->setObject(QKVForwardSegueIdentifierKey, platform::Value(screen.name));
    const std::string& name = screen.name;
    if (name == "KestoSetting@KestoSettingsViewCTL") {
        keepKnownCache();
    } else if (name == "KestoTaobaoLoginViewCTL") {
        // As the login screen's partner button opens it.
        params->setObject("AccountType", platform::Value(std::string("taobaoAcount")));
    } else if (name == "KestoShopDetail@KestoShopDetailWebVCL") {
        // As a deal page's shop button opens it: the deal's shop.
        if (auto deal = firstHomeDeal(); deal && deal->shopVo)
            params->setObject("shop", platform::Value(deal->shopVo));
    } else if (name == "KestoPromotionList@KestoPromotionScrollPageVCL") {
        // A sale's waves as its home tile gives them: one under way, two to come.
        std::string waves;
        const platform::DateFormatter hour("yyyy-MM-dd HH':00:00'");
        for (int ahead : {-2, 1, 4})
            waves += (waves.empty() ? "" : ",")
                + hour.stringFromDate(platform::Date::now().addingTimeInterval(ahead * 3600.0));
        params->setObject("timeString", platform::Value(waves));
        params->setObject("sourcefrom", platform::Value(std::string("1")));
    } else if (name == "KestoAttentionPublicAccount@KestoFollowPublicAccountCTL") {
        // As the check-in page's public-account row opens it.
        params->setObject("attentionType", platform::Value(std::string("weixin")));
    } else if (name == "Lottery@KestoLotteryDetailVCL") {
        // The home page's lottery slot.
        params->setObject("lotteryId", platform::Value(std::string("1001")));
    } else if (name == "KestoMyLuckyDraw@KestoLuckyDrawWinVCL") {
        // A won lucky draw, as its row of my lucky draws opens it.
        params->addEntriesFromDictionary(*platform::Value::dictionary(
            {{"dealId", platform::Value("7203")}, {"title", platform::Value("0元抽保暖手套")},
                {"price", platform::Value(0)}, {"listPrice", platform::Value(5900)},
                {"goodImage", platform::Value(context.serviceBase + "/pic/160x160/9c6644/%E6%89%8B%E5%A5%97.png")},
                {"canyuConut", platform::Value(412)},
                {"prizeNumber",
                    platform::Value(5)}}).dictionary());
    } else if (name.starts_with("KestoDealDetail@")) {
        // The points box is shown for a deal that gives points back.
        if (auto deal = firstHomeDeal(name == "KestoDealDetail@KestoDealDetailGivePointVCL")) {
            params->setObject("deal", platform::Value(deal));
            params->setObject("dealId", platform::Value(static_cast<long long>(deal->dealId)));
            params->setObject("pageFrom", platform::Value(1));
            const auto& address = deal->dealUrl && !deal->dealUrl->empty() ? deal->dealUrl : deal->wapUrl;
            if (address) params->setObject("url", platform::Value(*address));
        }
    } else if (name == "KestoTaoBaoAccountMergeWebViewCTL") {
        // As the partner login opens it.
        params->setObject(
            "url", platform::Value(context.serviceBase + "/PassportHost/account/wap_merge/bind_info"));
        params->setObject("sso", platform::Value(true));
        params->setObject("title", platform::Value(std::string("淘宝账户合并")));
    } else if (name == "KestoBarcodeViewCTL") {
        // A scanned deal's id as the router hands it on: the deal of the demo's QR code of a
        // deal beginning soon, or a sold-out one (a deal on sale moves on to its deal page).
        params->setObject("dealId", platform::Value(std::string(screen.state == "sold-out" ? "100004" : "100901")));
    } else if (name == "QKVWebViewCTL@KestoSimpleWebVCL") {
        // Another site's page, as the router hands one to the plain web screen.
        params->setObject("urlString", platform::Value(context.serviceBase + "/OutLinkHost/m/caipiao/"));
    } else if (name.find("Web") != std::string::npos) {
        // A page of the service's own site, which speaks to the client through the bridge.
        params->setObject("url", platform::Value(context.serviceBase + "/H5Host/h5/commands.html"));
    } else if (name == "KestoShare@KestoShareSelectVCL") {
        // As a deal page's share opens it: the configuration of a deal share, which offers
        // the chat and its timeline (the sheet shows only the channels it names).
        auto social = KestoShareSocialBVO::wrapperShareSocialBVO(platform::Value::dictionary(
            {{"share_type", platform::Value(1)}, {"share_method", platform::Value(std::string("1,2"))},
                {"share_title", platform::Value(std::string("精选好货天天特卖"))},
                {"share_link", platform::Value(context.serviceBase + "/MobileSiteHost/share")}}));
        params->setObject("shareSocialBVO", platform::Value(social));
    } else if (name == "KestoFirstOrderRewardVCL@KestoFirstOrderRewardVCL") {
        // As the personal centre's first-order row opens it: the page the first-order check
        // named, presented.
        const auto& known = KestoDataModelSingleton::sharedInstance().firstOrderUrl();
        params->setObject("url",
            platform::Value(known && !known->empty() ? *known : context.serviceBase + "/H5Host/h5/firstorder/reward"));
        params->setObject("QKNavigationCTLIsModelKey", platform::Value(std::string("YES")));
    } else if (name == "KestoShare@KestoShareVCL") {
        // As the router's share editor opener hands it a deal's record bound for the chat.
        auto record = std::make_shared<KestoShareVo>();
        record->title = std::string("这个商品我喜欢~哪个土豪帮我拿下？");
        record->message = std::string("冬季保暖手套只要19.9元，原价59元，包邮");
        record->imageNormal = context.serviceBase + "/pic/200x200/e8554e/%E6%89%8B%E5%A5%97.png";
        record->shareUrl = context.serviceBase + "/MobileSiteHost/share";
        record->shareToTag = KestoShareToChat;
        params->setObject("shareVo", platform::Value(std::static_pointer_cast<platform::Object>(record)));
    } else if (name == "KestoPointDetail@KestoMallExchangeCTL") {
        // As the detail page of a delivered gift with a colour choice opens it.
        auto gift = std::make_shared<KestoPointDetailExchangeDealVo>();
        gift->dealId = 2;
        gift->needScore = 2000;
        gift->title = std::string("帆布袋，限量发售，数量有限先到先得");
        gift->bigImgUrl = context.serviceBase + "/pic/640x400/3d7ea6/%E5%B8%86%E5%B8%83%E8%A2%8B.png";
        auto values = platform::makeArray();
        for (const auto& [id, label, soldOut] :
            {std::tuple {21, "米白", true}, {22, "藏青", false}, {23, "墨绿", false}})
            values->addObject(platform::Value::dictionary({{"id", platform::Value(id)},
                {"name", platform::Value(label)}, {"oos", platform::Value(soldOut)}}));
        gift->dealProperty = platform::makeDictionary(
            {{"props", platform::Value("颜色")}, {"items", platform::Value(values)}});
        params->setObject("dealVo", platform::Value(std::static_pointer_cast<platform::Object>(gift)));
    } else if (name == "KestoPointDetail@KestoMallDealDetailCTL") {
        // A raffle row of the points tab: the ended raffle with its winners.
        params->setObject("urlName", platform::Value(std::string("raffle-1")));
        params->setObject("pageType", platform::Value(1));
    } else if (name == "KestoPointDealDetailCTL") {
        // A points-plus-cash row, as the router opens it: the product with its styles.
        auto offer = std::make_shared<KestoPointDetailExchangeDealVo>();
        offer->dealId = 3001;
        offer->dealType = 1;
        offer->urlName = std::string("cash-1");
        offer->dealImgUrls = platform::makeArray();
        offer->dealImgUrls->addObject(
            platform::Value(context.serviceBase + "/pic/640x400/e63955/%E8%93%9D%E7%89%99%E8%80%B3%E6%9C%BA.png"));
        params->setObject("dealVo", platform::Value(std::static_pointer_cast<platform::Object>(offer)));
    } else if (name == "KestoPayment@KestoPaymentCreateOrderVCL") {
        // A points-plus-cash product with postage, as the detail page hands it on.
        auto product = std::make_shared<KestoPaymentProductVo>();
        product->title = std::string("蓝牙音箱 便携款");
        product->productId = std::string("501");
        product->score = std::string("300");
        product->price = std::string("3480");
        product->postType = 1;
        product->firstPostPrice = std::string("1000");
        product->addPostPrice = std::string("500");
        product->maxBuyLimit = 3;
        product->stockCount = 5;
        product->imageUrl = context.serviceBase + "/pic/200x200/f4a261/%E9%9F%B3%E7%AE%B1.png";
        params->setObject("productVo", platform::Value(std::static_pointer_cast<platform::Object>(product)));
    } else if (name == "KestoVFittingRoom@KestoVFittingRoomVCL") {
        // As an unlocked outfit of the demo's first topic opens it.
        auto deal = std::make_shared<KestoVFittingRoomDealVo>();
        const std::string pictures = context.serviceBase + "/pic/640x960/e8a0b4/";
        deal->topicDealId = std::string("2000");
        deal->topicDealName = std::string("碎花连衣裙");
        deal->topicDealBigImageUrl = pictures + "%E7%A2%8E%E8%8A%B1%E8%BF%9E%E8%A1%A3%E8%A3%99~outfit.png";
        deal->faceBigImageUrl = pictures + "%E7%A2%8E%E8%8A%B1%E8%BF%9E%E8%A1%A3%E8%A3%99~face.png";
        deal->faceSmallImageUrl = context.serviceBase + "/pic/640x960/ffffff/~guide.png";
        auto topic = std::make_shared<KestoVFittingRoomTopicListVo>();
        topic->upload_share_info = std::string("来试试这件连衣裙");
        params->setObject("deal_vo", platform::Value(std::static_pointer_cast<platform::Object>(deal)));
        params->setObject("topic_vo", platform::Value(std::static_pointer_cast<platform::Object>(topic)));
    } else if (name.starts_with("KestoOrderDetailVCL@")) {
        // The demo's first shipped exchange order, by its number as a push would give it: its
        // texts do not follow the clock, so the kept picture holds whatever ran before.
        params->setObject("orderNO", platform::Value("20261201004"));
    } else if (name == "KestoDailyTen@KestoDailyTenVCL") {
        params->setObject("pageFrom", platform::Value(4));
        params->setObject("cId", platform::Value(std::string()));
    } else if (name == "KestoPointDetailExchangeCTL") {
        // As the auction page opens it for a won auction: the demo's first auction, which the
        // demo user won, as a gift record.
        auto gift = std::make_shared<KestoPointDetailExchangeDealVo>();
        gift->dealId = 2001;
        gift->urlName = std::string("auction-1");
        gift->needScore = 800;
        gift->title = std::string("机械键盘 家用款");
        gift->bigImgUrl = context.serviceBase + "/pic/640x400/e63955/%E6%9C%BA%E6%A2%B0%E9%94%AE%E7%9B%98.png";
        auto values = platform::makeArray();
        values->addObject(platform::Value::dictionary(
            {{"id", platform::Value(1)}, {"name", platform::Value("标准款")}, {"oos", platform::Value(false)}}));
        gift->dealProperty = platform::makeDictionary(
            {{"props", platform::Value("款式")}, {"items", platform::Value(values)}});
        params->setObject("dealVo", platform::Value(std::static_pointer_cast<platform::Object>(gift)));
    } else if (name == "KestoPresentViewCTL") {
        // A shipped raffle prize not yet shown off, as its row of my rewards opens it.
        auto order = std::make_shared<KestoRewardOrderVo>();
        order->orderId = 9102;
        order->no = std::string("20261201102");
        order->title = std::string("帆布双肩包 大容量 通勤旅行都合适");
        order->image_big = context.serviceBase + "/pic/640x400/3d7ea6/%E5%8F%8C%E8%82%A9%E5%8C%85.png";
        order->sku_attr = std::string("颜色:藏青");
        order->score = 500;
        order->price = std::string("12900");
        order->created_at = std::string("2026-12-01 10:20:00");
        order->consignee_name = std::string("小折");
        order->info = std::string("北京市 海淀区 学院路10号\n3号楼 502室");
        order->courier_name = std::string("中通速运");
        order->courier_no = std::string("ZT7302114");
        order->shipped_status = 1;
        params->setObject("orderVo", platform::Value(std::static_pointer_cast<platform::Object>(order)));
        params->setObject("orderType", platform::Value(1));
    }
    // The topic pages, each with a banner of its kind as the router hands it on.
    if (auto topic = galleryTopicBanner(name, context)) params->setObject("bannerVo", platform::Value(topic));
    return platform::Value(params);
}

std::vector<GalleryEntry> readGalleryJournal(const std::string& folder)
{
    std::vector<GalleryEntry> entries;
    std::ifstream journal(folder + "/" + journalName);
    std::string line;
    std::string opening;
    auto byName = [&](const std::string& name) -> GalleryEntry& {
        for (auto& entry : entries)
            if (entry.name == name) return entry;
        return entries.emplace_back(GalleryEntry {name, {}, {}, {}, {}});
    };
    while (std::getline(journal, line)) {
        std::istringstream fields(line);
        std::string kind, name, picture, failure, part, leftUp;
        std::getline(fields, kind, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, picture, '\t');
        std::getline(fields, failure, '\t');
        std::getline(fields, part, '\t');
        std::getline(fields, leftUp, '\t');
        std::string web;
        std::getline(fields, web);
        if (name.empty()) continue;
        if (kind == "open") {
            byName(name).failure = "the client ended while opening it";
        } else if (kind == "done") {
            GalleryEntry& entry = byName(name);
            entry.picture = picture;
            entry.failure = failure;
            entry.part = part;
            entry.leftUp = leftUp;
            entry.web = web == "web";
        }
    }
    return entries;
}

std::vector<GalleryEntry> runGallery(const GalleryContext& context, bool resume)
{
    galleryServiceBase() = context.serviceBase;
    galleryChatServer() = context.chatServer;
    // The prompts' greeting (which product manager says hello) draws from the source the
    // gallery seeds for each screen, so it repeats too.
    KestoAlertView::randomSource() = [] { return std::uint32_t(platform::Random::shared().uniform(1u << 31)); };
    std::vector<GalleryEntry> known;
    if (resume) {
        known = readGalleryJournal(context.folder);
    } else {
        std::ofstream(context.folder + "/" + journalName, std::ios::trunc);
    }
    FirstScreen first {topOfRoot(), {}, {}, shownWindow(), platform::Application::sharedApplication().windows()};
    if (first.screen) first.children = first.screen->childViewControllers();
    if (first.window) first.windowViews = first.window->subviews();
    std::vector<GalleryEntry> entries;
    std::vector<GalleryScreen> screens = galleryScreens();
    // The first screen as the start leaves it, before any other is opened.
    screens.insert(screens.begin(), GalleryScreen {startScreen, false, {}});
    for (const GalleryScreen& screen : screens) {
        if (!context.only.empty()
            && std::find(context.only.begin(), context.only.end(), screen.name) == context.only.end())
            continue;
        const auto done = std::find_if(
            known.begin(), known.end(), [&](const GalleryEntry& e) { return e.name == screen.name; });
        if (done != known.end()) {
            entries.push_back(*done);
            continue;
        }
        GalleryEntry entry {screen.name, {}, {}, galleryPartOf(screen.name), {}};
        if (!entry.part.empty()) {
            writeJournalLine(context.folder, "done\t" + entry.name + "\t\t\t" + entry.part);
            entries.push_back(std::move(entry));
            continue;
        }
        if (screen.name == introductionScreen
            && std::ifstream(context.folder + "/" + introductionPicture).good()) {
            entry.picture = introductionPicture;
            writeJournalLine(context.folder, "done\t" + entry.name + "\t" + entry.picture + "\t\t\t\t");
            entries.push_back(std::move(entry));
            continue;
        }
        writeJournalLine(context.folder, "open\t" + screen.name);
        if (context.clockStart && screen.name != startScreen) {
            platform::clock::installVirtual(*context.clockStart);
            // Draws a person sees (a firework's sparks) repeat too.
            platform::Random::shared().seed(1);
        }
        try {
            entry.failure = screen.name == startScreen ? std::string() : opened(screen, context);
            if (entry.failure.empty()) {
                awaitPageLoaders(context);
                awaitPictureFades();
                awaitPagePictures();
                const std::string file = pictureFileName(screen.name);
                if (writeScreen(context.folder + "/" + file)) {
                    entry.picture = file;
                    entry.web = !shownWebViews().empty();
                } else {
                    entry.failure = "the screen could not be drawn";
                }
                if (screen.name == loginScreen) logIn(context);
            }
        } catch (const std::exception& error) {
            entry.failure = std::string("it threw: ") + error.what();
        }
        try {
            for (const std::string& item : backToFirstScreen(context, first))
                entry.leftUp += (entry.leftUp.empty() ? "" : "; ") + item;
        } catch (const std::exception& error) {
            entry.leftUp += std::string(entry.leftUp.empty() ? "" : "; ") + "leaving it threw: " + error.what();
        }
        for (const auto& state : galleryStates())
            if (state.after && screen.name == std::string(state.screen) + "#" + state.suffix) state.after();
        restoreKnownCache();
        writeJournalLine(context.folder,
            "done\t" + entry.name + "\t" + entry.picture + "\t" + entry.failure + "\t\t" + entry.leftUp + "\t"
                + (entry.web ? "web" : ""));
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool writeGalleryIndex(const std::string& folder, const std::vector<GalleryEntry>& entries)
{
    std::ofstream out(folder + "/index.html", std::ios::trunc);
    out << "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>Kesto "
           "screens</title>\n"
           "<style>body{font-family:sans-serif;background:#eee;margin:16px}"
           "figure{display:inline-block;vertical-align:top;margin:8px;width:375px}"
           "img{width:375px;height:667px;border:1px solid #999;background:#fff}"
           "figcaption{font-size:13px;word-break:break-all;margin-top:4px}"
           ".failed{color:#b00}.left{color:#a60}</style></head><body>\n<h1>Kesto screens</h1>\n";
    std::size_t shown = 0, screens = 0, failed = 0;
    for (const auto& entry : entries) {
        if (!entry.part.empty()) continue;
        ++screens;
        if (entry.picture.empty() || !entry.failure.empty()) {
            ++failed;
        } else {
            ++shown;
        }
    }
    out << "<p>" << shown << " of " << screens << " screens at 375&times;667 points, scale 2; "
        << entries.size() - screens << " parts of screens.";
    if (failed > 0) out << " <strong class=\"failed\">" << failed << " failed: see below.</strong>";
    out << "</p>\n";
    for (const auto& entry : entries) {
        if (entry.picture.empty()) continue;
        out << "<figure><a href=\"" << platform::htmlEscape(entry.picture) << "\"><img src=\""
            << platform::htmlEscape(entry.picture) << "\" alt=\"" << platform::htmlEscape(entry.name)
            << "\"></a><figcaption>" << platform::htmlEscape(entry.name);
        if (!entry.failure.empty())
            out << "<br><span class=\"failed\">failed: " << platform::htmlEscape(entry.failure) << "</span>";
        if (!entry.leftUp.empty())
            out << "<br><span class=\"left\">left up: " << platform::htmlEscape(entry.leftUp) << "</span>";
        out << "</figcaption></figure>\n";
    }
    bool parts = false;
    for (const auto& entry : entries) {
        if (entry.part.empty()) continue;
        if (!parts) out << "<h2>Parts of screens</h2>\n<ul>\n";
        parts = true;
        out << "<li class=\"part\">" << platform::htmlEscape(entry.name) << ": "
            << platform::htmlEscape(entry.part) << "</li>\n";
    }
    if (parts) out << "</ul>\n";
    bool heading = false;
    for (const auto& entry : entries) {
        if (!entry.picture.empty() || !entry.part.empty()) continue;
        if (!heading) out << "<h2 class=\"failed\">Failed: not opened or not pictured</h2>\n<ul>\n";
        heading = true;
        out << "<li class=\"failed\">" << platform::htmlEscape(entry.name) << ": "
            << platform::htmlEscape(entry.failure) << "</li>\n";
    }
    if (heading) out << "</ul>\n";
    out << "</body></html>\n";
    return bool(out);
}

} // namespace client
