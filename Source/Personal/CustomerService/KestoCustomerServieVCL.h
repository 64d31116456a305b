#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/ui/AlertView.h"

class QKIMUserService;

namespace platform {
class Label;
class ScrollView;
class View;
} // namespace platform

// The personal centre's customer service: the online box signs the logged-in shopper in
// to the chat and opens it (shown while the remote IM switch is on), the hot-line box
// offers to dial. Main thread.
class KestoCustomerServieVCL : public KestoTableVCL, public platform::AlertViewDelegate {
public:
    static constexpr const char* storyboard = "CustomerServie";
    static constexpr const char* identifier = "KestoCustomerServieVCL";
    static constexpr int backgroundTag = 8009;
    static constexpr const char* chatScreen = "QKIMIPhone@QKIMMessageVCL";
    static void registerStoryboard();

    explicit KestoCustomerServieVCL(MakeKey key);
    ~KestoCustomerServieVCL() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void connectCustomerService();
    void openLoginPage();
    void getIMToken();
    void loginIM();
    void openIMList();
    void callUs();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    // The hot-line number as shown (the host table's) and as dialled (its digits).
    static std::string hotLineDisplayNumber();
    static std::string hotLineDialNumber();

    const std::shared_ptr<platform::ScrollView>& theScrollView() const { return theScrollView_; }
    const std::shared_ptr<platform::View>& titleView() const { return titleView_; }
    const std::shared_ptr<platform::View>& connectCustomerServiceView() const { return connectCustomerServiceView_; }
    const std::shared_ptr<platform::View>& callUsView() const { return callUsView_; }
    const std::shared_ptr<QKIMUserService>& userService() const { return userService_; }
    const std::shared_ptr<platform::Label>& contactUsTitle() const { return contactUsTitle_; }
    const std::shared_ptr<platform::Label>& callUsTelephoneLabel() const { return callUsTelephoneLabel_; }

private:
    void failed();
    void buildBoxes();

    std::shared_ptr<platform::ScrollView> theScrollView_;
    std::shared_ptr<platform::View> titleView_;
    std::shared_ptr<platform::View> connectCustomerServiceView_;
    std::shared_ptr<platform::View> callUsView_;
    std::shared_ptr<QKIMUserService> userService_;
    std::shared_ptr<platform::Label> contactUsTitle_, contactUsIntroLabel_, contactUsTime_;
    std::shared_ptr<platform::Label> callUsTitleLabel_, callUsTelephoneLabel_, callUsTimeLabel_;
};
