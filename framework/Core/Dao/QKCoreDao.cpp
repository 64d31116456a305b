#include "framework/Core/Dao/QKCoreDao.h"

#include <cstdio>

QKCoreDao::QKCoreDao(const std::string& path)
{
    // A damaged file (cut short, zeroed, not a database) is set aside as
    // "<name>.corrupt-<time>" and made again, as the other stores are: never a store that
    // fails at every use.
    const platform::OpenOutcome outcome = db_.openOrRecreate(path);
    if (outcome.recovery) std::fprintf(stderr, "%s\n", outcome.recovery->message.c_str());
    if (!outcome.ok()) std::fprintf(stderr, "Could not open db.\n");
}

bool QKCoreDao::createTable(std::string_view statement)
{
    return db_.execute(statement).ok();
}
