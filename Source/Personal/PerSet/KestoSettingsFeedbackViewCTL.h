#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKFeedBackApi.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace platform {
class Button;
class ScrollView;
} // namespace platform
class QKUIPlaceHolderTextView;

// The feedback form: a suggestion of at most 200 UTF-16 units and a contact, checked,
// signed and posted to the application API host. The screen leaves after an answer; a
// failed request keeps it open with what was typed. Main thread.
class KestoSettingsFeedbackViewCTL : public KestoVCL,
                                     public QKFeedBackApiDelegate,
                                     public platform::TextViewDelegate,
                                     public platform::TextFieldDelegate {
public:
    static constexpr const char* className = "KestoSettingsFeedbackViewCTL";
    static constexpr const char* placeholderText = "请输入您的建议";
    static constexpr std::size_t contentLimit = 200;

    explicit KestoSettingsFeedbackViewCTL(MakeKey key);
    static void registerClass();

    // The alert title for a form, or nothing when it may be sent.
    static std::optional<std::string> checkForm(const std::string& content, const std::string& contact);

    const std::shared_ptr<QKFeedBackApi>& feedbackApi() const { return feedbackApi_; }
    const std::shared_ptr<QKUIPlaceHolderTextView>& feedbackTextView() const { return feedbackTextView_; }
    const std::shared_ptr<platform::TextField>& contactTextField() const { return contactTextField_; }
    const std::shared_ptr<platform::Button>& submitButton() const { return submitButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void submitFeedback();
    void hideKeyboard();
    void scrollTop(bool up);

    bool textViewShouldBeginEditing(platform::TextView& view) override;
    bool textViewShouldChangeTextInRange(
        platform::TextView& view, platform::Range range, std::string_view replacement) override;
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldEndEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    void feedbackV2Finish(const platform::Value& reply) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

private:
    void showAlert(const std::string& title);

    std::shared_ptr<QKFeedBackApi> feedbackApi_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<QKUIPlaceHolderTextView> feedbackTextView_;
    std::shared_ptr<platform::TextField> contactTextField_;
    std::shared_ptr<platform::Button> submitButton_;
};
