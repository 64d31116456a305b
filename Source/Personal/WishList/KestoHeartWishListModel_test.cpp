/*
 * Checks the wish list model by laying out rows at set screen sizes, by selecting and removing
 * wishes locally, by running requests against a loopback server and by reading and archiving the
 * value objects. The local tests put a list straight into the model through the fixture and
 * compare the rows with it. The server tests set a reply, start the request, wait for the answer
 * and then look at the model or at the request the server received.
 */
#include "Source/Personal/WishList/KestoHeartWishListModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/Personal/WishList/KestoHeartWishListItem.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServiceTest.h"

using platform::Value;

namespace {

using Wishes = KestoHeartWishListModel::Wishes;

std::shared_ptr<KestoHeartWishBVO> wish(std::optional<std::string> word, int count = 0)
{
    auto w = std::make_shared<KestoHeartWishBVO>();
    w->keyword = std::move(word);
    w->count = Value(count);
    return w;
}

Wishes wishes(const std::vector<std::string>& words)
{
    Wishes list;
    for (const auto& word : words)
        list.push_back(wish(word));
    return list;
}

// Collects the model's wish rows in order; an item of another type is left out, so a test that
// counts rows counts wish rows only.
std::vector<std::shared_ptr<KestoHeartWishListItem>> rows(const KestoHeartWishListModel& model)
{
    std::vector<std::shared_ptr<KestoHeartWishListItem>> found;
    for (const auto& object : model.items())
        if (auto row = std::dynamic_pointer_cast<KestoHeartWishListItem>(object)) found.push_back(row);
    return found;
}

std::vector<std::size_t> rowSizes(const KestoHeartWishListModel& model)
{
    std::vector<std::size_t> sizes;
    for (const auto& row : rows(model))
        sizes.push_back(row->heartWishVoArray.size());
    return sizes;
}

// Uses the font and line height of the model's own measuring, so the expected widths follow the
// platform's text metrics and need no fixed numbers.
double measured(const std::string& text)
{
    return platform::sizeWithFont(text, platform::Font::systemFont(14), {platform::kUnbounded, 25}).width;
}

class HeartWishModelTest : public LoopbackServiceTest {
protected:
    // Stores the list in the model before laying it out, because deletion filters the stored list
    // and then rebuilds the rows from it. The rows are emptied first, or those of the previous
    // case would stay in front of the new ones.
    void lay(const Wishes& list)
    {
        model->items().clear();
        model->items2() = list;
        model->wrapperHeartWish(model->items2());
    }
    // The rows joined give the whole list, and every row has a wish.
    void expectRowsJoinToTheList()
    {
        Wishes joined;
        for (const auto& row : rows(*model)) {
            EXPECT_FALSE(row->heartWishVoArray.empty());
            EXPECT_EQ(row->heartWishVoArray.size(), row->heartWishWidthArray.size());
            EXPECT_EQ(row->heartWishVoArray.size(), row->heartWishSelectStatusArray.size());
            joined.insert(joined.end(), row->heartWishVoArray.begin(), row->heartWishVoArray.end());
        }
        // Compares pointers, not words: the rows must hold the very same wish objects as the list,
        // in the same order, with none lost or doubled.
        EXPECT_EQ(joined, model->items2());
    }

    std::shared_ptr<KestoHeartWishListModel> model = std::make_shared<KestoHeartWishListModel>();
};

} // namespace

