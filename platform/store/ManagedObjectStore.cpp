/*
 * Maps typed objects onto SQLite tables: a model of entities gives the tables and columns, a store
 * creates or extends them, and a context reads rows into shared objects and writes their changes
 * back. A fetch request is first resolved against the model into a plan, then run as SQL, then
 * overlaid with the context's unsaved inserts, updates and deletes, so callers see their own edits
 * before a save. An object keeps its current values beside the last stored ones, which lets a save
 * write the changed columns alone and a rollback restore them. Objects share their context's
 * owning thread, and reads or changes by key from another thread are turned away. A save writes in
 * one transaction and touches the objects' bookkeeping after it succeeded; saveInTurn gathers
 * several saves in an outer transaction that a posted run loop task commits.
 */
#include "platform/store/ManagedObjectStore.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <set>
#include <thread>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextFolding.h"
#include "platform/store/StoreError.h"

namespace platform {

namespace {

// Boolean shares INTEGER and Date shares REAL, since SQLite has no column type for either. The
// column alone therefore cannot tell them apart, and valueFromColumn needs the attribute's type to
// restore the kind.
const char* columnType(AttributeType type)
{
    switch (type) {
    case AttributeType::Text:
        return "TEXT";
    case AttributeType::Integer:
        return "INTEGER";
    case AttributeType::Double:
        return "REAL";
    case AttributeType::Date:
        return "REAL";
    case AttributeType::Binary:
        return "BLOB";
    case AttributeType::Boolean:
        return "INTEGER";
    }
    return "BLOB";
}

// Makes a name usable as an SQL identifier even when it is a keyword such as order. Quotes inside
// the name are not doubled, so it is for names that went through the model's identifier check;
// values are bound as parameters instead.
std::string quoted(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

// A value set on an attribute, in the attribute's kind; nullopt when it does not fit.
std::optional<Value> coerceForSetting(AttributeType type, const Value& v)
{
    // Null is folded into the nil value, so the plan and the SQL builders can test isNil alone.
    if (v.isNilOrNull()) return Value();
    switch (type) {
    case AttributeType::Text:
        if (v.isString()) return v;
        break;
    case AttributeType::Integer:
        if (v.isInteger()) return v;
        // True becomes 1 and false 0. A double is refused here even when it is whole, such as 2.0;
        // coerceForComparing is more lenient.
        if (v.isBool()) return Value(static_cast<long long>(v.boolValue() ? 1 : 0));
        break;
    case AttributeType::Double:
        // The value is normalised to a double, so the integer 3 is held as 3.0.
        if (v.isNumber()) return Value(v.doubleValue());
        break;
    case AttributeType::Date:
        if (v.isDate()) return v;
        break;
    case AttributeType::Binary:
        if (v.isData()) return v;
        break;
    case AttributeType::Boolean:
        if (v.isBool()) return v;
        // Any integer other than 0 counts as true, so 5 and 1 end up as the same stored value.
        if (v.isInteger()) return Value(v.longLongValue() != 0);
        break;
    }
    return std::nullopt;
}

// Accepts one optional sign followed by at least one digit: "-12" and "+7" pass, while "", "-", "
// 7" and "7.0" do not. It checks the form and not the range.
bool looksLikeInteger(std::string_view s)
{
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// A value compared with an attribute, converted as SQLite's column affinity would
// convert it; nullopt when it can equal no stored value.
std::optional<Value> coerceForComparing(AttributeType type, const Value& v)
{
    // What could be set is compared just as it would have been stored, and nil stays nil so that
    // it can become IS NULL. The cases below deal with the kinds that setting refuses.
    if (auto exact = coerceForSetting(type, v)) return exact;
    switch (type) {
    case AttributeType::Text:
        if (v.isNumber()) return Value(v.stringValue());
        break;
    case AttributeType::Integer:
    case AttributeType::Boolean:
        // The string "12" becomes the integer 12, and for a Boolean attribute the second coercion
        // turns that into true. A string such as "1.5" fails the test and ends in nullopt.
        if (v.isString() && looksLikeInteger(*v.string()))
            return coerceForSetting(type, Value(v.longLongValue()));
        // The round trip through an integer lets whole doubles pass: 3.0 gives 3 and equals it,
        // while 3.5 has no equal integer and can match no row.
        if (v.isDouble() && v.doubleValue() == static_cast<double>(v.longLongValue()))
            return coerceForSetting(type, Value(v.longLongValue()));
        break;
    case AttributeType::Double:
        if (v.isString()) return Value(v.doubleValue());
        break;
    case AttributeType::Date:
        // The number is taken as a count of seconds, the form in which a Date column is read back.
        if (v.isNumber()) return Value(Date {v.doubleValue()});
        break;
    case AttributeType::Binary:
        break;
    }
    // The planner turns this into matchesNothing, so the request yields no rows instead of an
    // error.
    return std::nullopt;
}

// A column as read from the store, in the attribute's kind.
Value valueFromColumn(AttributeType type, const Value& v)
{
    if (v.isNilOrNull()) return Value();
    // SQLite lets a column hold values of another type than the declared one, so each case
    // converts to the attribute's kind or gives nil where it has no conversion, as for text in a
    // Date column. compareAttributeValues depends on this when it dereferences the typed
    // accessors.
    switch (type) {
    case AttributeType::Text:
        if (v.isString()) return v;
        if (v.isData()) return Value(stringFromData(*v.data()));
        return Value(v.stringValue());
    case AttributeType::Integer:
        return Value(static_cast<long long>(v.longLongValue()));
    case AttributeType::Double:
        return Value(v.doubleValue());
    case AttributeType::Date:
        return v.isNumber() ? Value(Date {v.doubleValue()}) : Value();
    case AttributeType::Binary:
        if (v.isData()) return v;
        if (v.isString()) return Value(dataFromString(*v.string()));
        return Value();
    case AttributeType::Boolean:
        return Value(v.longLongValue() != 0);
    }
    return Value();
}

// The order SQLite gives stored values of one attribute: NULL first, then by value.
int compareAttributeValues(AttributeType type, const Value& a, const Value& b)
{
    // Nils are settled before the switch because the cases below dereference string, date and data
    // without a check. Values that are not nil must already be in the attribute's kind.
    bool aNil = a.isNilOrNull(), bNil = b.isNilOrNull();
    if (aNil || bNil) return aNil == bNil ? 0 : (aNil ? -1 : 1);
    switch (type) {
    case AttributeType::Text: {
        // Compares by bytes, as SQLite's default BINARY collation does, so sorting in memory
        // agrees with ORDER BY: "Z" comes before "a".
        int c = a.string()->compare(*b.string());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case AttributeType::Integer:
    case AttributeType::Boolean: {
        auto x = a.longLongValue(), y = b.longLongValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case AttributeType::Double: {
        double x = a.doubleValue(), y = b.doubleValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case AttributeType::Date: {
        double x = a.date()->timeIntervalSince1970, y = b.date()->timeIntervalSince1970;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case AttributeType::Binary: {
        const Data &x = *a.data(), &y = *b.data();
        std::size_t n = std::min(x.size(), y.size());
        // The shared length decides first, then the shorter value goes first: the bytes 1 2 come
        // before 1 2 0. With a shared length of 0 memcmp is skipped, because an empty buffer may
        // have a null pointer.
        int c = n ? std::memcmp(x.data(), y.data(), n) : 0;
        if (c == 0) c = x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
    return 0;
}

std::string trimmed(std::string_view s)
{
    // For an all-blank text begin runs up to end, the second loop does nothing and the result is
    // empty.
    std::size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    return std::string(s.substr(begin, end - begin));
}

} // namespace

// Model

std::optional<std::size_t> EntityDescription::indexOfAttribute(std::string_view name) const
{
    // The match is exact in case, although SQLite ignores case in column names. The index is also
    // the attribute's slot in an object's values and, plus one, its column in a fetched row.
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].name == name) return i;
    return std::nullopt;
}

const AttributeDescription* EntityDescription::attributeNamed(std::string_view name) const
{
    auto index = indexOfAttribute(name);
    return index ? &attributes[*index] : nullptr;
}

ManagedObjectModel& ManagedObjectModel::addEntity(
    std::string name, std::vector<AttributeDescription> attributes)
{
    // Nothing is checked here; a bad or repeated name comes to light in validationError when a
    // store is opened. Growing the vector can move the entities, so pointers from entityNamed must
    // not be kept across this call.
    entities_.push_back({std::move(name), std::move(attributes)});
    return *this;
}

const EntityDescription* ManagedObjectModel::entityNamed(std::string_view name) const
{
    auto index = indexOfEntity(name);
    return index ? &entities_[*index] : nullptr;
}

std::optional<std::size_t> ManagedObjectModel::indexOfEntity(std::string_view name) const
{
    // The position found here identifies the entity in plans, in objects and in the keys of
    // registered objects. The order of entities must therefore stay fixed once a store uses the
    // model, which the store's const copy ensures.
    for (std::size_t i = 0; i < entities_.size(); ++i)
        if (entities_[i].name == name) return i;
    return std::nullopt;
}

// Gives the first problem found, or nullopt for a usable model. Both open methods call it before
// they build any SQL from the names.
std::optional<std::string> ManagedObjectModel::validationError() const
{
    // Names are compared in lower case because SQLite ignores case in table and column names:
    // "Note" and "note" would be one table.
    auto lower = [](std::string s) {
        for (auto& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::set<std::string> entityNames;
    for (const auto& entity : entities_) {
        if (!Database::isValidIdentifier(entity.name))
            return "entity name \"" + entity.name + "\" is not an identifier";
        std::string key = lower(entity.name);
        // The metadata table is created beside the entities' tables, and SQLite keeps names
        // starting with sqlite_ for itself.
        if (key == lower(PersistentStore::metadataTable) || key.rfind("sqlite_", 0) == 0)
            return "entity name \"" + entity.name + "\" is reserved";
        if (!entityNames.insert(key).second) return "entity \"" + entity.name + "\" is declared twice";
        // A fresh set for each entity, so two entities may both have an attribute called title.
        std::set<std::string> attributeNames;
        for (const auto& attribute : entity.attributes) {
            if (!Database::isValidIdentifier(attribute.name))
                return "attribute name \"" + attribute.name + "\" of " + entity.name
                    + " is not an identifier";
            std::string attributeKey = lower(attribute.name);
            // prepareSchema adds this column to each table it creates, so an attribute of that
            // name would define it twice.
            if (attributeKey == lower(PersistentStore::primaryKeyColumn))
                return "attribute name \"" + attribute.name + "\" is reserved";
            if (!attributeNames.insert(attributeKey).second)
                return "attribute \"" + attribute.name + "\" of " + entity.name + " is declared twice";
        }
    }
    return std::nullopt;
}

// Store

PersistentStore::PersistentStore(
    Token, std::shared_ptr<const ManagedObjectModel> model, std::string path, bool inMemory)
    : model_(std::move(model))
    , path_(std::move(path))
    , inMemory_(inMemory)
{
}

// The error pointer is optional throughout, so callers that do not care may pass null.
static void setError(DatabaseError* error, DatabaseError value)
{
    if (error) *error = std::move(value);
}

// True when the file is empty or was written by this layer for the same model.
static bool schemaBelongsToModel(Database& db, const ManagedObjectModel& model)
{
    // SQLite's internal tables are left out, such as sqlite_sequence, which comes with
    // AUTOINCREMENT. Otherwise they would count as application tables.
    auto tables
        = db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    if (!tables.ok()) return false;
    // A new file has no tables yet and is accepted; prepareSchema then fills it.
    if (tables.rows.empty()) return true;
    // Tables without the metadata table mean that something else wrote the file.
    if (!db.tableExists(PersistentStore::metadataTable)) return false;
    auto name
        = db.scalar(std::string("SELECT Z_VALUE FROM ") + PersistentStore::metadataTable + " WHERE Z_KEY = ?",
            {Value("model")});
    // The string test also covers a metadata table without a model row.
    if (!name.isString() || *name.string() != model.name()) return false;
    for (const auto& entity : model.entities()) {
        // A missing table is no mismatch: the model may have gained an entity, and prepareSchema
        // creates its table. A table that exists must have the key column, because fetches,
        // updates and deletes address rows by it.
        if (!db.tableExists(entity.name)) continue;
        auto columns = db.columnNames(entity.name);
        if (std::find(columns.begin(), columns.end(), PersistentStore::primaryKeyColumn) == columns.end())
            return false;
    }
    return true;
}

// Brings the tables up to the model in one transaction, so a failing step does not leave a
// half-built schema. It only adds: columns the model no longer has stay, and the type of an
// existing column is not altered.
DatabaseStatus PersistentStore::prepareSchema(Database& db)
{
    const auto& model = *model_;
    return db.transaction([&] {
        std::string meta = metadataTable;
        if (!db.execute("CREATE TABLE IF NOT EXISTS " + meta + " (Z_KEY TEXT PRIMARY KEY, Z_VALUE)").ok())
            return false;
        // On a reopened file the row is already there, and OR IGNORE keeps it instead of failing
        // on the primary key.
        if (!db.execute("INSERT OR IGNORE INTO " + meta + " (Z_KEY, Z_VALUE) VALUES ('model', ?)",
                   {Value(model.name())})
                 .ok())
            return false;
        for (const auto& entity : model.entities()) {
            if (!db.tableExists(entity.name)) {
                // With AUTOINCREMENT SQLite does not hand out the key of a deleted row again, so
                // an object still held for that row cannot come to stand for a newer one.
                // Generated keys start at 1, which leaves 0 to mean not saved yet when results are
                // sorted.
                std::string sql = "CREATE TABLE " + quoted(entity.name) + " (" + quoted(primaryKeyColumn)
                    + " INTEGER PRIMARY KEY AUTOINCREMENT";
                for (const auto& attribute : entity.attributes)
                    sql += ", " + quoted(attribute.name) + " " + columnType(attribute.type);
                sql += ")";
                if (!db.execute(sql).ok()) return false;
                // A table just created already has all its columns, so the column check below is
                // skipped.
                continue;
            }
            auto columns = db.columnNames(entity.name);
            for (const auto& attribute : entity.attributes) {
                // Compared without case, as SQLite does: if the table has "title", adding "Title"
                // would fail as a duplicate column.
                bool present = std::any_of(columns.begin(), columns.end(), [&](const std::string& c) {
                    return c.size() == attribute.name.size()
                        && std::equal(c.begin(), c.end(), attribute.name.begin(), [](char x, char y) {
                               return std::tolower(static_cast<unsigned char>(x))
                                   == std::tolower(static_cast<unsigned char>(y));
                           });
                });
                if (present) continue;
                // Rows that already exist get NULL in the new column and so read as nil.
                if (!db.execute("ALTER TABLE " + quoted(entity.name) + " ADD COLUMN " + quoted(attribute.name)
                           + " " + columnType(attribute.type))
                         .ok())
                    return false;
            }
        }
        return true;
    });
}

std::shared_ptr<PersistentStore> PersistentStore::openReportingErrors(ManagedObjectModel model, std::string path)
{
    DatabaseError error;
    // The path is passed as a copy because the reports below still need it.
    auto store = open(std::move(model), path, &error, {true});
    if (!store) {
        reportStoreError({"open", path, error.code, error.message});
        return nullptr;
    }
    // The store did open, but in place of a file that could not be used. This is reported with
    // code 0, and the text tells whether the old file was kept under another name.
    if (const auto& recovery = store->recovery())
        reportStoreError({"recover", path, 0,
            recovery->message
                + (recovery->movedAsidePath.empty() ? std::string(" (the file could not be moved aside)")
                                                    : " (moved aside to " + recovery->movedAsidePath + ")")});
    return store;
}

std::shared_ptr<PersistentStore> PersistentStore::open(
    ManagedObjectModel model, std::string path, DatabaseError* error, PersistentStoreOptions options)
{
    // A bad model is turned away before the file is opened or created.
    if (auto invalid = model.validationError()) {
        setError(error, {DatabaseError::InvalidArgument, *invalid});
        return nullptr;
    }
    // The store and its objects share this one const model, so an object can still describe its
    // entity after the store is gone.
    auto shared = std::make_shared<const ManagedObjectModel>(std::move(model));
    auto store = std::make_shared<PersistentStore>(Token {}, shared, std::move(path), false);
    // This connection serves the checks and the schema and ends with the call; contexts and
    // readers open their own through openConnection.
    Database db;
    auto check = [&](Database& d) { return schemaBelongsToModel(d, *shared); };
    if (options.recreateUnusableFile) {
        auto outcome = db.openOrRecreate(store->path_, check);
        // Kept on the store so a caller can learn that the file was replaced even though opening
        // succeeded.
        store->recovery_ = outcome.recovery;
        if (!outcome.ok()) {
            setError(error, *outcome.status.error());
            return nullptr;
        }
    } else {
        // Without the option a damaged or foreign file is an error and is not replaced.
        auto status = db.open(store->path_);
        if (status.ok() && !(db.quickCheck() && check(db)))
            status = DatabaseStatus::failure(DatabaseError::InvalidArgument,
                store->path_ + ": the file is damaged or holds another schema");
        if (!status.ok()) {
            setError(error, *status.error());
            return nullptr;
        }
    }
    if (auto status = store->prepareSchema(db); !status.ok()) {
        setError(error, *status.error());
        return nullptr;
    }
    return store;
}

std::shared_ptr<PersistentStore> PersistentStore::openInMemory(ManagedObjectModel model, DatabaseError* error)
{
    if (auto invalid = model.validationError()) {
        setError(error, {DatabaseError::InvalidArgument, *invalid});
        return nullptr;
    }
    // Connections that use the same shared-cache name see the same in-memory database, so the
    // counter gives each store of the process its own: the second one opened gets the number 2. It
    // is atomic because stores may be opened from several threads.
    static std::atomic<int> counter {0};
    std::string uri = "file:kesto-memory-store-" + std::to_string(++counter) + "?mode=memory&cache=shared";
    auto store = std::make_shared<PersistentStore>(
        Token {}, std::make_shared<const ManagedObjectModel>(std::move(model)), std::move(uri), true);
    // SQLite discards a shared in-memory database when its last connection closes. keeper_ belongs
    // to the store and holds the database alive while no context is connected.
    auto status = store->keeper_.open(store->path_);
    if (status.ok()) status = store->prepareSchema(store->keeper_);
    if (!status.ok()) {
        setError(error, *status.error());
        return nullptr;
    }
    return store;
}

DatabaseStatus PersistentStore::openConnection(Database& database) const
{
    return database.open(path_);
}

// Gives the calling thread its own connection, opened at first use and reopened if it was closed.
// The store keeps ownership of the returned pointer, which is null when opening fails.
Database* PersistentStore::readerOfThisThread() const
{
    std::unique_lock lock(readersMutex_);
    auto& reader = readers_[std::this_thread::get_id()];
    if (reader && reader->isOpen()) return reader.get();
    lock.unlock(); // opening touches the file: other threads need not wait for it
    auto made = std::make_unique<Database>();
    if (!openConnection(*made).ok()) return nullptr;
    lock.lock();
    // The slot is looked up afresh because the lock was released in between. No other running
    // thread fills it meanwhile, since the key is this thread's id.
    readers_[std::this_thread::get_id()] = std::move(made);
    return readers_[std::this_thread::get_id()].get();
}

// Object

ManagedObject::ManagedObject(Token, std::shared_ptr<const ManagedObjectModel> model, std::size_t entityIndex,
    std::weak_ptr<ManagedObjectContext> context, std::thread::id owner)
    : model_(std::move(model))
    , entityIndex_(entityIndex)
    , context_(std::move(context))
    , owner_(owner)
{
    // One slot per attribute in model order, all nil at first. committed_ starts as a copy so the
    // two vectors can be compared index by index.
    values_.resize(entity().attributes.size());
    committed_ = values_;
}

const EntityDescription& ManagedObject::entity() const
{
    // The object shares ownership of the model, so this reference holds for the object's life,
    // even without its context.
    return model_->entities()[entityIndex_];
}

const std::string& ManagedObject::entityName() const
{
    return entity().name;
}

Value ManagedObject::valueForKey(std::string_view key) const
{
    // Another thread gets nil, and so does an unknown key, so nil does not prove that the
    // attribute is unset.
    if (std::this_thread::get_id() != owner_) return {};
    auto index = entity().indexOfAttribute(key);
    return index ? values_[*index] : Value();
}

bool ManagedObject::setValue(Value value, std::string_view key)
{
    // Each refusal in this method comes before the assignment, so a false result means that the
    // old value still stands.
    if (std::this_thread::get_id() != owner_ || state_ == State::Detached) return false;
    auto context = context_.lock();
    if (!context) return false;
    auto index = entity().indexOfAttribute(key);
    if (!index) return false;
    auto coerced = coerceForSetting(entity().attributes[*index].type, value);
    if (!coerced) return false;
    values_[*index] = std::move(*coerced);
    // An inserted object needs no note: it is already listed, and its INSERT takes the values as
    // they are at the time of the save. Setting an equal value is noted too, but the save then
    // finds no difference and writes nothing.
    if (state_ == State::Saved) context->noteUpdated(*this);
    return true;
}

std::string ManagedObject::description() const
{
    std::string text = "<" + entityName() + " " + std::to_string(objectID_) + "> {";
    // The first attribute follows a blank and the others a semicolon, as in { a = 1; b = 2 }; an
    // entity without attributes gives { }.
    for (std::size_t i = 0; i < values_.size(); ++i)
        text += (i ? "; " : " ") + entity().attributes[i].name + " = " + values_[i].description();
    return text + " }";
}

// Fetch request

FetchRequest FetchRequest::fetchRequestWithEntityName(std::string entityName)
{
    FetchRequest request;
    request.entityName = std::move(entityName);
    return request;
}

// Conditions add up and are joined with AND. Key and value are checked when the request is run,
// not here.
FetchRequest& FetchRequest::where(std::string key, Value value)
{
    predicate.emplace_back(std::move(key), std::move(value));
    return *this;
}

// The prefix is folded together with the stored text when the request runs, and the key must then
// name a Text attribute.
FetchRequest& FetchRequest::whereBeginsWith(std::string key, std::string prefix)
{
    beginsWith.emplace_back(std::move(key), std::move(prefix));
    return *this;
}

// The order of calls is the order of precedence: a later key decides between rows that are equal
// in the earlier ones.
FetchRequest& FetchRequest::sortedBy(std::string key, bool ascending)
{
    sortDescriptors.push_back({std::move(key), ascending});
    return *this;
}

// A count of 0 means no limit.
FetchRequest& FetchRequest::limit(std::size_t count)
{
    fetchLimit = count;
    return *this;
}

// Reads terms of the form key = %@ or key == %@, joined by && or the word and in any case, and
// pairs them with the arguments by position. "folder = %@ AND done == %@" thus takes two
// arguments. On a false result the request is unchanged, since the terms are gathered aside and
// added at the end.
bool FetchRequest::setPredicateWithFormat(std::string_view format, const std::vector<Value>& arguments)
{
    // Split on the joiners, outside of nothing: the format holds no quoted texts.
    std::vector<std::string> terms;
    std::string text(format), current;
    std::size_t i = 0;
    auto joinerAt = [&](std::size_t at) -> std::size_t {
        if (text.compare(at, 2, "&&") == 0) return 2;
        // The word must stand alone, with white space or an end of the text on both sides, so the
        // letters "and" in a key such as brand or android do not split it. The && joiner needs no
        // blanks around it.
        if (at + 3 <= text.size() && (at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1])))
            && std::tolower(static_cast<unsigned char>(text[at])) == 'a'
            && std::tolower(static_cast<unsigned char>(text[at + 1])) == 'n'
            && std::tolower(static_cast<unsigned char>(text[at + 2])) == 'd'
            && (at + 3 == text.size() || std::isspace(static_cast<unsigned char>(text[at + 3]))))
            return 3;
        return 0;
    };
    while (i < text.size()) {
        if (std::size_t n = joinerAt(i)) {
            terms.push_back(current);
            current.clear();
            i += n;
        } else {
            current += text[i++];
        }
    }
    terms.push_back(current);
    // There is one more term than there are joiners, so an empty format still gives one empty
    // term. With no arguments the counts differ; with one argument the missing equals sign fails
    // it below.
    if (terms.size() != arguments.size()) return false;
    std::vector<std::pair<std::string, Value>> parsed;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        // Cuts at the first equals sign. For "a == %@" the key is "a" and the rest "= %@", from
        // which the second sign is then removed.
        auto eq = terms[t].find('=');
        if (eq == std::string::npos) return false;
        std::string key = trimmed(std::string_view(terms[t]).substr(0, eq));
        std::string rest = terms[t].substr(eq + 1);
        if (!rest.empty() && rest[0] == '=') rest.erase(0, 1);
        if (trimmed(rest) != "%@" || !Database::isValidIdentifier(key)) return false;
        parsed.emplace_back(std::move(key), arguments[t]);
    }
    // Appends, so conditions added earlier stay in force.
    predicate.insert(predicate.end(), parsed.begin(), parsed.end());
    return true;
}

// Context

struct ManagedObjectContext::Plan {
    // A request resolved against the model, with keys as attribute indexes and values already
    // converted. Both the SQL and matches work from it, which keeps stored and unsaved objects
    // under the same conditions. The entity pointer leads into the store's const model.
    std::size_t entityIndex = 0;
    const EntityDescription* entity = nullptr;
    std::vector<std::pair<std::size_t, Value>> predicate; // attribute index, coerced value
    std::vector<std::pair<std::size_t, std::string>> beginsWith; // attribute index, folded prefix
    std::vector<std::pair<std::size_t, bool>> sort; // attribute index, ascending
    std::size_t limit = 0;
    // Set when a compared value cannot equal any stored one; the fetch and the count then end
    // without a query.
    bool matchesNothing = false;

    // The counterpart of the WHERE clause in memory. It tests the object's current values, so
    // unsaved edits take part.
    bool matches(const ManagedObject& object) const
    {
        for (const auto& [index, value] : predicate) {
            const Value& held = object.values_[index];
            // Mirrors the SQL: a nil value asks for nil, as IS NULL does, and any other value
            // never matches nil.
            if (value.isNil() ? !held.isNil() : (held.isNil() || !(held == value))) return false;
        }
        for (const auto& [index, prefix] : beginsWith) {
            const Value& held = object.values_[index];
            // Both sides are folded, the prefix once in the plan and the held text here. Nil fails
            // the string test, as IS NOT NULL does in the query.
            if (!held.isString() || !foldedForMatching(held.stringValue()).starts_with(prefix)) return false;
        }
        return true;
    }
};

ManagedObjectContext::ManagedObjectContext(Token, std::shared_ptr<PersistentStore> store)
    : store_(std::move(store))
    , owner_(std::this_thread::get_id())
{
}

// Commits a turn that is still open. The task posted by saveInTurn holds a weak pointer and can no
// longer do it once the context is gone.
ManagedObjectContext::~ManagedObjectContext()
{
    (void)commitTurn();
}

// The context has to be owned by a shared_ptr, since it hands weak pointers to its objects. The
// thread that calls this becomes the owning thread.
std::shared_ptr<ManagedObjectContext> ManagedObjectContext::make(std::shared_ptr<PersistentStore> store)
{
    if (!store) return nullptr;
    return std::make_shared<ManagedObjectContext>(Token {}, std::move(store));
}

bool ManagedObjectContext::checkThread(DatabaseError* error) const
{
    if (isOnOwningThread()) return true;
    setError(error,
        {DatabaseError::WrongThread, "the context was used from a thread other than the one that made it"});
    return false;
}

// Opens the connection when it is first needed, so making a context does not touch the file. Later
// calls return at once.
bool ManagedObjectContext::connect(DatabaseError* error)
{
    if (db_.isOpen()) return true;
    auto status = store_->openConnection(db_);
    if (!status.ok()) setError(error, *status.error());
    return status.ok();
}

void ManagedObjectContext::noteUpdated(ManagedObject& object)
{
    // The flag keeps an object in the list once, however many values are set.
    if (object.updated_) return;
    object.updated_ = true;
    // The list holds a strong pointer, so an edited object lives until the save or rollback even
    // if the caller drops it; registered_ alone would let it go.
    updated_.push_back(object.sharedAs<ManagedObject>());
}

ManagedObjectPtr ManagedObjectContext::insertNewObject(std::string_view entityName)
{
    if (!isOnOwningThread()) return nullptr;
    auto index = store_->model().indexOfEntity(entityName);
    if (!index) return nullptr;
    auto object = std::make_shared<ManagedObject>(
        ManagedObject::Token {}, store_->sharedModel(), *index, weakAs<ManagedObjectContext>(), owner_);
    // It exists in memory until a save, and it is not registered yet because its key comes from
    // the INSERT.
    inserted_.push_back(object);
    return object;
}

bool ManagedObjectContext::hasChanges() const
{
    if (!isOnOwningThread()) return false;
    return !inserted_.empty() || !updated_.empty() || !deleted_.empty();
}

// Tells a fetch whether unsaved changes could affect its result; changes to other entities do not
// matter.
bool ManagedObjectContext::hasChangesForEntity(std::size_t entityIndex) const
{
    auto of = [&](const std::vector<ManagedObjectPtr>& list) {
        return std::any_of(
            list.begin(), list.end(), [&](const auto& o) { return o->entityIndex_ == entityIndex; });
    };
    return of(inserted_) || of(updated_) || of(deleted_);
}

// Checks the whole request before connecting, so a bad one fails without opening the file. A
// nullopt result has set the error.
std::optional<ManagedObjectContext::Plan> ManagedObjectContext::plan(
    const FetchRequest& request, DatabaseError* error)
{
    if (!checkThread(error)) return std::nullopt;
    auto index = store_->model().indexOfEntity(request.entityName);
    if (!index) {
        setError(error, {DatabaseError::UnknownEntity, "no entity named \"" + request.entityName + "\""});
        return std::nullopt;
    }
    Plan plan;
    plan.entityIndex = *index;
    plan.entity = &store_->model().entities()[*index];
    plan.limit = request.fetchLimit;
    for (const auto& [key, value] : request.predicate) {
        auto attribute = plan.entity->indexOfAttribute(key);
        if (!attribute) {
            setError(error,
                {DatabaseError::UnknownEntity, "no attribute \"" + key + "\" in " + plan.entity->name});
            return std::nullopt;
        }
        // A container or object is an error in the request, while a plain value of the wrong kind
        // merely matches nothing.
        if (value.isArray() || value.isDictionary() || value.isObject()) {
            setError(error,
                {DatabaseError::InvalidArgument, "a container or object cannot be compared with " + key});
            return std::nullopt;
        }
        auto coerced = coerceForComparing(plan.entity->attributes[*attribute].type, value);
        if (!coerced) plan.matchesNothing = true;
        plan.predicate.emplace_back(*attribute, coerced.value_or(Value()));
    }
    for (const auto& [key, prefix] : request.beginsWith) {
        auto attribute = plan.entity->indexOfAttribute(key);
        if (!attribute || plan.entity->attributes[*attribute].type != AttributeType::Text) {
            setError(error,
                {DatabaseError::InvalidArgument, "no text attribute \"" + key + "\" in " + plan.entity->name});
            return std::nullopt;
        }
        plan.beginsWith.emplace_back(*attribute, foldedForMatching(prefix));
    }
    for (const auto& sort : request.sortDescriptors) {
        auto attribute = plan.entity->indexOfAttribute(sort.key);
        if (!attribute) {
            setError(error,
                {DatabaseError::UnknownEntity, "no attribute \"" + sort.key + "\" in " + plan.entity->name});
            return std::nullopt;
        }
        plan.sort.emplace_back(*attribute, sort.ascending);
    }
    if (!connect(error)) return std::nullopt;
    return plan;
}

// Keeps one live object per row in this context, so repeated fetches give the same pointer. The
// row must hold the key in column 0 and the attributes after it in model order, as the SELECT
// statements here list them.
ManagedObjectPtr ManagedObjectContext::objectForRow(std::size_t entityIndex, const Row& row)
{
    const auto& entity = store_->model().entities()[entityIndex];
    std::int64_t key = row.integer(std::size_t {0});
    // A missing entry is created empty and an expired one locks to null, so both lead to a new
    // object.
    auto& slot = registered_[{entityIndex, key}];
    auto object = slot.lock();
    if (!object) {
        object = std::make_shared<ManagedObject>(ManagedObject::Token {}, store_->sharedModel(), entityIndex,
            weakAs<ManagedObjectContext>(), owner_);
        object->objectID_ = key;
        object->state_ = ManagedObject::State::Saved;
        slot = object;
    } else if (object->hasChanges()) {
        return object; // the context's own unsaved values win
    }
    for (std::size_t i = 0; i < entity.attributes.size(); ++i)
        object->values_[i] = valueFromColumn(entity.attributes[i].type, row.value(i + 1));
    // Both copies are set together, so a freshly read object shows no difference to a later save.
    object->committed_ = object->values_;
    return object;
}

// Runs a plan made by plan, which also opened the connection. Without unsaved changes to the
// entity the query's rows are the result, apart from the prefix filter. Otherwise the query gives
// the stored rows without a limit, and merging, sorting and cutting happen in memory.
std::vector<ManagedObjectPtr> ManagedObjectContext::fetchPlanned(
    const Plan& plan, bool applyLimit, DatabaseError* error)
{
    std::vector<ManagedObjectPtr> result;
    if (plan.matchesNothing) return result;
    const auto& entity = *plan.entity;
    bool pending = hasChangesForEntity(plan.entityIndex);
    // Folding is ICU's, not SQLite's: those rows are picked here, after the query.
    bool filtered = !plan.beginsWith.empty();

    std::string sql = "SELECT " + quoted(PersistentStore::primaryKeyColumn);
    for (const auto& attribute : entity.attributes)
        sql += ", " + quoted(attribute.name);
    sql += " FROM " + quoted(entity.name);
    std::vector<Value> values;
    for (std::size_t i = 0; i < plan.predicate.size(); ++i) {
        const auto& [index, value] = plan.predicate[i];
        sql += i ? " AND " : " WHERE ";
        // In SQL a comparison with = NULL is never true, so nil needs its own form and binds no
        // parameter.
        if (value.isNil()) {
            sql += quoted(entity.attributes[index].name) + " IS NULL";
        } else {
            sql += quoted(entity.attributes[index].name) + " = ?";
            values.push_back(value);
        }
    }
    // Carries on the count of conditions so that the first one gets WHERE and the rest AND: after
    // two predicates a prefix condition begins with AND, and with none it begins with WHERE.
    std::size_t clauses = plan.predicate.size();
    for (const auto& entry : plan.beginsWith)
        sql += (clauses++ ? " AND " : " WHERE ") + quoted(entity.attributes[entry.first].name) + " IS NOT NULL";
    sql += " ORDER BY ";
    for (const auto& [index, ascending] : plan.sort)
        sql += quoted(entity.attributes[index].name) + (ascending ? " ASC, " : " DESC, ");
    // The key comes last and settles ties, so the order is definite and matches the tie rule of
    // the sort in memory.
    sql += quoted(PersistentStore::primaryKeyColumn);
    // The database may cut the result only when nothing is dropped or added afterwards. With a
    // limit of 10 and 3 of those rows deleted in this context, 7 would remain although the store
    // might hold more matches.
    if (applyLimit && plan.limit && !pending && !filtered) {
        sql += " LIMIT ?";
        values.push_back(Value(static_cast<long long>(plan.limit)));
    }

    // Entries of objects that nobody holds any more are swept now and then; small maps are spared
    // the walk.
    if (registered_.size() > 1024)
        std::erase_if(registered_, [](const auto& entry) { return entry.second.expired(); });
    auto rows = db_.query(sql, values);
    if (!rows.ok()) {
        setError(error, *rows.status.error());
        return result;
    }
    for (const auto& row : rows.rows)
        result.push_back(objectForRow(plan.entityIndex, row));
    if (!pending) {
        if (filtered) {
            std::erase_if(result, [&](const ManagedObjectPtr& o) { return !plan.matches(*o); });
            if (applyLimit && plan.limit && result.size() > plan.limit) result.resize(plan.limit);
        }
        return result;
    }

    // Lay this context's unsaved changes over what the store holds.
    std::erase_if(result, [&](const ManagedObjectPtr& o) { return o->deleted_ || !plan.matches(*o); });
    // The query judged the stored values. If done is stored as false and set to true without a
    // save, a fetch for true misses the row and it is added here. The search in the result
    // prevents doubles for objects the query did find.
    for (const auto& o : updated_)
        if (o->entityIndex_ == plan.entityIndex && !o->deleted_ && plan.matches(*o)
            && std::find(result.begin(), result.end(), o) == result.end())
            result.push_back(o);
    // No test for deletion is needed, since deleteObject takes an unsaved object out of this list.
    for (const auto& o : inserted_)
        if (o->entityIndex_ == plan.entityIndex && plan.matches(*o)) result.push_back(o);
    // Needed because the query ordered by stored values and the loops above appended at the end.
    std::stable_sort(result.begin(), result.end(), [&](const ManagedObjectPtr& a, const ManagedObjectPtr& b) {
        for (const auto& [index, ascending] : plan.sort) {
            int c
                = compareAttributeValues(entity.attributes[index].type, a->values_[index], b->values_[index]);
            if (c) return ascending ? c < 0 : c > 0;
        }
        // Saved rows in key order, then new objects in insertion order (kept by the stable sort).
        if (a->objectID_ && b->objectID_) return a->objectID_ < b->objectID_;
        return a->objectID_ && !b->objectID_;
    });
    // Cut after the sort, so an unsaved object can take a place among the first ones.
    if (applyLimit && plan.limit && result.size() > plan.limit) result.resize(plan.limit);
    return result;
}

std::vector<ManagedObjectPtr> ManagedObjectContext::executeFetchRequest(
    const FetchRequest& request, DatabaseError* error)
{
    auto planned = plan(request, error);
    // An empty result also stands for failure; the error parameter tells the two apart.
    if (!planned) return {};
    return fetchPlanned(*planned, true, error);
}

std::size_t ManagedObjectContext::countForFetchRequest(const FetchRequest& request, DatabaseError* error)
{
    auto planned = plan(request, error);
    if (!planned || planned->matchesNothing) return 0;
    // Unsaved changes and folded prefixes are beyond SQL, so the objects are fetched and counted.
    // Otherwise count(*) avoids building them.
    if (hasChangesForEntity(planned->entityIndex) || !planned->beginsWith.empty())
        return fetchPlanned(*planned, true, error).size();
    std::string sql = "SELECT count(*) FROM " + quoted(planned->entity->name);
    std::vector<Value> values;
    for (std::size_t i = 0; i < planned->predicate.size(); ++i) {
        const auto& [index, value] = planned->predicate[i];
        sql += (i ? " AND " : " WHERE ") + quoted(planned->entity->attributes[index].name);
        if (value.isNil()) {
            sql += " IS NULL";
        } else {
            sql += " = ?";
            values.push_back(value);
        }
    }
    auto result = db_.query(sql, values);
    if (!result.ok()) {
        setError(error, *result.status.error());
        return 0;
    }
    auto count = static_cast<std::size_t>(result.rows.front().integer(std::size_t {0}));
    // The limit applies to the count as well: 25 matches with a limit of 10 give 10.
    return planned->limit ? std::min(count, planned->limit) : count;
}

Value ManagedObjectContext::sumForFetchRequest(
    const FetchRequest& request, std::string_view key, DatabaseError* error)
{
    auto planned = plan(request, error);
    // Failures give an integer 0, which can also be a true sum, so the error tells them apart.
    if (!planned) return Value(0);
    auto attribute = planned->entity->indexOfAttribute(key);
    if (!attribute) {
        setError(error, {DatabaseError::UnknownEntity, "no attribute \"" + std::string(key) + "\""});
        return Value(0);
    }
    AttributeType type = planned->entity->attributes[*attribute].type;
    bool integral = type == AttributeType::Integer || type == AttributeType::Boolean;
    if (!integral && type != AttributeType::Double) {
        setError(error,
            {DatabaseError::InvalidArgument, "attribute \"" + std::string(key) + "\" is not a number"});
        return Value(0);
    }
    // Summed over the fetched objects, so unsaved changes count as a fetch would see them.
    auto objects = fetchPlanned(*planned, true, error);
    // Integers are added apart from doubles so that large sums are not rounded. The request's
    // limit holds here too: sorted and limited to 3, it sums the first three objects.
    long long whole = 0;
    double real = 0;
    for (const auto& object : objects) {
        const Value& v = object->values_[*attribute];
        if (integral)
            whole += v.longLongValue();
        else
            real += v.doubleValue();
    }
    return integral ? Value(whole) : Value(real);
}

bool ManagedObjectContext::deleteObject(const ManagedObjectPtr& object)
{
    // The object must belong to this very context; if its context is gone, lock gives null and the
    // test fails too.
    if (!object || !isOnOwningThread() || object->context_.lock().get() != this) return false;
    // Deleting twice gives true again, also after the deletion was saved, because the flag stays
    // set. An object detached in another way gives false.
    if (object->state_ == ManagedObject::State::Detached || object->deleted_) return object->deleted_;
    // The store has never seen this object, so it is simply dropped. A later rollback does not
    // bring it back.
    if (object->state_ == ManagedObject::State::Inserted) {
        std::erase(inserted_, object);
        object->state_ = ManagedObject::State::Detached;
        return true;
    }
    // The row stays until the save. Meanwhile fetches hide the object, and rollback can clear the
    // flag.
    object->deleted_ = true;
    deleted_.push_back(object);
    return true;
}

bool ManagedObjectContext::save(DatabaseError* error)
{
    // The changes go first, so within an open turn they join its transaction before it is
    // committed. If they fail, the turn stays open; with no turn open commitTurn returns true at
    // once.
    return saveChanges(error) && commitTurn(error);
}

bool ManagedObjectContext::saveInTurn(DatabaseError* error)
{
    if (!checkThread(error)) return false;
    if (!hasChanges()) return true;
    // A turn is begun on the main thread only, whose run loop will end it. Elsewhere, or if the
    // transaction cannot begin, the call falls back to a plain save.
    if (!turnOpen_ && RunLoop::main().isMainThread() && connect(nullptr) && db_.begin().ok()) {
        turnOpen_ = true;
        // The weak pointer keeps the posted task from prolonging the context's life.
        RunLoop::main().post([weak = std::weak_ptr<ManagedObjectContext>(sharedAs<ManagedObjectContext>())] {
            if (auto self = weak.lock()) (void)self->commitTurn();
        });
    }
    // Within a turn, true means that the rows are written but not yet committed. A commit that
    // fails later is reported by commitTurn.
    return turnOpen_ ? saveChanges(error) : save(error);
}

bool ManagedObjectContext::commitTurn(DatabaseError* error)
{
    if (!turnOpen_) return true;
    // Cleared before the commit, so the turn is over whichever way it ends and a later call finds
    // nothing to do.
    turnOpen_ = false;
    auto status = db_.commit();
    store_->noteSaved();
    if (status.ok()) return true;
    // The turn's rows are lost: said in the log, as a failed save is.
    (void)db_.rollback();
    // The status was taken before the rollback, so the cause given is that of the failed commit.
    setError(error, *status.error());
    reportStoreError({"save", db_.path(), status.code(), status.message()});
    return false;
}

bool ManagedObjectContext::saveChanges(DatabaseError* error)
{
    if (!checkThread(error)) return false;
    if (inserted_.empty() && updated_.empty() && deleted_.empty()) return true;
    if (!connect(error)) return false;

    const auto& model = store_->model();
    // Keys are gathered aside and given to the objects after the transaction succeeds. After a
    // failure the objects are still marked as inserted and a new save can write them.
    std::vector<std::int64_t> newKeys;
    // Holds the error of the statement that failed, since the callback can only return false.
    DatabaseError failure;
    auto status = db_.transaction([&] {
        auto fail = [&](const DatabaseStatus& s) {
            failure = *s.error();
            return false;
        };
        for (const auto& o : inserted_) {
            const auto& entity = model.entities()[o->entityIndex_];
            std::string columns, marks;
            for (const auto& attribute : entity.attributes) {
                columns += (columns.empty() ? "" : ", ") + quoted(attribute.name);
                marks += marks.empty() ? "?" : ", ?";
            }
            // SQLite does not accept an empty column list, so an entity without attributes needs
            // DEFAULT VALUES.
            std::string sql = entity.attributes.empty()
                ? "INSERT INTO " + quoted(entity.name) + " DEFAULT VALUES"
                : "INSERT INTO " + quoted(entity.name) + " (" + columns + ") VALUES (" + marks + ")";
            if (auto s = db_.execute(sql, o->values_); !s.ok()) return fail(s);
            // Has to be read before the next INSERT replaces it. Pushing in list order pairs
            // newKeys[i] with inserted_[i].
            newKeys.push_back(db_.lastInsertRowId());
        }
        for (const auto& o : updated_) {
            // Its row is deleted further down, so an update would be wasted.
            if (o->deleted_) continue;
            const auto& entity = model.entities()[o->entityIndex_];
            std::string assignments;
            std::vector<Value> values;
            for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
                const Value &now = o->values_[i], &before = o->committed_[i];
                // The type is compared too, so a change of kind is written even where == would
                // call the values equal.
                if (now.type() == before.type() && now == before) continue;
                assignments += (assignments.empty() ? "" : ", ") + quoted(entity.attributes[i].name) + " = ?";
                values.push_back(now);
            }
            // Happens when values were set back to what is stored; an UPDATE without assignments
            // is not valid SQL.
            if (assignments.empty()) continue;
            // The key is bound last because its mark stands in the WHERE clause, after those of
            // SET.
            values.push_back(Value(static_cast<long long>(o->objectID_)));
            auto s = db_.execute("UPDATE " + quoted(entity.name) + " SET " + assignments + " WHERE "
                    + quoted(PersistentStore::primaryKeyColumn) + " = ?",
                values);
            if (!s.ok()) return fail(s);
        }
        // A row that is already gone is no failure: the DELETE then simply affects nothing.
        for (const auto& o : deleted_) {
            const auto& entity = model.entities()[o->entityIndex_];
            auto s = db_.execute("DELETE FROM " + quoted(entity.name) + " WHERE "
                    + quoted(PersistentStore::primaryKeyColumn) + " = ?",
                {Value(static_cast<long long>(o->objectID_))});
            if (!s.ok()) return fail(s);
        }
        return true;
    });
    store_->noteSaved(); // a failed one may have written part before its rollback
    // The three lists are left as they are, so the changes stay pending. If no statement recorded
    // an error, the transaction itself failed and its status is used.
    if (!status.ok()) {
        setError(error, failure.code ? failure : *status.error());
        return false;
    }

    auto inserted = makeArray(), updated = makeArray(), deleted = makeArray();
    for (std::size_t i = 0; i < inserted_.size(); ++i) {
        auto& o = inserted_[i];
        o->objectID_ = newKeys[i];
        o->state_ = ManagedObject::State::Saved;
        o->committed_ = o->values_;
        // From here on a fetch of the new row returns this same object.
        registered_[{o->entityIndex_, o->objectID_}] = o;
        inserted->addObject(Value(o));
    }
    for (auto& o : updated_) {
        // Cleared before the deletion test, so it is reset for deleted objects too. An object both
        // changed and deleted is announced as deleted alone.
        o->updated_ = false;
        if (o->deleted_) continue;
        o->committed_ = o->values_;
        updated->addObject(Value(o));
    }
    for (auto& o : deleted_) {
        o->state_ = ManagedObject::State::Detached;
        registered_.erase({o->entityIndex_, o->objectID_});
        deleted->addObject(Value(o));
    }
    // Emptied before observers are told, so one that saves again finds nothing pending instead of
    // writing the same changes twice.
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    std::erase_if(registered_, [](const auto& entry) { return entry.second.expired(); });

    Value userInfo = Value(makeDictionary({{NSInsertedObjectsKey, Value(inserted)},
        {NSUpdatedObjectsKey, Value(updated)}, {NSDeletedObjectsKey, Value(deleted)}}));
    // Observers run within this call, and the callback after them gets the same lists. During an
    // open turn that is before the commit.
    NotificationCenter::defaultCenter().postNotificationName(
        NSManagedObjectContextDidSaveNotification, sharedAs<Object>(), userInfo);
    if (didSave_) didSave_(userInfo);
    return true;
}

// Reads the registered objects again to pick up what other connections wrote. Objects with unsaved
// changes are skipped and keep their edits. It runs one query per object and does not bring in new
// rows; those need a fetch.
void ManagedObjectContext::refreshAllObjects()
{
    if (!checkThread(nullptr) || !connect(nullptr)) return;
    const auto& entities = store_->model().entities();
    // The iterator is moved by hand because entries are erased on the way, and erase gives the
    // next one.
    for (auto it = registered_.begin(); it != registered_.end();) {
        auto object = it->second.lock();
        if (!object) {
            it = registered_.erase(it);
            continue;
        }
        if (object->hasChanges()) {
            ++it;
            continue;
        }
        const auto& entity = entities[object->entityIndex_];
        std::string sql = "SELECT " + quoted(PersistentStore::primaryKeyColumn);
        for (const auto& attribute : entity.attributes)
            sql += ", " + quoted(attribute.name);
        sql += " FROM " + quoted(entity.name) + " WHERE " + quoted(PersistentStore::primaryKeyColumn)
            + " = ?";
        auto rows = db_.query(sql, {Value(static_cast<long long>(object->objectID_))});
        if (!rows.ok()) {
            ++it; // kept as it was; the next fetch reads it again
            continue;
        }
        // The row was deleted elsewhere. The object keeps its last values for reading but refuses
        // new ones from now on.
        if (rows.rows.empty()) {
            object->state_ = ManagedObject::State::Detached;
            it = registered_.erase(it);
            continue;
        }
        for (std::size_t i = 0; i < entity.attributes.size(); ++i)
            object->values_[i] = valueFromColumn(entity.attributes[i].type, rows.rows[0].value(i + 1));
        object->committed_ = object->values_;
        ++it;
    }
}

void ManagedObjectContext::rollback()
{
    // Undoes changes in memory and does not touch the database, so rows already written in an open
    // turn stay.
    if (!isOnOwningThread()) return;
    // Detached for good: these objects had no row to go back to, and setValue refuses them
    // afterwards.
    for (auto& o : inserted_)
        o->state_ = ManagedObject::State::Detached;
    // Also restores objects that were changed and then deleted, since they are in both lists.
    for (auto& o : updated_) {
        o->values_ = o->committed_;
        o->updated_ = false;
    }
    for (auto& o : deleted_)
        o->deleted_ = false;
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
}

} // namespace platform
