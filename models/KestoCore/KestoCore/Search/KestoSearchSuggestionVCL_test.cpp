// The history-and-suggestion table against a real HTTP server: the stored history, the
// suggestions of a text, picks, clearing and the dimmed empty table.
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"

#include <gtest/gtest.h>

#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHistoryCell.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeBottomView.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionCell.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Reads the store directly, so the checks do not depend on the model under test.
std::vector<std::string> storedHistory()
{
    std::vector<std::string> out;
    const Value stored = KestoConfigManage().getSearchKeywords();
    if (const Array* entries = stored.array())
        for (const Value& entry : *entries)
            out.push_back(entry.stringValue());
    return out;
}

// Replaces the whole stored list in the given order, without the reordering that
// saveSearchKeyword() does.
void storeHistory(const std::vector<std::string>& keywords)
{
    auto list = makeArray();
    for (const auto& keyword : keywords)
        list->addObject(Value(keyword));
    KestoConfigManage().saveSearchKeywords(Value(list));
}

// Opens the screen against a loopback server and records what it reports: picks collects the
// keywords handed to the go-back block, backgroundTaps counts the background callback. Tests call
// open() first and then drive the table through suggest(), rows() and rowText().
class KestoSearchSuggestionTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The text selects the reply: "down" fails with 503, "abc" finds nothing, and other texts
        // get two words, one with a count of 12 and one with 0, to cover both wordings of the
        // cell.
        server.handle("/UrlBase/v2/suggestion", [](const LoopbackRequest& request) {
            const auto q = request.queryValue("q").value_or("");
            if (q == "down") return LoopbackReply::text("busy", 503);
            if (q == "abc") return LoopbackReply::json("[]");
            return LoopbackReply::json(
                R"([{"word":")" + q + R"(裙","count":12},{"word":")" + q + R"(鞋","count":0}])");
        });
    }
    void TearDown() override
    {
        // The screen is released before the base class tears down its own set-up.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    void open(bool dimming)
    {
        KestoSearchSuggestionVCL::registerClass();
        screen = std::dynamic_pointer_cast<KestoSearchSuggestionVCL>(
            Storyboard::storyboardWithName(KestoSearchHomeStoryboard)
                ->instantiateViewControllerWithIdentifier(KestoSearchSuggestionVCL::storyboardIdentifier));
        ASSERT_TRUE(screen);
        // The flag has to be set before show(), because viewDidLoad() reads it to decide on the
        // recognizer.
        screen->setEnableControlTableViewBG(dimming);
        screen->setGoBackBlock([this](bool modal, const DictionaryPtr& params) {
            EXPECT_TRUE(modal);
            picks.push_back(Value(params)["searchKeyword"].stringValue());
        });
        screen->setTapBgCallBack([this] { ++backgroundTaps; });
        show(screen);
        table = screen->tableView();
    }
    // Before the first loadItems() the table may have no data source, which counts as no rows.
    int rows() { return table->dataSource() ? table->numberOfRowsInSection(0) : 0; }
    std::string rowText(int row)
    {
        // A table hands out cells only for visible rows, so the row is scrolled into view and laid
        // out first.
        table->scrollToRowAtIndexPath(IndexPath::make(row, 0), TableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        auto cell = table->cellForRowAtIndexPath(IndexPath::make(row, 0));
        if (auto history = std::dynamic_pointer_cast<KestoSearchHistoryCell>(cell))
            return history->keywordLabel()->text().value_or("");
        if (auto suggestion = std::dynamic_pointer_cast<KestoSearchSuggestionCell>(cell)) {
            // Checked on every suggestion row that is read, so each test using this helper also
            // covers the hidden count label.
            EXPECT_TRUE(suggestion->countLabel()->isHidden());
            return suggestion->keywordLabel()->text().value_or("");
        }
        // No cell, or one of another class, gives a text that no test expects.
        return "?";
    }
    void suggest(const std::string& text)
    {
        screen->suggestionModel()->setKeyword(text);
        // Taken before the request is sent; read afterwards, it could already include the new
        // request and the wait would never end.
        const auto before = server.requestCount("/UrlBase/v2/suggestion");
        screen->getSearchSuggestion();
        // Both conditions are needed: the count shows that the request arrived, the empty request
        // list that the service has finished with it, whether by success or by failure.
        ASSERT_TRUE(waitUntil([&] {
            return server.requestCount("/UrlBase/v2/suggestion") > before
                && screen->suggestionModel()->dealService()->requestArray().empty();
        }));
    }

    std::shared_ptr<KestoSearchSuggestionVCL> screen;
    std::shared_ptr<TableView> table;
    std::vector<std::string> picks;
    int backgroundTaps = 0;
};

TEST_F(KestoSearchSuggestionTest, SavingPutsTheKeywordFirstOnceAndNilClears)
{
    // A model on the stack is enough here, since saving and reading never call loadItems(), which
    // needs shared ownership.
    KestoSearchSuggestionModel model;
    EXPECT_TRUE(model.getSearchKeywords().isNil());
    storeHistory({"a", "b", "c"});
    model.saveSearchKeyword(std::string("b"));
    // "b" was second and moves to the front without leaving a copy behind.
    EXPECT_EQ(storedHistory(), (std::vector<std::string> {"b", "a", "c"}));
    model.saveSearchKeyword(std::string("d"));
    EXPECT_EQ(storedHistory(), (std::vector<std::string> {"d", "b", "a", "c"}));
    model.saveSearchKeyword(std::nullopt);
    EXPECT_TRUE(model.getSearchKeywords().isNil());
    EXPECT_TRUE(model.items().empty());
}

TEST_F(KestoSearchSuggestionTest, TheHistoryShowsTwentyOfTwentyFiveUnderItsHeaderAndClears)
{
    std::vector<std::string> keywords;
    for (int i = 0; i < 25; ++i)
        keywords.push_back("词" + std::to_string(i));
    storeHistory(keywords);
    open(true);
    // Checked before getSearchHistory(), so the colour can only come from the store check in
    // viewDidLoad().
    EXPECT_EQ(screen->view()->backgroundColor(), Color::white()) << "a stored history: white from the start";
    screen->getSearchHistory();
    // The header and 20 keywords; the remaining five stay in the store.
    ASSERT_EQ(rows(), 21);
    EXPECT_EQ(rowText(0), "搜索历史");
    EXPECT_EQ(rowText(1), "词0");
    // The last row shown: with the header at row 0, row 20 holds the keyword with index 19.
    EXPECT_EQ(rowText(20), "词19");
    EXPECT_EQ(table->tableFooterView(), screen->bottomView());
    EXPECT_EQ(storedHistory().size(), 25u) << "the list is never shortened";
    // The table has rows, so taps must reach them and not the background.
    EXPECT_FALSE(screen->tapGestureRecognizer()->isEnabled());

    // The header does nothing; a keyword row reports the keyword and saves nothing.
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(0, 0)));
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(3, 0)));
    // Row 3 is the third keyword under the header, index 2.
    EXPECT_EQ(picks, std::vector<std::string> {"词2"});
    // Had the pick been saved, 词2 would now stand first.
    EXPECT_EQ(storedHistory().front(), "词0");

    // The clear button empties the store and the table, dims it and drops the footer.
    touch::scrollIntoView(*screen->bottomView()->clearButton()); // under the twenty rows
    EXPECT_TRUE(touch::tap(screen->bottomView()->clearButton()));
    EXPECT_TRUE(KestoConfigManage().getSearchKeywords().isNil());
    // The header goes with the keywords, so nothing is left over the dimmed background.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(table->tableFooterView(), nullptr);
    EXPECT_EQ(table->backgroundColor(), Color::clear());
    // The alpha alone tells the dimmed colour from the opaque white seen before.
    EXPECT_NEAR(screen->view()->backgroundColor()->a, 0.6, 1e-9);
    EXPECT_TRUE(screen->tapGestureRecognizer()->isEnabled());
    EXPECT_EQ(screen->view()->viewWithTag(kKestoStatusStripTag), nullptr);
}

