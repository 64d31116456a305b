#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The points-mall exchange orders of each user while the demo runs: a seeded set in every
// state (unpaid ones whose cancel time lies a few minutes after the user first looks, the
// others whole days before that day at fixed times of day, shipped ones with a courier)
// and the orders the user creates. Paying moves an order to
// awaiting shipment; cancel, delete and confirm are refused ("ret" 1 and a "msg") where the
// order's state does not allow them. The seeded orders are numbered from 20261201001 (an
// unpaid one) in every user's book. Replies are the order service's JSON. Thread-safe.
class DemoExchangeOrders {
public:
    using Param = std::function<std::string(const std::string&)>;

    // An order made through "/orders/credits/create" (amount, score, cur_price and
    // postage in the request's units) and whom it goes to (empty: the seeded receiver).
    struct Created {
        std::string id, user, name, amount, score, curPrice, count, postage, productId;
        std::string receiverName, receiverMobile, receiverAddress;
    };
    void add(const Created& order);
    // The wallet's paid notice.
    void paid(const std::string& id);
    // An order of the user's that waits to be paid (seeded or made): what the wallet is
    // told to charge. None for an unknown order or one not awaiting payment.
    struct Payable {
        std::string name;
        long long amount = 0; // fen
    };
    std::optional<Payable> payable(const std::string& user, const std::string& id);

    // "/orders/credits/query", "/detail", "/cancel", "/delete", "/confirm" of the path's
    // end; "user_id", "order_id", "page", "per_page". baseUrl replaces "$BASE".
    std::string answer(const std::string& path, const Param& param, const std::string& baseUrl);

private:
    struct Order {
        std::string id, productId, name, picture, createTime, cancelTime, express, expressNo;
        std::string receiverName = "王小明", receiverMobile = "13912345678",
                    receiverAddress = "上海市徐汇区漕溪北路 88 号 3 号楼 1201 室";
        int state = 1;
        long long amount = 0, score = 0, curPrice = 0, curScore = 0, count = 1, postage = 0;
        std::vector<std::pair<std::string, std::string>> style;
    };
    std::vector<Order>& book(const std::string& user);

    std::mutex mutex_;
    std::map<std::string, std::vector<Order>> books_; // newest first
};
