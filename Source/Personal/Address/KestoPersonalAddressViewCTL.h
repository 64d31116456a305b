/*
 * Declares a form controller that holds one address record and serves as delegate for its own text
 * fields, three-column region picker and alerts, so input from all of them lands in this one
 * object. The region is kept twice, as a working copy and a confirmed copy, and outside readers
 * get only the confirmed one. Three flags set what the form is doing at a given moment: the
 * address style, whether it is editable, and whether a request is under way. The callback that can
 * be handed in is held as a single value.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoAddressScreens.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressCityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
class Toolbar;
} // namespace platform
// Named only through shared_ptr in this header, so the incomplete type is enough; a source that
// calls into the model has to include its full header.
class KestoAddressDetailModel;

// One region of the picker and of the address: id and name.
struct KestoAddressRegion {
    // A new region has six empty strings. Nothing ties an id to its name here, so code that
    // changes one of a pair has to change the other with it.
    std::string provinceId, provinceName, cityId, cityName, countyId, countyName;
};

// Shows, edits, adds, makes default and deletes one address. Style 2 adds, 3 edits, 1 and 0
// show an address (0 also offers to make it the default). The region comes from a
// three-column picker over the region file. A request under way ignores further taps until
// it ends. Main thread.
class KestoPersonalAddressViewCTL : public KestoTableVCL,
                                    public KestoAddressDetailCallBackTaker,
                                    public platform::TextFieldDelegate,
                                    public platform::PickerViewDataSource,
                                    public platform::PickerViewDelegate,
                                    public EFAlertViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoAddress";
    static constexpr const char* identifier = "KestoAddressDetailCTL";
    static constexpr const char* className = "KestoPersonalAddressViewCTL";
    // Both kinds of alert arrive in the single EFAlertViewClickedButtonAtIndex override, so the
    // tags have to stay different from each other.
    static constexpr int tipAlertTag = 2269;
    static constexpr int deleteAlertTag = 2270;
    static constexpr int pickerTag = 200;
    // The values have gaps (102, 103 and 106 name no field), so a tag cannot be turned into an
    // index by subtracting 100: streetTag would give 4, though it is the third field named.
    enum FieldTag { receiverTag = 100, regionTag = 101, streetTag = 104, mobileTag = 105, postCodeTag = 107 };
    enum class Phase { closed, opening, browsing };

    explicit KestoPersonalAddressViewCTL(MakeKey key);
    static void registerClass();

    // The first failing check of a form, or nothing; the county is needed only when the
    // county column holds entries.
    static std::optional<std::string> checkForm(const std::string& receiver, const std::string& mobile,
        const std::string& postCode, const KestoAddressRegion& region, bool countyColumnHasEntries,
        const std::string& street);

    // Keeps one callback: a second call replaces the first, and an empty one clears it.
    void setAddAddressallBack(AddAddressCallBack callback) override { addAddressallBack_ = std::move(callback); }
    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dealError(const QKErrorDescriptionPtr& error) override;

    int addressStyle() const { return addressStyle_; }
    bool editable() const { return editable_; }
    bool requestUnderWay() const { return requestUnderWay_; }
    // Returns a reference to the member, so it follows a later replacement of the record; copy the
    // shared_ptr to hold on to one particular record.
    const std::shared_ptr<KestoAddressListVo>& record() const { return record_; }
    const KestoAddressRegion& confirmedRegion() const { return confirmed_; }
    const std::shared_ptr<KestoAddressDetailModel>& detailModel() const { return detailModel_; }
    // FieldTag is unscoped and converts to int, so field(streetTag) compiles, but so does a number
    // that names no field.
    std::shared_ptr<platform::TextField> field(int tag) const;
    const std::shared_ptr<platform::Button>& actionButton() const { return actionButton_; }
    // Returned by value, unlike the other getters: the list belongs to the caller, while the
    // buttons in it are shared.
    std::vector<std::shared_ptr<platform::Button>> footerButtons() const;
    const std::shared_ptr<platform::PickerView>& picker() const { return picker_; }
    // The picker's bar of 取消 and 确定.
    const std::shared_ptr<platform::View>& pickerBar() const { return pickerBar_; }
    Phase phase() const { return phase_; }
    // The column lists are handed out by reference, so an iterator taken from one does not survive
    // a rebuild of that list.
    const std::vector<std::shared_ptr<KestoAddressCityVo>>& provinceList() const { return provinceList_; }
    const std::vector<std::shared_ptr<KestoAddressCityVo>>& cityList() const { return cityList_; }
    const std::vector<std::shared_ptr<KestoAddressCityVo>>& areaList() const { return areaList_; }
    const std::shared_ptr<EFAlertView>& tips() const { return tips_; }

    void editOrSave();
    void save();
    void makeDefault();
    void confirmDelete();
    void deleteAddress();
    void openRegionPicker();
    void confirmRegion();
    void cancelRegion();
    void hideKeyboard();

    // Picker.
    int numberOfComponentsInPickerView(platform::PickerView&) override { return 3; }
    // The picker is told of three columns, so component runs from 0 to 2, the range defaultRows_
    // has slots for.
    int pickerViewNumberOfRowsInComponent(platform::PickerView&, int component) override;
    std::optional<std::string> pickerViewTitleForRow(platform::PickerView&, int row, int component) override;
    void pickerViewDidSelectRow(platform::PickerView&, int row, int component) override;
    // Text fields.
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(
        platform::TextField& field, platform::Range range, std::string_view replacement) override;
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;

private:
    void requestFailed(const QKErrorDescriptionPtr& error);
    void fillForm();
    void buildFooter();
    void buildRows();
    void applyEditability();
    void reloadRecord();
    void finish(const platform::Value& reply);
    void showTipAlert(const std::string& text);
    void closePicker();
    void setTableTop(double y);
    void lookUpDefaultRows();
    void buildCities();
    void buildCounties();
    const std::vector<std::shared_ptr<KestoAddressCityVo>>& column(int component) const;
    std::shared_ptr<KestoAddressCityVo> blankEntry() const;
    void postTip(int code);

    std::shared_ptr<KestoAddressListVo> record_ = std::make_shared<KestoAddressListVo>();
    // This default and the next belong together: style 2 adds an address, and adding needs
    // editable fields.
    int addressStyle_ = 2;
    bool editable_ = true;
    bool needLog_ = false;
    // Weak, so this page does not keep the other screen alive; lock it and check the result before
    // use.
    std::weak_ptr<platform::ViewController> returnScreen_;
    AddAddressCallBack addAddressallBack_;
    std::shared_ptr<KestoAddressDetailModel> detailModel_;
    std::vector<std::shared_ptr<platform::TextField>> fields_;
    std::vector<std::shared_ptr<platform::Object>> rows_;
    std::shared_ptr<platform::Button> actionButton_;
    std::shared_ptr<EFAlertView> tips_;
    // Has to return to false however a request ends, failure included; left true, the screen would
    // go on ignoring taps.
    bool requestUnderWay_ = false;

    std::vector<std::shared_ptr<KestoAddressCityVo>> addressCityList_;
    std::vector<std::shared_ptr<KestoAddressCityVo>> provinceList_;
    std::vector<std::shared_ptr<KestoAddressCityVo>> cityList_;
    std::vector<std::shared_ptr<KestoAddressCityVo>> areaList_;
    KestoAddressRegion working_;
    KestoAddressRegion confirmed_;
    // One row number for each picker column, with 0 the first row; a fourth column would need a
    // fourth slot.
    int defaultRows_[3] = {0, 0, 0};
    Phase phase_ = Phase::closed;
    std::shared_ptr<platform::PickerView> picker_;
    std::shared_ptr<platform::View> pickerBar_;
};
