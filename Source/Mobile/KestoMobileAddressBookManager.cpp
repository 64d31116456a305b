/*
 * Answers two questions for the top-up screens: whether the contacts may be read, and which
 * contact owns each number shown. Results go to a weakly held delegate, so a listener that has
 * gone is skipped. The name search runs through numbersOf and checkPersonPhone and writes straight
 * onto the shared entries.
 */
#include "Source/Mobile/KestoMobileAddressBookManager.h"

#include <mutex>

#include "Source/Mobile/KestoMobileRechargeVCL.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

using platform::AddressBook;

std::shared_ptr<KestoMobileAddressBookManager> KestoMobileAddressBookManager::make()
{
    return std::make_shared<KestoMobileAddressBookManager>();
}

KestoMobileAddressBookManager& KestoMobileAddressBookManager::sharedInstance()
{
    // The instance is made through make() because askAddressBookAccess calls shared_from_this,
    // which needs an owning shared_ptr.
    static std::once_flag once;
    static std::shared_ptr<KestoMobileAddressBookManager> shared;
    std::call_once(once, [] { shared = make(); });
    return *shared;
}

std::int32_t KestoMobileAddressBookManager::askAddressBookAccess()
{
    if (!AddressBook::hasAccessRequest()) return -1;
    switch (AddressBook::authorizationStatus()) {
    case AddressBook::AuthorizationStatus::NotDetermined: {
        // The request holds the manager until the answer is back on the main thread.
        auto self = std::static_pointer_cast<KestoMobileAddressBookManager>(shared_from_this());
        AddressBook::requestAccess([self](bool granted) {
            platform::RunLoop::main().post([self, granted] {
                if (auto listener = self->delegate.lock()) listener->askAccessOfAddressBook(granted);
            });
        });
        return 0;
    }
    case AddressBook::AuthorizationStatus::Authorized:
        return 1;
    default:
        if (auto listener = delegate.lock()) listener->tipAccessOfAddressBook();
        return -1;
    }
}

std::string KestoMobileAddressBookManager::findAddressBookRecordName(const platform::Contact& contact)
{
    return contact.compositeName();
}

std::vector<std::string> KestoMobileAddressBookManager::numbersOf(const platform::Contact& contact)
{
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < contact.phoneCount(); ++i) {
        // A phone without a value counts as length 0 and ends the list too. The length is taken
        // before formatting: "138 0000 0000" has 13 characters and is kept as "13800000000".
        const std::string value = contact.phoneAt(i).value_or("");
        // The first short value (a landline, an extension) ends the contact's numbers.
        if (platform::utf16Length(value) < 11) break;
        numbers.push_back(KestoMobileRechargeVCL::reStringFormatter(value));
    }
    return numbers;
}

void KestoMobileAddressBookManager::checkPersonPhone(const std::vector<std::string>& phones, const std::string& name)
{
    // The match is exact, so an entry must hold bare digits; repeated entries for one number are
    // all named.
    for (const auto& entry : showInfoArray)
        for (const auto& phone : phones)
            if (entry->rechargPhone == phone) entry->rechargeNick = name;
}

void KestoMobileAddressBookManager::confirmAccessOfAddressBookWithArray(const KestoRechargeHistory& entries)
{
    // Stored even when access is then refused. The copy shares its entries with the caller, who
    // therefore sees the names without a return value.
    showInfoArray = entries;
    if (!AddressBook::hasAccessRequest()) return;
    if (AddressBook::authorizationStatus() != AddressBook::AuthorizationStatus::Authorized) {
        if (auto listener = delegate.lock()) listener->failGetAccessOfAddressBook();
        return;
    }
    for (const auto& contact : AddressBook::allContacts()) {
        // With no entries there is nothing to name, yet the listener is still told of the finish.
        if (showInfoArray.empty()) break;
        checkPersonPhone(numbersOf(contact), findAddressBookRecordName(contact));
    }
    if (auto listener = delegate.lock()) listener->finishFindNameOfAddressBook();
}