TEST_F(KestoSearchSuggestionTest, SuggestionsOfTheTextAndATypedRowWhenThereAreNone)
{
    open(false);
    EXPECT_EQ(screen->view()->backgroundColor(), Color::white());
    screen->getSearchHistory();
    // Nothing is stored yet, so neither a header nor the clear footer may appear.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(table->tableFooterView(), nullptr);

    suggest("连衣");
    const auto asked = server.lastRequest();
    EXPECT_EQ(asked->queryValue("q"), "连衣");
    // The page size comes from the model's pageSize(), the fixed page from loadItems().
    EXPECT_EQ(asked->queryValue("per_page"), "20");
    EXPECT_EQ(asked->queryValue("page"), "1");
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(rowText(0), "连衣裙") << "a count of 12: the word alone";
    EXPECT_EQ(rowText(1), "查找\"连衣鞋\"") << "a count of 0";

    // A failure leaves the rows.
    suggest("down");
    // The two rows of the previous text are still there, because only a successful reply clears
    // the list.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(rowText(0), "连衣裙");

    // No suggestion: one row of the typed text; its pick reports and saves it.
    suggest("abc");
    // The server sent an empty list, so this row was made by the model from the typed text.
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(rowText(0), "查找\"abc\"");
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(0, 0)));
    EXPECT_EQ(picks, std::vector<std::string> {"abc"});
    // The store was empty until this pick, so the list holds just the one keyword.
    EXPECT_EQ(storedHistory(), std::vector<std::string> {"abc"});

    // Back to an empty text: the history with its footer.
    screen->getSearchHistory();
    // The header and the keyword saved by the pick above; the suggestion row has been replaced.
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(rowText(1), "abc");
    EXPECT_EQ(table->tableFooterView(), screen->bottomView());
}

TEST_F(KestoSearchSuggestionTest, ANewTextCancelsTheRequestOfTheLastOne)
{
    open(true);
    // Replaces the handler from SetUp() with one row per text, so a row's wording shows which
    // request filled the table.
    server.handle("/UrlBase/v2/suggestion", [](const LoopbackRequest& request) {
        const auto q = request.queryValue("q").value_or("");
        LoopbackReply reply = LoopbackReply::json(R"([{"word":")" + q + R"(","count":3}])");
        // Half a second keeps this reply open while the next text is sent.
        if (q == "slow") reply.delaySeconds = 0.5;
        return reply;
    });
    screen->suggestionModel()->setKeyword(std::string("slow"));
    screen->getSearchSuggestion();
    // Makes sure the slow request has really reached the server; otherwise there might be nothing
    // to cancel.
    ASSERT_TRUE(server.waitForRequests(1, 5));
    suggest("fast");
    // The answer to the new text itself, not a spell that a loaded machine can outlast.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() >= 2 && rows() == 1 && rowText(0) == "fast"; }));
    // Lets callbacks already queued on the main loop run, so a reply to "slow" waiting there would
    // show up in the checks below.
    RunLoop::main().runPending();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(rowText(0), "fast");
    // Dimming is on, so scrolling the empty table would count as a background tap; changing the
    // text must not cause one.
    EXPECT_EQ(backgroundTaps, 0);
}

} // namespace