TEST_F(HeartWishModelTest, RowsFitTheScreenWidth)
{
    const std::string wide = "心愿单心愿单心愿"; // 8 characters
    // The model's formula for a text wider than the reference; it applies here because eight
    // characters measure more than three.
    const double wideBubble = measured(wide) - measured("心愿单") + 83;
    struct Case {
        double width, height;
        std::vector<std::string> words;
        std::vector<std::size_t> rows;
    };
    // Doubled below to forty letters, so nothing fits beside it and the words before and after it
    // get rows of their own.
    const std::string screenLong(20, 'W');
    const Case cases[] = {
        // 20 + 3 * 80 + 2 * 25 = 310 fits everywhere; a fourth needs 415.
        {320, 568, {"裙", "鞋", "包"}, {3}},
        {375, 667, {"裙", "鞋", "包", "表"}, {3, 1}},
        {414, 736, {"裙", "鞋", "包", "表"}, {3, 1}},
        {414, 736, {"裙", "鞋", "包", "表", "帽", "袜", "伞"}, {3, 3, 1}},
        // No wider than "心愿单": 80 whatever the length.
        {320, 568, {"心愿", "心愿单", "a"}, {3}},
        // A word as wide as the screen takes a row of its own, never leaving one empty.
        {320, 568, {"裙", screenLong + screenLong, "鞋"}, {1, 1, 1}},
        {375, 667, {screenLong + screenLong}, {1}},
        {320, 568, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + " " + std::to_string(c.words.size()));
        // The size has to be set before laying out, since the model asks for the kind of device
        // each time it builds rows.
        platform::screen().width = c.width;
        platform::screen().height = c.height;
        lay(wishes(c.words));
        EXPECT_EQ(rowSizes(*model), c.rows);
        expectRowsJoinToTheList();
        EXPECT_EQ(model->wrapperHeartList().size(), c.rows.size());
    }

    // Fixes the screen at 375 again, as the last case above leaves it at 320.
    platform::screen().width = 375;
    platform::screen().height = 667;
    EXPECT_EQ(KestoHeartWishListModel::bubbleWidth(std::string("心愿")), 80);
    EXPECT_EQ(KestoHeartWishListModel::bubbleWidth(std::string("心愿单")), 80);
    EXPECT_EQ(KestoHeartWishListModel::bubbleWidth(std::nullopt), 80);
    EXPECT_DOUBLE_EQ(KestoHeartWishListModel::bubbleWidth(wide), wideBubble);
    EXPECT_GT(wideBubble, 80);
    // The two share a row as long as the wide bubble is no more than 250, because 20 + 250 + 25 +
    // 80 = 375.
    lay(wishes({wide, "裙"}));
    ASSERT_EQ(rows(*model).size(), 1u);
    EXPECT_EQ(rows(*model)[0]->heartWishWidthArray, (std::vector<double> {wideBubble, 80}));
    EXPECT_EQ(rows(*model)[0]->heartWishSelectStatusArray, (std::vector<int> {1, 1}));

    // Five hundred wishes: three to a row of 375.
    std::vector<std::string> many;
    for (int i = 0; i < 500; ++i)
        many.push_back(std::to_string(i));
    lay(wishes(many));
    // 166 full rows hold 498 wishes and the last row holds the other two.
    EXPECT_EQ(rows(*model).size(), 167u);
    expectRowsJoinToTheList();
}

TEST_F(HeartWishModelTest, SelectionAndLocalRemoval)
{
    // Five bubbles of 80 give rows of 3 and 2 at each of the model's three widths, so this test
    // sets no screen size.
    lay(wishes({"裙", "鞋", "包", "表", "帽"}));
    int completions = 0;
    const auto done = [&](std::shared_ptr<platform::Object>) { ++completions; };

    // Nothing selected: nothing goes and the completion is not called.
    EXPECT_FALSE(model->canPerformDeleteAction());
    model->deleteAction(done);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(model->items2().size(), 5u);
    EXPECT_EQ(rowSizes(*model), (std::vector<std::size_t> {3, 2}));

    model->selectAllOrCancelAllAction(true, done);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(model->fetchDeleteElements(), model->items2());
    for (const auto& row : rows(*model))
        EXPECT_EQ(row->heartWishSelectStatusArray, std::vector<int>(row->heartWishVoArray.size(), 2));
    model->selectAllOrCancelAllAction(false, done);
    EXPECT_TRUE(model->fetchDeleteElements().empty());
    EXPECT_FALSE(model->canPerformDeleteAction());

    // Two chosen: they go, in row order, and the rest are laid out again.
    model->items2()[3]->selectFlag = true;
    // The flags are set on the wishes themselves, the later one first. The check below thus shows
    // that the flag alone makes a wish chosen and that the result follows the rows, not the order
    // of choosing.
    model->items2()[1]->selectFlag = true;
    const auto chosen = model->fetchDeleteElements();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->keyword, "鞋");
    EXPECT_EQ(chosen[1]->keyword, "表");
    model->deleteAction(done);
    // Selecting all, letting all go and this removal make three; the first removal, with nothing
    // selected, added none.
    EXPECT_EQ(completions, 3);
    // The three wishes left fit one row, where before there were two, so the rows were rebuilt and
    // not just thinned out.
    EXPECT_EQ(rowSizes(*model), (std::vector<std::size_t> {3}));
    expectRowsJoinToTheList();

    model->selectAllOrCancelAllAction(true, done);
    // Removing every wish skips the layout, and the rows must still end up empty.
    model->deleteAction(done);
    EXPECT_TRUE(model->items2().empty());
    EXPECT_TRUE(model->items().empty());
}

