/*
 * Checks the address lookup, the painted pictures and the import of PKCS #12 bundles. The first
 * fixture works on the simulated device and on pixels; the second has the openssl command build
 * real bundles in the sandbox before each test and reads them into memory. The import tests then
 * compare status codes and look at whether the identity and trust pointers were filled. Without an
 * openssl command the import tests are skipped, not failed.
 */
#include "framework/Core/QKCoreUtil.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/foundation/Pkcs12.h"
#include "platform/graphics/Image.h"
#include "tests/support/KestoTest.h"

using platform::Data;
using platform::Image;

namespace {

class QKCoreUtilTest : public KestoTest { };

TEST_F(QKCoreUtilTest, GetIpAddressOfTheWifiInterface)
{
    // The simulated device starts without an address, which is the "error" case, so this check
    // must come before the assignment below.
    EXPECT_EQ(QKCoreUtil::getIpAddress(), "error");
    platform::device().ipv4Address = "10.0.0.7";
    EXPECT_EQ(QKCoreUtil::getIpAddress(), "10.0.0.7");
}

TEST_F(QKCoreUtilTest, ImageWithColorFillsTheRectangle)
{
    const Image::Pixel red {255, 0, 0, 255};
    const Image::Pixel clear {0, 0, 0, 0};

    auto image = QKCoreUtil::imageWithColor(platform::Color::red(), platform::Rect::make(0, 0, 4, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 3);
    EXPECT_EQ(image->scale(), 1);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image->pixel(x, y), red) << x << "," << y;
    }

    // The origin is taken as it is: the fill is offset and the rest stays clear.
    image = QKCoreUtil::imageWithColor(platform::Color::red(), platform::Rect::make(2, 1, 4, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 4);
    // The rectangle starts at (2, 1) but the picture is still 4 by 3, so only columns 2 to 3 and
    // rows 1 to 2 are painted; the rest of the rectangle falls outside. Pixel (1, 2) lies in a
    // painted row just left of the fill, and (3, 2) is the last corner.
    EXPECT_EQ(image->pixel(0, 0), clear);
    EXPECT_EQ(image->pixel(1, 2), clear);
    EXPECT_EQ(image->pixel(2, 1), red);
    EXPECT_EQ(image->pixel(3, 2), red);

    image = QKCoreUtil::imageWithColor(
        platform::Color::fromRGB(0xE63955, 0.5), platform::Rect::make(0, 0, 1, 1));
    ASSERT_TRUE(image);
    // Alpha 0.5 rounds to 128, and the colour channels are stored as given, not multiplied by
    // alpha.
    EXPECT_EQ(image->pixel(0, 0), (Image::Pixel {0xE6, 0x39, 0x55, 128}));

    EXPECT_FALSE(QKCoreUtil::imageWithColor(platform::Color::red(), platform::Rect::zero()));
    // One side of zero is enough to get no picture.
    EXPECT_FALSE(QKCoreUtil::imageWithColor(platform::Color::red(), platform::Rect::make(0, 0, 5, 0)));
}

// Client bundles made by the openssl command, as the service hands them out.
class QKCoreUtilPkcs12Test : public KestoTest {
protected:
    void SetUp() override
    {
        // Must run first: the key, certificate and bundles are written into the sandbox of the
        // base fixture.
        KestoTest::SetUp();
        if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
        const std::string dir = sandbox.path();
        const std::string key = dir + "/key.pem", cert = dir + "/cert.pem";
        // Makes a self-signed certificate. The key is left unencrypted by -nodes, so no command
        // stops to ask for a pass phrase, and the subject name is the one the summary is compared
        // with later.
        ASSERT_EQ(
            run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=kesto-client "
                "-days 1 -keyout "
                + key + " -out " + cert),
            0);
        ASSERT_EQ(run("openssl pkcs12 -export -inkey " + key + " -in " + cert + " -passout pass:s3cret -out "
                      + dir + "/locked.p12"),
            0);
        // "pass:" with nothing after it gives an empty pass phrase.
        ASSERT_EQ(run("openssl pkcs12 -export -inkey " + key + " -in " + cert + " -passout pass: -out " + dir
                      + "/open.p12"),
            0);
        // With -nokeys the bundle holds the certificate alone, so it can be opened but yields no
        // identity.
        ASSERT_EQ(run("openssl pkcs12 -export -nokeys -in " + cert + " -passout pass:s3cret -out " + dir
                      + "/certonly.p12"),
            0);
        // Older tools encrypt with RC2 and 3DES.
        if (run("openssl pkcs12 -export -legacy -inkey " + key + " -in " + cert
                + " -passout pass:s3cret -out " + dir + "/legacy.p12")
            == 0) {
            // Not every openssl can write this form, so a failure leaves legacy_ empty, and the
            // test that needs it skips itself instead of failing the whole fixture.
            legacy_ = read(dir + "/legacy.p12");
        }
        locked_ = read(dir + "/locked.p12");
        open_ = read(dir + "/open.p12");
        certificateOnly_ = read(dir + "/certonly.p12");
        // A file that can't be opened reads as empty data, so this is where a missing bundle
        // shows.
        ASSERT_FALSE(locked_.empty() || open_.empty() || certificateOnly_.empty());
    }

