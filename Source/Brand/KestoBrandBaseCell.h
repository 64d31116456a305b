#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"

class KestoDealListItemBaseView;
class KestoDealVo;

// The brand grid's price and badge rules. A shop type the rules do not name hides the shop
// mark, and a begun deal that is neither mobile-only nor new today has no tip, so a reused
// tile never keeps its previous deal's mark or tip.
class KestoBrandBaseCell : public KestoMenuCell {
public:
    using KestoMenuCell::KestoMenuCell;
    static void resetItemView(KestoDealListItemBaseView& view, const std::shared_ptr<KestoDealVo>& deal);
};
