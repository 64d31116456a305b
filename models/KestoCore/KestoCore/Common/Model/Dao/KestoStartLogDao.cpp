/*
 * Keeps one row per start day in an SQLite table, with a count and a date, and turns rows back
 * into value objects. Opening with a path creates the table, which the other calls rely on.
 * Failures are not thrown: writes return false and reads look the same as finding nothing.
 */
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoStartLogDao.h"

KestoStartLogDao::KestoStartLogDao(const std::string& path)
    : QKBaseDao(path)
{
    createTable(createTableStatement);
}

bool KestoStartLogDao::saveUlog(const KestoStartLogVo& vo)
{
    // start_id is the primary key, so a second save for "20260101" takes the place of the first
    // row and does not add to its count.
    return db()
        .execute("replace into start_log(start_id, start_updated, start_one) values(?, ?, ?);",
            {platform::Value(vo.startId), vo.date ? platform::Value(*vo.date) : platform::Value(),
                platform::Value(vo.startCount)})
        .ok();
}

std::optional<KestoStartLogVo> KestoStartLogDao::getLogById(std::string_view startId)
{
    const auto result = db().query("select * from start_log where start_id = ?", {platform::Value(startId)});
    if (!result.ok() || result.rows.empty()) return std::nullopt;
    return getQKLogVo(result.rows.front());
}

std::vector<KestoStartLogVo> KestoStartLogDao::getLogsBefore(platform::Date date)
{
    std::vector<KestoStartLogVo> logs;
    const auto result = db().query("select * from start_log where start_updated<=?", {platform::Value(date)});
    if (!result.ok()) return logs;
    for (const auto& row : result.rows)
        logs.push_back(getQKLogVo(row));
    return logs;
}

bool KestoStartLogDao::deleteUlogsWhereTimeLessThan(platform::Date date)
{
    // Uses the same inclusive bound as getLogsBefore, so a caller can read the logs up to a date
    // and then delete with that date. True means the statement ran, even if it matched no row.
    return db().execute("delete from start_log where start_updated <= ?", {platform::Value(date)}).ok();
}

KestoStartLogVo KestoStartLogDao::getQKLogVo(const platform::Row& row)
{
    KestoStartLogVo vo;
    // Columns are read by name, so the column order behind "select *" does not matter.
    vo.startId = row.string("start_id");
    vo.date = row.date("start_updated");
    vo.startCount = static_cast<std::int32_t>(row.integer("start_one"));
    return vo;
}
