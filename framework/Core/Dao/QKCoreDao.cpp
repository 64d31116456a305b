#include "framework/Core/Dao/QKCoreDao.h"

#include <cstdio>

QKCoreDao::QKCoreDao(const std::string& path)
{
    if (!db_.open(path)) std::fprintf(stderr, "Could not open db.\n");
}

bool QKCoreDao::createTable(std::string_view statement)
{
    return db_.execute(statement).ok();
}
