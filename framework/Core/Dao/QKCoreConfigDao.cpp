/*
 * Stores and reads byte values by integer key in one table through the inherited database handle,
 * where a failed query gives the same empty result as a key that is not there.
 */
#include "framework/Core/Dao/QKCoreConfigDao.h"

bool QKCoreConfigDao::saveValue(const platform::Dictionary& pair)
{
    // A missing "pValue" is stored as a row without bytes.
    return db()
        .execute("replace into qk_config(qk_key, qk_value) values(?, ?);",
            {pair.objectForKey("pKey"), pair.objectForKey("pValue")})
        .ok();
}

std::optional<platform::Data> QKCoreConfigDao::getValue(std::int64_t key)
{
    const auto result = db().query(
        "select * from qk_config where qk_key=?", {platform::Value(static_cast<long long>(key))});
    if (!result.ok() || result.rows.empty()) return std::nullopt;
    return result.rows.front().data("qk_value");
}

std::map<std::int64_t, platform::Data> QKCoreConfigDao::getValues()
{
    std::map<std::int64_t, platform::Data> values;
    const auto result = db().query("select * from qk_config");
    if (!result.ok()) return values;
    // Rows without bytes are left out, so such a key looks absent here just as it does in
    // getValue.
    for (const auto& row : result.rows)
        if (auto bytes = row.data("qk_value")) values[row.integer("qk_key")] = std::move(*bytes);
    return values;
}
