/*
 * Declares the controller of a table page that is also the delegate of its own alert, along with
 * the key prefixes for two follow marks. Replies come in as platform values, are turned into
 * totals, points and day counts, and are drawn by one of a few private look methods that write to
 * the shared header labels and button. The accessors are const but hand out shared pointers to
 * mutable views, so a caller can still change what they point at. Flags such as the finished and
 * under-way ones live as long as the page object, and a newly made page starts with them all
 * false.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

// These types appear here only behind shared pointers and references, so forward declarations are
// enough. Code that reaches into the calendar, the switch or the model must include their own
// headers.
class KestoBusinessDataService;
class KestoCheckInCalendarVCL;
class KestoCheckInReminderSwitch;
class KestoPersonalCheckInModel;
class KestoPromotionEntranceItem;
namespace platform {
class Button;
class Label;
class LocalNotification;
class Notification;
class View;
} // namespace platform

// The mark keys of the follow tasks, joined directly to the user id.
inline constexpr const char* KestoWeiXinFollowedKeyString = "KestoWeiXinFollowed";
// Since the user id is part of the full key, the mark of one user says nothing about the next one
// who logs in on the same device.
inline constexpr const char* KestoQQZoneFollowedKeyString = "KestoQQZoneFollowed";

// The daily check-in page: the points total, the check-in button with today's or
// tomorrow's points, the month calendar with the reminder switch, and the earn-points
// rows. Main thread; the count-up of a check-in runs on the main run loop's timers.
class KestoPersonalCheckInVCL : public KestoTableVCL, public EFAlertViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoPersonalCheckInVCL";
    static constexpr const char* identifier = "KestoPersonalCheckInVCL";
    // The two adjacent literals join into one string. Rules are separated by a space, a semicolon
    // and CR LF, and the rules alert shows exactly this text by default, so a change to the
    // spacing or line ends is visible on screen.
    static constexpr const char* defaultRules
        = "签到第1天得1积分 ;\r\n连续签到2天得2积分 ;\r\n连续签到3天及以上可得3积分 ;\r\n注: "
          "如果连续签到中断，则从头开始";

    // The key parameter routes creation through the shared-object factory, as in
    // makeShared<KestoPersonalCheckInVCL>().
    explicit KestoPersonalCheckInVCL(MakeKey key);
    ~KestoPersonalCheckInVCL() override;
    static void registerClass();

    // Outlets of the header.
    const std::shared_ptr<platform::View>& checkInBackgroundView() const { return checkInBackgroundView_; }
    const std::shared_ptr<platform::Label>& totalScoreLabel() const { return totalScoreLabel_; }
    const std::shared_ptr<platform::Label>& totalScoreUnitLabel() const { return totalScoreUnitLabel_; }
    const std::shared_ptr<platform::Label>& scoreCanBeAddedLabel() const { return scoreCanBeAddedLabel_; }
    // The copy that flies from the place of the points label to the total after a check-in, and is
    // then put back at the frame it started from.
    const std::shared_ptr<platform::Label>& scoreCanBeAddedCloneLabel() const
    {
        return scoreCanBeAddedCloneLabel_;
    }
    const std::shared_ptr<platform::Button>& newCheckInButton() const { return newCheckInButton_; }
    const std::shared_ptr<KestoCheckInCalendarVCL>& calendarViewController() const
    {
        return calendarViewController_;
    }
    const std::shared_ptr<platform::View>& calendarBackgroundView() const { return calendarBackgroundView_; }
    const std::shared_ptr<KestoCheckInReminderSwitch>& checkInReminderSwitch() const
    {
        return checkInReminderSwitch_;
    }
    const std::shared_ptr<KestoPersonalCheckInModel>& checkInModel() const { return checkInModel_; }
    const std::shared_ptr<EFAlertView>& followUsOnWeixinAlertView() const
    {
        return followUsOnWeixinAlertView_;
    }
    const std::shared_ptr<KestoBusinessDataService>& checkInService() const { return checkInService_; }
    // True after a reply with status 3 or a completed check-in. It falls back to false when a
    // reply on a later day says that today is still open.
    bool userCheckInFinished() const { return userCheckInFinished_; }
    // Follows the "signin" value of the reply. A reply without that value reads as 0 and so counts
    // as never checked in.
    bool userNeverCheckedIn() const { return userNeverCheckedIn_; }
    // While today's check-in is out, the button takes no second touch.
    bool checkInUnderWay() const { return checkInUnderWay_; }
    int showErrorCount() const { return showErrorCount_; }
    bool weixinFollowed() const { return weixinFollowed_; }
    bool qqZoneFollowed() const { return qqZoneFollowed_; }
    // The code that came with the follow check; it is handed on as "followCode" when the
    // public-account page opens.
    const std::string& weixinFollowCode() const { return weixinFollowCode_; }
    const std::string& qqzoneFollowCode() const { return qqzoneFollowCode_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void loadItems() override;
    platform::Rect getLoadingRect() override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    // On the follow alert, button 0 leads on to the public-account page.
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;

    void reloadData();
    void requestCheckInInformation();
    void checkInFinish(const platform::Value& reply);
    void checkInAction();
    void readCheckInRules();
    void goToGettingMoreScorePage();
    void showErrorMessage(const QKErrorDescriptionPtr& error);
    void goToPromotionPage(const std::shared_ptr<KestoPromotionEntranceItem>& entry);

    // Reminder operations of the page.
    void addLocalCheckInRemindNotification();
    // Moves an existing reminder to the next day, so that a user who has checked in is not
    // reminded again today.
    void resetCheckInNotificationAfterCheckInSuccessfully();
    void switchReminder(bool on);

    // Follow state.
    void checkWeiXinFollowStatus();
    void checkQQZoneFollowStatus();
    // Takes the rows of followed accounts out of the model's earn-points items. With one of the
    // two followed, four rows become three and the later rows move up, so row indexes are not
    // fixed.
    void filterWeiXinAndQQItems();
    void followUsOnWeiXin();
    void followUsOnQQ();

    void toLoginPage();
    void toInvitingFriendsPage();
    void gotoAwakeAcount();

private:
    void settingAppearence();
    void showLoggedOut();
    void changeCheckInButtonAppearance();
    void adjustingTotalScoreLabelAndItsUnitLabelsFrame();
    // All four arguments are plain ints, so the compiler does not catch a swap. The order here is
    // total, tomorrow, days, today, while showNotYet takes total, today, days.
    void showCheckedIn(int total, int tomorrow, int days, int today);
    void showNotYet(int total, int today, int days);
    void settingAppearanceIfUserHadCheckedIn(int total, int tomorrow, int days, int today);
    void settingAppearanceAfterSuccessfullyCheckIn(int total, int tomorrow, int days, int today);
    void showLoggedInLabels();
    void openFollowPage(const char* type, const std::string& code);
    void userLoginSuccessfully();
    void appHaveGotNewCheckInInformation(const platform::Notification& note);
    void refreshAppearanceWhenApplicationBecameActive();

    std::shared_ptr<platform::View> checkInBackgroundView_;
    std::shared_ptr<platform::Label> totalScoreLabel_;
    std::shared_ptr<platform::Label> totalScoreUnitLabel_;
    std::shared_ptr<platform::Label> scoreCanBeAddedLabel_;
    std::shared_ptr<platform::Label> scoreCanBeAddedCloneLabel_;
    std::shared_ptr<platform::Button> newCheckInButton_;
    platform::Rect totalScoreLabelFrame_;
    std::shared_ptr<KestoCheckInCalendarVCL> calendarViewController_;
    std::shared_ptr<platform::View> calendarBackgroundView_;
    std::shared_ptr<KestoCheckInReminderSwitch> checkInReminderSwitch_;
    std::shared_ptr<platform::LocalNotification> checkInReminderNotification_;
    std::shared_ptr<KestoPersonalCheckInModel> checkInModel_;
    std::shared_ptr<KestoBusinessDataService> checkInService_;
    std::shared_ptr<KestoBusinessDataService> followService_;
    std::shared_ptr<EFAlertView> followUsOnWeixinAlertView_;
    // Allocated for each page, so its address differs between pages that are alive at the same
    // time, even though the stored number is the same.
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
    bool userCheckInFinished_ = false;
    bool userNeverCheckedIn_ = false;
    bool userClickCheckInButton_ = false;
    bool checkInUnderWay_ = false;
    int showErrorCount_ = 0;
    bool appOncePushedLoginPage_ = false;
    bool weixinFollowed_ = false;
    bool qqZoneFollowed_ = false;
    std::string weixinFollowCode_;
    std::string qqzoneFollowCode_;
    // Empty until a target is assigned. Calling an empty std::function throws, so test it before
    // the call.
    std::function<void()> toAnotherPageSelector_;
};
