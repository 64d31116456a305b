#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Source/Personal/Login/KestoTaobaoLoginViewCTL.h"
#include "Source/Personal/Login/KestoThirdLoginVCL.h"
#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/ui/TextField.h"

class QKPassportService;

namespace platform {
class ActivityIndicatorView;
class Label;
class Toolbar;
} // namespace platform

inline constexpr const char* KestoHeartWishListVCLWillBackNotification
    = "KestoHeartWishListVCLWillBackNotification";

// The locked-account tip; a locked reply's "alert" replaces it for the rest of the process.
std::string PersonalLoginCapthcaTip();
void setPersonalLoginCapthcaTip(std::string tip);

// Password login. After failed tries the passport may demand a captcha, tell how many
// tries remain or lock the account; each shows as an extra row. Presented modally; a
// successful login puts "loginOK" into the go-back parameters.
class KestoPersonalLoginViewCTL : public KestoTableVCL,
                                  public QKPassportApiDelegate,
                                  public KestoLoginBackOperation,
                                  public platform::TextFieldDelegate,
                                  public QKImageViewDelegate {
public:
    static constexpr const char* className = "KestoPersonalLoginViewCTL";
    static void registerClass();

    enum class Row { account, password, captcha, retryTip, lockTip };

    explicit KestoPersonalLoginViewCTL(MakeKey key);

    // "phoneNumber" pre-fills the account field.
    void initWithParams(const platform::Value& params) override;

    // The rows of the current state, in order.
    std::vector<Row> rows() const;
    bool captchaShown() const { return captchaKey_.has_value(); }
    bool userLocked() const { return userLocked_; }
    std::int32_t residueRetryCount() const { return residueRetryCount_; }
    const std::optional<std::string>& captchaURL() const { return captchaURL_; }
    const std::optional<std::string>& captchaKey() const { return captchaKey_; }
    const std::shared_ptr<platform::TextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<platform::TextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<platform::TextField>& captchaField() const { return captchaField_; }
    const std::shared_ptr<QKPassportApi>& userService() const { return userService_; }

    void userLoginCheckInput();
    void reloadCapthcaImage();
    // The address with "time=<digits>" (any case) set to the current whole seconds.
    static std::string getTimeStringUrl(const std::string& url);
    // A new partner panel over the screen; its buttons open the partner logins.
    std::shared_ptr<KestoThirdLoginVCL> thirdLoginButtonEvent();
    void loginWithTaobaoAcount();
    void loginWithQQAcount();
    void loginWithSinaAcount();
    void userReg();
    void forwardToFetchPassword();
    void hideKeyboard();
    // The fields' keyboard accessory bar: "隐藏键盘" hides the keyboard.
    std::shared_ptr<platform::Toolbar> toolbar();
    void backOperation() override;
    void goBackFromNavigator() override;

    void loginSuccessFinish(const platform::Value& reply) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

    bool textFieldShouldReturn(platform::TextField& field) override;
    void imageViewDidStartLoad(QKImageView& view) override;
    void imageViewDidLoadImage(QKImageView& view, const platform::ImagePtr& image) override;
    void imageViewDidFailLoadWithError(QKImageView& view, const platform::HttpResponse* response) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 10; }
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

private:
    void dismissSelfAfterLoginSuccessfully();
    void leaveWithLoginOK();
    void openPartnerLogin(const char* accountType);
    std::string tipText(Row row) const;
    std::shared_ptr<platform::TextField> makeField(int tag, const char* placeholder);
    std::shared_ptr<platform::View> makeFooter();

    std::shared_ptr<QKPassportApi> userService_;
    std::shared_ptr<platform::TextField> phoneField_;
    std::shared_ptr<platform::TextField> passwordField_;
    std::shared_ptr<platform::TextField> captchaField_;
    std::optional<std::string> phoneNumber_;
    std::shared_ptr<platform::View> footerView_;
    std::shared_ptr<platform::Toolbar> toolbar_;
    std::weak_ptr<QKImageView> captchaImageView_;
    std::weak_ptr<platform::ActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<QKPassportService> passportService_;
    std::optional<std::string> captchaURL_;
    std::optional<std::string> captchaKey_;
    std::optional<std::string> userName_;
    std::optional<std::string> password_;
    bool userLocked_ = false;
    std::int32_t residueRetryCount_ = 0;
};
