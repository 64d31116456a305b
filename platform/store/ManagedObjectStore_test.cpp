/*
 * Checks a managed object store end to end: models are opened as SQLite files in a temporary
 * folder or in memory, contexts insert, fetch, change, delete and save objects, and the results
 * are read back. Reads that must prove what was saved go through a new context, a reopened store
 * or a raw Database on the same file, because a context also shows its own unsaved changes. The
 * fixture gives its tests one open store with one context, while the tests of opening, recovery
 * and crashes build their own. Contexts are bound to the thread that makes them, so tests with
 * threads make one per worker, apart from the test that checks the refusal.
 */
#include "platform/store/ManagedObjectStore.h"

#include <gtest/gtest.h>

#include "tests/support/TempSandbox.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using TempFolder = TempSandbox;

// Gives "Favorite" one attribute for every kind the tests write, and "Config" a small text and
// binary pair. It builds an equal model on each call, which lets a test reopen a file written
// under an earlier call without the store treating it as foreign.
ManagedObjectModel favouritesModel()
{
    ManagedObjectModel model("Favourites");
    model.addEntity("Favorite",
        {{"dealId", AttributeType::Text}, {"userId", AttributeType::Text}, {"updated", AttributeType::Date},
            {"count", AttributeType::Integer}, {"price", AttributeType::Double},
            {"content", AttributeType::Binary}, {"seen", AttributeType::Boolean}});
    model.addEntity("Config", {{"configKey", AttributeType::Text}, {"configValue", AttributeType::Binary}});
    return model;
}

// Holds an open store and one context on the thread that runs the test. Helpers that seed or read
// back use contexts of their own, so the fixture's context starts each test with nothing loaded
// and nothing pending.
class ManagedObjectStoreTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use store and
    // context without checking them for null.
    void SetUp() override
    {
        DatabaseError error;
        store = PersistentStore::open(favouritesModel(), folder.file("store.sqlite"), &error);
        ASSERT_TRUE(store) << error.message;
        context = ManagedObjectContext::make(store);
    }

    // Saved rows: (dealId, userId, count, price); updated = 1000 + index.
    void seed(const std::vector<std::tuple<const char*, const char*, int, double>>& rows)
    {
        // A separate context does the seeding, so the seeded rows are plain saved rows to the
        // fixture's context and not its own insertions.
        auto seeder = ManagedObjectContext::make(store);
        int i = 0;
        for (const auto& [deal, user, count, price] : rows) {
            auto o = seeder->insertNewObject("Favorite");
            o->setValue(Value(deal), "dealId");
            // A null user pointer becomes a nil Value, which is how a row with no userId is made
            // for the nil tests.
            o->setValue(user ? Value(user) : Value(), "userId");
            o->setValue(Value(count), "count");
            o->setValue(Value(price), "price");
            // The dates rise with the row's place in the list: the first row gets 1000 and the
            // fifth 1004. Sorting by "updated" descending therefore yields the rows in reverse
            // seeding order.
            o->setValue(Value(Date {1000.0 + i++}), "updated");
        }
        // ASSERT leaves this helper only, not the calling test, and it needs a function that
        // returns void.
        ASSERT_TRUE(seeder->save());
    }

    // Keeps the order of the objects, so comparing the result with a literal list checks the sort
    // order as well as the membership.
    std::vector<std::string> dealIds(const std::vector<ManagedObjectPtr>& objects)
    {
        std::vector<std::string> ids;
        for (const auto& o : objects)
            ids.push_back(o->valueForKey("dealId").stringValue());
        return ids;
    }

    // Reads through a context made for this one call, which has no pending changes. The result is
    // what has been saved to the store, whatever the fixture's context still holds.
    std::vector<std::string> fetchIds(const FetchRequest& request)
    {
        auto fresh = ManagedObjectContext::make(store);
        return dealIds(fresh->executeFetchRequest(request));
    }

    // Declared first because members are destroyed in reverse order: the context goes, then the
    // store, and the folder with the files last.
    TempFolder folder;
    std::shared_ptr<PersistentStore> store;
    std::shared_ptr<ManagedObjectContext> context;
};

} // namespace

