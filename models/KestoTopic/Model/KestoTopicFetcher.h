#pragma once

#include <functional>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoService.h"

class KestoBannerVo;

// The push-topic request of the topic pages: a topic id becomes a banner record of type
// 10 over the topic's deal ids and header picture (no id, origin 0). A reply whose
// "data" is empty gives no banner. The page holds it; the blocks run on the main thread.
class KestoTopicFetcher : public platform::Object, public KestoServiceDelegate {
public:
    using Done = std::function<void(std::shared_ptr<KestoBannerVo> banner)>;
    using Failed = std::function<void(const platform::DictionaryPtr& info)>;

    static std::shared_ptr<KestoTopicFetcher> make();
    const std::shared_ptr<KestoService>& service() const { return service_; }

    void fetch(const std::string& topicId, Done done, Failed failed);

    void getTopicDetailForPushFinish(const platform::DictionaryPtr& result) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

private:
    std::shared_ptr<KestoService> service_ = std::make_shared<KestoService>();
    Done done_;
    Failed failed_;
};
