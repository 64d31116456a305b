// The main screens drawn by the gallery on the virtual clock against the demo data, each
// compared with the picture kept under tests/screens. KESTO_RENEW_SCREENSHOTS=1 (or
// `./kesto screenshots --renew`) keeps the new pictures instead, after a change meant.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/support/KestoTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tools/client/ClientDriver.h"

namespace {

namespace fs = std::filesystem;

// Rounding in the drawing may move a channel this far.
constexpr int tolerance = 4;

// Each screen and the name of its kept picture.
struct Shown {
    const char* screen;
    const char* picture;
};
const Shown mainScreens[] = {
    {"start", "start"},
    {"KestoPersonalLoginViewCTL", "login"},
    {"KestoHome@KestoHomeVCL", "home"},
    {"KestoTag@KestoTagVCL", "category-tab"},
    {"KestoTagList@KestoTagListVCL", "category-list"},
    {"KestoTagList@KestoTagListVCL#grid", "category-grid"},
    {"KestoSearchHomeVCL@KestoSearchHomeVCLID", "search-home"},
    {"KestoSearchHomeVCL@KestoSearchHomeVCLID#results", "search-results"},
    {"KestoDealDetail@KestoDealDetailWebVCL", "deal-page"},
    {"QKVWebViewCTL@KestoWebVCL", "web-bridge"},
    {"KestoPromotionHome@KestoPromotionHomeVCL", "promotion-home"},
    {"KestoDailyTen@KestoDailyTenVCL", "daily-ten"},
    {"KestoForenotice@KestoForenoticeVCL", "coming-soon"},
    {"KestoHeartWish@KestoHeartWishListVCL", "heart-wish-list"},
    {"KestoPoint@KestoPointScrollPageVCL", "points-tab"},
    {"KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL", "fitting-room-topics"},
    {"KestoVFittingRoom@KestoVFittingRoomVCL#adjust", "fitting-room-adjust"},
    // The strolling channel and a topic page.
    {"KestoSaunter@KestoSaunterVCL", "strolling"},
    {"KestoTopic@KestoTopicVCL", "topic"},
    {"KestoPersonalInfoViewCTL", "account"},
    {"KestoAddress@KestoAddressListVCL", "address-list"},
    {"KestoAbout@KestoAboutVCL", "about"},
    {"KestoSettingsFeedbackViewCTL", "feedback"},
    {"KestoMobileRecharge@KestoMobileRechargeVCL#offer", "mobile-recharge"},
    {"KestoMobileRecharge@KestoMobileEditVCL#history", "mobile-number-entry"},
    {"CustomerServie@KestoCustomerServieVCL", "customer-service"},
    {"QKIMIPhone@QKIMMessageVCL", "chat-queue"},
    {"QKIMIPhone@QKIMRecentContactsVCL", "chat-recent-contacts"},
    // The exchange orders. The gallery draws the detail (a shipped order) first, which
    // seeds the demo's orders; the list's count-downs run from there, whatever came before.
    {"KestoOrderList@KestoOrderListVCL", "order-list"},
    {"KestoOrderDetailVCL@KestoOrderDetailVCL", "order-detail"},
    // The points mall's two checkouts: a delivered gift's exchange page and the create-order screen.
    {"KestoPointDetail@KestoMallExchangeCTL", "point-exchange"},
    {"KestoPayment@KestoPaymentCreateOrderVCL", "create-order"},
    // The daily check-in and its public-account task.
    {"KestoPersonalCheckInVCL@KestoPersonalCheckInVCL", "checkin"},
    {"KestoAttentionPublicAccount@KestoFollowPublicAccountCTL", "follow"},
    // A lottery not yet entered, counting down.
    {"Lottery@KestoLotteryDetailVCL", "lottery-detail"},
    // The user's mall orders, first tab, with their shipping badges.
    {"KestoMyReward@KestoMyRewardScrollPageVCL", "my-rewards"},
};

// The README's pictures, the same drawings: kept anew with the others, and failing the test
// when they drift from what the client draws.
const Shown readmePictures[] = {
    {"start", "docs/home-tab.png"},
    {"KestoTagList@KestoTagListVCL", "docs/screen-list.png"},
};

std::string program()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
}

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::shared_ptr<platform::Image> decode(const std::string& bytes)
{
    return bytes.empty() ? nullptr : platform::decodeImage(platform::Data(bytes.begin(), bytes.end()));
}

