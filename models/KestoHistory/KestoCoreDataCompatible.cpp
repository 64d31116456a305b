/*
 * Moves the rows of an older history store into the current one and deletes the older file once
 * nothing is left to move. coreDataSynchronization() looks for the file, lets copyRows() do the
 * work, closes the store and then removes it. Each row is saved first and deleted from the older
 * store after that, so an interrupted or partly failed run can be repeated with the rows that
 * remain. Errors are both reported and collected in the returned Report.
 */
#include "models/KestoHistory/KestoCoreDataCompatible.h"

#include <filesystem>
#include <functional>

#include "models/KestoHistory/KestoCoreDataDao.h"
#include "models/KestoHistory/KestoHistoryCoreData.h"
#include "models/KestoHistory/KestoHistoryCoreDataDao.h"

using platform::ManagedObjectPtr;
using platform::Value;

namespace {

// One kind of row to move: how to read it, how its attributes are renamed, and how to save it.
struct Copy {
    const char* what;
    std::function<KestoHistoryCoreDataDao::Rows(KestoHistoryCoreDataDao&)> read;
    // For example, {"dealVo", "content"} reads the attribute "content" of the older row and stores
    // it under "dealVo".
    std::vector<std::pair<const char*, const char*>> keys; // dictionary key, older attribute
    std::function<std::size_t(KestoCoreDataDao&, const std::vector<Value>&)> write;
};

// One copy dictionary; attributes without a value are left out.
Value copyDictionary(
    const ManagedObjectPtr& row, const std::vector<std::pair<const char*, const char*>>& keys)
{
    auto dictionary = platform::makeDictionary();
    for (const auto& [key, attribute] : keys)
        dictionary->setObject(key, row->valueForKey(attribute));
    return Value(dictionary);
}

} // namespace

KestoCoreDataCompatible::Report KestoCoreDataCompatible::coreDataSynchronization()
{
    Report report;
    const std::string olderPath = KestoHistoryCoreData::storePath();
    // Each failure goes out at once and is also kept for the caller; the path recorded is that of
    // the older store, even when the save into the newer one failed.
    auto fail = [&](std::string operation, int code, std::string message) {
        KestoStoreErrorRecord record {std::move(operation), olderPath, code, std::move(message)};
        reportKestoStoreError(record);
        report.errors.push_back(std::move(record));
    };

    std::error_code ec;
    // The error code form does not throw; a path that cannot be examined counts as no store.
    if (!std::filesystem::is_regular_file(olderPath, ec))
        return report; // nothing was ever there, or it is done
    report.foundOlderStore = true;
    auto& older = KestoHistoryCoreData::shareInstance();
    // The reader, the writer and the rows live inside copyRows(), so they are gone before the
    // store is closed.
    bool complete = copyRows(report, fail);
    // Every connection to the older file is closed before it goes.
    older.close();
    // One failure is enough to keep the whole file, and the next run then finds it again.
    if (!complete) return report;
    // SQLite keeps side files under these suffixes. Removing one that does not exist is not an
    // error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(olderPath + suffix, ec);
    // Judged by whether the main file is gone, not by the results of the single removals.
    report.olderStoreRemoved = !std::filesystem::exists(olderPath, ec);
    return report;
}

// Returns true only if all five kinds were read and each row was both saved and deleted. With
// three rows of which the second does not save, copied is 2, failed is 1, the result is false, and
// a later run finds just that one row.
bool KestoCoreDataCompatible::copyRows(
    Report& report, const std::function<void(std::string, int, std::string)>& fail)
{
    auto& older = KestoHistoryCoreData::shareInstance();
    KestoHistoryCoreDataDao reader;
    // Without a context there is nothing to read, and returning false keeps the file in place.
    if (!reader.managedObjectContext()) {
        const auto& error = older.lastError();
        fail("migrate", error ? error->code : 0,
            "the older store could not be opened; kept for the next start"
                + (error ? ": " + error->message : std::string()));
        return false;
    }
    KestoCoreDataDao writer;

    // Each entry pairs a reader with the matching writer; the first key names must be the ones
    // that writer expects.
    const std::vector<Copy> copies = {
        {"deals", &KestoHistoryCoreDataDao::getKestoDeals,
            {{"dealId", "dealId"}, {"dealVo", "content"}, {"dealUpdated", "updated"}},
            &KestoCoreDataDao::saveKestoDeals},
        {"settings", &KestoHistoryCoreDataDao::getKestoConfigs,
            {{"configKey", "configKey"}, {"configValue", "configValue"}},
            &KestoCoreDataDao::saveKestoConfigs},
        {"deal favourites", &KestoHistoryCoreDataDao::getKestoDealFavorites,
            {{"dealId", "dealId"}, {"dealFavoriteupdated", "updated"}, {"userId", "userId"}},
            &KestoCoreDataDao::saveKestoDealFavorites},
        {"shop favourites", &KestoHistoryCoreDataDao::getKestoShopFavorites,
            {{"shopId", "shopId"}, {"shopFavoriteUpdated", "updated"}, {"userId", "userId"}},
            &KestoCoreDataDao::saveKestoShopFavorites},
        {"shops", &KestoHistoryCoreDataDao::getKestoShops,
            {{"shopId", "shopId"}, {"shopUpdated", "updated"}, {"shopContent", "content"}},
            &KestoCoreDataDao::saveKestoShops},
    };

    bool complete = true;
    for (const auto& copy : copies) {
        auto rows = copy.read(reader);
        // No result means the read failed, while an empty list is a success with nothing to copy.
        // The other kinds are still tried.
        if (!rows) {
            complete = false;
            fail("migrate", 0,
                std::string("the older ") + copy.what + " could not be read; kept for the next start");
            continue;
        }
        for (const auto& row : *rows) {
            // Rows are saved one at a time, so a result of 1 means this row was stored and a bad
            // row does not hold back the others.
            if (copy.write(writer, {copyDictionary(row, copy.keys)}) != 1) {
                complete = false;
                ++report.failed;
                const auto& error = writer.lastError();
                fail("migrate", error ? error->code : 0,
                    std::string("a row of the older ") + copy.what + " did not save; kept for the next start"
                        + (error ? ": " + error->message : std::string()));
                continue;
            }
            ++report.copied;
            // Copied rows leave the older store, so that a later run does not copy them twice.
            platform::DatabaseError error;
            // If the deletion fails, the row still counts as copied and not as failed, but the
            // older store is kept.
            if (!reader.deleteRows({row}, &error)) {
                complete = false;
                fail("migrate", error.code, "a copied row stayed in the older store: " + error.message);
            }
        }
    }

    return complete;
}
