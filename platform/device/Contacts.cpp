/*
 * Keeps an address book in property lists in the sandbox's library folder: one file holds the
 * access status, the other the contacts. requestAccess() decides and stores the status, which
 * allContacts() checks before it reads anything. One mutex guards the status file and the answer
 * set for tests. As the status is on disk, it is read afresh at each call and not cached.
 */
#include "platform/device/Contacts.h"

#include <cstdlib>
#include <thread>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {

// Not recursive: code that holds it must not call authorizationStatus() or another function that
// takes it.
std::mutex& lock()
{
    static std::mutex m;
    return m;
}

std::optional<bool>& nextAnswer()
{
    static std::optional<bool> answer;
    return answer;
}

// Creates the folder whenever a path is asked for, so reading needs no set-up either.
std::string folder()
{
    const std::string path = Sandbox::libraryPath() + "/Contacts";
    Sandbox::createDirectory(path);
    return path;
}

std::string accessPath() { return folder() + "/access.plist"; }

const char* nameOf(AddressBook::AuthorizationStatus status)
{
    switch (status) {
    case AddressBook::AuthorizationStatus::Restricted:
        return "restricted";
    case AddressBook::AuthorizationStatus::Denied:
        return "denied";
    case AddressBook::AuthorizationStatus::Authorized:
        return "authorized";
    default:
        return "notDetermined";
    }
}

// Takes no lock itself; callers already hold it.
void store(AddressBook::AuthorizationStatus status)
{
    writePropertyListToFile(Value::dictionary({{"status", Value(nameOf(status))}}), accessPath(), false);
}

// Keeps a missing or non-string value apart from an empty string.
std::optional<std::string> text(const Value& v) { return v.isString() ? v.optionalString() : std::nullopt; }

} // namespace

// Family name first and no separators: last "A" and first "B" with no middle name give "AB".
std::string Contact::compositeName() const
{
    return lastName.value_or("") + middleName.value_or("") + firstName.value_or("");
}

std::optional<std::string> Contact::phoneAt(std::size_t index) const
{
    return index < phones.size() ? std::optional<std::string>(phones[index]) : std::nullopt;
}

AddressBook::AuthorizationStatus AddressBook::authorizationStatus()
{
    std::lock_guard guard(lock());
    // Text other than the three names below reads as NotDetermined.
    const std::string stored = propertyListFromFile(accessPath())["status"].stringValue();
    if (stored == "authorized") return AuthorizationStatus::Authorized;
    if (stored == "denied") return AuthorizationStatus::Denied;
    if (stored == "restricted") return AuthorizationStatus::Restricted;
    return AuthorizationStatus::NotDetermined;
}

void AddressBook::requestAccess(std::function<void(bool granted)> completion)
{
    // The test's answer wins, then the environment variable, then granting. Only the exact text
    // "denied" refuses; an empty variable counts as unset.
    bool granted = true;
    {
        std::lock_guard guard(lock());
        if (nextAnswer()) {
            granted = *nextAnswer();
        } else if (const char* setting = std::getenv(accessVariable); setting && *setting) {
            granted = std::string(setting) != "denied";
        }
        // Replaces whatever status was stored, and does so before the completion can run.
        store(granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied);
    }
    // The completion runs on a new thread and outside the lock, so it may query the address book,
    // but must move to the main thread itself if it needs it.
    std::thread([completion = std::move(completion), granted] {
        if (completion) completion(granted);
    }).detach();
}

std::vector<Contact> AddressBook::allContacts()
{
    std::vector<Contact> contacts;
    if (authorizationStatus() != AuthorizationStatus::Authorized) return contacts;
    const Value list = propertyListFromFile(contactsPath());
    if (!list.isArray()) return contacts;
    for (const Value& each : *list.array()) {
        // Entries that are not dictionaries are skipped; a dictionary without usable fields still
        // gives an empty contact.
        if (!each.isDictionary()) continue;
        Contact contact;
        contact.firstName = text(each["firstName"]);
        contact.middleName = text(each["middleName"]);
        contact.lastName = text(each["lastName"]);
        // Null when the value is not an array, which leaves the contact without phones.
        if (const Array* phones = each["phones"].array())
            for (const Value& phone : *phones)
                if (phone.isString()) contact.phones.push_back(phone.stringValue());
        contacts.push_back(std::move(contact));
    }
    return contacts;
}

std::string AddressBook::contactsPath() { return folder() + "/contacts.plist"; }

void AddressBook::setAuthorizationStatusForTesting(AuthorizationStatus status)
{
    std::lock_guard guard(lock());
    store(status);
}

void AddressBook::setNextAnswerForTesting(std::optional<bool> granted)
{
    std::lock_guard guard(lock());
    // An empty optional hands the decision back to the environment variable or the default.
    nextAnswer() = granted;
}

bool AddressBook::writeContacts(const std::vector<Contact>& contacts)
{
    auto list = makeArray();
    for (const Contact& c : contacts) {
        auto phones = makeArray();
        for (const auto& phone : c.phones)
            phones->addObject(Value(phone));
        // Phones are written even when there are none, names only when set, so an absent name
        // reads back as absent, not as "".
        auto entry = makeDictionary({{"phones", Value(phones)}});
        if (c.firstName) entry->setObject("firstName", Value(*c.firstName));
        if (c.middleName) entry->setObject("middleName", Value(*c.middleName));
        if (c.lastName) entry->setObject("lastName", Value(*c.lastName));
        list->addObject(Value(entry));
    }
    // Replaces the whole list; nothing is merged with contacts written earlier.
    return writePropertyListToFile(Value(list), contactsPath(), false);
}

} // namespace platform
