// A favourite change the demo service refuses (started as `--refuse-favorites 1` starts it)
// stays in the user's queue across a restart and arrives when the next start sends it.
#include "tools/demo-service/DemoService.h"

#include <httplib.h>

#include <algorithm>
#include <cstdlib>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoUserModel.h"
#include "platform/foundation/Json.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"

namespace {

std::string dataFolder()
{
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/demo-service/data";
}

class RefusedFavouriteTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        options.refusedFavoriteChanges = 1;
        service = std::make_unique<DemoService>(options);
        ASSERT_TRUE(service->start()) << service->error();
        QKHostSettings::sharedInstance().pointAllHostsAt(service->baseUrl());
    }
    void TearDown() override
    {
        service.reset();
        KestoTest::TearDown();
    }
    // The favourite deals the demo holds now.
    std::vector<std::string> heldDeals()
    {
        httplib::Client client("127.0.0.1", service->port());
        const auto seconds = static_cast<time_t>(hangGuard());
        client.set_read_timeout(seconds, 0);
        auto reply = client.Get("/CheckInApiHost/cn/favorites?resultMode=ids");
        std::vector<std::string> ids;
        if (!reply) return ids;
        const platform::Value list = platform::jsonDecode(reply->body)["deals"];
        for (std::size_t i = 0; i < list.count(); ++i) ids.push_back(list[i].description());
        return ids;
    }
    bool holds(const std::string& id)
    {
        const auto ids = heldDeals();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // What a start does with the user's queue, then its deal answers awaited.
    static void sendQueue(KestoFavoriteModel& queue)
    {
        queue.synchronizationDealFavorite();
        ASSERT_TRUE(waitUntil([&] { return queue.dealFinishCount() == 2; }));
    }

    DemoService::Options options {dataFolder(), 0, nullptr};
    std::unique_ptr<DemoService> service;
};

TEST_F(RefusedFavouriteTest, ARefusedChangeStaysQueuedAndArrivesAtTheNextStart)
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    auto user = std::make_shared<QKUserVo>();
    user->userId = "8801";
    user->token = "t1";
    data.setUser(user);
    data.reloadFavoriteModel();
    ASSERT_FALSE(holds("100003"));

    // The heart tapped: the deal is a favourite here at once and the change is queued.
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 100003;
    KestoUserModel().addFavorite(platform::makeDictionary({{"deal", platform::Value(deal)}}), nullptr, nullptr);
    auto queue = data.currentFavoriteModel();
    ASSERT_TRUE(queue);
    ASSERT_TRUE(queue->hasPendingBatches());

    // Off the network as far as the demo plays it: 503, the change kept under the user.
    sendQueue(*queue);
    EXPECT_TRUE(queue->hasPendingBatches());
    EXPECT_FALSE(holds("100003"));
    ASSERT_TRUE(data.archive());

    // The next start reads the queue back and sends it; the service takes it this time.
    restart();
    QKHostSettings::sharedInstance().pointAllHostsAt(service->baseUrl());
    auto& again = KestoDataModelSingleton::sharedInstance();
    ASSERT_TRUE(again.user());
    auto kept = again.currentFavoriteModel();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->hasPendingBatches());
    sendQueue(*kept);
    EXPECT_FALSE(kept->hasPendingBatches());
    EXPECT_TRUE(holds("100003"));
    EXPECT_TRUE(kept->droppedLists().empty());
}

} // namespace
