#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageTopBarCell.h"

// A title of the points tab: a quarter of the screen, so the four share the width.
class KestoPointListScrollTopBarCell : public KestoScrollPageTopBarCell {
public:
    using KestoScrollPageTopBarCell::KestoScrollPageTopBarCell;
    static double pageTopBar(QKScrollPageTopBar& bar, const std::shared_ptr<platform::Object>& object);
};
