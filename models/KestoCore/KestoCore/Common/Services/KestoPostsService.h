#pragma once

#include <cstdint>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

namespace KestoPostsFlag {
inline constexpr std::int32_t publishPosts = 134;
} // namespace KestoPostsFlag

class KestoPostsServiceDelegate : public QKBaseNetworkDelegate {
public:
    // The parsed reply of a published post (an empty dictionary for a body that is not JSON).
    virtual void publishPostsFinish(const platform::Value&) { }
};

// The photo post upload, delegate style: one multipart form to the order's post address.
// A failed request or a status outside 200...299 reaches the delegate as didNetworkError.
// Main thread.
class KestoPostsService : public KestoBaseService {
public:
    static constexpr double uploadTimeOut = 180;

    // "topicUrl", "subject", "content", "order_id" and "attachment_1" ... "attachment_4"
    // (JPEG data, only the filled ones).
    void publishPosts(const platform::Value& fields);
    void requestFinished(const QKASIFormDataRequestPtr& request) override;
};
