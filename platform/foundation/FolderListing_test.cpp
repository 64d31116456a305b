/*
 * Runs listFolder on a real temporary folder holding a file, a sub-folder and a dangling link,
 * then on an empty folder and on paths that cannot be listed.
 */
#include "platform/foundation/FolderListing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

TEST(FolderListing, ListsDirectEntriesWithTheirSizesAndMarksWhatCannotBeRead)
{
    TempSandbox sandbox;
    const std::string folder = sandbox.file("cache");
    std::filesystem::create_directories(folder + "/inner");
    std::ofstream(folder + "/a") << std::string(512, 'x');
    // Lies one level down, so it must not appear among the three entries.
    std::ofstream(folder + "/inner/deep") << std::string(4096, 'y');
    // The link's target does not exist, so its attributes cannot be read.
    ASSERT_EQ(::symlink((folder + "/gone").c_str(), (folder + "/dangling").c_str()), 0);

    auto entries = listFolder(folder);
    ASSERT_TRUE(entries);
    // The file system's order is not fixed, so sort before checking by index.
    std::sort(entries->begin(), entries->end(), [](const auto& l, const auto& r) { return l.name < r.name; });
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, "a");
    EXPECT_EQ((*entries)[0].size, 512u);
    EXPECT_FALSE((*entries)[0].isFolder);
    EXPECT_EQ((*entries)[1].name, "dangling");
    EXPECT_FALSE((*entries)[1].size);
    EXPECT_EQ((*entries)[2].name, "inner");
    EXPECT_TRUE((*entries)[2].isFolder);

    std::filesystem::create_directories(sandbox.file("empty"));
    // An empty folder gives an empty list, distinct from the nullopt of the failures below.
    const auto empty = listFolder(sandbox.file("empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(listFolder(sandbox.file("missing")));
    EXPECT_FALSE(listFolder(folder + "/a"));
    EXPECT_FALSE(listFolder(""));
}

} // namespace
