#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Login/KestoAccountForm.h"
#include "platform/ui/AlertView.h"

class QKPassportService;

namespace platform {
class Button;
} // namespace platform


// Sets a password anew from a phone number confirmed by an SMS code. Logged in, success
// logs the user out and opens the login screen; logged out (a forgotten password), the
// screen goes back. Nothing typed is stored.
class KestoPersonalChangePasswordViewCTL : public KestoAccountFormVCL, public platform::AlertViewDelegate {
public:
    static constexpr const char* className = "KestoPersonalChangePasswordViewCTL";
    static constexpr int successAlertTag = 666;
    static void registerClass();

    explicit KestoPersonalChangePasswordViewCTL(MakeKey key);

    void initWithParams(const platform::Value& params) override;

    // Tags 100 phone, 101 SMS code, 102 password, 103 the password again.
    const std::shared_ptr<platform::TextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<platform::TextField>& phoneCodeField() const { return phoneCodeField_; }
    const std::shared_ptr<platform::TextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<platform::TextField>& cpasswordField() const { return cpasswordField_; }
    const std::shared_ptr<platform::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<QKPassportService>& userService() const { return userService_; }

    void getShortMessage();
    void modifyPasswdAction();
    void sendShortMessageFinish(const platform::Value& reply);
    void modifyPasswdFinish(const platform::Value& reply);
    // A refused request: the count-down resets, and the body's "message" or
    // "网络连接错误" shows.
    void didNetworkError(const QKErrorDescriptionPtr& error);
    void logout();
    void sendLogout();
    // failed: the server did not confirm the logout (the local one happens all the same).
    void logoutFinish(bool failed);
    void hideKeyboard() override;
    void resignFocus();

    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;
    bool textFieldShouldBeginEditing(platform::TextField& field) override;

    void viewDidLoad() override;

private:
    void makeFields();
    // Calls back only while the screen lives; errors and missing answers go their ways.
    template <class Finish> auto answer(Finish finish);
    std::function<void(const QKErrorDescriptionPtr&)> failed();

    std::shared_ptr<QKPassportService> userService_;
    std::shared_ptr<platform::TextField> phoneField_;
    std::shared_ptr<platform::TextField> phoneCodeField_;
    std::shared_ptr<platform::TextField> passwordField_;
    std::shared_ptr<platform::TextField> cpasswordField_;
    std::shared_ptr<platform::Button> submitButton_;
};
