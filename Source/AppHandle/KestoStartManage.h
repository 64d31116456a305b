#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class KestoConfigManage;
class KestoDealService;
class KestoFirstOrderCheckerModel;
class KestoWirelessService;

// What every start fetches before it is needed: the remote configuration (into the data
// model), the web-address strategy and the start banners (into the configuration store,
// their pictures into the URL cache). Failures keep what was there. Main thread.
class KestoStartManage : public platform::Object {
public:
    KestoStartManage();
    ~KestoStartManage() override;

    // The configuration, then the strategy, then the start banners.
    void loadStartData();
    void loadRemoteConfig();
    void loadWapUrlStrategy();
    void loadStartBanner();
    // The older start picture; not part of the start.
    void loadStartImage();

    const std::shared_ptr<KestoWirelessService>& wirelessService() const { return wirelessService_; }
    // Decides the first-order entry once the configuration has arrived; kept until it answers.
    const std::shared_ptr<KestoFirstOrderCheckerModel>& firstOrderChecker() const { return firstOrderChecker_; }

private:
    // The start banners ("1") or the older start picture ("0").
    void loadBanners(const char* startType, bool startBanner);

    std::shared_ptr<KestoWirelessService> wirelessService_;
    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoConfigManage> configManage_;
    std::shared_ptr<KestoFirstOrderCheckerModel> firstOrderChecker_;
};
