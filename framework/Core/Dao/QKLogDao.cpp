/*
 * Keeps usage-log lines in the ulog table as a queue ordered by time, which is also the key.
 * Writes bind the record's fields as statement parameters, and reads of whole lines turn their
 * rows into records through getQKLogVo. Those reads run oldest first, so a batch taken by getUlogs
 * can be dropped by passing its last line's time to deleteUlogsWhereTimeLessThan.
 */
#include "framework/Core/Dao/QKLogDao.h"

namespace {

platform::Value dateValue(const std::optional<platform::Date>& date)
{
    return date ? platform::Value(*date) : platform::Value();
}

} // namespace

bool QKLogDao::createTable()
{
    return createTable(createTableStatement);
}

platform::DatabaseStatus QKLogDao::insertUlog(const QKLogVo& vo)
{
    return db().execute("insert into ulog(log_time, log_content, log_size) values(?, ?, ?);",
        {dateValue(vo.logtime), platform::Value(vo.content), platform::Value(vo.contentSize)});
}

std::optional<platform::Date> QKLogDao::newestUlogTime()
{
    // An aggregate gives one row even for an empty table, with null in it, so the check for no
    // rows does not catch that case; the null column read as a date does.
    const auto result = db().query("select max(log_time) as newest from ulog");
    if (!result.ok() || result.rows.empty()) return std::nullopt;
    return result.rows.front().date("newest");
}

std::optional<QKLogVo> QKLogDao::getLastUlog()
{
    const auto result = db().query("select * from ulog order by log_time limit 1");
    if (!result.ok() || result.rows.empty()) return std::nullopt;
    return getQKLogVo(result.rows.front());
}

std::vector<QKLogVo> QKLogDao::getUlogs(int count)
{
    std::vector<QKLogVo> logs;
    // SQLite reads a negative limit as no limit, so a count of -1 returns the whole table, while 0
    // returns nothing.
    const auto result = db().query("select * from ulog order by log_time limit ?", {platform::Value(count)});
    if (!result.ok()) return logs;
    logs.reserve(result.rows.size());
    for (const auto& row : result.rows)
        logs.push_back(getQKLogVo(row));
    return logs;
}

bool QKLogDao::deleteUlog(const QKLogVo& vo)
{
    return db().execute("delete from ulog where log_time=?", {dateValue(vo.logtime)}).ok();
}

bool QKLogDao::deleteUlogsWhereTimeLessThan(platform::Date date)
{
    return db().execute("delete from ulog where log_time<=?", {platform::Value(date)}).ok();
}

QKLogVo QKLogDao::getQKLogVo(const platform::Row& row)
{
    QKLogVo vo;
    vo.logtime = row.date("log_time");
    vo.content = row.string("log_content");
    vo.contentSize = static_cast<std::int32_t>(row.integer("log_size"));
    return vo;
}