// The picture of where two differ: the kept one faded, the pixels beyond the tolerance red.
// The count of those pixels.
std::size_t difference(const platform::Image& kept, const platform::Image& drawn, platform::Image& out)
{
    std::size_t count = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) {
            const auto a = kept.pixel(x, y);
            const auto b = drawn.pixel(x, y);
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (most > tolerance) {
                ++count;
                out.setPixel(x, y, {0xFF, 0, 0, 0xFF});
            } else {
                const auto fade = [](std::uint8_t c) { return static_cast<std::uint8_t>(191 + c / 4); };
                out.setPixel(x, y, {fade(a.r), fade(a.g), fade(a.b), 0xFF});
            }
        }
    }
    return count;
}

using ScreensTest = KestoTest;

TEST_F(ScreensTest, TheMainScreensLookAsKept)
{
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    ASSERT_TRUE(source && *source) << "KESTO_SOURCE_DIR names the checkout";
    const fs::path kept = fs::path(source) / "tests" / "screens";
    const fs::path out = fs::path(renderArtifactsFolder()) / "screens";
    fs::remove_all(out);
    fs::create_directories(out);
    std::string only;
    for (const Shown& shown : mainScreens)
        only += (only.empty() ? "" : ",") + std::string(shown.screen);
    // (the README's pictures are among them)
    // The clock and the zone are fixed, the sandbox new: the same pictures every run.
    const std::string command = "env -u KESTO_HOSTS TZ=Asia/Shanghai '" + program()
        + "' --screens --virtual-clock --fresh --out '" + out.string() + "' --only '" + only + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    const bool renew = std::getenv("KESTO_RENEW_SCREENSHOTS") && *std::getenv("KESTO_RENEW_SCREENSHOTS");
    if (renew) fs::create_directories(kept);
    struct Compared {
        std::string screen;
        std::string picture; // names the difference picture
        fs::path keptPath;
    };
    std::vector<Compared> compared;
    for (const Shown& shown : mainScreens)
        compared.push_back({shown.screen, shown.picture, kept / (std::string(shown.picture) + ".png")});
    for (const Shown& shown : readmePictures)
        compared.push_back({shown.screen, fs::path(shown.picture).stem().string(), fs::path(source) / shown.picture});
    for (const Compared& shown : compared) {
        SCOPED_TRACE(shown.screen);
        const fs::path& keptPath = shown.keptPath;
        const fs::path drawnPath = out / client::pictureFileName(shown.screen);
        const std::string drawnBytes = read(drawnPath);
        const auto drawn = decode(drawnBytes);
        ASSERT_TRUE(drawn) << "not drawn: " << output;
        EXPECT_EQ(drawn->width(), 750);
        EXPECT_EQ(drawn->height(), 1334);
        if (renew) {
            std::ofstream(keptPath, std::ios::binary | std::ios::trunc) << drawnBytes;
            continue;
        }
        const auto reference = decode(read(keptPath));
        ASSERT_TRUE(reference) << keptPath << " is missing: KESTO_RENEW_SCREENSHOTS=1 keeps the drawn one";
        ASSERT_EQ(reference->width(), drawn->width());
        ASSERT_EQ(reference->height(), drawn->height());
        auto diff = platform::Image::make(reference->width(), reference->height());
        const std::size_t changed = difference(*reference, *drawn, *diff);
        if (changed > 0) {
            const fs::path diffPath = out / (shown.picture + "-difference.png");
            if (const auto png = platform::encodePNG(*diff))
                std::ofstream(diffPath, std::ios::binary | std::ios::trunc)
                    .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
            ADD_FAILURE() << shown.picture << ": " << changed << " pixels differ from " << keptPath
                          << " (drawn: " << drawnPath << ", difference: " << diffPath << ")";
        }
    }
}

} // namespace
