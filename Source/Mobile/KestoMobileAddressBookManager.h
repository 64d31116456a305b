#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "platform/device/Contacts.h"
#include "platform/foundation/Object.h"

// Told of the address book's answers; each is optional.
class KestoMobileAddressBookManagerDelegate {
public:
    virtual ~KestoMobileAddressBookManagerDelegate() = default;
    virtual void failGetAccessOfAddressBook() { }
    virtual void finishFindNameOfAddressBook() { }
    virtual void tipAccessOfAddressBook() { }
    virtual void askAccessOfAddressBook(bool granted) { (void)granted; }
};

// The address-book side of top-up: the access checks, and the contact names of the
// numbers shown. Main thread; the access answer is brought back to it.
class KestoMobileAddressBookManager : public platform::Object {
public:
    static std::shared_ptr<KestoMobileAddressBookManager> make();
    static KestoMobileAddressBookManager& sharedInstance();

    std::weak_ptr<KestoMobileAddressBookManagerDelegate> delegate;
    KestoRechargeHistory showInfoArray;

    // 1 granted already; 0 asked now (the answer follows as askAccessOfAddressBook);
    // -1 denied or restricted (after tipAccessOfAddressBook).
    std::int32_t askAddressBookAccess();
    // Names the entries from the contacts; the last matching contact wins.
    void confirmAccessOfAddressBookWithArray(const KestoRechargeHistory& entries);
    static std::string findAddressBookRecordName(const platform::Contact& contact);
    void checkPersonPhone(const std::vector<std::string>& phones, const std::string& name);
    // The values in their stored order up to the first one shorter than 11 characters,
    // spaces and dashes removed; a "+86" stays, so such a number names no history entry.
    static std::vector<std::string> numbersOf(const platform::Contact& contact);
};
