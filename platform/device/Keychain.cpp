/*
 * Stores values by service and account, in the desktop's Secret Service when one can be reached
 * and otherwise encrypted in a property list inside the sandbox. The public calls take one lock,
 * read the whole list, and write it back whole when it changes. Reads and writes first move clear
 * values left in the list to the service or seal them. The sealing key lives in the user's
 * configuration folder, apart from the list, and both are needed to open a sealed value.
 */
#include "platform/device/Keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include <libsecret/secret.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StorageSpace.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {

// The file holds an array of items {"svce", "acct", "v_Sealed"}: an array rather than
// nested dictionaries, so any service or account text is a valid entry. "v_Sealed" is
// the value sealed with the user's key (AES-256-GCM: nonce, text, tag); "v_Data", the
// value in the clear, is what older versions wrote, read once and sealed.
constexpr std::string_view ServiceKey = "svce";
constexpr std::string_view AccountKey = "acct";
constexpr std::string_view ClearKey = "v_Data";
constexpr std::string_view SealedKey = "v_Sealed";
constexpr std::size_t KeySize = 32, NonceSize = 12, TagSize = 16;
using SealingKey = std::array<unsigned char, KeySize>;

// Held by get, set and remove from reading the list to writing it back, so two threads cannot lose
// each other's changes. It is not recursive: the helpers run with it held and must not take it or
// call those three.
std::mutex& storeMutex()
{
    static std::mutex m;
    return m;
}

bool fileExists(const std::string& file)
{
    struct stat info { };
    return ::stat(file.c_str(), &info) == 0;
}

bool forcedToFile()
{
    const char* mode = std::getenv("KESTO_KEYCHAIN");
    return mode && std::string_view(mode) == "file";
}

// ---- the user's sealing key, outside every sandbox ----

std::string configFolder()
{
    // A relative or empty path is passed over, as it would make the key's place depend on the
    // working directory. An empty result leaves sealingKey without a key.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') return config;
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.config";
    return {};
}

// Takes a key only from a file that belongs to this user, gives group and others no permission and
// yields all 32 bytes. Mode 0600 passes, as 0600 & 077 is 0; 0640 leaves 040 and is refused. The
// checks use the open descriptor, so they concern the very file that is read, and O_NOFOLLOW
// refuses a symbolic link as the last part of the path.
std::optional<SealingKey> readKey(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    SealingKey key {};
    struct stat info { };
    const bool ok = ::fstat(fd, &info) == 0 && info.st_uid == ::getuid() && (info.st_mode & 077) == 0
        && ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!ok) return std::nullopt;
    return key;
}

