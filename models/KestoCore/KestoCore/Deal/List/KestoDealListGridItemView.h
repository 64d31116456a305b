#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemBaseView.h"

class QKButton;

// One half of a grid row: the picture on top, texts under it, a button over the whole tile
// that opens the deal (its tag is the deal's 0-based place in the list) and a heart that
// the grid cell lays over both tiles. Built at 150 x 236 points for a 320-point screen and
// scaled with the row on the wider screens.
class KestoDealListGridItemView : public KestoDealListItemBaseView {
public:
    static std::shared_ptr<KestoDealListGridItemView> make();
    explicit KestoDealListGridItemView(MakeKey key);

    // 1 on a 320-point wide screen, 375/320 and 414/320 on the screens 667 and 736 high.
    static double screenFactor();

    std::shared_ptr<QKButton> favoriteButton() const { return favoriteButton_.lock(); }
    std::shared_ptr<QKButton> maskButton() const { return maskButton_.lock(); }
    platform::Rect imageViewRect;

    // Title width by the badges on the right; the heart (in the cell's content view) at
    // the picture's bottom right; the sold count 88 wide.
    void layoutSubviews() override;

protected:
    // Tiles whose sold count keeps the width it was built with.
    bool keepsSoldCountWidth = false;

private:
    std::weak_ptr<QKButton> favoriteButton_;
    std::weak_ptr<QKButton> maskButton_;
    // The heart lives in the tile until the cell moves it onto its content view.
    std::shared_ptr<QKButton> heldFavoriteButton_;
};
