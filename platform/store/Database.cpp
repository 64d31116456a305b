/*
 * Wraps one SQLite connection: SQL text and bound values go in, rows and a status come out.
 * execute(), query() and scalar() run through Impl::run(), which prepares or reuses a statement,
 * binds, steps and releases it; executeScript() hands its text to SQLite directly. open() switches
 * on write-ahead logging, and openOrRecreate() adds damage checks and moves a damaged file aside
 * before it starts a new one. transaction() nests through savepoints. The handle, the statement
 * cache and the savepoint depth live in Impl and are cleared together on close.
 */
#include "platform/store/Database.h"
#include "platform/foundation/StorageSpace.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <list>
#include <unordered_map>
#include <utility>

#include <sys/stat.h>

namespace {

// A write the disk had no room for is told to the person once (StorageSpace.h). SQLite
// says SQLITE_FULL for ENOSPC only; a quota or a file-size limit is an I/O error whose
// errno it does not always keep, so the thread's errno of the failed call counts too.
void noteIfOutOfSpace(sqlite3* db, int code, int error)
{
    // The low byte of an extended code is the primary one: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL) return platform::noteOutOfSpace();
    if (primary != SQLITE_IOERR) return;
    // The errno SQLite kept comes first; the caller's copy counts when that is 0 or there is no
    // handle.
    const int kept = db ? sqlite3_system_errno(db) : 0;
    platform::noteWriteFailure(kept != 0 ? kept : error);
}

} // namespace

