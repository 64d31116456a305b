#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/store/Database.h"

// Base of the data-access objects over the framework's SQLite file. Each object opens
// its own handle on the file it is made with and closes it when released; there is no
// shared connection, so an object is used on one thread at a time.
//
// Failures are not reported to callers: a statement that fails changes nothing and a
// query that fails reads as no rows.
class QKCoreDao : public platform::Object {
public:
    // No database.
    QKCoreDao() = default;
    // Opens (creating when missing) the file; a damaged one is set aside
    // ("<name>.corrupt-<time>", said on stderr) and made again. When the file cannot be
    // opened, "Could not open db." is logged and the unopened handle kept.
    explicit QKCoreDao(const std::string& path);

    // Executes the statement as an update; true when it ran.
    bool createTable(std::string_view statement);

    platform::Database& db() { return db_; }
    const platform::Database& db() const { return db_; }

private:
    platform::Database db_;
};

// Base of the table classes; no members of its own.
class QKBaseDao : public QKCoreDao {
public:
    using QKCoreDao::QKCoreDao;
};
