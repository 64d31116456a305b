/*
 * Drives requestPage with a fake service that keeps the callbacks instead of answering, so each
 * test decides when, and whether, a reply or a failure arrives. Sent ties service, model and event
 * log together and sends one request on construction. The order of the strings in the log is what
 * the tests check.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoServicePageModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"

using platform::Value;

namespace {

// Keeps the blocks of the one request it was sent, for the test to answer.
struct HeldService {
    platform::DictionaryPtr params;
    KestoServiceCompletion completion;
    KestoServiceFailure failure;
    void getPage(const platform::DictionaryPtr& p, KestoServiceCompletion done, KestoServiceFailure failed)
    {
        params = p;
        completion = std::move(done);
        failure = std::move(failed);
    }
};

// Writes a line to the log for each wrapped reply, which lets a test compare its place with that
// of the completion.
struct PageModel : KestoServicePageModel {
    HeldService* service = nullptr;
    std::vector<std::string>* events = nullptr;
    void loadItems(const platform::Dictionary&, Completion completion, Failure failure) override
    {
        requestPage(*service, &HeldService::getPage, platform::makeDictionary({{"page", Value(pageNumber())}}),
            std::move(completion), std::move(failure));
    }
    void wrapperItems(const Value& reply) override { events->push_back("wrap " + reply["n"].stringValue()); }
};

// The model and the blocks keep pointers into this object, so it must stay where it was built,
// neither copied nor moved.
struct Sent {
    HeldService service;
    std::vector<std::string> events;
    std::shared_ptr<PageModel> model = std::make_shared<PageModel>();
    Sent()
    {
        model->service = &service;
        model->events = &events;
        model->loadItems(
            platform::Dictionary(), [this](auto) { events.push_back("done"); },
            [this](const QKErrorDescriptionPtr& error) { events.push_back("failed " + error->description()); });
    }
};

TEST(KestoServicePageModel, AReplyIsWrappedBeforeTheCompletionAndAFailureReachesTheFailureBlock)
{
    Sent replied;
    // The page number reaches the service as the request's only parameter; a fresh model asks for
    // page 1.
    EXPECT_EQ(replied.service.params->objectForKey("page"), Value(1));
    replied.service.completion(Value::dictionary({{"n", "7"}}));
    EXPECT_EQ(replied.events, (std::vector<std::string> {"wrap 7", "done"}));

    // A second instance, so that the log shows the failure alone: no wrapping and no completion.
    Sent failed;
    auto error = std::make_shared<QKErrorDescription>();
    error->setErrorCode(503);
    failed.service.failure(error);
    EXPECT_EQ(failed.events, (std::vector<std::string> {"failed " + error->description()}));
}

TEST(KestoServicePageModel, NothingRunsOnceTheModelHasGone)
{
    Sent replied;
    Sent failed;
    // This drops the only strong reference. The callbacks still held by the service refer to the
    // model weakly, so it is destroyed here and the later calls find nothing to lock.
    replied.model.reset();
    failed.model.reset();
    replied.service.completion(Value::dictionary({{"n", "7"}}));
    failed.service.failure(std::make_shared<QKErrorDescription>());
    EXPECT_TRUE(replied.events.empty());
    EXPECT_TRUE(failed.events.empty());
}

} // namespace
