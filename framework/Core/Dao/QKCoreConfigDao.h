#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "framework/Core/Dao/QKCoreDao.h"
#include "platform/foundation/Value.h"

// The framework's key-value table "qk_config" (integer keys, byte values) of the shipped
// "qk.sqlite"; the code never creates it.
class QKCoreConfigDao : public QKCoreDao {
public:
    using QKCoreDao::QKCoreDao;

    // "pKey" (integer) and "pValue" (bytes); replaces a stored value.
    bool saveValue(const platform::Dictionary& pair);
    // The bytes of the first row of the key.
    std::optional<platform::Data> getValue(std::int64_t key);
    // Every row that holds bytes.
    std::map<std::int64_t, platform::Data> getValues();
};
