/*
 * Exercises the folder, copy, move, delete and content-type operations on real files inside a
 * sandbox. The fixture points the main bundle at an empty folder there, so each test decides what
 * counts as shipped; one test switches back to the application's own bundle to check the real
 * files. Two small helpers write and read whole files, and file contents such as "new" and "old"
 * show which file ended up where.
 */
#include "framework/Core/QKFileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "framework/Core/Dao/QKCoreConfigDao.h"
#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/support/KestoTest.h"

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders and replaces earlier contents.
void writeText(const std::string& path, std::string_view text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::trunc) << text;
}

// A missing file reads as an empty string, so tests compare with text that is not empty.
std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class QKFileUtilTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        bundle_ = sandbox.file("bundle");
        fs::create_directories(bundle_);
        // Comes after the base set-up, since the bundle folder lies in its sandbox.
        platform::Bundle::setMainBundlePath(bundle_);
    }
    std::string bundle_;
};

TEST_F(QKFileUtilTest, Folders)
{
    EXPECT_EQ(QKFileUtil::getCacheDir(false), ""); // fresh install, not created
    EXPECT_FALSE(fs::exists(sandbox.file("Library/Caches/morvel")));
    // The variant with the longer name must act like getCacheDir; the next calls show that the
    // folder, once made, is also answered without the create flag.
    EXPECT_EQ(QKFileUtil::getCacheDirWithCreate(true), sandbox.file("Library/Caches/morvel"));
    EXPECT_TRUE(fs::is_directory(sandbox.file("Library/Caches/morvel")));
    EXPECT_EQ(QKFileUtil::getCacheDir(false), sandbox.file("Library/Caches/morvel"));

    EXPECT_EQ(QKFileUtil::getBaseDir(), sandbox.file("Library/Caches/morvel"));
    EXPECT_EQ(QKFileUtil::getDocumentBaseDir(), sandbox.file("Documents/data/morvel"));
    EXPECT_TRUE(fs::is_directory(sandbox.file("Documents/data/morvel")));
    EXPECT_EQ(QKFileUtil::getDefaultImgDir(), sandbox.file("Library/Caches/morvel/image"));

    QKFileUtil::setBaseDir("other");
    EXPECT_EQ(QKFileUtil::getBaseDir(), sandbox.file("Library/Caches/other"));
    EXPECT_EQ(QKFileUtil::getDocumentBaseDir(), sandbox.file("Documents/data/other"));
    // The replaced name is held in memory only, so a restart brings back the default and not
    // "other".
    restart();
    EXPECT_EQ(QKFileUtil::baseDirName(), "morvel");
}

TEST_F(QKFileUtilTest, ShippedFilesAreCopiedOnlyWhenMissing)
{
    writeText(bundle_ + "/v5tag.txt", "[]");
    // The lookup sees the base folder only: a file that is merely in the bundle is not found until
    // it has been copied.
    EXPECT_FALSE(QKFileUtil::getDbFilePath("v5tag.txt").has_value());
    EXPECT_TRUE(QKFileUtil::copyAppDbFileToDocument("v5tag.txt"));
    const auto path = QKFileUtil::getDbFilePath("v5tag.txt");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, sandbox.file("Library/Caches/morvel/v5tag.txt"));
    EXPECT_EQ(readText(*path), "[]");

    // The copy was changed by the app; an update ships a newer file: the copy stays.
    writeText(*path, "[{\"tag_id\":1}]");
    // Sets the copy's modification time to 1000 seconds after the epoch and leaves the access time
    // alone. The shipped file written next is then clearly newer, so a copy rule based on file
    // times would replace the changed copy and fail the test.
    struct timespec old[2] = {{0, UTIME_OMIT}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path->c_str(), old, 0), 0);
    writeText(bundle_ + "/v5tag.txt", "[{\"tag_id\":2}]");
    EXPECT_FALSE(QKFileUtil::copyAppDbFileToDocument("v5tag.txt"));
    EXPECT_EQ(readText(*path), "[{\"tag_id\":1}]");

    // Nothing shipped, nothing copied.
    EXPECT_FALSE(QKFileUtil::copyAppDbFileToDocument("startsell.txt"));
    EXPECT_FALSE(QKFileUtil::getDbFilePath("startsell.txt").has_value());
    // As a path this leads to the shipped file, so the refusal comes from the slash in the name
    // and not from a missing file.
    EXPECT_FALSE(QKFileUtil::copyAppDbFileToDocument("../bundle/v5tag.txt"));
    // Exactly one entry, the first copy: neither the refused calls nor the temporary file left
    // anything.
    EXPECT_EQ(std::distance(fs::directory_iterator(QKFileUtil::getBaseDir()), fs::directory_iterator()), 1);

    // A disk that fills during the copy (a file-size limit stands for it) copies nothing and
    // leaves nothing beside the target.
    writeText(bundle_ + "/qk.sqlite", std::string(64 * 1024, 'q'));
    QKFileUtil::getCacheDir(true);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error the copy can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit full = limit;
    // Only the soft limit is lowered, to 4096 bytes against a file of 65536, so the process can
    // raise it again afterwards.
    full.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    // The answer is kept and checked later, because the limit holds for the whole process: it is
    // lifted before an expectation might write its own output to a file.
    const bool copied = QKFileUtil::copyAppDbFileToDocument("qk.sqlite");
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(QKFileUtil::getDbFilePath("qk.sqlite").has_value());
    // Looks for the name anywhere in each entry, which also catches the temporary copy with its
    // ".copy-" ending.
    for (const auto& entry : fs::directory_iterator(QKFileUtil::getBaseDir()))
        EXPECT_EQ(entry.path().filename().string().find("qk.sqlite"), std::string::npos) << entry.path();
}

