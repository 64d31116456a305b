#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"

// The navigation controller the router presents the login and follow-account screens in.
class KestoHomeNavigationViewCTL : public KestoNavigationVCL {
public:
    using KestoNavigationVCL::KestoNavigationVCL;
    static std::shared_ptr<KestoHomeNavigationViewCTL> makeWithRoot(
        std::shared_ptr<platform::ViewController> root);

    void viewDidLoad() override;
};