namespace platform {

namespace {

// Folds A to Z only, like SQLite's NOCASE, so other bytes must match exactly. 'D' (68) becomes 68
// - 65 + 97 = 100, which is 'd'.
bool asciiEqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool fileExists(const std::string& path)
{
    // Any failure of stat counts as no file, also one caused by a directory that may not be
    // searched.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// "yyyyMMddHHmmss" of the wall clock, in UTC so the name does not depend on the zone.
std::string timestampForFileName()
{
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm {};
    gmtime_r(&t, &tm);
    // The name takes 14 digits and a closing zero, 15 bytes.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &tm);
    return buffer;
}

} // namespace

bool DatabaseError::isDamage() const
{
    if (code == Damaged) return true;
    // Negative codes are settled before the mask, which would turn -1 into 255. SQLite's own are
    // judged by the low byte, so SQLITE_CORRUPT_VTAB (267) counts as SQLITE_CORRUPT (11).
    if (code < 0) return false;
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Row

std::optional<std::size_t> Row::columnIndex(std::string_view name) const
{
    const auto& names = *columns_;
    // Exact spelling is tried on all columns first: with columns "ID" and "id", the name "id"
    // finds the second. Of two equal names the first wins.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (asciiEqualIgnoringCase(names[i], name)) return i;
    return std::nullopt;
}

Value Row::value(std::string_view name) const
{
    auto index = columnIndex(name);
    // An unknown column gives a nil Value while a stored NULL is Value::null(); string(), data()
    // and date() turn both into nullopt.
    return index ? values_[*index] : Value();
}

static std::optional<std::string> textOf(const Value& v)
{
    switch (v.type()) {
    case Value::Type::String:
        return std::string(*v.string());
    case Value::Type::Integer:
    case Value::Type::Double:
        return v.stringValue();
    case Value::Type::Data:
        return stringFromData(*v.data());
    default:
        return std::nullopt;
    }
}

static std::optional<Data> dataOf(const Value& v)
{
    // Text gives its bytes, but a number gives nothing here, unlike in textOf().
    if (v.isData()) return *v.data();
    if (v.isString()) return dataFromString(*v.string());
    return std::nullopt;
}

static std::optional<Date> dateOf(const Value& v)
{
    // bind() stores a Date as a double of seconds since 1970. A column with integer affinity
    // returns whole seconds as an integer, so both types are accepted.
    if (v.isDouble() || v.isInteger()) return Date {v.doubleValue()};
    return std::nullopt;
}

std::optional<std::string> Row::string(std::size_t index) const
{
    return textOf(value(index));
}
std::optional<std::string> Row::string(std::string_view name) const
{
    return textOf(value(name));
}
std::optional<Data> Row::data(std::size_t index) const
{
    return dataOf(value(index));
}
std::optional<Data> Row::data(std::string_view name) const
{
    return dataOf(value(name));
}
std::optional<Date> Row::date(std::size_t index) const
{
    return dateOf(value(index));
}
std::optional<Date> Row::date(std::string_view name) const
{
    return dateOf(value(name));
}

// Database

struct Database::Impl {
    // Owned here; null means closed.
    sqlite3* db = nullptr;
    std::string path;
    // How many savepoints transaction() has open now; the number goes into their names.
    int savepointDepth = 0;

    using CacheList = std::list<std::pair<std::string, sqlite3_stmt*>>;
    CacheList cache; // most recently used first
    // Holds iterators into the list, which stay valid when a statement is moved to the front or
    // another is added.
    std::unordered_map<std::string, CacheList::iterator> cacheIndex;
    std::size_t cacheCapacity = 32;
    int busyTimeoutMs = 5000; // kept for the next open too

    ~Impl() { closeHandle(); }

    void clearCache()
    {
        for (auto& entry : cache)
            sqlite3_finalize(entry.second);
        cache.clear();
        cacheIndex.clear();
    }

    void closeHandle()
    {
        // Statements go before the connection, since sqlite3_close_v2 keeps a connection alive
        // while one of its statements is not finalized. The path is left alone, so path() still
        // names the last database opened.
        clearCache();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        savepointDepth = 0;
    }

    DatabaseError lastError(std::string_view context = {}) const
    {
        // Copied first, because the calls below may change errno.
        const int error = errno;
        if (!db) return {DatabaseError::NotOpen, "database is not open"};
        std::string message = sqlite3_errmsg(db);
        if (!context.empty()) message = std::string(context) + ": " + message;
        const int code = sqlite3_extended_errcode(db);
        noteIfOutOfSpace(db, code, error);
        return {code, std::move(message)};
    }

    void trimCache()
    {
        while (cache.size() > cacheCapacity) {
            // The index entry is erased while the list still owns the key; after pop_back the key
            // would be gone.
            sqlite3_finalize(cache.back().second);
            cacheIndex.erase(cache.back().first);
            cache.pop_back();
        }
    }

    // A prepared statement for sql, from the cache when there; nullptr with *error set
    // when it does not compile or holds more than one statement.
    sqlite3_stmt* prepare(std::string_view sql, DatabaseError* error)
    {
        if (!db) {
            *error = {DatabaseError::NotOpen, "database is not open"};
            return nullptr;
        }
        // The text itself is the key, so a query that differs only in a space is compiled again.
        // Passing values through binding keeps the text the same and the statement reusable.
        std::string key(sql);
        if (auto found = cacheIndex.find(key); found != cacheIndex.end()) {
            cache.splice(cache.begin(), cache, found->second);
            return found->second->second;
        }
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v3(
            db, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (rc != SQLITE_OK) {
            *error = lastError();
            sqlite3_finalize(stmt);
            return nullptr;
        }
        // Blank text or a lone comment compiles without error but yields no statement.
        if (!stmt) {
            *error = {DatabaseError::InvalidArgument, "no statement in the text"};
            return nullptr;
        }
        if (tail && *tail) {
            // Whatever follows must be blanks, semicolons or comments.
            sqlite3_stmt* rest = nullptr;
            int restRc = sqlite3_prepare_v2(db, tail, -1, &rest, nullptr);
            // "SELECT 1; -- note" has a tail without a statement and passes; "SELECT 1; SELECT 2"
            // is refused, as is a tail that does not compile. The tail points into key, so key may
            // be moved into the cache only after this check.
            bool extra = restRc != SQLITE_OK || rest != nullptr;
            sqlite3_finalize(rest);
            if (extra) {
                sqlite3_finalize(stmt);
                *error = {DatabaseError::InvalidArgument, "more than one statement in the text"};
                return nullptr;
            }
        }
        if (cacheCapacity == 0) return stmt; // the caller finalizes it (see release)
        cache.emplace_front(std::move(key), stmt);
        cacheIndex[cache.front().first] = cache.begin();
        // The new statement is at the front and the capacity is at least 1 here, so trimming
        // cannot finalize the one being returned.
        trimCache();
        return stmt;
    }

    // Hands a statement back after use: bindings cleared, ready for the next run.
    void release(sqlite3_stmt* stmt)
    {
        // Without the reset, a statement stopped halfway could keep its read lock. Clearing the
        // bindings drops the pointers bind() gave to SQLite, which are not valid after the call.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (cacheCapacity == 0) sqlite3_finalize(stmt);
    }

    bool bind(sqlite3_stmt* stmt, const std::vector<Value>& values, DatabaseError* error)
    {
        // SQLite reads an unbound parameter as NULL, so a forgotten value would be stored silently
        // without this check.
        int expected = sqlite3_bind_parameter_count(stmt);
        if (expected != static_cast<int>(values.size())) {
            *error = {DatabaseError::InvalidArgument,
                "statement takes " + std::to_string(expected) + " values, " + std::to_string(values.size())
                    + " given"};
            return false;
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            // SQLite counts parameters from 1, the vector from 0.
            int index = static_cast<int>(i) + 1;
            const Value& v = values[i];
            int rc = SQLITE_OK;
            switch (v.type()) {
            case Value::Type::Nil:
            case Value::Type::Null:
                rc = sqlite3_bind_null(stmt, index);
                break;
            case Value::Type::Bool:
                rc = sqlite3_bind_int64(stmt, index, v.boolValue() ? 1 : 0);
                break;
            case Value::Type::Integer:
                rc = sqlite3_bind_int64(stmt, index, v.longLongValue());
                break;
            case Value::Type::Double:
                rc = sqlite3_bind_double(stmt, index, v.doubleValue());
                break;
            case Value::Type::String: {
                const std::string_view s = *v.string();
                // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the values
                // must stay unchanged until release(). run() meets this by stepping and releasing
                // before it returns to the owner of the vector.
                rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
            }
            case Value::Type::Data: {
                const Data& d = *v.data();
                // A null pointer would bind NULL; an empty block stays an empty BLOB.
                rc = d.empty() ? sqlite3_bind_zeroblob(stmt, index, 0)
                               : sqlite3_bind_blob64(stmt, index, d.data(), d.size(), SQLITE_STATIC);
                break;
            }
            case Value::Type::Date:
                rc = sqlite3_bind_double(stmt, index, v.date()->timeIntervalSince1970);
                break;
            default:
                *error = {DatabaseError::InvalidArgument,
                    "value " + std::to_string(index) + " is a container or object and cannot be stored"};
                return false;
            }
            if (rc != SQLITE_OK) {
                *error = lastError("binding value " + std::to_string(index));
                return false;
            }
        }
        return true;
    }

    static Value columnValue(sqlite3_stmt* stmt, int column)
    {
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT: {
            // The text is fetched before its size, because fetching may convert the value and the
            // byte count must be that of the result. Passing the size also keeps zero bytes inside
            // the text.
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return Value(
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
        }
        case SQLITE_BLOB: {
            auto bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
            // SQLite returns a null pointer for a BLOB of length zero, which becomes an empty Data
            // and not a null value.
            return Value(bytes ? Data(bytes, bytes + size) : Data());
        }
        default:
            return Value::null();
        }
    }

    // Runs one statement; rows, when given, receives every row.
    DatabaseStatus run(std::string_view sql, const std::vector<Value>& values, std::vector<Row>* rows)
    {
        DatabaseError error;
        sqlite3_stmt* stmt = prepare(sql, &error);
        if (!stmt) return error;
        if (!bind(stmt, values, &error)) {
            // Released here too, since values before the failing one may already be bound.
            release(stmt);
            return error;
        }
        // One list of names is shared by all rows of the result and not copied into each.
        std::shared_ptr<const std::vector<std::string>> columns;
        int count = sqlite3_column_count(stmt);
        if (rows && count > 0) {
            auto names = std::make_shared<std::vector<std::string>>();
            names->reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const char* name = sqlite3_column_name(stmt, i);
                names->emplace_back(name ? name : "");
            }
            columns = std::move(names);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!rows) continue;
            std::vector<Value> rowValues;
            rowValues.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                rowValues.push_back(columnValue(stmt, i));
            rows->emplace_back(columns, std::move(rowValues));
        }
        DatabaseStatus status;
        // Read before release(), whose calls could change the connection's error.
        if (rc != SQLITE_DONE) status = lastError();
        release(stmt);
        return status;
    }
};

Database::Database()
    : impl_(std::make_unique<Impl>())
{
}
Database::~Database() = default;
// A moved-from database is closed and can be opened again.
Database::Database(Database&& other) noexcept
    : impl_(std::exchange(other.impl_, std::make_unique<Impl>()))
{
}
Database& Database::operator=(Database&& other) noexcept
{
    // The database held until now is closed as its Impl is destroyed. The other object gets a new
    // Impl, with the default timeout of 5000 ms and room for 32 statements.
    if (this != &other) impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
    return *this;
}

DatabaseStatus Database::open(const std::string& path)
{
    // Closes the current database first, so it is gone even when the new one fails to open.
    close();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // Saved before the calls below can change it. SQLite usually hands out a handle even when
        // opening fails; it carries the message and must still be closed.
        const int failure = errno;
        DatabaseError error {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        if (db) error.code = sqlite3_extended_errcode(db);
        noteIfOutOfSpace(db, error.code, failure);
        sqlite3_close_v2(db);
        return error;
    }
    impl_->db = db;
    impl_->path = path;
    sqlite3_extended_result_codes(db, 1);
    // Set before the first statement, so a lock held by another connection is waited for and does
    // not fail the open at once.
    sqlite3_busy_timeout(db, impl_->busyTimeoutMs);
    // The first read of the file: a file that is not a database fails here.
    auto mode = query("PRAGMA journal_mode=WAL");
    if (!mode.ok()) {
        auto status = mode.status;
        close();
        return status;
    }
    // With write-ahead logging, NORMAL may lose the last commits in a power cut but does not
    // damage the file; in return most commits need no sync.
    if (auto status = execute("PRAGMA synchronous=NORMAL"); !status.ok()) {
        close();
        return status;
    }
    return {};
}

DatabaseStatus Database::openInMemory()
{
    close();
    sqlite3* db = nullptr;
    // Each such database is private to its handle and disappears on close, so there is no journal
    // mode to set and nothing to recover.
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return DatabaseError {rc, sqlite3_errstr(rc)};
    }
    impl_->db = db;
    impl_->path = ":memory:";
    sqlite3_extended_result_codes(db, 1);
    return {};
}

OpenOutcome Database::openOrRecreate(
    const std::string& path, const std::function<bool(Database&)>& schemaCheck)
{
    OpenOutcome outcome;
    std::string reason;
    auto status = open(path);
    if (!status.ok()) {
        // Only damage leads to a new file. A locked file or a missing permission is reported and
        // the file stays where it is, because its contents may be fine.
        if (!status.error()->isDamage()) {
            outcome.status = status;
            return outcome;
        }
        reason = status.message();
    } else if (auto integrity = checkIntegrity(); !integrity.ok()) {
        if (!integrity.error()->isDamage()) {
            close();
            outcome.status = integrity;
            return outcome;
        }
        reason = integrity.message();
    } else if (schemaCheck && !schemaCheck(*this)) {
        // A refused schema is treated like damage: the file is moved aside, not deleted.
        reason = "the file holds tables of another schema";
    } else {
        return outcome;
    }
    // The connection must be closed before the rename, or it would go on working on the moved
    // file.
    close();

    DatabaseRecovery recovery;
    recovery.message = path + ": " + reason;
    auto aside = moveAside(path);
    if (!aside) {
        // The file may still hold what a person would want back: keep it, open nothing.
        recovery.message += std::string("; could not move it aside (") + std::strerror(errno) + "), kept it";
        outcome.status = DatabaseStatus::failure(DatabaseError::Damaged, recovery.message);
        outcome.recovery = std::move(recovery);
        return outcome;
    }
    recovery.movedAsidePath = *aside;
    recovery.message += "; moved aside to " + *aside;
    // Stored before the open, so the caller learns where the old file went even if the new one
    // cannot be made.
    outcome.recovery = std::move(recovery);
    // The new file is empty and is not passed to schemaCheck, so creating the tables is left to
    // the caller.
    outcome.status = open(path);
    return outcome;
}

std::optional<std::string> Database::moveAside(const std::string& path)
{
    std::string stamp = timestampForFileName();
    std::string aside = path + ".corrupt-" + stamp;
    // A second move within the same second finds the name taken: after "data.db.corrupt-STAMP"
    // comes "data.db.corrupt-STAMP-2", then "-3". Without this, rename would replace the earlier
    // copy.
    for (int n = 2; fileExists(aside); ++n)
        aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    // The companions belong to the old file: replayed onto a new one they would corrupt it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = path + suffix;
        if (!fileExists(companion)) continue;
        // The companions take the new name plus their suffix, so SQLite finds them when the moved
        // file is opened. One that cannot be renamed is deleted and not left beside the new file.
        if (std::rename(companion.c_str(), (aside + suffix).c_str()) != 0) std::remove(companion.c_str());
    }
    return aside;
}

