/*
 * Checks the scheme tests and both path builders against a temporary sandbox that stands in for
 * the application's folders.
 */
#include "framework/Core/QKGlobalCorePaths.h"

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/KestoTest.h"

namespace {

class QKGlobalCorePathsTest : public KestoTest { };

TEST_F(QKGlobalCorePathsTest, PictureAddressSchemes)
{
    struct Case {
        std::string url;
        bool bundle, documents;
    };
    const std::vector<Case> cases = {
        {"bundle://tip.png", true, false},
        {"documents://a/b.jpg", false, true},
        {"http://h/bundle://x", false, false},
        {"bundle:/x", false, false},
        {"Bundle://x", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QKIsBundleURL(c.url), c.bundle) << c.url;
        EXPECT_EQ(QKIsDocumentsURL(c.url), c.documents) << c.url;
    }
}

TEST_F(QKGlobalCorePathsTest, BundleResourcePaths)
{
    // The bundle path ends in "/" on purpose: the expected paths below show it neither doubled nor
    // left at the end.
    platform::Bundle::setMainBundlePath(sandbox.file("App.bundle/"));
    EXPECT_EQ(&QKGetDefaultBundle(), &platform::Bundle::main());
    EXPECT_EQ(QKPathForBundleResource("images/tip.png"), sandbox.file("App.bundle/images/tip.png"));
    EXPECT_EQ(QKPathForBundleResource("/tip.png"), sandbox.file("App.bundle/tip.png"));
    EXPECT_EQ(QKPathForBundleResource(""), sandbox.file("App.bundle"));
}

TEST_F(QKGlobalCorePathsTest, DocumentsResourceFollowsTheSandboxRoot)
{
    const std::string first = QKPathForDocumentsResource("data/kestoiphone.dat");
    EXPECT_EQ(first, platform::Sandbox::documentsPath() + "/data/kestoiphone.dat");
    // rfind with position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(first.rfind(sandbox.path(), 0), 0u);
    // A second sandbox moves the documents root, so the same relative path must now resolve below
    // the new one.
    TempSandbox other;
    const std::string second = QKPathForDocumentsResource("data/kestoiphone.dat");
    EXPECT_EQ(second.rfind(other.path(), 0), 0u);
    EXPECT_NE(first, second);
}

} // namespace
