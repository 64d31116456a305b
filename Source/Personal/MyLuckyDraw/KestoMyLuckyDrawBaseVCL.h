#pragma once

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

// What my lucky draws and a lucky draw's page share: a white list without separators
// below the status bar, and the back button on the navigator bar along the bottom.
class KestoMyLuckyDrawBaseVCL : public KestoTableVCL {
public:
    using KestoTableVCL::KestoTableVCL;
    void addBackButton();
    platform::Rect getLoadingRect() override;

protected:
    // The table, then the base's start-up.
    void loadTable();
};