TEST_F(HeartWishModelTest, LoadsTheListAndKeepsRowsOnAFailure)
{
    // The elements mix ids given as text and as a number, a missing word, a null count and a
    // string in place of an object; each of them must still take its place in the list.
    server.reply("/CheckInApiHost/cn/wish_lists/index",
        LoopbackReply::json(R"({"code": 0, "response": [{"id": "7", "key_word": "裙子", "count": 3},
            {"id": 8, "count": "2"}, {"id": 9, "key_word": "鞋", "count": null}, "junk"]})"));
    Awaited<std::shared_ptr<platform::Object>, std::shared_ptr<QKErrorDescription>> answer;
    model->loadItems(platform::Dictionary(), answer.completion(), answer.failure());
    ASSERT_TRUE(answer.wait());
    ASSERT_TRUE(answer.completed());
    // One record per element, the junk one with nothing in it.
    ASSERT_EQ(model->items2().size(), 4u);
    EXPECT_EQ(model->items2()[0]->wishId, Value("7"));
    EXPECT_EQ(model->items2()[0]->count, Value(3));
    EXPECT_FALSE(model->items2()[1]->keyword);
    EXPECT_FALSE(model->items2()[3]->keyword);
    // Words no wider than the reference and records without a word all get bubbles of 80, so four
    // records make rows of 3 and 1.
    EXPECT_EQ(rowSizes(*model), (std::vector<std::size_t> {3, 1}));
    EXPECT_EQ(rows(*model)[0]->heartWishWidthArray[1], 80);

    // A reply that is no list leaves no rows; a failure keeps what the start left.
    for (const auto& body : {std::string(R"({"code": 0})"), std::string(R"({"response": {"id": 1}})")}) {
        server.reply("/CheckInApiHost/cn/wish_lists/index", LoopbackReply::json(body));
        Awaited<std::shared_ptr<platform::Object>, std::shared_ptr<QKErrorDescription>> again;
        model->loadItems(platform::Dictionary(), again.completion(), again.failure());
        ASSERT_TRUE(again.wait());
        EXPECT_TRUE(again.completed()) << body;
        EXPECT_TRUE(model->items2().empty()) << body;
        EXPECT_TRUE(model->items().empty()) << body;
    }
    for (const auto& body : badreplies::bodies()) {
        server.reply("/CheckInApiHost/cn/wish_lists/index", LoopbackReply::json(body.text));
        Awaited<std::shared_ptr<platform::Object>, std::shared_ptr<QKErrorDescription>> bad;
        model->loadItems(platform::Dictionary(), bad.completion(), bad.failure());
        ASSERT_TRUE(bad.wait()) << body.name;
        // A malformed body may end in the completion or in the failure, but only one of them may
        // run, and only once. The rows are empty in both cases, since the page number still lets
        // the start clear them.
        EXPECT_EQ(bad.calls(), 1) << body.name;
        EXPECT_TRUE(model->items().empty()) << body.name;
    }
    server.reply("/CheckInApiHost/cn/wish_lists/index", LoopbackReply::text("busy", 503));
    Awaited<std::shared_ptr<platform::Object>, std::shared_ptr<QKErrorDescription>> failed;
    // From page two on, the start of a load leaves the rows alone. On page one the row laid out
    // next would be gone before the 503 arrived, and the check at the end would fail.
    model->setPageNumber(2);
    lay(wishes({"裙"}));
    model->loadItems(platform::Dictionary(), failed.completion(), failed.failure());
    ASSERT_TRUE(failed.wait());
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(rowSizes(*model), (std::vector<std::size_t> {1}));
}

