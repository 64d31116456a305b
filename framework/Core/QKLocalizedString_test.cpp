#include "framework/Core/QKLocalizedString.h"

#include <gtest/gtest.h>

namespace {

// The bundle is resolved once per process: every lookup here goes to source.bundle.
TEST(QKLocalizedStringTest, LooksUpTheSourceBundle)
{
    EXPECT_EQ(QKSourceLocalizedString("Loading...", "Loading..."), "正在载入...");
    EXPECT_EQ(QKSourceLocalizedString("list.header.missing", "默认"), "默认");
    // Later calls keep the first bundle whatever name they pass.
    EXPECT_EQ(QKLocalizedString("Loading...", "x", "other.bundle"), "正在载入...");
    EXPECT_EQ(QKLocalizedString("nope", "", "other.bundle"), "");
}

} // namespace

namespace {

// The main table is its own: the source bundle's keys are not in it, and a missing key
// reads as the key.
TEST(QKLocalizedStringTest, MainTableIsKeptApartFromTheSourceBundle)
{
    EXPECT_EQ(QKMainLocalizedString("list.header.default"), "下拉可以刷新");
    EXPECT_EQ(QKMainLocalizedString("list.footer.loadcomplete"), "已经全部加载完毕");
    EXPECT_EQ(QKMainLocalizedString("Loading..."), "Loading...");
    EXPECT_EQ(QKSourceLocalizedString("list.header.default", "x"), "x");
}

} // namespace