void Database::close()
{
    impl_->closeHandle();
}

bool Database::isOpen() const
{
    return impl_->db != nullptr;
}

const std::string& Database::path() const
{
    return impl_->path;
}

DatabaseStatus Database::execute(std::string_view sql, const std::vector<Value>& values)
{
    return impl_->run(sql, values, nullptr);
}

DatabaseStatus Database::executeScript(std::string_view sql)
{
    if (!impl_->db) return DatabaseStatus::failure(DatabaseError::NotOpen, "database is not open");
    // sqlite3_exec needs a closing zero, which a string_view does not promise.
    std::string text(sql);
    char* message = nullptr;
    // Runs the statements in order and stops at the first failure. Those before it stay in effect
    // unless a transaction surrounds them. No values can be bound, and the statement cache is not
    // used.
    int rc = sqlite3_exec(impl_->db, text.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return {};
    const int failure = errno;
    DatabaseError error {sqlite3_extended_errcode(impl_->db), message ? message : sqlite3_errstr(rc)};
    noteIfOutOfSpace(impl_->db, error.code, failure);
    // SQLite allocated the message, so it is freed here, after the error has been built from it.
    sqlite3_free(message);
    return error;
}

QueryResult Database::query(std::string_view sql, const std::vector<Value>& values)
{
    QueryResult result;
    result.status = impl_->run(sql, values, &result.rows);
    // Rows read before a failing step are dropped, so part of a result is not taken for the whole.
    if (!result.ok()) result.rows.clear();
    return result;
}

Value Database::scalar(std::string_view sql, const std::vector<Value>& values)
{
    auto result = query(sql, values);
    // A failed query and one without rows both give nil; use query() where the difference matters.
    // A NULL in the first column gives Value::null().
    if (!result.ok() || result.rows.empty()) return {};
    return result.rows.front().value(std::size_t {0});
}

std::int64_t Database::lastInsertRowId() const
{
    // Also 0 when this connection has not inserted a row yet.
    return impl_->db ? sqlite3_last_insert_rowid(impl_->db) : 0;
}

int Database::changes() const
{
    return impl_->db ? sqlite3_changes(impl_->db) : 0;
}

DatabaseStatus Database::begin()
{
    // IMMEDIATE takes the write lock at the start, so a busy database shows up here and not at the
    // first write in the middle of the work.
    return execute("BEGIN IMMEDIATE");
}

DatabaseStatus Database::commit()
{
    return execute("COMMIT");
}

DatabaseStatus Database::rollback()
{
    return execute("ROLLBACK");
}

bool Database::inTransaction() const
{
    // SQLite leaves autocommit mode from BEGIN until the end of the transaction, so one started
    // through plain execute() is seen as well.
    return impl_->db && !sqlite3_get_autocommit(impl_->db);
}

DatabaseStatus Database::transaction(const std::function<bool()>& work)
{
    if (!impl_->db) return DatabaseStatus::failure(DatabaseError::NotOpen, "database is not open");
    if (inTransaction()) {
        // The first nested call uses kesto_savepoint_1 and one inside it kesto_savepoint_2. Each
        // way out lowers the depth again, so the names follow the nesting.
        std::string name = "kesto_savepoint_" + std::to_string(++impl_->savepointDepth);
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
        // The outer transaction goes on, and its own work decides whether it commits.
        auto undo = [&] {
            (void)execute("ROLLBACK TO " + name);
            (void)execute("RELEASE " + name);
            --impl_->savepointDepth;
        };
        if (auto status = execute("SAVEPOINT " + name); !status.ok()) {
            --impl_->savepointDepth;
            return status;
        }
        bool done;
        try {
            done = work();
        } catch (...) {
            // An exception from the work passes on to the caller only after the savepoint is gone
            // and the depth is right again.
            undo();
            throw;
        }
        if (!done) {
            undo();
            return DatabaseStatus::failure(DatabaseError::Aborted, "the work of the transaction failed");
        }
        // Releasing does not make the changes permanent yet; a rollback of the outer transaction
        // still undoes them.
        auto status = execute("RELEASE " + name);
        if (!status.ok()) {
            undo();
            return status;
        }
        --impl_->savepointDepth;
        return {};
    }

    if (auto status = begin(); !status.ok()) return status;
    bool done;
    try {
        done = work();
    } catch (...) {
        // Asked first, because the work or SQLite itself, on some errors, may already have ended
        // the transaction.
        if (inTransaction()) (void)rollback();
        throw;
    }
    if (!done) {
        if (inTransaction()) (void)rollback();
        return DatabaseStatus::failure(DatabaseError::Aborted, "the work of the transaction failed");
    }
    auto status = commit();
    // A commit that fails, for example because the database is busy, can leave the transaction
    // open. Without the rollback, the next transaction() would take itself for a nested one.
    if (!status.ok() && inTransaction()) (void)rollback();
    return status;
}

void Database::setBusyTimeout(double seconds)
{
    // Whole milliseconds: 0.25 becomes 250, and a fraction of a millisecond is cut off.
    impl_->busyTimeoutMs = static_cast<int>(seconds * 1000);
    if (impl_->db) sqlite3_busy_timeout(impl_->db, impl_->busyTimeoutMs);
}

bool Database::tableExists(std::string_view table)
{
    // Views count as tables here. NOCASE follows SQLite, which ignores ASCII case in table names.
    auto found = scalar(
        "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
        {Value(table)});
    return found.longLongValue() > 0;
}

std::vector<std::string> Database::columnNames(std::string_view table)
{
    std::vector<std::string> names;
    for (const auto& row : query("SELECT name FROM pragma_table_info(?)", {Value(table)}).rows)
        if (auto name = row.string(std::size_t {0})) names.push_back(*name);
    return names;
}

bool Database::quickCheck()
{
    return checkIntegrity().ok();
}

DatabaseStatus Database::checkIntegrity()
{
    auto result = query("PRAGMA quick_check");
    // A check that could not run keeps its own error, so openOrRecreate() can tell a busy file
    // from a damaged one.
    if (!result.ok()) return result.status;
    // An intact file gives exactly one row, "ok"; otherwise the rows describe the problems found.
    if (result.rows.size() == 1 && result.rows[0].string(std::size_t {0}) == "ok") return {};
    return DatabaseStatus::failure(DatabaseError::Damaged, "the file is damaged");
}

bool Database::isValidIdentifier(std::string_view name)
{
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    // The first character may not be a digit: "_a9" is valid, "9a" is not. Other bytes, such as
    // those of accented letters, are refused everywhere.
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

std::optional<std::string> Database::quoteIdentifier(std::string_view name)
{
    if (!isValidIdentifier(name)) return std::nullopt;
    // Names cannot be bound as values and have to go into the SQL text. A valid name holds no
    // quotation mark, so nothing needs escaping.
    return "\"" + std::string(name) + "\"";
}

void Database::setStatementCacheCapacity(std::size_t capacity)
{
    impl_->cacheCapacity = capacity;
    // Lowering the limit finalizes the least recently used statements at once. With 0 the cache is
    // emptied, and prepare() and release() then compile and finalize a statement for each run.
    impl_->trimCache();
}

std::size_t Database::cachedStatementCount() const
{
    return impl_->cache.size();
}

} // namespace platform