TEST_F(ManagedObjectStoreTest, EveryAttributeKindRoundTripsThroughTheFile)
{
    auto o = context->insertNewObject("Favorite");
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->isInserted());
    // Zero marks an object that has no row yet; the first successful save gives it a positive id.
    EXPECT_EQ(o->objectID(), 0);
    EXPECT_TRUE(o->setValue(Value("101"), "dealId"));
    EXPECT_TRUE(o->setValue(Value("u'; DROP TABLE Favorite; --"), "userId"));
    // The half second checks that fractions of a second survive the file. The value is exact in
    // binary, so it can be compared for equality.
    EXPECT_TRUE(o->setValue(Value(Date {1767225600.5}), "updated"));
    // 1LL << 40 is 1099511627776, which does not fit in 32 bits, so a narrowing anywhere on the
    // way to the file and back would show.
    EXPECT_TRUE(o->setValue(Value(1LL << 40), "count"));
    EXPECT_TRUE(o->setValue(Value(9.75), "price"));
    // Zero bytes at the start and the end show that the length is kept and that the data is not
    // cut at a zero.
    EXPECT_TRUE(o->setValue(Value(Data {0, 1, 2, 0}), "content"));
    EXPECT_TRUE(o->setValue(Value(true), "seen"));
    EXPECT_TRUE(context->hasChanges());
    ASSERT_TRUE(context->save());
    EXPECT_FALSE(context->hasChanges());
    EXPECT_FALSE(o->isInserted());
    EXPECT_GT(o->objectID(), 0);

    // Reopened from the file by a new store and context.
    store.reset();
    context.reset();
    auto reopened = PersistentStore::open(favouritesModel(), folder.file("store.sqlite"));
    ASSERT_TRUE(reopened);
    // A set recovery() would mean that the file had been moved aside and replaced, so its absence
    // shows that the reopened store accepted the file as it was.
    EXPECT_FALSE(reopened->recovery());
    auto reader = ManagedObjectContext::make(reopened);
    auto found = reader->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    ASSERT_EQ(found.size(), 1u);
    auto r = found[0];
    EXPECT_EQ(r->valueForKey("dealId"), Value("101"));
    EXPECT_EQ(r->valueForKey("userId"), Value("u'; DROP TABLE Favorite; --"));
    EXPECT_EQ(r->valueForKey("updated").date(), (Date {1767225600.5}));
    // The kind is checked apart from the value, because integer, double and boolean must each come
    // back as what the model declares.
    EXPECT_EQ(r->valueForKey("count").type(), Value::Type::Integer);
    EXPECT_EQ(r->valueForKey("count").longLongValue(), 1LL << 40);
    EXPECT_EQ(r->valueForKey("price").type(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(r->valueForKey("price").doubleValue(), 9.75);
    EXPECT_EQ(*r->valueForKey("content").data(), (Data {0, 1, 2, 0}));
    EXPECT_EQ(r->valueForKey("seen").type(), Value::Type::Bool);
    EXPECT_TRUE(r->valueForKey("seen").boolValue());
    EXPECT_TRUE(r->valueForKey("nonexistent").isNil());
}

// setValue answers false for an attribute the entity lacks or a value of the wrong kind. Accepted
// values may be converted to the declared kind, which the reads after the successful calls
// confirm.
TEST_F(ManagedObjectStoreTest, SettingChecksAttributeAndKind)
{
    auto o = context->insertNewObject("Favorite");
    EXPECT_FALSE(o->setValue(Value("x"), "noSuchAttribute"));
    EXPECT_FALSE(o->setValue(Value(5), "dealId")); // a number for a text
    EXPECT_FALSE(o->setValue(Value("5"), "count")); // a text for an integer
    EXPECT_FALSE(o->setValue(Value(1.5), "count")); // a fraction for an integer
    EXPECT_FALSE(o->setValue(Value("2026"), "updated")); // a text for a date
    EXPECT_FALSE(o->setValue(Value::array({}), "content")); // a container for data
    EXPECT_TRUE(o->setValue(Value(true), "count")); // booleans are numbers
    EXPECT_EQ(o->valueForKey("count"), Value(1));
    // An integer is accepted for a Double attribute and widened on the way in, so it reads back as
    // a Double and not as the Integer that was passed.
    EXPECT_TRUE(o->setValue(Value(3), "price"));
    EXPECT_EQ(o->valueForKey("price").type(), Value::Type::Double);
    EXPECT_TRUE(o->setValue(Value::null(), "price")); // null clears
    EXPECT_TRUE(o->valueForKey("price").isNil());
    // An unknown entity name yields a null pointer, not an object without attributes.
    EXPECT_FALSE(context->insertNewObject("NoSuchEntity"));
}

TEST_F(ManagedObjectStoreTest, FetchWithPredicatesSortAndLimit)
{
    // Row "4" has no user, and rows "3" and "5" share count 2 but differ in price. These give the
    // nil cases and the tie cases below their data.
    seed({{"1", "alice", 3, 1.5}, {"2", "bob", 1, 2.0}, {"3", "alice", 2, 0.5}, {"4", nullptr, 5, 4.0},
        {"5", "alice", 2, 8.0}});
    using R = FetchRequest;
    // One expected list serves two checks: its order is compared with the fetch and its size with
    // the count.
    struct Case {
        const char* label;
        FetchRequest request;
        std::vector<std::string> expected;
    };
    // Seeded counts are 3, 1, 2, 5, 2 for rows 1 to 5. Descending by count gives 4, 1, 3, 5, 2,
    // where the tie of 3 and 5 keeps insertion order. With price descending as second key the
    // ascending order is 2, 5, 3, 1, 4, since 5 costs 8.0 and 3 costs 0.5. An absent userId sorts
    // before text and matches no prefix, not even the empty one, and a percent sign in a prefix
    // stands for itself.
    const std::vector<Case> cases = {
        {"all in insertion order", R::fetchRequestWithEntityName("Favorite"), {"1", "2", "3", "4", "5"}},
        {"one equality", R::fetchRequestWithEntityName("Favorite").where("userId", "alice"), {"1", "3", "5"}},
        {"two joined by and",
            R::fetchRequestWithEntityName("Favorite").where("userId", "alice").where("count", 2), {"3", "5"}},
        {"nil equality", R::fetchRequestWithEntityName("Favorite").where("userId", Value()), {"4"}},
        {"null equality", R::fetchRequestWithEntityName("Favorite").where("userId", Value::null()), {"4"}},
        {"no match", R::fetchRequestWithEntityName("Favorite").where("userId", "carol"), {}},
        {"injection text is only a value",
            R::fetchRequestWithEntityName("Favorite").where("userId", "x' OR '1'='1"), {}},
        {"number against a text attribute", R::fetchRequestWithEntityName("Favorite").where("dealId", 2),
            {"2"}},
        {"descending", R::fetchRequestWithEntityName("Favorite").sortedBy("count", false),
            {"4", "1", "3", "5", "2"}},
        {"two sort keys",
            R::fetchRequestWithEntityName("Favorite").sortedBy("count").sortedBy("price", false),
            {"2", "5", "3", "1", "4"}},
        {"nil sorts first", R::fetchRequestWithEntityName("Favorite").sortedBy("userId").limit(2),
            {"4", "1"}},
        {"newest first, limit 1",
            R::fetchRequestWithEntityName("Favorite")
                .where("userId", "alice")
                .sortedBy("updated", false)
                .limit(1),
            {"5"}},
        {"begins with, case and diacritics ignored",
            R::fetchRequestWithEntityName("Favorite").whereBeginsWith("userId", "ALÍ"), {"1", "3", "5"}},
        {"begins with is no contains", R::fetchRequestWithEntityName("Favorite").whereBeginsWith("userId", "lice"),
            {}},
        {"an empty prefix matches every value",
            R::fetchRequestWithEntityName("Favorite").whereBeginsWith("userId", ""), {"1", "2", "3", "5"}},
        {"begins with, equality, newest first, limit after the match",
            R::fetchRequestWithEntityName("Favorite")
                .where("count", 2)
                .whereBeginsWith("userId", "a")
                .sortedBy("updated", false)
                .limit(1),
            {"5"}},
        {"a like pattern is only a prefix", R::fetchRequestWithEntityName("Favorite").whereBeginsWith("userId", "%"),
            {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fetchIds(c.request), c.expected);
        // Counting in its own context keeps it independent of objects a fetch has loaded. The
        // count respects the limit: "newest first, limit 1" has three matching rows but must count
        // 1.
        auto counter = ManagedObjectContext::make(store);
        EXPECT_EQ(counter->countForFetchRequest(c.request), c.expected.size());
    }
}

// Matches a prefix over saved rows and pending objects together. "alice" comes from the file and
// "Álvaro" from the unsaved insert, and both fold to a start of "al", while "bob" drops out.
TEST_F(ManagedObjectStoreTest, BeginsWithSeesUnsavedChangesAndTakesTextAttributesOnly)
{
    seed({{"1", "alice", 3, 1.5}, {"2", "bob", 1, 2.0}});
    auto fresh = context->insertNewObject("Favorite");
    fresh->setValue(Value("9"), "dealId");
    fresh->setValue(Value("Álvaro"), "userId");
    auto request = FetchRequest::fetchRequestWithEntityName("Favorite").whereBeginsWith("userId", "al");
    EXPECT_EQ(dealIds(context->executeFetchRequest(request)), (std::vector<std::string> {"1", "9"}));
    // Two objects match, so a count of 1 shows that the limit also caps a count which includes
    // pending objects.
    EXPECT_EQ(context->countForFetchRequest(request.limit(1)), 1u);

    DatabaseError error;
    EXPECT_TRUE(context
                    ->executeFetchRequest(
                        FetchRequest::fetchRequestWithEntityName("Favorite").whereBeginsWith("count", "1"), &error)
                    .empty());
    // A prefix on an Integer attribute is reported as an invalid argument, so the empty result can
    // be told from a search that found nothing.
    EXPECT_EQ(error.code, DatabaseError::InvalidArgument);
}

// For alice the counts 3 and 2 sum to 5, and the prices 1.5 and 0.25 to 1.75. The sum keeps the
// kind of its attribute, so an Integer attribute gives an Integer.
TEST_F(ManagedObjectStoreTest, CountAndSum)
{
    seed({{"1", "alice", 3, 1.5}, {"2", "bob", 1, 2.0}, {"3", "alice", 2, 0.25}});
    auto alice = FetchRequest::fetchRequestWithEntityName("Favorite").where("userId", "alice");
    EXPECT_EQ(context->countForFetchRequest(alice), 2u);
    auto sum = context->sumForFetchRequest(alice, "count");
    EXPECT_EQ(sum.type(), Value::Type::Integer);
    EXPECT_EQ(sum.longLongValue(), 5);
    EXPECT_DOUBLE_EQ(context->sumForFetchRequest(alice, "price").doubleValue(), 1.75);
    auto nobody = FetchRequest::fetchRequestWithEntityName("Favorite").where("userId", "nobody");
    // A sum over no rows is 0 here, although SQL's own SUM yields NULL for an empty set; callers
    // need no nil check for that case.
    EXPECT_EQ(context->sumForFetchRequest(nobody, "count"), Value(0));
    EXPECT_EQ(context->countForFetchRequest(nobody), 0u);

    DatabaseError error;
    // The sum of a text attribute is refused through the error argument. The same error variable
    // is reused below, so each check must directly follow its own call.
    context->sumForFetchRequest(alice, "dealId", &error);
    EXPECT_EQ(error.code, DatabaseError::InvalidArgument);
    EXPECT_TRUE(
        context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Nope"), &error).empty());
    EXPECT_EQ(error.code, DatabaseError::UnknownEntity);
    EXPECT_TRUE(context
                    ->executeFetchRequest(
                        FetchRequest::fetchRequestWithEntityName("Favorite").where("nope", 1), &error)
                    .empty());
    // An attribute the entity does not have is reported with the same code as an unknown entity,
    // so the code alone does not tell which of the two names was wrong.
    EXPECT_EQ(error.code, DatabaseError::UnknownEntity);
}

// Parses formats without a store or a model, which is why "E" and its keys need not exist.
// Accepted are comparisons by = or == against %@, joined by "and" in either case or by &&.
TEST(FetchRequest, PredicateFormat)
{
    struct Case {
        std::string format;
        std::vector<Value> arguments;
        bool accepted;
        std::vector<std::string> keys;
    };
    // Refused are a number of arguments that differs from the number of placeholders, "or",
    // comparisons other than equality, literals in the text and keys with a space. A refused
    // format must leave the predicate empty: "a=%@ and b=%@" with one argument may not leave a
    // condition on "a" behind, which would match more rows than asked for.
    const std::vector<Case> cases = {
        {"configKey=%@", {Value("k")}, true, {"configKey"}},
        {"dealId=%@ and userId=%@", {Value("1"), Value("u")}, true, {"dealId", "userId"}},
        {"jidStr == %@ AND streamJidStr == %@", {Value("a"), Value("b")}, true, {"jidStr", "streamJidStr"}},
        {"a = %@ && b = %@", {Value(1), Value(2)}, true, {"a", "b"}},
        {"brand=%@", {Value("x")}, true, {"brand"}}, // "and" inside a name is not a joiner
        {"a=%@ and b=%@", {Value(1)}, false, {}},
        {"a=%@ or b=%@", {Value(1), Value(2)}, false, {}},
        {"a > %@", {Value(1)}, false, {}},
        {"a = 'x'", {Value(1)}, false, {}},
        {"bad name = %@", {Value(1)}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        auto request = FetchRequest::fetchRequestWithEntityName("E");
        EXPECT_EQ(request.setPredicateWithFormat(c.format, c.arguments), c.accepted);
        std::vector<std::string> keys;
        // The predicate is walked in order, so the check covers the sequence of the keys as well
        // as their names.
        for (const auto& [key, value] : request.predicate)
            keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
    }
}

// A fetch must merge the saved rows with the context's own changes. In the store alice owns "1"
// and "3"; after the delete, the two reassignments and the insert the context must answer "2" and
// "9", although nothing has been written yet.
TEST_F(ManagedObjectStoreTest, FetchSeesTheContextsUnsavedChanges)
{
    seed({{"1", "alice", 3, 1.5}, {"2", "bob", 1, 2.0}, {"3", "alice", 2, 0.5}});
    auto all = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(context->deleteObject(all[0])); // "1" leaves
    EXPECT_TRUE(all[1]->setValue(Value("alice"), "userId")); // "2" joins alice
    EXPECT_TRUE(all[2]->setValue(Value("carol"), "userId")); // "3" leaves alice
    auto added = context->insertNewObject("Favorite");
    added->setValue(Value("9"), "dealId");
    added->setValue(Value("alice"), "userId");
    added->setValue(Value(7), "count");

    auto alice = FetchRequest::fetchRequestWithEntityName("Favorite").where("userId", "alice");
    EXPECT_EQ(dealIds(context->executeFetchRequest(alice)), (std::vector<std::string> {"2", "9"}));
    EXPECT_EQ(context->countForFetchRequest(alice), 2u);
    // Row "2" brings its saved count of 1 and the unsaved "9" brings 7, which makes 8. Rows "1"
    // and "3" no longer count, although the file still lists them under alice.
    EXPECT_EQ(context->sumForFetchRequest(alice, "count").longLongValue(), 8);
    // Sorting and limiting are done on a copy, so the plain alice request can be used again below.
    // Count 7 beats count 1, so the unsaved object has to be sorted in before the limit is
    // applied.
    EXPECT_EQ(dealIds(context->executeFetchRequest(FetchRequest(alice).sortedBy("count", false).limit(1))),
        (std::vector<std::string> {"9"}));
    // The same row is the same object.
    EXPECT_EQ(context->executeFetchRequest(FetchRequest(alice).limit(1))[0], all[1]);

    // Another context sees only the store.
    EXPECT_EQ(fetchIds(alice), (std::vector<std::string> {"1", "3"}));
    ASSERT_TRUE(context->save());
    EXPECT_EQ(fetchIds(alice), (std::vector<std::string> {"2", "9"}));
    // Row "3" is still stored, now under carol; of the seeded rows just the deleted "1" is gone.
    EXPECT_EQ(fetchIds(FetchRequest::fetchRequestWithEntityName("Favorite")),
        (std::vector<std::string> {"2", "3", "9"}));
}

// The second fetch must hand back the same object for the row and refresh it in place, so a
// pointer kept from the first fetch also shows the other context's saved value. The object has no
// unsaved changes of its own here.
TEST_F(ManagedObjectStoreTest, ASavedChangeOfAnotherContextIsSeenOnTheNextFetch)
{
    seed({{"1", "alice", 3, 1.5}});
    auto mine = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    ASSERT_EQ(mine.size(), 1u);
    auto other = ManagedObjectContext::make(store);
    auto theirs = other->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    theirs[0]->setValue(Value(30), "count");
    ASSERT_TRUE(other->save());
    auto again = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], mine[0]);
    EXPECT_EQ(mine[0]->valueForKey("count"), Value(30));
}

TEST_F(ManagedObjectStoreTest, SavesOfOneTurnAreCommittedTogetherWhenItEnds)
{
    // A raw second connection to the same file sees committed data only, which makes it the
    // measure of what has reached the file, apart from what the context can read.
    Database outside;
    ASSERT_TRUE(outside.open(folder.file("store.sqlite")).ok());
    const auto committed = [&] { return outside.scalar("SELECT count(*) FROM \"Favorite\"").longLongValue(); };
    const auto all = FetchRequest::fetchRequestWithEntityName("Favorite");
    int made = 0;
    // Inserts one object with the next number as its id and saves it by saveInTurn, which defers
    // the commit to the end of the run loop's turn.
    const auto saveOne = [&] {
        context->insertNewObject("Favorite")->setValue(Value(std::to_string(++made)), "dealId");
        return context->saveInTurn();
    };
    // A burst in one turn: the context reads its rows at once, the file has them when the
    // turn ends.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(saveOne());
    EXPECT_EQ(context->countForFetchRequest(all), 3u);
    EXPECT_EQ(context->executeFetchRequest(all)[2]->valueForKey("dealId"), Value("3"));
    // All three saves have returned true and the context can read the rows, yet the file must
    // still show none of them.
    EXPECT_EQ(committed(), 0);
    // Running the pending work of the main run loop ends the turn and commits the burst.
    RunLoop::main().runPending();
    EXPECT_EQ(committed(), 3);

    // A plain save commits the open turn with its own change, and so does the context's end.
    ASSERT_TRUE(saveOne());
    context->insertNewObject("Favorite")->setValue(Value("plain"), "dealId");
    ASSERT_TRUE(context->save());
    // Three rows from the first turn, one still waiting in the open turn and the plain one make 5.
    // The plain save must not leave the earlier waiting row behind.
    EXPECT_EQ(committed(), 5);
    ASSERT_TRUE(saveOne());
    // Dropping the last context reference with a turn still open has to commit its row, or a save
    // that had returned true would be lost.
    context.reset();
    EXPECT_EQ(committed(), 6);
    // The turn that was open when the context ended must find nothing left to do: the count stays
    // at 6.
    RunLoop::main().runPending();
    EXPECT_EQ(committed(), 6);
}

// A deletion stays pending until the save. Afterwards the row is gone and the object, still held
// by the test, is detached, so setting a value on it is refused.
TEST_F(ManagedObjectStoreTest, DeleteAndSave)
{
    seed({{"1", "alice", 3, 1.5}, {"2", "bob", 1, 2.0}});
    auto rows = context->executeFetchRequest(
        FetchRequest::fetchRequestWithEntityName("Favorite").where("dealId", "1"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(context->deleteObject(rows[0]));
    EXPECT_TRUE(rows[0]->isDeleted());
    EXPECT_TRUE(context->hasChanges());
    ASSERT_TRUE(context->save());
    EXPECT_EQ(
        fetchIds(FetchRequest::fetchRequestWithEntityName("Favorite")), (std::vector<std::string> {"2"}));
    EXPECT_FALSE(rows[0]->setValue(Value("x"), "userId")); // gone from the context

    // An object inserted and deleted before a save never reaches the store.
    auto transient = context->insertNewObject("Favorite");
    EXPECT_TRUE(context->deleteObject(transient));
    // The insertion and the deletion cancel out, so the context counts as unchanged and the save
    // that follows has nothing to write.
    EXPECT_FALSE(context->hasChanges());
    ASSERT_TRUE(context->save());
    EXPECT_EQ(fetchIds(FetchRequest::fetchRequestWithEntityName("Favorite")).size(), 1u);

    // An object of another context is not this context's to delete.
    auto other = ManagedObjectContext::make(store);
    auto foreign = other->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    // The same row is open to both contexts, but ownership goes by the object: a context deletes
    // only objects it handed out itself, and refuses a null pointer in the same way.
    EXPECT_FALSE(context->deleteObject(foreign.at(0)));
    EXPECT_FALSE(context->deleteObject(nullptr));
}

// A save is all or nothing. An update, a deletion and three insertions are pending, and one
// refused insertion must undo the others in the file while the context keeps all of them for
// another try.
TEST_F(ManagedObjectStoreTest, AFailingSaveWritesNothingAndKeepsTheChangesPending)
{
    seed({{"1", "alice", 3, 1.5}, {"2", "bob", 1, 2.0}});
    {
        // The store refuses one value, as a full disk or a constraint would refuse a write.
        Database raw;
        ASSERT_TRUE(raw.open(folder.file("store.sqlite")).ok());
        // The trigger is part of the database's schema, so it outlives this connection and also
        // acts on the store's writes. It aborts just an insert whose dealId is 'bad'.
        ASSERT_TRUE(raw.execute("CREATE TRIGGER refuse BEFORE INSERT ON Favorite WHEN NEW.dealId = 'bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused by the store'); END")
                        .ok());
    }
    auto rows = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    ASSERT_EQ(rows.size(), 2u);
    rows[0]->setValue(Value(100), "count");
    context->deleteObject(rows[1]);
    context->insertNewObject("Favorite")->setValue(Value("good"), "dealId");
    // The refused object is inserted between two good ones, so there is acceptable work on both
    // sides of the failure that a partial write would reveal.
    auto bad = context->insertNewObject("Favorite");
    bad->setValue(Value("bad"), "dealId");
    context->insertNewObject("Favorite")->setValue(Value("after"), "dealId");

    DatabaseError error;
    EXPECT_FALSE(context->save(&error));
    // The database's own message has to reach the caller within the reported text.
    EXPECT_NE(error.message.find("refused by the store"), std::string::npos) << error.message;

    // Nothing of that save is in the store.
    auto reader = ManagedObjectContext::make(store);
    auto stored = reader->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    // Row "2" is still there and "1" still counts 3, so the update and the deletion were undone
    // together with the insertions.
    EXPECT_EQ(dealIds(stored), (std::vector<std::string> {"1", "2"}));
    EXPECT_EQ(stored[0]->valueForKey("count"), Value(3));

    // The context keeps its changes; with the bad value mended the same save goes through.
    EXPECT_TRUE(context->hasChanges());
    EXPECT_EQ(context->insertedObjects().size(), 3u);
    // The objects must not be marked as saved before the whole save has succeeded; otherwise the
    // retry would skip rows that were never stored.
    EXPECT_EQ(bad->objectID(), 0);
    EXPECT_TRUE(bad->setValue(Value("mended"), "dealId"));
    ASSERT_TRUE(context->save(&error)) << error.message;
    // Row "2" is now deleted, and the three insertions arrive in the order they were made, with
    // the mended one in its old place.
    EXPECT_EQ(fetchIds(FetchRequest::fetchRequestWithEntityName("Favorite")),
        (std::vector<std::string> {"1", "good", "mended", "after"}));
    EXPECT_EQ(fetchIds(FetchRequest::fetchRequestWithEntityName("Favorite").where("count", 100)),
        (std::vector<std::string> {"1"}));
}

// Rollback must undo all three kinds of change: the updated object gets its count of 3 back, the
// deleted one returns to life, and the inserted one leaves the context and refuses further values.
TEST_F(ManagedObjectStoreTest, RollbackDiscardsUnsavedChanges)
{
    seed({{"1", "alice", 3, 1.5}, {"2", "bob", 1, 2.0}});
    auto rows = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    rows[0]->setValue(Value(99), "count");
    context->deleteObject(rows[1]);
    auto added = context->insertNewObject("Favorite");
    added->setValue(Value("3"), "dealId");
    ASSERT_TRUE(context->hasChanges());

    context->rollback();
    EXPECT_FALSE(context->hasChanges());
    EXPECT_EQ(rows[0]->valueForKey("count"), Value(3));
    EXPECT_FALSE(rows[0]->isUpdated());
    EXPECT_FALSE(rows[1]->isDeleted());
    EXPECT_FALSE(added->setValue(Value("4"), "dealId")); // left the context
    EXPECT_EQ(dealIds(context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"))),
        (std::vector<std::string> {"1", "2"}));
    // A save after the rollback must succeed and leave the two rows as they were, which shows that
    // no discarded change was still queued.
    ASSERT_TRUE(context->save());
    EXPECT_EQ(fetchIds(FetchRequest::fetchRequestWithEntityName("Favorite")),
        (std::vector<std::string> {"1", "2"}));
}

TEST_F(ManagedObjectStoreTest, DidSaveIsPostedAndHandled)
{
    seed({{"1", "alice", 3, 1.5}});
    // The integer has no meaning; the shared pointer serves as the observer's identity, and the
    // same address is used to remove it.
    auto observer = std::make_shared<int>(0);
    std::vector<Notification> received;
    NotificationCenter::defaultCenter().addObserver(observer, NSManagedObjectContextDidSaveNotification,
        context, [&](const Notification& n) { received.push_back(n); });
    Value handled;
    // The handler is a second way to hear of a save, beside the notification, and receives the
    // same kind of user info.
    context->setDidSaveHandler([&](const Value& userInfo) { handled = userInfo; });

    auto rows = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"));
    rows[0]->setValue(Value(4), "count");
    auto added = context->insertNewObject("Favorite");
    ASSERT_TRUE(context->save());
    NotificationCenter::defaultCenter().removeObserver(observer.get());

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].object, context);
    // The user info maps each key to an array of the very objects the caller holds, so pointers
    // can be compared. The array of deleted objects is empty, as this save deleted none.
    const Value& info = received[0].userInfo;
    EXPECT_EQ(info[NSInsertedObjectsKey].count(), 1u);
    EXPECT_EQ(info[NSInsertedObjectsKey][0].objectAs<ManagedObject>(), added);
    EXPECT_EQ(info[NSUpdatedObjectsKey][0].objectAs<ManagedObject>(), rows[0]);
    EXPECT_EQ(info[NSDeletedObjectsKey].count(), 0u);
    EXPECT_EQ(handled[NSInsertedObjectsKey].count(), 1u);

    // A save with nothing to write posts nothing.
    handled = Value();
    ASSERT_TRUE(context->save());
    EXPECT_TRUE(handled.isNil());
}

// Every operation called from the wrong thread must fail in its own way: an empty fetch, a null
// object, false or a nil value. Operations with an error argument also report WrongThread, while
// rollback returns nothing and is judged by the state afterwards.
TEST_F(ManagedObjectStoreTest, AContextRefusesUseFromAnotherThread)
{
    seed({{"1", "alice", 3, 1.5}});
    auto object = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite")).at(0);
    DatabaseError fetchError, saveError;
    // The start values are the opposite of the expected results, so a call that did not run or did
    // not assign cannot pass for a refusal. The same holds for "unread" and 99 below.
    bool saved = true, set = true, deleted = true;
    ManagedObjectPtr inserted;
    Value read = Value("unread");
    std::size_t fetched = 99;
    // The thread is joined at once, so the locals it writes are read only after it has ended, and
    // the two threads do not use the context at the same time.
    std::thread([&] {
        fetched
            = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite"), &fetchError)
                  .size();
        inserted = context->insertNewObject("Favorite");
        set = object->setValue(Value(50), "count");
        read = object->valueForKey("count");
        deleted = context->deleteObject(object);
        saved = context->save(&saveError);
        context->rollback();
    }).join();
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(fetchError.code, DatabaseError::WrongThread);
    EXPECT_FALSE(inserted);
    EXPECT_FALSE(set);
    EXPECT_TRUE(read.isNil());
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saveError.code, DatabaseError::WrongThread);

    // Untouched and still working on its own thread.
    EXPECT_FALSE(context->hasChanges());
    // Neither the 50 set on the other thread nor the delete or the rollback there may have had an
    // effect.
    EXPECT_EQ(object->valueForKey("count"), Value(3));
    EXPECT_TRUE(object->setValue(Value(4), "count"));
    EXPECT_TRUE(context->save());
}

TEST_F(ManagedObjectStoreTest, ContextsOnSeveralThreadsShareTheStore)
{
    // Four workers with 25 saves each must leave 100 rows, however their writes interleave.
    constexpr int threads = 4, saves = 25;
    std::vector<std::thread> workers;
    std::vector<int> failures(threads, 0);
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // The context is made inside the worker because it belongs to the thread that creates
            // it; the store is what the workers share.
            auto mine = ManagedObjectContext::make(store);
            for (int i = 0; i < saves; ++i) {
                auto o = mine->insertNewObject("Favorite");
                o->setValue(Value(std::to_string(t)), "userId");
                o->setValue(Value(i), "count");
                // Each worker counts in its own element of a vector sized beforehand, so no two
                // threads write the same integer and no lock is needed.
                if (!mine->save()) ++failures[t];
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(failures, std::vector<int>(threads, 0));
    EXPECT_EQ(context->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite")),
        static_cast<std::size_t>(threads * saves));
    // One worker writes the counts 0 to 24, and their sum is 25 * 24 / 2 = 300. A lost or doubled
    // row would change it even if the total number of rows still matched.
    EXPECT_EQ(context->sumForFetchRequest(
                  FetchRequest::fetchRequestWithEntityName("Favorite").where("userId", "2"), "count"),
        Value(saves * (saves - 1) / 2));
}

// The reader kept per thread reads what is saved after it was opened, and each thread
// has its own.
TEST_F(ManagedObjectStoreTest, TheThreadsReaderSeesLaterSavesAndIsItsOwn)
{
    // Runs SQL on the connection directly, so it shows what that reader sees without a context in
    // between.
    auto count = [](Database* db) { return db->scalar("SELECT COUNT(*) FROM \"Favorite\"").intValue(); };
    Database* reader = store->readerOfThisThread();
    ASSERT_TRUE(reader);
    EXPECT_EQ(count(reader), 0);
    seed({{"1", "u", 1, 1.0}});
    // Asking again on the same thread returns the same connection, and this one must not be stuck
    // on the empty state it read before the seeding.
    EXPECT_EQ(store->readerOfThisThread(), reader);
    EXPECT_EQ(count(reader), 1);

    Database* other = nullptr;
    // -1 tells a thread that got no reader from one that read an empty table.
    int seenThere = -1;
    std::thread([&] {
        other = store->readerOfThisThread();
        if (other) seenThere = count(other);
    }).join();
    EXPECT_NE(other, reader);
    EXPECT_EQ(seenThere, 1);
    // Saved on another thread, read here.
    std::thread([&] {
        auto there = ManagedObjectContext::make(store);
        there->insertNewObject("Favorite")->setValue(Value("2"), "dealId");
        there->save();
    }).join();
    EXPECT_EQ(count(reader), 2);
}

// Opening an existing file with a grown model must extend it in place. The new attribute is nil in
// old rows and can then be set, saved and searched like the others.
TEST(ManagedObjectStore, AddedAttributesAndEntitiesAreCreatedOnOpen)
{
    TempFolder folder;
    ManagedObjectModel first("M");
    first.addEntity("Deal", {{"dealId", AttributeType::Text}});
    {
        // The inner block ends the first store and its context before the file is opened again
        // under the larger model.
        auto store = PersistentStore::open(first, folder.file("m.sqlite"));
        ASSERT_TRUE(store);
        auto context = ManagedObjectContext::make(store);
        context->insertNewObject("Deal")->setValue(Value("7"), "dealId");
        ASSERT_TRUE(context->save());
    }
    ManagedObjectModel second("M");
    second.addEntity("Deal", {{"dealId", AttributeType::Text}, {"dealUpdated", AttributeType::Date}});
    second.addEntity("Shop", {{"shopId", AttributeType::Text}});
    auto store = PersistentStore::open(second, folder.file("m.sqlite"));
    ASSERT_TRUE(store);
    // The model keeps its name "M" and only gains parts, so the file must be extended and not
    // moved aside.
    EXPECT_FALSE(store->recovery());
    auto context = ManagedObjectContext::make(store);
    auto deals = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Deal"));
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_EQ(deals[0]->valueForKey("dealId"), Value("7"));
    EXPECT_TRUE(deals[0]->valueForKey("dealUpdated").isNil());
    EXPECT_TRUE(deals[0]->setValue(Value(Date {5}), "dealUpdated"));
    context->insertNewObject("Shop")->setValue(Value("s"), "shopId");
    ASSERT_TRUE(context->save());
    EXPECT_EQ(context->countForFetchRequest(
                  FetchRequest::fetchRequestWithEntityName("Deal").where("dealUpdated", Value(Date {5}))),
        1u);
}

// Each case leaves an unusable file at the path. Opening it must fail when recreation is switched
// off; by default it must move the file aside, record that in recovery() and start an empty store
// that works.
TEST(ManagedObjectStore, UnusableStoreFilesAreMovedAsideAndRecreated)
{
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes",
            [](const std::string& path) {
                std::ofstream out(path, std::ios::binary);
                // The bytes come from a formula, so the file is the same on every run. Its first
                // byte is 0, which already differs from the header text that a SQLite file starts
                // with.
                for (int i = 0; i < 4096; ++i)
                    out.put(static_cast<char>((i * 7919) % 251));
            }},
        {"another program's database",
            [](const std::string& path) {
                Database db;
                ASSERT_TRUE(db.open(path).ok());
                // A valid SQLite file with a table of the expected name, but made without the
                // store. The matching name alone must not make it acceptable.
                ASSERT_TRUE(db.execute("CREATE TABLE Favorite (dealId TEXT)").ok());
            }},
        {"a store of another model",
            [](const std::string& path) {
                // This file comes from the store itself, under a model named "Other" with
                // different entities, so being a proper store is not enough either.
                ManagedObjectModel other("Other");
                other.addEntity("Thing", {{"name", AttributeType::Text}});
                ASSERT_TRUE(PersistentStore::open(other, path));
            }},
        {"a truncated store",
            [](const std::string& path) {
                {
                    // The inner block makes the store and its context end before the file is
                    // measured and cut.
                    auto store = PersistentStore::open(favouritesModel(), path);
                    auto context = ManagedObjectContext::make(store);
                    // 300 rows of 1000 bytes give about 300,000 bytes of content, so cutting the
                    // file in half removes stored pages and not just spare space at its end.
                    for (int i = 0; i < 300; ++i)
                        context->insertNewObject("Favorite")->setValue(Value(Data(1000, 3)), "content");
                    ASSERT_TRUE(context->save());
                }
                fs::resize_file(path, fs::file_size(path) / 2);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        std::string path = folder.file("store.sqlite");
        c.make(path);

        DatabaseError error;
        // Tried first on purpose: a refused open has to leave the file as it is, because the open
        // after it must still find it unusable and report a recovery.
        auto refused
            = PersistentStore::open(favouritesModel(), path, &error, {.recreateUnusableFile = false});
        EXPECT_FALSE(refused);
        EXPECT_FALSE(error.message.empty());

        auto store = PersistentStore::open(favouritesModel(), path, &error);
        ASSERT_TRUE(store) << error.message;
        ASSERT_TRUE(store->recovery());
        // The old file is kept under another path and not deleted, so its content can still be
        // looked at.
        EXPECT_TRUE(fs::exists(store->recovery()->movedAsidePath));
        auto context = ManagedObjectContext::make(store);
        EXPECT_EQ(context->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("Favorite")), 0u);
        context->insertNewObject("Favorite")->setValue(Value("1"), "dealId");
        EXPECT_TRUE(context->save());
    }
}

TEST(ManagedObjectStore, InvalidModelsAreRefused)
{
    TempFolder folder;
    // Names with a space or a quote are refused, as are Z_PK and Z_METADATA, which the store keeps
    // for itself. "E" and "e" count as the same entity, in line with SQLite, where table names
    // ignore case, and a repeated attribute is refused even if its type differs.
    const std::vector<std::pair<const char*, ManagedObjectModel>> cases = {
        {"entity name", ManagedObjectModel("M").addEntity("bad name", {})},
        {"attribute name", ManagedObjectModel("M").addEntity("E", {{"x\"); DROP", AttributeType::Text}})},
        {"hidden key", ManagedObjectModel("M").addEntity("E", {{"Z_PK", AttributeType::Integer}})},
        {"metadata table", ManagedObjectModel("M").addEntity("Z_METADATA", {})},
        {"entity twice", ManagedObjectModel("M").addEntity("E", {}).addEntity("e", {})},
        {"attribute twice",
            ManagedObjectModel("M").addEntity(
                "E", {{"a", AttributeType::Text}, {"a", AttributeType::Integer}})},
    };
    for (const auto& [label, model] : cases) {
        SCOPED_TRACE(label);
        DatabaseError error;
        EXPECT_FALSE(PersistentStore::open(model, folder.file("x.sqlite"), &error));
        EXPECT_EQ(error.code, DatabaseError::InvalidArgument);
        // The model is checked for both ways of opening, so an in-memory store accepts no model
        // that a file would refuse.
        EXPECT_FALSE(PersistentStore::openInMemory(model));
    }
}

// The writer's saved row must be visible to a second context of the same store, although there is
// no file through which they could meet.
TEST(ManagedObjectStore, InMemoryStoreIsSharedByItsContexts)
{
    auto store = PersistentStore::openInMemory(favouritesModel());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->isInMemory());
    auto writer = ManagedObjectContext::make(store);
    writer->insertNewObject("Config")->setValue(Value("k"), "configKey");
    ASSERT_TRUE(writer->save());
    auto reader = ManagedObjectContext::make(store);
    EXPECT_EQ(reader->countForFetchRequest(
                  FetchRequest::fetchRequestWithEntityName("Config").where("configKey", "k")),
        1u);
    // Another in-memory store is another database.
    auto other = ManagedObjectContext::make(PersistentStore::openInMemory(favouritesModel()));
    EXPECT_EQ(other->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("Config")), 0u);
}

