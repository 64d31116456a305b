#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataStorage.h"

// Copies the settings, cached deals and shops and favourites of the older store into the
// current one at start-up, before the global data model loads. The older file is removed
// only once every row is copied and saved; otherwise it stays for the next start, which
// goes on with the rows not yet copied.
class KestoCoreDataCompatible {
public:
    struct Report {
        bool foundOlderStore = false;
        std::size_t copied = 0; // rows written to the current store
        std::size_t failed = 0; // rows left in the older store
        bool olderStoreRemoved = false;
        std::vector<KestoStoreErrorRecord> errors; // each also sent to the store error handler
    };

    static Report coreDataSynchronization();

private:
    // Whether every row was copied and saved.
    static bool copyRows(Report& report, const std::function<void(std::string, int, std::string)>& fail);
};