    // Gives the result of std::system, which is 0 when the command succeeded, and throws its
    // output away.
    static int run(const std::string& command)
    {
        return std::system((command + " > /dev/null 2>&1").c_str());
    }
    static Data read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // locked_, legacy_ and certificateOnly_ were made with the pass phrase "s3cret", open_ with an
    // empty one.
    Data locked_, open_, certificateOnly_, legacy_;
};

TEST_F(QKCoreUtilPkcs12Test, ExtractIdentityAndTrustWithThePassPhrase)
{
    std::shared_ptr<platform::Identity> identity;
    std::shared_ptr<platform::Trust> trust;
    ASSERT_EQ(QKCoreUtil::extractIdentityAndTrust(locked_, identity, trust, std::string("s3cret")), 0);
    ASSERT_TRUE(identity && trust);
    EXPECT_EQ(identity->subjectSummary(), "kesto-client");
    // The certificate is self-signed, so the chain is that one certificate, the same as the
    // identity's own.
    ASSERT_EQ(trust->certificateCount(), 1u);
    EXPECT_EQ(trust->certificates().front(), identity->certificateData());
}

TEST_F(QKCoreUtilPkcs12Test, ReadsBundlesOfOlderTools)
{
    if (legacy_.empty()) GTEST_SKIP() << "openssl makes no legacy bundles";
    std::shared_ptr<platform::Identity> identity;
    std::shared_ptr<platform::Trust> trust;
    EXPECT_EQ(QKCoreUtil::extractIdentityAndTrust(legacy_, identity, trust, std::string("s3cret")), 0);
    EXPECT_TRUE(identity && trust);
    // A wrong pass phrase must be reported as such for the old encryption too, not as undecodable
    // data.
    EXPECT_EQ(QKCoreUtil::extractIdentityAndTrust(legacy_, identity, trust, std::string("wrong")), -25293);
}

TEST_F(QKCoreUtilPkcs12Test, ExtractIdentityAndTrustAnswersTheStatus)
{
    struct Case {
        const char* what;
        const Data* data;
        std::optional<std::string> pass;
        int status;
    };
    // Must outlive the table, whose rows hold pointers to the data and not copies.
    const Data garbage = platform::dataFromString("-----BEGIN NOTHING-----");
    // Giving no pass phrase to a locked bundle counts as a wrong one, yet it opens a bundle made
    // with an empty one. The certificate-only row has the right pass phrase and still ends in the
    // decode status, because there is no key.
    const std::vector<Case> cases = {
        {"wrong pass phrase", &locked_, std::string("guess"), -25293},
        {"no pass phrase", &locked_, std::nullopt, -25293},
        {"open bundle without a pass phrase", &open_, std::nullopt, 0},
        {"garbage", &garbage, std::string("s3cret"), -26275},
        {"certificate without a key", &certificateOnly_, std::string("s3cret"), -26275},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh pointers in each row, so a filled one can only come from this call.
        std::shared_ptr<platform::Identity> identity;
        std::shared_ptr<platform::Trust> trust;
        EXPECT_EQ(QKCoreUtil::extractIdentityAndTrust(*c.data, identity, trust, c.pass), c.status);
        EXPECT_EQ(static_cast<bool>(identity), c.status == 0);
        EXPECT_EQ(static_cast<bool>(trust), c.status == 0);
    }
}

TEST_F(QKCoreUtilPkcs12Test, ExtractIdentityUsesTheEmptyPassPhrase)
{
    std::shared_ptr<platform::Identity> identity;
    std::shared_ptr<platform::Trust> trust;
    // The failing call comes first, while both pointers are still null, to show that it stores
    // nothing; the same pointers are then filled by the good bundle.
    EXPECT_FALSE(QKCoreUtil::extractIdentity(identity, trust, locked_));
    EXPECT_FALSE(identity);
    EXPECT_TRUE(QKCoreUtil::extractIdentity(identity, trust, open_));
    EXPECT_TRUE(identity && trust);
}

} // namespace