// A process killed while it saves in a loop keeps every save that returned and no part
// of the one it was in.
TEST(ManagedObjectStoreCrash, KilledWhileSavingKeepsWholeSavesOnly)
{
    TempFolder folder;
    const std::string path = folder.file("crash.sqlite");
    constexpr int rowsPerSave = 40;
    // The parent waits for this many finished saves before it kills, so there is a known minimum
    // that must be found in the file.
    constexpr int reportedBeforeKill = 30;
    int report[2];
    // The pipe carries the number of each finished save from the child to the parent.
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit or by the kill, so it never returns into the test runner and does
    // not run its exit handlers a second time.
    if (child == 0) {
        close(report[0]);
        auto store = PersistentStore::open(favouritesModel(), path);
        if (!store) _exit(3);
        auto context = ManagedObjectContext::make(store);
        for (int save = 0;; ++save) {
            for (int i = 0; i < rowsPerSave; ++i) {
                auto o = context->insertNewObject("Favorite");
                // Every row of a save carries that save's number, which lets the check below group
                // the rows by save.
                o->setValue(Value(save), "count");
                o->setValue(Value(Data(2000, static_cast<std::uint8_t>(save))), "content");
            }
            if (!context->save()) _exit(3);
            // Reported only after save() has returned true, so a number in the pipe stands for a
            // save the file must still hold after the kill.
            if (write(report[1], &save, sizeof save) != sizeof save) _exit(3);
        }
    }
    // The parent has to close its copy of the writing end; otherwise read would wait forever,
    // instead of seeing the end of the pipe, if the child stopped early.
    close(report[1]);
    int lastReported = -1, value = 0;
    // Saves are numbered from 0, so the loop ends once 29 has been read: 29 + 1 is no longer below
    // 30. A short read or the end of the pipe ends it sooner.
    while (lastReported + 1 < reportedBeforeKill && read(report[0], &value, sizeof value) == sizeof value)
        lastReported = value;
    kill(child, SIGKILL); // the child is saving on, most likely inside a save
    int status = 0;
    // Waits until the child is really gone, so the file is not opened while the child still has it
    // in use.
    waitpid(child, &status, 0);
    close(report[0]);
    // An exit with code 3 means a failed open, save or report in the child, and must not be taken
    // for the intended kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(lastReported, reportedBeforeKill - 1);

    auto store = PersistentStore::open(favouritesModel(), path);
    ASSERT_TRUE(store);
    // The interrupted file must be accepted as it is: replacing it would yield a working store but
    // lose the finished saves.
    EXPECT_FALSE(store->recovery());
    Database raw;
    ASSERT_TRUE(raw.open(path).ok());
    EXPECT_TRUE(raw.quickCheck());
    auto saves = raw.query("SELECT count, count(*) AS n FROM Favorite GROUP BY count ORDER BY count");
    // There may be more than 30 groups, because the child goes on saving between its last report
    // read here and the kill.
    ASSERT_GE(saves.rows.size(), static_cast<std::size_t>(reportedBeforeKill));
    for (std::size_t s = 0; s < saves.rows.size(); ++s) {
        // With groups ordered by number, the group at place s must be save s, so a missing save in
        // the middle shows as a gap.
        EXPECT_EQ(saves.rows[s].integer("count"), static_cast<std::int64_t>(s));
        // A save cut short would leave a group of fewer than 40 rows; the interrupted one must be
        // there whole or not at all.
        EXPECT_EQ(saves.rows[s].integer("n"), rowsPerSave);
    }
}
