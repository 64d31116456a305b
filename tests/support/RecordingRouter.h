#pragma once

#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"

// A router that records the deal pages and banners a screen asks it to open, and opens
// nothing. install() makes it the app's router for the test.
class RecordingRouter : public KestoForwardDelegate {
public:
    std::vector<platform::Value> dealPages;
    std::vector<std::shared_ptr<KestoBannerVo>> banners;

    static std::shared_ptr<RecordingRouter> install()
    {
        auto router = std::make_shared<RecordingRouter>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        return router;
    }
    bool openDealDetailPage(const platform::Value& params) override
    {
        dealPages.push_back(params);
        return true;
    }
    void bannerForward(const std::shared_ptr<KestoBannerVo>& banner, bool, int) override
    {
        banners.push_back(banner);
    }
};
