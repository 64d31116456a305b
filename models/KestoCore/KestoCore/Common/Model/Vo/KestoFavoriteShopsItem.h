#pragma once

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealItem.h"

// One element of the data model's local shops list: a shop saved as a favourite on the device before login (the deal's shop record).
class KestoFavoriteShopsItem : public KestoDealItem<KestoFavoriteShopsItem> {
public:
    static constexpr const char* codingClassName() { return "KestoFavoriteShopsItem"; }
};
