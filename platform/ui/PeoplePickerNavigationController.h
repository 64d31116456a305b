#pragma once

#include <memory>
#include <vector>

#include "platform/device/Contacts.h"
#include "platform/ui/NavigationController.h"

namespace platform {

class PeoplePickerNavigationController;

// The properties of a contact the picker's detail can show.
enum class PersonProperty { Phone, Email };

class PeoplePickerNavigationControllerDelegate {
public:
    virtual ~PeoplePickerNavigationControllerDelegate() = default;
    // A contact was tapped in the list; YES shows its details.
    virtual bool peoplePickerShouldContinueAfterSelectingPerson(PeoplePickerNavigationController&, const Contact&)
    {
        return true;
    }
    // A value of the contact's details was tapped (identifier: its index among the
    // property's values); YES would act on it, which here does nothing.
    virtual bool peoplePickerShouldContinueAfterSelectingPersonProperty(
        PeoplePickerNavigationController&, const Contact&, PersonProperty, int /*identifier*/)
    {
        return false;
    }
    // Not overridden: the picker dismisses itself.
    virtual void peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController& picker);
};

// The stand-in of the phone's people picker: the contacts of the address book stand-in
// by composite name (a contact without a name by its first number) under "取消"; a tap
// asks the delegate, which may let the picker show the contact's details (its displayed
// properties, one row per value). Presented modally. Main thread.
class PeoplePickerNavigationController : public NavigationController {
public:
    static std::shared_ptr<PeoplePickerNavigationController> make();
    explicit PeoplePickerNavigationController(MakeKey key);

    std::shared_ptr<PeoplePickerNavigationControllerDelegate> peoplePickerDelegate() const
    {
        return delegate_.lock();
    }
    void setPeoplePickerDelegate(std::weak_ptr<PeoplePickerNavigationControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::vector<PersonProperty>& displayedProperties() const { return displayedProperties_; }
    void setDisplayedProperties(std::vector<PersonProperty> properties);

    // The contacts listed, read when the picker is made.
    const std::vector<Contact>& contacts() const { return contacts_; }
    // What a tap on a contact's row and on "取消" do (also reached by touches).
    void selectPersonAtIndex(std::size_t index);
    void selectPropertyAtIndex(PersonProperty property, int identifier);
    void cancel();
    // The contact whose details are shown, or null.
    const Contact* shownPerson() const { return shown_ ? &*shown_ : nullptr; }

    // The text a contact's row shows.
    static std::string listedName(const Contact& contact);

private:
    void showPerson(const Contact& contact);
    std::weak_ptr<PeoplePickerNavigationControllerDelegate> delegate_;
    std::vector<PersonProperty> displayedProperties_ {PersonProperty::Phone, PersonProperty::Email};
    std::vector<Contact> contacts_;
    std::optional<Contact> shown_;
};

} // namespace platform