// The key of $XDG_CONFIG_HOME/kesto/keychain.key (0600 in a 0700 folder), made on first use;
// a copied sandbox does not hold it. Made whole under a temporary name and linked into
// place, so two processes starting at once end with the same key.
std::optional<SealingKey> sealingKey(bool make)
{
    const std::string base = configFolder();
    if (base.empty()) return std::nullopt;
    const std::string folder = base + "/kesto", file = folder + "/keychain.key";
    if (auto key = readKey(file)) return key;
    // A key file that exists but was refused is not replaced: values sealed with its key could not
    // be opened with a new one.
    if (!make || fileExists(file)) return std::nullopt;
    ::mkdir(base.c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    SealingKey key {};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
    // It sits in the key's own folder because a hard link cannot cross file systems. mkostemp
    // writes the chosen name over the X's, so the string must be mutable.
    std::string temporary = folder + "/.keychain.key.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // The bytes are synced before the link below gives them their final name, so that name does
    // not appear on a key still being written.
    const bool written = ::fchmod(fd, 0600) == 0
        && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    // Comes before close, which may change errno.
    if (!written) noteWriteFailure(errno);
    ::close(fd);
    // link fails if the name is taken, where rename would replace the other process's key. That
    // failure is what leads to the read below.
    const bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
    ::unlink(temporary.c_str());
    if (linked) return key;
    return readKey(file); // another process made it first
}

// Binds the value to its item, so a sealed value moved to another item does not open.
std::string sealedContext(std::string_view service, std::string_view account)
{
    // The zero bytes mark where the names begin: without them "ab" with "c" and "a" with "bc"
    // would give the same context. Changing this layout makes values already sealed impossible to
    // open.
    std::string context = "kesto-keychain";
    context += '\0';
    context += service;
    context += '\0';
    context += account;
    return context;
}

// Frees the context on every way out of seal and unseal. The allocation may fail, so both test ctx
// before using it. A copy would free the same context twice.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<Data> seal(const SealingKey& key, std::string_view service, std::string_view account, std::string_view value)
{
    // Nonce, ciphertext and tag lie end to end, and GCM ciphertext is as long as its text: a
    // 5-byte value takes 12 + 5 + 16 = 33 bytes.
    Data out(NonceSize + value.size() + TagSize);
    // A fresh nonce for each sealing: GCM loses its protection if one is used twice with the same
    // key.
    if (RAND_bytes(out.data(), NonceSize) != 1) return std::nullopt;
    CipherContext c;
    const std::string aad = sealedContext(service, account);
    int n = 0;
    // The order is fixed: key and nonce, then the context (a null output means authenticated but
    // not encrypted), then the text, and the tag only after the final step. The first failure ends
    // the chain.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key.data(), out.data()) != 1
        || EVP_EncryptUpdate(c.ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(aad.data()),
               static_cast<int>(aad.size()))
            != 1
        || EVP_EncryptUpdate(c.ctx, out.data() + NonceSize, &n, reinterpret_cast<const unsigned char*>(value.data()),
               static_cast<int>(value.size()))
            != 1
        || EVP_EncryptFinal_ex(c.ctx, out.data() + NonceSize + n, &n) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, TagSize, out.data() + NonceSize + value.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> unseal(const SealingKey& key, std::string_view service, std::string_view account, const Data& sealed)
{
    // Keeps the subtraction below from wrapping round. Exactly 28 bytes is valid and holds an
    // empty value.
    if (sealed.size() < NonceSize + TagSize) return std::nullopt;
    const std::size_t length = sealed.size() - NonceSize - TagSize;
    std::string value(length, '\0');
    CipherContext c;
    const std::string aad = sealedContext(service, account);
    Data tag(sealed.end() - TagSize, sealed.end());
    int n = 0;
    // The text is decrypted before it is verified. Only the final step compares the tag, so value
    // must not be used until the whole chain has succeeded; a wrong key, service or account fails
    // there.
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1
        || EVP_DecryptUpdate(c.ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(aad.data()),
               static_cast<int>(aad.size()))
            != 1
        || EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(value.data()), &n, sealed.data() + NonceSize,
               static_cast<int>(length))
            != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(value.data()) + n, &n) != 1)
        return std::nullopt;
    return value;
}

// ---- the desktop's Secret Service ----

