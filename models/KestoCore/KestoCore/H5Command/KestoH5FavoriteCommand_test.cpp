/*
 * Checks the favourite commands from a loaded page through to the host and back. DealHost counts
 * the add and delete wishes and answers when a test tells it to, which separates the moment of the
 * call from that of the reply. A plain web screen stands for a host without a deal.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5FavoriteCommand.h"

#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Text.h"

using namespace platform;

namespace {

// A host that shows one deal: it counts the page's wishes and answers them when told.
class DealHost : public KestoWebVCL {
public:
    using KestoWebVCL::KestoWebVCL;
    static std::shared_ptr<DealHost> make() { return makeShared<DealHost>(); }
    void addFavorite() override { ++adds; }
    void deleteFavorite() override { ++deletes; }
    std::optional<bool> isAddedToFavorite() const override { return favourite; }
    // What the service said about the last change.
    void answer(bool done)
    {
        // The callback is empty after a call without a cmd, and calling an empty function would
        // throw.
        if (const auto& reply = favoriteCommand()->handleFavoriteCallbadk()) reply(Value(done ? "1" : "0"));
    }

    int adds = 0, deletes = 0;
    bool favourite = false;
};

class KestoH5FavoriteCommandTest : public KestoWebScreenTest {
protected:
    template <typename Host> std::shared_ptr<Host> openHost()
    {
        auto host = open<Host>(params(server.url("/H5Host/bridge")));
        EXPECT_TRUE(waitForBridgePage(*host));
        return host;
    }
    void call(const KestoBaseWebVCL& host, const std::string& name, const std::string& data = "undefined")
    {
        // The list of replies is emptied first, so a test sees just the answers that come after
        // this call.
        evaluate(host, "window.replies = []; call('" + name + "', " + data + ")");
    }
};

TEST_F(KestoH5FavoriteCommandTest, TheHostChangesTheFavouriteAndAnswersLater)
{
    auto host = openHost<DealHost>();
    // Without this link the handlers would find no host, and the counts below would stay at zero.
    ASSERT_EQ(host->favoriteCommand()->controller(), host);

    call(*host, "favorite", "JSON.stringify({cmd: 'to_favorite'})");
    EXPECT_EQ(replies(*host, 0), "") << "no answer before the host has one";
    EXPECT_EQ(host->adds, 1);
    host->answer(true);
    EXPECT_EQ(replies(*host, 1), "favorite=\"1\"");

    call(*host, "favorite", "JSON.stringify({cmd: 'cancel_favorite'})");
    EXPECT_EQ(host->deletes, 1);
    host->answer(false);
    EXPECT_EQ(replies(*host, 1), "favorite=\"0\"");
}

TEST_F(KestoH5FavoriteCommandTest, AFavouriteCallWithoutCmdIsNeverAnsweredAndDropsTheWaitingOne)
{
    auto host = openHost<DealHost>();
    call(*host, "favorite", "JSON.stringify({cmd: 'to_favorite'})");
    // No argument, text that is not JSON, an empty cmd and a number: none gives a usable cmd. The
    // first already drops the waiting callback, and the others must leave none behind either.
    for (const char* data :
        {"undefined", "'not json'", "JSON.stringify({cmd: ''})", "JSON.stringify({cmd: 7})"}) {
        evaluate(*host, std::string("call('favorite', ") + data + ")");
        EXPECT_FALSE(host->favoriteCommand()->handleFavoriteCallbadk()) << data;
    }
    // The host's answer to the first call comes too late, as its callback is gone.
    host->answer(true);
    EXPECT_EQ(replies(*host, 0), "");
    EXPECT_EQ(host->adds, 1);
    EXPECT_EQ(host->deletes, 0);
}

TEST_F(KestoH5FavoriteCommandTest, TheStatusIsAnsweredAtOnceWhenTheHostCanTell)
{
    auto host = openHost<DealHost>();
    call(*host, "getfav_status");
    EXPECT_EQ(replies(*host, 1), "getfav_status=\"0\"");
    // The status is read from the host at each call, so the change shows without registering
    // again.
    host->favourite = true;
    call(*host, "getfav_status");
    EXPECT_EQ(replies(*host, 1), "getfav_status=\"1\"");

    // A screen without a deal cannot tell, and its add and delete do nothing.
    auto plain = openHost<KestoWebVCL>();
    call(*plain, "getfav_status");
    call(*plain, "favorite", "JSON.stringify({cmd: 'to_favorite'})");
    EXPECT_EQ(replies(*plain, 0), "");
}

} // namespace
