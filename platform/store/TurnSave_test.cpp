#include "platform/store/TurnSave.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/store/Database.h"
#include "platform/store/ManagedObjectStore.h"
#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

class TurnSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ManagedObjectModel model("Notes");
        model.addEntity("Note", {{"text", AttributeType::Text}});
        DatabaseError error;
        store = PersistentStore::open(model, folder.file("notes.sqlite"), &error);
        ASSERT_TRUE(store) << error.message;
        ASSERT_TRUE(outside.open(folder.file("notes.sqlite")).ok());
    }

    std::shared_ptr<ManagedObjectContext> counted()
    {
        auto context = ManagedObjectContext::make(store);
        context->setDidSaveHandler([this](const Value&) { ++saves; });
        return context;
    }
    void add(ManagedObjectContext& context, const std::string& text)
    {
        context.insertNewObject("Note")->setValue(Value(text), "text");
    }
    // What another connection reads from the file.
    long long committed() { return outside.scalar("SELECT count(*) FROM \"Note\"").longLongValue(); }

    TempSandbox folder;
    std::shared_ptr<PersistentStore> store;
    Database outside;
    int saves = 0;
};

TEST_F(TurnSaveTest, ABurstOfOneTurnIsWrittenInTwoSavesAndCommittedWhenTheTurnEnds)
{
    auto context = counted();
    TurnSave saver;
    const auto all = FetchRequest::fetchRequestWithEntityName("Note");
    for (int burst = 1; burst <= 2; ++burst) {
        for (int i = 0; i < 100; ++i) {
            add(*context, std::to_string(i));
            saver.request(context);
        }
        // The first change is written at once, the rest wait; the context reads them all.
        EXPECT_EQ(saves, 2 * burst - 1);
        EXPECT_EQ(context->countForFetchRequest(all), std::size_t(100 * burst));
        EXPECT_EQ(committed(), 100 * (burst - 1));
        RunLoop::main().runPending();
        EXPECT_EQ(saves, 2 * burst);
        EXPECT_EQ(committed(), 100 * burst);
        EXPECT_FALSE(context->hasChanges());
    }
}

TEST_F(TurnSaveTest, WhatIsPendingIsCommittedWhenTheSaverGoesOrIsFlushed)
{
    auto context = counted();
    auto saver = std::make_unique<TurnSave>();
    const auto burst = [&](int count) {
        for (int i = 0; i < count; ++i) {
            add(*context, "n");
            saver->request(context);
        }
    };
    burst(3);
    saver->flush();
    EXPECT_EQ(committed(), 3);
    burst(4);
    saver.reset();
    EXPECT_EQ(committed(), 7);
    RunLoop::main().runPending(); // the posted save finds nothing to do
    EXPECT_EQ(committed(), 7);
    EXPECT_EQ(saves, 4);
}

TEST_F(TurnSaveTest, OffTheMainThreadEachRequestSavesAtOnce)
{
    TurnSave saver;
    std::thread([&] {
        auto context = counted();
        for (int i = 0; i < 3; ++i) {
            add(*context, "n");
            saver.request(context);
            EXPECT_EQ(committed(), i + 1);
        }
    }).join();
    EXPECT_EQ(saves, 3);
}

} // namespace