const SecretSchema* schema()
{
    // The attribute names must match those passed to the lookup, store and clear calls. The
    // sandbox root is one of them, so the same service and account in two sandboxes are separate
    // items.
    static const SecretSchema s = {"org.kesto.Keychain", SECRET_SCHEMA_NONE,
        {{"sandbox", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Asks the bus daemon itself and waits at most 2000 ms. An error, a timeout or a reply of another
// type than the one given counts as no. The reply is released after read returns, so read must not
// keep pointers into it.
bool busAnswers(GDBusConnection* bus, const char* method, const GVariantType* type, GVariant* args,
    const std::function<bool(GVariant*)>& read)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", method, args, type, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    const bool answer = read(reply);
    g_variant_unref(reply);
    return answer;
}

// A session bus is there (never started for us) and a Secret Service owns its name or can
// be started on it. Asked once a process.
bool secretServiceRuns()
{
    // Tested outside the cached answer, so the variable takes effect even after the bus has been
    // asked.
    if (forcedToFile()) return false;
    static const bool runs = [] {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!bus) {
            g_clear_error(&error);
            return false;
        }
        constexpr const char* name = "org.freedesktop.secrets";
        bool found = busAnswers(bus, "NameHasOwner", G_VARIANT_TYPE("(b)"), g_variant_new("(s)", name),
            [](GVariant* reply) {
                gboolean owned = FALSE;
                g_variant_get(reply, "(b)", &owned);
                return owned == TRUE;
            });
        // A service that is not running yet still counts if the bus can start it on demand.
        if (!found)
            found = busAnswers(bus, "ListActivatableNames", G_VARIANT_TYPE("(as)"), nullptr, [&](GVariant* reply) {
                GVariantIter* names = nullptr;
                const gchar* each = nullptr;
                bool listed = false;
                g_variant_get(reply, "(as)", &names);
                // "&s" lends pointers into the reply, so the names are not freed one by one.
                while (g_variant_iter_next(names, "&s", &each))
                    listed = listed || std::strcmp(each, name) == 0;
                g_variant_iter_free(names);
                return listed;
            });
        g_object_unref(bus);
        return found;
    }();
    return runs;
}

// Values go to the service in base64, so any bytes are kept whole.
std::optional<std::string> secretGet(std::string_view service, std::string_view account)
{
    GError* error = nullptr;
    // The C interface needs terminated strings, which a string_view does not promise, hence the
    // copies.
    const std::string s(service), a(account), root = Sandbox::root();
    gchar* found = secret_password_lookup_sync(
        schema(), nullptr, &error, "sandbox", root.c_str(), "service", s.c_str(), "account", a.c_str(), nullptr);
    g_clear_error(&error);
    // A missing item and a failed lookup look the same here; in both cases get goes on to the
    // file.
    if (!found) return std::nullopt;
    const auto bytes = base64Decode(found);
    secret_password_free(found);
    if (!bytes) return std::nullopt;
    return stringFromData(*bytes);
}

bool secretSet(std::string_view service, std::string_view account, std::string_view value)
{
    GError* error = nullptr;
    const std::string s(service), a(account), root = Sandbox::root(), label = "Kesto: " + s;
    const std::string encoded = base64Encode(value);
    const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
        encoded.c_str(), nullptr, &error, "sandbox", root.c_str(), "service", s.c_str(), "account", a.c_str(),
        nullptr);
    g_clear_error(&error);
    return stored == TRUE;
}

bool secretRemove(std::string_view service, std::string_view account)
{
    GError* error = nullptr;
    const std::string s(service), a(account), root = Sandbox::root();
    secret_password_clear_sync(
        schema(), nullptr, &error, "sandbox", root.c_str(), "service", s.c_str(), "account", a.c_str(), nullptr);
    // The call's own result is also false when there was nothing to clear, so the error tells a
    // failure from an absent item.
    const bool failed = error != nullptr;
    g_clear_error(&error);
    return !failed;
}

// ---- the sandbox's file ----

// The items, an empty array when there is no file yet; nil when the file cannot be read.
Value readItems(const std::string& file)
{
    if (!fileExists(file)) return Value::array({});
    Value items = propertyListFromFile(file);
    // Nil instead of an empty array makes set and remove give up, so contents that could not be
    // understood are not overwritten.
    if (!items.isArray()) return Value();
    return items;
}

// An item lacking either name matches nothing, so itemsWithout carries it over untouched.
bool matches(const Value& item, std::string_view service, std::string_view account)
{
    const auto s = item[ServiceKey].string();
    const auto a = item[AccountKey].string();
    return s && a && *s == service && *a == account;
}

// Every item but the one of this service and account.
Value itemsWithout(const Value& items, std::string_view service, std::string_view account)
{
    // Drops duplicates of the pair too. Callers compare the counts to learn whether anything was
    // dropped.
    Value kept = Value::array({});
    for (std::size_t i = 0; i < items.count(); ++i) {
        if (!matches(items[i], service, account)) kept.array()->addObject(items[i]);
    }
    return kept;
}

Value sealedItem(std::string_view service, std::string_view account, const Data& sealed)
{
    return Value::dictionary({
        {std::string(ServiceKey), Value(std::string(service))},
        {std::string(AccountKey), Value(std::string(account))},
        {std::string(SealedKey), Value(sealed)},
    });
}

// The clear items an older version wrote, moved to the Secret Service or sealed, the file
// rewritten without them. Items that cannot be moved yet stay as they are.
Value withoutClearItems(const Value& items, const std::string& file)
{
    bool clear = false;
    for (std::size_t i = 0; i < items.count(); ++i)
        clear = clear || items[i][ClearKey].data();
    if (!clear) return items;
    const bool service = secretServiceRuns();
    // The key is fetched only when there is no service. If the service runs but refuses a value,
    // that item therefore stays in the clear until a later call.
    const auto key = service ? std::nullopt : sealingKey(true);
    Value kept = Value::array({});
    for (std::size_t i = 0; i < items.count(); ++i) {
        const Value item = items[i];
        const Data* data = item[ClearKey].data();
        const auto s = item[ServiceKey].string();
        const auto a = item[AccountKey].string();
        if (!data || !s || !a) {
            kept.array()->addObject(item);
            continue;
        }
        const std::string value = stringFromData(*data);
        if (service && secretSet(*s, *a, value)) continue;
        if (auto sealed = key ? seal(*key, *s, *a, value) : std::nullopt) {
            kept.array()->addObject(sealedItem(*s, *a, *sealed));
            continue;
        }
        kept.array()->addObject(item);
    }
    // After a failed write the caller goes on with the old list, which is what the file should
    // still hold, and the next get or set tries again.
    return writePropertyListToFile(kept, file) ? kept : items;
}

std::optional<std::string> fileGet(const Value& items, std::string_view service, std::string_view account)
{
    for (std::size_t i = 0; i < items.count(); ++i) {
        const Value item = items[i];
        if (!matches(item, service, account)) continue;
        if (const Data* sealed = item[SealedKey].data()) {
            // Reading does not make a key, since a new one could not open what is already sealed.
            // A missing key or a failed unseal gives nullopt, just like an absent item.
            const auto key = sealingKey(false);
            return key ? unseal(*key, service, account, *sealed) : std::nullopt;
        }
        if (const Data* data = item[ClearKey].data()) return stringFromData(*data);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::string Keychain::path()
{
    const std::string folder = Sandbox::libraryPath() + "/Keychains";
    Sandbox::createDirectory(folder);
    return folder + "/items.plist";
}

// Tells which store is tried first. With the service running, set still falls back to the sealed
// file when the service refuses a value.
const char* Keychain::store()
{
    return secretServiceRuns() ? "Secret Service" : "sealed file";
}

std::optional<std::string> Keychain::get(std::string_view service, std::string_view account)
{
    std::lock_guard lock(storeMutex());
    const std::string file = path();
    Value items = readItems(file);
    // So even a read may create the key and rewrite the file.
    if (items.isArray()) items = withoutClearItems(items, file);
    // The service comes first because its value is the newer one if an old copy is left in the
    // file. A value it does not have may still be in the file from a set it refused.
    if (secretServiceRuns())
        if (auto value = secretGet(service, account)) return value;
    return fileGet(items, service, account);
}

bool Keychain::set(std::string_view service, std::string_view account, std::string_view value)
{
    std::lock_guard lock(storeMutex());
    const std::string file = path();
    Value items = readItems(file);
    if (!items.isArray()) return false;
    items = withoutClearItems(items, file);
    Value kept = itemsWithout(items, service, account);
    // The service now holds the value, so an old copy must leave the file, or get could return it
    // when a lookup fails. Equal counts mean there was none and save the write: with 3 items and
    // one match, kept has 2 and the file is written.
    if (secretServiceRuns() && secretSet(service, account, value))
        return kept.count() == items.count() || writePropertyListToFile(kept, file);
    // Never in the clear: without a key the set fails.
    const auto key = sealingKey(true);
    const auto sealed = key ? seal(*key, service, account, value) : std::nullopt;
    if (!sealed) return false;
    // The old item was dropped from kept above, so the pair ends up in the list once.
    kept.array()->addObject(sealedItem(service, account, *sealed));
    return writePropertyListToFile(kept, file);
}

bool Keychain::remove(std::string_view service, std::string_view account)
{
    std::lock_guard lock(storeMutex());
    const std::string file = path();
    const Value items = readItems(file);
    if (!items.isArray()) return false;
    // The service goes first: if it fails, the file is still unchanged and the caller can repeat
    // the whole removal.
    if (secretServiceRuns() && !secretRemove(service, account)) return false;
    Value kept = itemsWithout(items, service, account);
    // Nothing to drop counts as success, so removing an absent item returns true without a write.
    if (kept.count() == items.count()) return true;
    return writePropertyListToFile(kept, file);
}

} // namespace platform
