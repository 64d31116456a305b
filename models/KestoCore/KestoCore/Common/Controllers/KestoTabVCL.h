#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

// The base of the app's tab containers: it remembers the tab's screen on show.
class KestoTabVCL : public KestoVCL {
public:
    using KestoVCL::KestoVCL;

    std::shared_ptr<platform::ViewController> selectedVCL() const { return selectedVCL_.lock(); }
    void setSelectedVCL(const std::shared_ptr<platform::ViewController>& screen) { selectedVCL_ = screen; }

private:
    std::weak_ptr<platform::ViewController> selectedVCL_;
};