TEST_F(QKFileUtilTest, ShippedDatabaseAndDataFilesOfTheApplicationBundle)
{
    // Drops the fixture's empty folder, in which none of the files below would be found.
    platform::Bundle::setMainBundlePath(std::nullopt);
    ASSERT_TRUE(QKFileUtil::copyAppDbFileToDocument("qk.sqlite"));
    const auto db = QKFileUtil::getDbFilePath("qk.sqlite");
    ASSERT_TRUE(db.has_value());
    {
        // The app writes log lines without creating the table.
        QKLogDao logs(*db);
        EXPECT_TRUE(logs.saveUlog(QKLogVo {platform::Date {1}, "line", 0}));
        EXPECT_EQ(logs.getLastUlog()->content, "line");
        QKCoreConfigDao config(*db);
        EXPECT_TRUE(config.saveValue(platform::Dictionary {{"pKey", 1}, {"pValue", platform::Data {1}}}));
    }
    for (const char* name : {"addressCity.txt", "v354category.txt", "v5tag.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QKFileUtil::copyAppDbFileToDocument(name));
        const auto decoded = platform::jsonDecode(readText(*QKFileUtil::getDbFilePath(name)));
        // Asserted before arrayPtr is used below. Each shipped text must decode to a JSON array
        // with at least one entry, so an empty or damaged file is noticed.
        ASSERT_TRUE(decoded.isArray());
        EXPECT_GT(decoded.arrayPtr()->count(), 0u);
    }
}

TEST_F(QKFileUtilTest, MoveFile)
{
    struct Case {
        const char* name;
        bool sourceExists;
        bool targetExists;
        bool force;
        bool moved;
    };
    // The last row matters for forced moves: the source is checked before the target is deleted,
    // so a missing source does not cost the old target.
    const std::vector<Case> cases = {
        {"to a missing target", true, false, false, true},
        {"onto a target, no force", true, true, false, false},
        {"onto a target, forced", true, true, true, true},
        {"no source", false, false, true, false},
        {"no source, target kept", false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = sandbox.file("move/source");
        const std::string target = sandbox.file("move/target");
        std::error_code ec;
        // Each row starts from an empty folder, so files left by the row before can't change its
        // result.
        fs::remove_all(sandbox.file("move"), ec);
        fs::create_directories(sandbox.file("move"));
        if (c.sourceExists) writeText(source, "new");
        if (c.targetExists) writeText(target, "old");
        EXPECT_EQ(QKFileUtil::moveFile(source, target, c.force), c.moved);
        // The source must be gone after a move and still there after a refusal.
        EXPECT_EQ(fs::exists(source), c.sourceExists && !c.moved);
        if (c.moved) {
            EXPECT_EQ(readText(target), "new");
        } else if (c.targetExists) {
            EXPECT_EQ(readText(target), "old");
        }
    }
}

TEST_F(QKFileUtilTest, DeleteFilesAndImages)
{
    const std::string file = sandbox.file("x.txt");
    writeText(file, "x");
    QKFileUtil::deleteFile(file);
    EXPECT_FALSE(fs::exists(file));
    QKFileUtil::deleteFile(file); // missing: nothing

    EXPECT_TRUE(QKFileUtil::createDir(QKFileUtil::getDefaultImgDir() + "/a/b"));
    writeText(QKFileUtil::getDefaultImgDir() + "/a/b/p.png", "p");
    // A neighbour of the image folder, written to show that clearing the pictures leaves the
    // database alone.
    writeText(QKFileUtil::getBaseDir() + "/qk.sqlite", "db");
    QKFileUtil::deleteAllCachesImages();
    EXPECT_FALSE(fs::exists(QKFileUtil::getDefaultImgDir()));
    EXPECT_TRUE(fs::exists(QKFileUtil::getBaseDir() + "/qk.sqlite"));
}

TEST_F(QKFileUtilTest, ImageContentTypes)
{
    // Case does not matter, and the text may stand anywhere in the value. Plain "image/bmp" is not
    // recognised, only the x-ms-bmp form. In the last row both png and jpeg occur, and jpeg wins.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"image/jpeg", "jpg"}, {"image/PJPEG", "jpg"}, {"IMAGE/GIF", "gif"}, {"image/png", "png"},
        {"image/x-png", "png"}, {"image/x-ms-bmp", "bmp"}, {"image/bmp", std::nullopt},
        {"image/webp", std::nullopt}, {"", std::nullopt},
        {"text/html; hint=png-or-jpeg", "jpg"}, // tested in order
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(QKFileUtil::isImageContentType(type), expected) << type;
}

TEST_F(QKFileUtilTest, QkImageAsksTheSharedURLCache)
{
    const auto image = platform::imageWithColor({0, 0, 1, 1}, 2, 2);
    QKURLCache::sharedCache()->storeImage(image, "http://img/x.png");
    // Compares pointers, so the cache must hand back the very picture that was stored, not an
    // equal one.
    EXPECT_EQ(QKFileUtil::qkImage("http://img/x.png"), image);
    EXPECT_EQ(QKFileUtil::qkImage("http://img/y.png"), nullptr);
}

} // namespace
