#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayModel.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

namespace platform {
class Button;
class DatePicker;
class Label;
} // namespace platform

// The baby's birthday and sex on a panel that slides up over a dimmed screen. Confirming
// stores both; the first skip ever stores the empty birthday and sex "0". The opener sets
// the source and the callbacks. Main thread.
class KestoPersonalBirthdayVCL : public KestoVCL {
public:
    static constexpr const char* storyboard = "KestoPersonalBirthday";
    static constexpr const char* identifier = "KestoPersonalBirthdayVCL";
    static void registerStoryboard();

    explicit KestoPersonalBirthdayVCL(MakeKey key);

    const std::function<void()>& closeCallback() const { return closeCallback_; }
    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }
    const std::function<void()>& closeCallbackWithCancel() const { return closeCallbackWithCancel_; }
    void setCloseCallbackWithCancel(std::function<void()> callback)
    {
        closeCallbackWithCancel_ = std::move(callback);
    }
    const std::string& sourse() const { return sourse_; }
    void setSourse(std::string sourse) { sourse_ = std::move(sourse); }
    const std::string& boyOrGirl() const { return boyOrGirl_; }

    const std::shared_ptr<platform::DatePicker>& birthDatePicker() const { return birthDatePicker_; }
    const std::shared_ptr<platform::Button>& boyButton() const { return boyButton_; }
    const std::shared_ptr<platform::Button>& girlButton() const { return girlButton_; }
    const std::shared_ptr<platform::Button>& confirmButton() const { return confirmButton_; }
    const std::shared_ptr<platform::Button>& sckipButton() const { return sckipButton_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    std::shared_ptr<KestoPersonalBirthdayModel> birthdayModel() const;

    // The picker's range: 1 January twelve years back to 31 December next year; the shown
    // date is the stored birthday, else 1 January of this year.
    void setDatePicker();
    void setBoyAndGirlButtonbgImage(const std::string& sex);
    // Without a sender only the last step (leaving) runs.
    void handleConfirmDate(platform::Button* sender);
    void handleSkip(platform::Button* sender);
    void boyButtonBeSelected();
    void girlButtonBeSelected();
    void readyForShow(const std::shared_ptr<platform::View>& panel);
    void showViewWithAnimation();
    void dismissViewWithAnimation();
    // The picker's date as "yyyy-MM-dd" in the device's time zone.
    std::string pickedDateText() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void leave(const std::function<void()>& callback);
    std::string skipTitle() const;

    std::function<void()> closeCallback_;
    std::function<void()> closeCallbackWithCancel_;
    std::shared_ptr<platform::Button> confirmButton_;
    std::shared_ptr<platform::Button> sckipButton_;
    std::shared_ptr<platform::Button> boyButton_;
    std::shared_ptr<platform::Button> girlButton_;
    std::shared_ptr<platform::Label> outLabel1_;
    std::shared_ptr<platform::Label> outLabel2_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::DatePicker> birthDatePicker_;
    std::string sourse_;
    std::shared_ptr<platform::View> superView_;
    std::string boyOrGirl_ = "0";
};
