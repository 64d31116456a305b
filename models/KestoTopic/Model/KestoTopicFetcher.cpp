#include "models/KestoTopic/Model/KestoTopicFetcher.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAdvertVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"

std::shared_ptr<KestoTopicFetcher> KestoTopicFetcher::make()
{
    auto fetcher = std::make_shared<KestoTopicFetcher>();
    fetcher->service_->setDelegate(std::static_pointer_cast<QKBaseNetworkDelegate>(
        std::static_pointer_cast<KestoServiceDelegate>(fetcher)));
    return fetcher;
}

void KestoTopicFetcher::fetch(const std::string& topicId, Done done, Failed failed)
{
    done_ = std::move(done);
    failed_ = std::move(failed);
    service_->getTopicDetailForPush(platform::makeDictionary({{"topicId", platform::Value(topicId)}}));
}

void KestoTopicFetcher::getTopicDetailForPushFinish(const platform::DictionaryPtr& result)
{
    auto done = std::move(done_);
    failed_ = nullptr;
    if (!done) return;
    auto advert = result ? result->objectForKey("item").objectAs<KestoAdvertVo>() : nullptr;
    if (!advert || !advert->data || advert->data->empty()) return done(nullptr);
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerType = platform::Value(10);
    banner->value = advert->data;
    banner->smallImageUrl = advert->imgUrl;
    banner->dealDetailFrom = 0;
    done(banner);
}

void KestoTopicFetcher::didNetworkError(const platform::DictionaryPtr& info)
{
    auto failed = std::move(failed_);
    done_ = nullptr;
    if (failed) failed(info);
}
