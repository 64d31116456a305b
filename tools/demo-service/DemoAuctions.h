#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The points mall's auctions while the demo runs: each ends a few minutes after it is
// first asked for, a rival raises the bid now and then (which moves an end that is close
// by two minutes), the demo user's bids are checked against the user's points and the
// raise, and the bid lists are paged. One auction of the catalogue is over, as it says.
// Thread-safe.
class DemoAuctions {
public:
    using Param = std::function<std::string(const std::string&)>;
    static constexpr int demoUserPoints = 5000;
    static constexpr const char* demoUserId = "10001";

    // The catalogue's text ({"deals": [{"deal", "status", "sku", "last_bider"}]}).
    void setCatalogue(std::string json);
    // The detail of "/auction/<url name>[_<id>]": the catalogue's record with its state.
    std::string detail(const std::string& key);
    // "deal_id", "page", "per_page": {"item": bids, newest first, "total"}.
    std::string bids(const Param& param);
    // "deal_id", "bid": {"status"} as the bid endpoint answers.
    std::string bid(const Param& param);

private:
    struct Bid {
        std::string user;
        std::string userId;
        int points = 0;
        double at = 0;
    };
    struct Auction {
        int index = 0;
        int step = 10;
        double begin = 0;
        double end = 0;
        double lastRival = 0;
        int rivalBids = 0;
        std::vector<Bid> bids;
    };
    Auction& auctionFor(int id, double now);
    void rivalMoves(Auction& auction, double now);
    int catalogueIndex(const std::string& key) const;

    std::mutex mutex_;
    std::string catalogue_;
    std::map<int, Auction> auctions_;
};
