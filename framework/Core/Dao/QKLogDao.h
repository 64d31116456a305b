#pragma once

#include <optional>
#include <vector>

#include "framework/Core/Dao/QKCoreDao.h"
#include "framework/Core/Dao/QKLogVo.h"

// The queue of usage-log lines, table "ulog" of "qk.sqlite" (present in the shipped file).
class QKLogDao : public QKBaseDao {
public:
    using QKBaseDao::QKBaseDao;
    using QKCoreDao::createTable;

    static constexpr const char* createTableStatement
        = "CREATE TABLE if not exists  \"ulog\" (\"log_time\" DATETIME PRIMARY KEY ,\"log_content\" "
          "TEXT,\"log_size\" INTEGER)";

    // Creates "ulog" when missing.
    bool createTable();
    // Inserts: a line whose time is already stored is refused by the primary key.
    bool saveUlog(const QKLogVo& vo) { return insertUlog(vo).ok(); }
    // The same, telling a clash of the key from other failures.
    platform::DatabaseStatus insertUlog(const QKLogVo& vo);
    // The time of the newest line; nullopt when there is none or the table cannot be read.
    std::optional<platform::Date> newestUlogTime();
    // The oldest line.
    std::optional<QKLogVo> getLastUlog();
    // Up to count lines, oldest first.
    std::vector<QKLogVo> getUlogs(int count);
    bool deleteUlog(const QKLogVo& vo);
    // Lines written at or before the date.
    bool deleteUlogsWhereTimeLessThan(platform::Date date);
    static QKLogVo getQKLogVo(const platform::Row& row);
};
