#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"

class KestoPromotionHomeOperationVo;
class KestoPromotionHomePromotionVo;

// The sale's row of four tiles: one tall tile on the left, one wide and two small ones.
class KestoPromotionHomeOperation2Item : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoPromotionHomePromotionVo>> items;
};

// A row of two tiles; sort is the tag of its first tile (5, 7, 9, ...).
class KestoPromotionHomeOperation1Item : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoPromotionHomePromotionVo>> items;
    std::int32_t sort = 0;
};

// The sale's tiles of the stored promotion info, read afresh at every call. Main thread.
class KestoPromotionHomeOperationModel : public QKModel {
public:
    static constexpr std::int32_t firstPairSort = 5;

    // The stored promotion info parsed; a record outside a sale when none is stored.
    static std::shared_ptr<KestoPromotionHomeOperationVo> getOperationVo();
    // The row of four first (four or more tiles), then a row per whole pair from the
    // fifth tile on (six or more tiles); an odd last tile is left out.
    std::vector<std::shared_ptr<platform::Object>> getOperationItems();
};
