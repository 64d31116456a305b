#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Core/Dao/QKCoreDao.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartLogVo.h"

// The days on which the app was started, table "start_log" of "qk.sqlite", created by
// the first object opened on a file.
class KestoStartLogDao : public QKBaseDao {
public:
    static constexpr const char* createTableStatement
        = "CREATE TABLE if not exists  \"start_log\" (\"start_id\" CHAR(8) PRIMARY KEY  NOT NULL , "
          "\"start_one\" INTEGER, \"start_updated\" DATETIME)";

    KestoStartLogDao() = default;
    explicit KestoStartLogDao(const std::string& path);

    // Replaces the row of the same day.
    bool saveUlog(const KestoStartLogVo& vo);
    std::optional<KestoStartLogVo> getLogById(std::string_view startId);
    // Every start at or before the date.
    std::vector<KestoStartLogVo> getLogsBefore(platform::Date date);
    bool deleteUlogsWhereTimeLessThan(platform::Date date);
    static KestoStartLogVo getQKLogVo(const platform::Row& row);
};
