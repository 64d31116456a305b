/*
 * Measures in real seconds how the exchange page, its cell and the winners table cope with very
 * long lists, and prints each timing to stderr. The first test runs the whole path, from JSON text
 * through parsing and conversion into a deal to a shown page and a tap. The second builds the deal
 * in memory and times one cell by itself, from first fill to release. The third fills the winners
 * table and scrolls it. No test checks a time against a limit, so the figures have to be read by
 * eye; the tap is the one expectation.
 */
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

#include "Source/Point/Detail/KestoPointDetailExchangeCTL.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/Json.h"
#include "framework/Core/QKCoreString.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {
// Seconds on the steady clock, which has no fixed starting point, so just the difference of two
// readings means something.
double nowS() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

class ScratchBig2 : public LoopbackScreenTest {};

TEST_F(ScratchBig2, HundredThousandValues)
{
    KestoPointDetailExchangeCTL::registerClass();
    auto user = std::make_shared<QKUserVo>();
    user->userId = "10001"; user->token = "t"; user->userStatus = 2; user->phone = "13800000000";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    std::string json = "{\"id\": 12, \"required_jifen\": 300, \"title\": \"帆布袋\", \"no_addr\": 1, \"sku\": {\"props\": \"颜色\", \"items\": [";
    // N overrides the size; text that atoi cannot read gives 0 and so an empty list.
    const int n = getenv("N") ? atoi(getenv("N")) : 100000;
    for (int i = 0; i < n; ++i) {
        if (i) json += ",";
        // Ids start at 1 and every third value is marked oos: i = 0 gives id 1 with true, i = 1
        // gives id 2 with false.
        json += "{\"id\": " + std::to_string(i + 1) + ", \"name\": \"色" + std::to_string(i) + "\", \"oos\": " + (i % 3 ? "false" : "true") + "}";
    }
    json += "]}}";
    double t0 = nowS();
    auto parsed = JSONValue(json);
    std::fprintf(stderr, "parse %.3f\n", nowS() - t0);
    t0 = nowS();
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    KestoPointService::convertToExchangeDeal(parsed, *deal);
    std::fprintf(stderr, "convert %.3f\n", nowS() - t0);
    t0 = nowS();
    auto page = KestoPointDetailExchangeCTL::make();
    page->setParameters(Value::dictionary({{"dealVo", Value(std::static_pointer_cast<Object>(deal))}}));
    auto nav = showNavigation<QKUINavigationController>(page);
    std::fprintf(stderr, "show %.3f\n", nowS() - t0);
    t0 = nowS();
    // The fixture's clock moves on by half a second, while nowS reads the steady clock, so the
    // printed figure is the work done and not the half second.
    clock.advance(0.5);
    window->layoutIfNeeded();
    std::fprintf(stderr, "settle %.3f\n", nowS() - t0);
    t0 = nowS();
    EXPECT_TRUE(touch::tap(page->exchangeButton()));
    clock.advance(0.5);
    std::fprintf(stderr, "tap %.3f\n", nowS() - t0);
    // The page reference goes first; left to the end of the scope, nav would go first, since
    // locals are destroyed in reverse order.
    page.reset(); nav.reset();
}
}
#include "Source/Point/Detail/KestoPointDetailExchangeRows.h"
#include "platform/ui/Window.h"
namespace {
TEST_F(ScratchBig2, CellAlone)
{
    const int n = getenv("N") ? atoi(getenv("N")) : 100000;
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    auto values = makeArray();
    // Ready-made values skip the JSON parsing and conversion, so the figures below belong to the
    // cell.
    for (int i = 0; i < n; ++i) values->addObject(Value::dictionary({{"id", Value(i)}, {"name", Value("色" + std::to_string(i))}, {"oos", Value(i % 3 == 0)}}));
    deal->dealProperty = makeDictionary({{"items", Value(values)}});
    auto item = std::make_shared<KestoPointDetailDealExchangeItem>();
    item->dealVo = deal;
    auto cell = makeShared<KestoPointDetailDealExchangeCell>();
    cell->setFrame(Rect::make(0, 0, 320, 500));
    // The first fill is timed while the cell is still outside the window, which keeps it apart
    // from the costs of adding and layout.
    double t0 = nowS();
    cell->setObject(item);
    std::fprintf(stderr, "setObject %.3f\n", nowS() - t0);
    showWindow(Rect::make(0, 0, 320, 480));
    t0 = nowS();
    window->addSubview(cell);
    std::fprintf(stderr, "add %.3f\n", nowS() - t0);
    t0 = nowS();
    window->layoutIfNeeded();
    std::fprintf(stderr, "layout %.3f\n", nowS() - t0);
    t0 = nowS();
    // The same item once more shows what a refill costs when the views already exist.
    cell->setObject(item);
    window->layoutIfNeeded();
    std::fprintf(stderr, "again %.3f\n", nowS() - t0);
    t0 = nowS();
    // Both the window's hold and the test's own are dropped inside the timed span, so the teardown
    // is counted.
    cell->removeFromSuperview(); cell.reset();
    std::fprintf(stderr, "free %.3f\n", nowS() - t0);
}
}
#include "Source/Point/Detail/KestoPointDetailCells.h"
namespace {
TEST_F(ScratchBig2, Winners)
{
    auto item = std::make_shared<KestoPointDetailWinnerListItem>();
    for (int i = 0; i < 100000; ++i) item->winners.push_back("用户" + std::to_string(i));
    auto cell = makeShared<KestoPointDetailWinnerListCell>();
    cell->setFrame(Rect::make(0, 0, 375, 161));
    showWindow(Rect::make(0, 0, 375, 667));
    window->addSubview(cell);
    double t0 = nowS();
    cell->setObject(item);
    window->layoutIfNeeded();
    std::fprintf(stderr, "winners fill %.3f\n", nowS() - t0);
    t0 = nowS();
    // The offset runs from 24 to 2400 points. Layout after each step makes that step's work happen
    // at once, instead of one pass for the final offset.
    for (int k = 1; k <= 100; ++k) { cell->winnersTable()->setContentOffset(Point {0, 24.0 * k}, false); window->layoutIfNeeded(); }
    std::fprintf(stderr, "winners 100 scroll steps %.3f\n", nowS() - t0);
}
}
