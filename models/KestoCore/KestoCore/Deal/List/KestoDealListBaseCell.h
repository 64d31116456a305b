#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"

class KestoDealListItemBaseView;
class KestoDealVo;

// The base of the deal rows and the home of the tile rules every deal tile goes
// through.
class KestoDealListBaseCell : public KestoMenuCell {
public:
    // Listens for KestoPromotionOperationModelDidChangeNotification (refreshTitleLabel)
    // while it lives.
    explicit KestoDealListBaseCell(MakeKey key, std::string reuseIdentifier = "");
    ~KestoDealListBaseCell() override;

    // The tile rules (KestoDealTileLook) applied to the tile's views.
    static void resetItemView(KestoDealListItemBaseView& view, const std::shared_ptr<KestoDealVo>& deal);
    // The rules, then the title as markup with the promotion tip of the home lists.
    static void resetItemView(KestoDealListItemBaseView& view, const std::shared_ptr<KestoDealVo>& deal,
        std::int32_t dealDetailFrom);

    // Whether the data model's favourite ids hold the deal's id.
    static bool isFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal);

    // Empty here; for rows whose title follows the stored promotion reply.
    virtual void refreshTitleLabel() { }

private:
    // The notification reaches the cell while this lives.
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
