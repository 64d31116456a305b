/*
 * Declares the identity screen together with the codes it stores and the state its handlers share.
 * An opener calls setParameters, may set a close callback, and then shows the screen; the views,
 * the model and the birthday screen exist only after viewDidLoad. Taps change the pending choice,
 * and handleClose or handleSkip stores the outcome and reports it through the callback.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"
#include "Source/Personal/Identity/KestoPersonalIdentityModel.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

namespace platform {
class Button;
class ImageView;
} // namespace platform

// Man, woman or mother, optionally a student. The choice is stored; the mother choice is
// saved at once and leads on to the baby's birthday. Shown at launch over the top screen
// (source "0"), from the personal centre ("2"), or pushed by the router.
class QKImageView;

class KestoPersonalIdentityVCL : public KestoVCL {
public:
    static constexpr const char* storyboard = "KestoPersonalIdentity";
    static constexpr const char* identifier = "KestoPersonalIdentityVCL";
    // The three tags are also the stored codes, written as text ("1", "4", "6"). Changing one
    // would leave identities already stored without a matching button.
    static constexpr int manTag = 1;
    static constexpr int womanTag = 4;
    static constexpr int motherTag = 6;
    static void registerStoryboard();

    explicit KestoPersonalIdentityVCL(MakeKey key);

    // "sourceFrom" sets the source; "startPage" (the launch overlay) makes it "0" and, with
    // no callback of the opener, the launch's own (the birthday after the mother choice).
    void setParameters(const platform::Value& params) override;

    bool isStudent() const { return isStudent_; }
    using CloseCallback = std::function<void(std::int32_t)>;
    const CloseCallback& closeCallback() const { return closeCallback_; }
    // Setting a callback before setParameters keeps the launch's own from being installed; setting
    // it afterwards replaces that one.
    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }
    const std::optional<std::string>& sourseFrom() const { return sourseFrom_; }
    void setSourseFrom(std::optional<std::string> source) { sourseFrom_ = std::move(source); }
    const std::shared_ptr<platform::Button>& buttonUserSelected() const { return buttonUserSelected_; }
    const std::shared_ptr<platform::Button>& nanButton() const { return nanButton_; }
    const std::shared_ptr<platform::Button>& nvButton() const { return nvButton_; }
    const std::shared_ptr<platform::Button>& laMaButton() const { return laMaButton_; }
    const std::shared_ptr<platform::Button>& studentButton() const { return studentButton_; }
    const std::shared_ptr<platform::Button>& skipButton() const { return skipButton_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::ImageView>& studentChecker() const { return studentChecker_; }
    // Null before viewDidLoad; displayBabyBirthdayPage does nothing then.
    const std::shared_ptr<KestoPersonalBirthdayVCL>& babyVCL() const { return babyVCL_; }
    // Null before viewDidLoad, which sets the model.
    std::shared_ptr<KestoPersonalIdentityModel> identityModel() const;

    void handleIdentity(platform::Button& button);
    void makeSureStudentIdentity();
    void handleClose();
    // Serves the skip button and the mother choice alike; the sender tells them apart.
    void handleSkip(platform::Button* sender);
    void displayBabyBirthdayPage();
    void setIdetityButtonAppearenceIfUserChooseMaleOrFemale(std::int32_t code);
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void didMoveToParentViewController(platform::ViewController* parent) override;

private:
    std::shared_ptr<platform::Button> identityButton(std::int32_t code) const;
    void showStudentTick();
    void loadIdentityPictures();
    void leave();

    // The pending tick: restored from the store on load, written back only on confirm.
    bool isStudent_ = false;
    // Hears motherTag when the birthday should follow, otherwise 0. May be empty, and then the
    // screen leaves after a mother choice too.
    CloseCallback closeCallback_;
    std::shared_ptr<platform::Button> closeButton_;
    std::shared_ptr<platform::Button> nvButton_;
    std::shared_ptr<platform::Button> laMaButton_;
    std::shared_ptr<platform::Button> nanButton_;
    std::shared_ptr<platform::Button> skipButton_;
    std::shared_ptr<platform::Button> studentButton_;
    std::shared_ptr<platform::ImageView> studentImageView_;
    std::shared_ptr<platform::ImageView> studentChecker_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<QKImageView> arrowView_;
    // Logged with the choice, handed to the birthday screen, and used to pick how that screen's
    // closing ends this one.
    std::optional<std::string> sourseFrom_;
    // One of the three identity buttons, or null while nothing is chosen; its tag is the code to
    // store.
    std::shared_ptr<platform::Button> buttonUserSelected_;
    std::shared_ptr<KestoPersonalBirthdayVCL> babyVCL_;
};
