#pragma once

#include <memory>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeVCL.h"

// The search page's model. Only what the list screens ask of it so far: its screen.
class KestoSearchHomeModel : public QKModel {
public:
    std::shared_ptr<KestoSearchHomeVCL> controller() const { return controller_.lock(); }
    void setController(const std::shared_ptr<KestoSearchHomeVCL>& screen) { controller_ = screen; }

private:
    std::weak_ptr<KestoSearchHomeVCL> controller_;
};
