#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One contact of the address book.
struct Contact {
    std::optional<std::string> firstName, middleName, lastName;
    // The phone values in their stored order, as written.
    std::vector<std::string> phones;

    // Last, middle and first name joined with no separator; "" without any.
    std::string compositeName() const;
    std::size_t phoneCount() const { return phones.size(); }
    std::optional<std::string> phoneAt(std::size_t index) const;
};

// The stand-in for the phone's address book. The contacts come from a property list in
// the sandbox (Library/Contacts/contacts.plist: an array of {"firstName", "middleName",
// "lastName", "phones": [...]}) that a test or a person writes; the client never reads a
// real address book. The access answer comes from the setting KESTO_CONTACTS_ACCESS
// ("granted", the default, or "denied") or from a test, on another thread, and is kept in
// the sandbox (Library/Contacts/access.plist). Any thread.
class AddressBook {
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };
    static constexpr const char* accessVariable = "KESTO_CONTACTS_ACCESS";

    static AuthorizationStatus authorizationStatus();
    // Whether the system offers the access request (always, here).
    static bool hasAccessRequest() { return true; }
    // The answer (granted or not) comes on another thread; the status is set first.
    static void requestAccess(std::function<void(bool granted)> completion);
    // In the file's order; none without access or file.
    static std::vector<Contact> allContacts();

    static std::string contactsPath();
    // Tests: the status as if answered before, and the next request's answer.
    static void setAuthorizationStatusForTesting(AuthorizationStatus status);
    static void setNextAnswerForTesting(std::optional<bool> granted);
    // Writes the contacts file (tests, and the run command's demo address book).
    static bool writeContacts(const std::vector<Contact>& contacts);
};

} // namespace platform
