// 1,000 setting writes and 1,000 reads through the configuration store, beside the same
// rows through bare SQLite: the same table (key column indexed), the same values, the
// same file settings (WAL, synchronous=NORMAL), prepared statements, and the same
// replace-on-write rule (delete the key's rows, insert, one transaction per write).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ScratchFolder.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"

namespace {

constexpr int rowCount = 1000;

// The number makes each value distinct: valueFor(7) gives {"banner":7,"title":"首页推荐位","on":true}.
// Both stores are given these same bytes.
std::string valueFor(int i)
{
    return "{\"banner\":" + std::to_string(i) + ",\"title\":\"首页推荐位\",\"on\":true}";
}

// The static initializer runs on the first call only, making the folder and pointing the sandbox
// at it; later calls just return the path.
const std::string& sandboxRoot()
{
    static const std::string root = [] {
        std::string folder = makeScratchFolder("kesto-config-bench");
        platform::Sandbox::setRoot(folder);
        std::atexit([] {
            platform::resetSingletons();
            std::error_code ec;
            std::filesystem::remove_all(sandboxRoot(), ec);
        });
        return folder;
    }();
    return root;
}

void BM_ConfigStoreWrite(benchmark::State& state)
{
    // Called for its side effect: the sandbox must point at the scratch folder before the store
    // below is constructed.
    sandboxRoot();
    KestoConfigManage config;
    // The values are built ahead of the loop, so that string building is not timed as part of a
    // write.
    std::vector<std::string> values;
    for (int i = 0; i < rowCount; ++i)
        values.push_back(valueFor(i));
    for (auto _ : state) {
        for (int i = 0; i < rowCount; ++i)
            if (!config.saveStringValue(i, values[i])) state.SkipWithError("save failed");
    }
    // One iteration is 1,000 writes, so the reported rate counts single writes.
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_ConfigStoreWrite)->Unit(benchmark::kMillisecond);

void BM_ConfigStoreRead(benchmark::State& state)
{
    sandboxRoot();
    KestoConfigManage config;
    // The rows are written here, outside the timing, so this benchmark also works when it is run
    // alone.
    for (int i = 0; i < rowCount; ++i)
        config.saveStringValue(i, valueFor(i));
    for (auto _ : state) {
        for (int i = 0; i < rowCount; ++i) {
            auto text = config.getStringValue(i);
            if (!text) state.SkipWithError("value missing");
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_ConfigStoreRead)->Unit(benchmark::kMillisecond);

// The bare library.
class BareStore {
public:
    // The table must exist before the statements are prepared, because SQLite resolves table and
    // column names at that point. IF NOT EXISTS lets later instances reopen the same file, and
    // synchronous is set each time because it belongs to the connection, not the file.
    BareStore()
    {
        std::string path = sandboxRoot() + "/bare.sqlite";
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS \"KestoCoreConfig\" (\"Z_PK\" INTEGER PRIMARY KEY "
            "AUTOINCREMENT, \"configKey\" TEXT, \"configValue\" BLOB);"
            "CREATE INDEX IF NOT EXISTS KestoCoreConfig_configKey ON KestoCoreConfig (configKey);",
            nullptr, nullptr, nullptr);
        // IMMEDIATE takes the write lock at the start instead of at the first change.
        prepare(&begin_, "BEGIN IMMEDIATE");
        prepare(&commit_, "COMMIT");
        prepare(&delete_, "DELETE FROM \"KestoCoreConfig\" WHERE \"configKey\" = ?");
        prepare(&insert_, "INSERT INTO \"KestoCoreConfig\" (\"configKey\", \"configValue\") VALUES (?, ?)");
        prepare(&select_,
            "SELECT \"configValue\" FROM \"KestoCoreConfig\" WHERE \"configKey\" = ? ORDER BY "
            "\"Z_PK\" LIMIT 1");
    }
    // Statements are finalized first, since sqlite3_close refuses to close a connection that still
    // has some; finalizing a null one does nothing.
    ~BareStore()
    {
        for (sqlite3_stmt* s : {begin_, commit_, delete_, insert_, select_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    // Writing key "7" twice leaves one row: the first delete matches nothing, which still counts
    // as success, and the second removes the earlier row before the insert.
    bool write(const std::string& key, const std::string& value)
    {
        bool ok = run(begin_);
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's
        // strings need not outlive the call.
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        ok = ok && run(delete_);
        sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        ok = ok && run(insert_);
        return ok && run(commit_);
    }

    // Returns nullopt when the key has no row.
    std::optional<std::string> read(const std::string& key)
    {
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(select_) == SQLITE_ROW) {
            auto bytes = static_cast<const char*>(sqlite3_column_blob(select_, 0));
            // The bytes are copied out before the reset, which invalidates the column pointer.
            value = std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
        }
        // Without the reset the statement would hold its read transaction open, and the next bind
        // on it would fail.
        sqlite3_reset(select_);
        return value;
    }

private:
    void prepare(sqlite3_stmt** statement, const char* sql)
    {
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    }
    // For statements that return no rows: only SQLITE_DONE is success. The reset makes the
    // statement ready for its next use, and the result is taken from the step before it.
    static bool run(sqlite3_stmt* statement)
    {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr, *delete_ = nullptr, *insert_ = nullptr,
                 *select_ = nullptr;
};

void BM_BareSqliteWrite(benchmark::State& state)
{
    BareStore store;
    // Keys are text here, so 7 becomes "7"; converting them up front keeps that cost out of the
    // timed loop.
    std::vector<std::string> keys, values;
    for (int i = 0; i < rowCount; ++i) {
        keys.push_back(std::to_string(i));
        values.push_back(valueFor(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < rowCount; ++i)
            if (!store.write(keys[i], values[i])) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_BareSqliteWrite)->Unit(benchmark::kMillisecond);

void BM_BareSqliteRead(benchmark::State& state)
{
    BareStore store;
    std::vector<std::string> keys;
    for (int i = 0; i < rowCount; ++i) {
        keys.push_back(std::to_string(i));
        // Rows left by an earlier benchmark are replaced, so each key still has one row to read.
        store.write(keys[i], valueFor(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < rowCount; ++i) {
            auto value = store.read(keys[i]);
            if (!value) state.SkipWithError("value missing");
            // Keeps the compiler from dropping a read whose result is otherwise unused.
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_BareSqliteRead)->Unit(benchmark::kMillisecond);

} // namespace
