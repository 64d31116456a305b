#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Web/KestoOperationalWebVCL.h"

// The general web page of the service (banners, help and rule pages, the app's own
// "webpage" links): the bridge host with the back button, keeping the base's error page
// and reload rules. "QKVWebViewCTL@KestoWebVCL".
class KestoWebVCL : public KestoOperationalWebVCL {
public:
    using KestoOperationalWebVCL::KestoOperationalWebVCL;
    static std::shared_ptr<KestoWebVCL> make();

    void viewDidLoad() override;

    // Makes the scenes of the storyboard "QKVWebViewCTL" known.
    static void registerStoryboard();
};
