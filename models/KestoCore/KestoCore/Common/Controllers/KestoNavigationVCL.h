#pragma once

#include <memory>

#include "framework/QKUI/Common/QKNavigationViewCTL.h"

// The app's navigation controller: the framework's, with drag-back gated by the data model.
class KestoNavigationVCL : public QKNavigationViewCTL {
public:
    static std::shared_ptr<KestoNavigationVCL> make();
    static std::shared_ptr<KestoNavigationVCL> makeWithRoot(std::shared_ptr<platform::ViewController> root);
    explicit KestoNavigationVCL(MakeKey key);
};
