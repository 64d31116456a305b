#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Source/Mobile/KestoMobileAddressBookManager.h"
#include "Source/Mobile/KestoMobileRechargeVo.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/PeoplePickerNavigationController.h"

namespace platform {
class Button;
class Label;
class ScrollView;
struct Notification;
} // namespace platform
class KestoMobileRechargeFaceValue;
class KestoMobileRechargeModel;

// Posted by the number entry screen with the chosen KestoMobileRechargeHistoryVo.
inline constexpr const char* KestoSelectRechargeHistoryCellNotification = "KestoSelectRechargeHistoryCellNotification";

// The mobile top-up screen: the number (grouped 3-4-4, with its contact's name), the
// face-value grid, the offer for the number and face value, and the recharge button,
// which creates the order, fetches the wallet parameters and pays in the wallet app.
// It takes a wallet return only while its own payment waits, and tells a payment's
// success once. Main thread.
class KestoMobileRechargeVCL : public KestoVCL,
                               public EFAlertViewDelegate,
                               public KestoMobileAddressBookManagerDelegate,
                               public platform::ActionSheetDelegate,
                               public platform::PeoplePickerNavigationControllerDelegate {
public:
    static constexpr const char* storyboardName = "KestoMobileRecharge";
    static constexpr const char* identifier = "KestoMobileRechargeVCL";
    static constexpr int successAlertTag = 3261;
    static constexpr int hotlineAlertTag = 3260;
    static constexpr int readyTag = 1000;
    static constexpr int notReadyTag = 999;

    static std::shared_ptr<KestoMobileRechargeVCL> make();
    explicit KestoMobileRechargeVCL(MakeKey key);
    ~KestoMobileRechargeVCL() override;
    static void registerClass();

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::Rect getLoadingRect() override;

    // The number for display, 3-4-4 with single spaces; a text holding a space unchanged.
    static std::string stringFormatter(const std::optional<std::string>& number);
    // Spaces and dashes removed.
    static std::string reStringFormatter(const std::optional<std::string>& text);
    // A 1 followed by ten digits.
    static bool checkPhoneFormat(const std::string& text);
    // The check every road into the screen passes; YES requests the offer.
    bool manageAndcheckPhone(const std::optional<std::string>& phone, const std::optional<std::string>& name);
    // The name as shown: cut to 9 characters and "..." from 11 on.
    static std::string shownName(const std::optional<std::string>& name);

    void handleEditPhoneNumberButton();
    void handleAddressBookButton();
    void handleRechargeButton();
    // The address book: the people picker over the contacts, a picked contact's numbers
    // (several: a sheet of them, "取消" last), and the name of the number shown.
    void openPeopleMobileAddressBook();
    bool peoplePickerShouldContinueAfterSelectingPerson(
        platform::PeoplePickerNavigationController& picker, const platform::Contact& contact) override;
    bool peoplePickerShouldContinueAfterSelectingPersonProperty(platform::PeoplePickerNavigationController& picker,
        const platform::Contact& contact, platform::PersonProperty property, int identifier) override;
    void peoplePickerNavigationControllerDidCancel(platform::PeoplePickerNavigationController& picker) override;
    const std::shared_ptr<platform::PeoplePickerNavigationController>& peoplePicker() const { return peoplePicker_; }
    void resetNick();
    void tipAccessOfAddressBook() override;
    void askAccessOfAddressBook(bool granted) override;
    void finishFindNameOfAddressBook() override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;
    const std::shared_ptr<platform::ActionSheet>& sheet() const { return sheet_; }
    const std::shared_ptr<KestoMobileAddressBookManager>& bookManager() const { return bookManager_; }

    void receiveSelectRechargeHistoryCellData(const platform::Notification& note);
    void alipayCallBackNotify(const platform::Notification& note);
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;
    // Transport failures of the face values and the offer, and every create failure.
    void dealError(const QKErrorDescriptionPtr& error) override;

    const std::shared_ptr<KestoMobileRechargeModel>& rechargeModel() const { return model_; }
    const std::shared_ptr<platform::Button>& editPhoneNumBtn() const { return editPhoneNumBtn_; }
    const std::shared_ptr<platform::Button>& addressBookBtn() const { return addressBookBtn_; }
    const std::shared_ptr<platform::Button>& rechargeBtn() const { return rechargeBtn_; }
    const std::shared_ptr<platform::Label>& phoneName() const { return phoneName_; }
    const std::shared_ptr<platform::Label>& payPriceLabel() const { return payPriceLabel_; }
    const std::shared_ptr<platform::Label>& serviceSource() const { return serviceSource_; }
    const std::shared_ptr<platform::Label>& descLabel() const { return descLabel_; }
    const std::shared_ptr<KestoMobileRechargeFaceValue>& faceValueView() const { return faceValueView_; }
    const std::shared_ptr<EFAlertView>& tip() const { return tip_; }
    bool loadReady() const { return loadReady_; }
    // The last error the sink took.
    const QKErrorDescriptionPtr& netErrorDescription() const { return netError_; }
    // The alerts of success shown so far.
    int successAlerts() const { return successAlerts_; }
    // From the recharge button's order to the wallet's answer (or a failure on the way): the
    // button takes no second touch meanwhile, so one tap makes one order and one pay.
    bool purchaseUnderWay() const { return purchaseUnderWay_; }

private:
    void buildView();
    void addPhoneInfo();
    void reloadPhone();
    void loadFaceValues();
    void chooseDefaultFaceValue();
    void loadFaceValueView();
    void requestFaceDetail();
    void reloadDetialView();
    void userInteractionEnabled(bool enabled);
    void getPayParams();
    void paySuccessAlert();
    void dismissPeoplePicker();

    std::shared_ptr<KestoMobileRechargeModel> model_;
    std::shared_ptr<platform::View> titleView_;
    std::shared_ptr<platform::Button> editPhoneNumBtn_, addressBookBtn_, rechargeBtn_;
    std::shared_ptr<platform::Label> phoneName_, payPriceLabel_, descLabel_, serviceSource_;
    std::shared_ptr<KestoMobileRechargeFaceValue> faceValueView_;
    std::shared_ptr<EFAlertView> tip_;
    QKErrorDescriptionPtr netError_;
    std::shared_ptr<KestoMobileAddressBookManager> bookManager_;
    KestoRechargeHistory rechageVoArray_;
    std::shared_ptr<platform::PeoplePickerNavigationController> peoplePicker_;
    std::shared_ptr<platform::ActionSheet> sheet_;
    bool loadReady_ = false;
    int successAlerts_ = 0;
    bool purchaseUnderWay_ = false;
};
