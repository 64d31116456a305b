#pragma once

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealItem.h"

// One element of the data model's local goods list: a deal saved as a favourite on the device before login.
class KestoFavoriteGoodsItem : public KestoDealItem<KestoFavoriteGoodsItem> {
public:
    static constexpr const char* codingClassName() { return "KestoFavoriteGoodsItem"; }
};
