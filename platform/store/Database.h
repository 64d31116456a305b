#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

// Why an operation on a database did not happen. code is the SQLite result code
// (primary or extended); this layer's own codes below are negative, outside SQLite's range.
struct DatabaseError {
    int code = 0;
    std::string message;

    static constexpr int NotOpen = -1; // no database is open
    static constexpr int InvalidArgument = -2; // a value that cannot be bound, a bad identifier
    static constexpr int WrongThread = -3; // a thread-confined object used from another thread
    static constexpr int Aborted = -4; // the work of a transaction reported failure
    static constexpr int UnknownEntity = -5; // no such entity or attribute in the model
    static constexpr int Damaged = -6; // the file does not read back whole, or holds another schema

    // Damage no retry mends: SQLite's corrupt and not-a-database results, and Damaged.
    // Anything else (busy, locked, I/O, out of memory, no permission) may pass: the file
    // is left alone.
    bool isDamage() const;
};

// The outcome of an operation: success, or the error that stopped it.
class [[nodiscard]] DatabaseStatus {
public:
    DatabaseStatus() = default;
    DatabaseStatus(DatabaseError error)
        : error_(std::move(error))
    {
    }
    static DatabaseStatus failure(int code, std::string message)
    {
        return DatabaseError {code, std::move(message)};
    }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::optional<DatabaseError>& error() const { return error_; }
    int code() const { return error_ ? error_->code : 0; }
    // A UNIQUE, PRIMARY KEY or other constraint refused the change (SQLite's primary
    // code 19, SQLITE_CONSTRAINT, with any extended code).
    bool isConstraintViolation() const { return error_ && error_->code > 0 && (error_->code & 0xff) == 19; }
    std::string message() const { return error_ ? error_->message : std::string(); }

private:
    std::optional<DatabaseError> error_;
};

// One row of a query result. Columns are found by index or by name (the first column
// of that name; names compare ASCII case-insensitively, as SQL names do). SQL NULL reads
// as Value::null(); a column that is not there reads as nil.
class Row {
public:
    Row(std::shared_ptr<const std::vector<std::string>> columns, std::vector<Value> values)
        : columns_(std::move(columns))
        , values_(std::move(values))
    {
    }

    std::size_t columnCount() const { return values_.size(); }
    const std::vector<std::string>& columnNames() const { return *columns_; }
    std::optional<std::size_t> columnIndex(std::string_view name) const;

    // INTEGER as an integer Value, REAL as a double, TEXT as a text, BLOB as data.
    Value value(std::size_t index) const { return index < values_.size() ? values_[index] : Value(); }
    Value value(std::string_view name) const;
    bool isNull(std::string_view name) const { return value(name).isNilOrNull(); }

    // Typed readings; NULL and missing columns read as nullopt (texts, data, dates) or 0.
    std::optional<std::string> string(std::size_t index) const;
    std::optional<std::string> string(std::string_view name) const;
    std::int64_t integer(std::size_t index) const { return value(index).longLongValue(); }
    std::int64_t integer(std::string_view name) const { return value(name).longLongValue(); }
    double real(std::size_t index) const { return value(index).doubleValue(); }
    double real(std::string_view name) const { return value(name).doubleValue(); }
    std::optional<Data> data(std::size_t index) const;
    std::optional<Data> data(std::string_view name) const;
    // A date stored as REAL (or INTEGER) seconds since 1970.
    std::optional<Date> date(std::size_t index) const;
    std::optional<Date> date(std::string_view name) const;

private:
    std::shared_ptr<const std::vector<std::string>> columns_;
    std::vector<Value> values_;
};

struct QueryResult {
    DatabaseStatus status;
    std::vector<Row> rows;

    bool ok() const { return status.ok(); }
};

// What openOrRecreate did with a file it could not use, for the log.
struct DatabaseRecovery {
    std::string message; // why the file was not usable
    std::string movedAsidePath; // where the old file now lies ("" when it could not be moved: kept)
};

struct OpenOutcome {
    DatabaseStatus status;
    std::optional<DatabaseRecovery> recovery; // set when a damaged file was found

    bool ok() const { return status.ok(); }
};

// One connection to an SQLite database file.
//
// Values reach SQL only as bound parameters ("?"): nil and null bind NULL, booleans and
// integers INTEGER, doubles REAL, texts TEXT, data BLOB and dates REAL seconds since
// 1970; arrays, dictionaries and objects are refused. Names that must be spliced into a
// statement go through quoteIdentifier.
//
// The file is kept in WAL mode with synchronous=NORMAL: a commit is in the WAL (the
// operating system's file cache) before commit returns, so a process killed at any
// moment loses no committed transaction and leaves no half-written one; only a power
// loss can drop the last commits. A connection is used by one thread at a time.
class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file. A file that is not a database fails here.
    DatabaseStatus open(const std::string& path);
    // A private in-memory database, gone when closed.
    DatabaseStatus openInMemory();
    // Opens the file; when it is not a database, is damaged, or schemaCheck (called on
    // the open file; an empty database is the checker's to accept) answers false, the
    // file (with its -wal and -shm companions) is renamed "<name>.corrupt-<yyyyMMddHHmmss>"
    // and a fresh file is opened in its place. Only damage moves a file: one that fails
    // for other reasons (busy, locked, I/O, out of memory, no permission) is left as it is
    // and reported as the failure, for a later try. When the rename fails the file is kept
    // and nothing is opened: the failure is Damaged, the recovery says why.
    OpenOutcome openOrRecreate(
        const std::string& path, const std::function<bool(Database&)>& schemaCheck = {});
    // Renames a closed database file (with its -wal and -shm companions) to
    // "<name>.corrupt-<yyyyMMddHHmmss>" (a number added when taken); the new path, or
    // nullopt (errno set) when the file could not be moved, which is then left as it was.
    static std::optional<std::string> moveAside(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& path() const;

    // One statement, no rows expected. A text holding more than one statement is refused;
    // use executeScript for fixed multi-statement texts.
    DatabaseStatus execute(std::string_view sql, const std::vector<Value>& values = {});
    // Fixed statements without values, separated by ";".
    DatabaseStatus executeScript(std::string_view sql);
    // One statement; every row it gives.
    QueryResult query(std::string_view sql, const std::vector<Value>& values = {});
    // The first column of the first row; nil when there is none or the query failed.
    Value scalar(std::string_view sql, const std::vector<Value>& values = {});

    std::int64_t lastInsertRowId() const;
    int changes() const; // rows changed by the last statement

    DatabaseStatus begin(); // BEGIN IMMEDIATE: the write lock is taken now, not halfway
    DatabaseStatus commit();
    DatabaseStatus rollback();
    bool inTransaction() const;
    // Runs work in a transaction (a savepoint when one is already open); commits when work
    // answers true, rolls back when it answers false, throws, or the commit fails.
    DatabaseStatus transaction(const std::function<bool()>& work);

    void setBusyTimeout(double seconds); // default 5 s; also for the next open
    bool tableExists(std::string_view table);
    std::vector<std::string> columnNames(std::string_view table);
    // PRAGMA quick_check: true when the file reads back whole.
    bool quickCheck();
    // The same as a status: ok, Damaged, or the error that kept the check from running.
    DatabaseStatus checkIntegrity();

    // Names spliced into SQL: [A-Za-z_][A-Za-z0-9_]*, quoted as "name".
    static bool isValidIdentifier(std::string_view name);
    static std::optional<std::string> quoteIdentifier(std::string_view name);

    // Statements kept prepared, most recently used first; default 32.
    void setStatementCacheCapacity(std::size_t capacity);
    std::size_t cachedStatementCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