TEST_F(HeartWishModelTest, BatchWordsGoOutWholeInTheirOrder)
{
    std::vector<std::string> words;
    for (int i = 1; i <= 10; ++i)
        words.push_back("词" + std::to_string(i));
    // These words hold characters with a meaning in a query string, so they come back whole only
    // if they are escaped on the way out.
    words[1] = "a&b=c#d";
    words[2] = "?";
    words[3] = "50% off+";
    const auto params = KestoHeartWishBatchParameters(words);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *params)
        keys.push_back(key);
    EXPECT_EQ(keys.front(), "key_word1");
    EXPECT_EQ(keys[8], "key_word9");
    // Sorted as text, key_word10 would stand right after key_word1; finding it last shows that the
    // dictionary keeps the order in which the words were added.
    EXPECT_EQ(keys.back(), "key_word10");

    server.reply("/CheckInApiHost/wish_lists/batch_create", LoopbackReply::json(R"({"code": 0})"));
    server.reply("/CheckInApiHost/wish_lists/batch_destroy", LoopbackReply::json(R"({"code": 0})"));
    using Reply = Awaited<Value, QKErrorDescriptionPtr>;
    for (const bool create : {true, false}) {
        Reply answer;
        if (create)
            model->addSomeAction(params, answer.completion(), answer.failure());
        else
            model->deleteSomeAction(params, answer.completion(), answer.failure());
        ASSERT_TRUE(answer.wait());
        EXPECT_EQ(answer.result()["code"], Value(0));
        const auto request = server.lastRequest();
        EXPECT_EQ(request->path,
            create ? "/CheckInApiHost/wish_lists/batch_create" : "/CheckInApiHost/wish_lists/batch_destroy");
        std::vector<std::string> sent;
        // On the wire the words share the repeated name key[] and carry no number, so their order
        // in the query is all that is left of the numbering.
        for (const auto& [key, value] : request->query)
            if (key == "key[]") sent.push_back(value);
        EXPECT_EQ(sent, words);
        EXPECT_EQ(request->query.back(), (std::pair<std::string, std::string> {"device", "ios"}));
        EXPECT_TRUE(request->header("X-Morvel-Platform"));
    }
}

TEST_F(HeartWishModelTest, ReachedSummaryReadFromJsonAndFromAnArchive)
{
    struct Case {
        const char* json;
        int status;
    };
    const Case cases[] = {
        {R"({"response": {"reached": 2, "count": 7}})", 2},
        {R"({"response": {"count": 7}})", 0},
        {R"({"response": {"reached": null}})", 0},
        {R"({"response": {"reached": "3"}})", 3},
        {R"({"code": 0})", 0},
    };
    for (const auto& c : cases) {
        // A missing or null number reads as 0, a number given as text is converted, and a reply
        // without a response part still yields a summary. The round trip through the archive must
        // keep the same status.
        const auto summary
            = KestoHeartWishReachedBVO::wrapperHeartWishReachedBVO(platform::jsonDecode(c.json));
        ASSERT_TRUE(summary) << c.json;
        EXPECT_EQ(summary->heartWishStatus(), c.status) << c.json;
        EXPECT_EQ(archiveRoundTrip(summary)->heartWishStatus(), c.status) << c.json;
    }

    // Archived without "reached": -1.
    auto none = std::make_shared<KestoHeartWishReachedBVO>();
    EXPECT_EQ(archiveRoundTrip(none)->heartWishStatus(), -1);

    // A wish comes back with its selection.
    auto chosen = wish("裙", 4);
    chosen->selectFlag = true;
    const auto back = archiveRoundTrip(chosen);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->keyword, "裙");
    EXPECT_EQ(back->count, Value(4));
    EXPECT_TRUE(back->selectFlag);
}
