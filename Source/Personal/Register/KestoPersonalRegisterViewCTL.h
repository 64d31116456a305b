/*
 * Drives sign-up as a chain of requests whose answers come back through delegate callbacks. A
 * filled invite or campus field is first put to the campus check, and that answer picks the form
 * key the sign-up sends the code under. A sign-up reply with an id stores the user, an invite code
 * of this month adds an award request, and the success alert follows. Closing that alert leads on
 * to the login, which closes the login flow when it succeeds.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Login/KestoAccountForm.h"
#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"
#include "platform/ui/AlertView.h"

// A forward declaration is enough here because the class is held only through a shared_ptr; code
// that creates or calls it needs the full type.
class KestoCampusService;

namespace platform {
class Button;
class Label;
} // namespace platform

// Creates a passport account from a phone number confirmed by an SMS code and a password
// typed twice, with an optional invite or campus code; then logs the new user in. An
// invite code whose decimal form ends in this month also asks for the inviter's award.
class KestoPersonalRegisterViewCTL : public KestoAccountFormVCL,
                                     public QKPassportApiDelegate,
                                     public QKScoreApiDelegate,
                                     public platform::AlertViewDelegate {
public:
    static constexpr const char* className = "KestoPersonalRegisterViewCTL";
    // Tag of the alert shown for a created account, whether or not an award was granted.
    static constexpr int successAlertTag = 666;
    static void registerClass();

    explicit KestoPersonalRegisterViewCTL(MakeKey key);

    void initWithParams(const platform::Value& params) override;

    // Each field by its tag: 100 phone, 101 SMS code, 102 password, 103 confirmation,
    // 104 invite or campus code.
    const std::shared_ptr<platform::TextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<platform::TextField>& phoneCodeField() const { return phoneCodeField_; }
    // The names run one field behind the contents from here on: codeField holds the password,
    // passwordField its confirmation and cpasswordField the invite or campus code.
    const std::shared_ptr<platform::TextField>& codeField() const { return codeField_; }
    const std::shared_ptr<platform::TextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<platform::TextField>& cpasswordField() const { return cpasswordField_; }
    const std::shared_ptr<platform::Button>& agreementButton() const { return agreementButton_; }
    const std::shared_ptr<QKPassportApi>& userService() const { return userService_; }
    bool finishCheckCampusPromotionCode() const { return finishCheckCampusPromotionCode_; }
    // True sends the code as school_spread_info[school_special_code], false as
    // school_spread_info[wireless_invite_code].
    bool isCampusPromotionCode() const { return isCampusPromotionCode_; }

    void registerUser();
    void getShortMessage();
    // Asked once per screen: a code edited after the answer goes out under the key that the first
    // answer picked. An empty field asks nothing.
    void checkIfTheCodeIsCampusPromotionCode(const std::string& code);
    // Base 36 ("0"-"9", "A"-"Z") to decimal; other characters count 0 but keep their place.
    static std::string trans36to10(const std::string& text);
    void changetheButtonImage();
    void userProtocol();
    void hideKeyboard() override;

    void sendShortMessageFinish(const platform::Value& reply) override;
    void signUpFinish(const platform::Value& reply) override;
    void loginSuccessFinish(const platform::Value& reply) override;
    void inviteAwardFinish(const platform::Value& result) override;
    // Failures read differently by request: a refused SMS shows its message in an alert, a refused
    // sign-up or login in a toast, and a failed award still reports the new account.
    void didNetworkError(const platform::DictionaryPtr& info) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    bool textFieldShouldBeginEditing(platform::TextField& field) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 10; }

private:
    void makeFields();
    void addAgreementAndButton(platform::TableView& table);
    void showAgreement();
    void showSuccessAlert(const std::string& message, const std::string& button);
    void leave();

    std::shared_ptr<QKPassportApi> userService_;
    std::shared_ptr<platform::TextField> phoneField_;
    std::shared_ptr<platform::TextField> phoneCodeField_;
    std::shared_ptr<platform::TextField> codeField_;
    std::shared_ptr<platform::TextField> passwordField_;
    std::shared_ptr<platform::TextField> cpasswordField_;
    std::shared_ptr<platform::Button> agreementButton_;
    std::shared_ptr<QKScoreApi> scoreService_;
    bool isPressed_ = false;
    bool finishCheckCampusPromotionCode_ = false;
    bool isCampusPromotionCode_ = false;
    bool campusCheckRunning_ = false;
    std::shared_ptr<platform::Label> titleView_;
    std::optional<std::string> promotionCode_;
    std::shared_ptr<KestoCampusService> campusService_;
};
