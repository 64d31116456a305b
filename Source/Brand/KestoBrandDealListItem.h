#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"

// A row of a brand's deal grid: two deals, the second an empty filler when the page
// ended on an odd deal. A grid row of the deal lists, so the list base wires its tiles.
class KestoBrandDealListItem : public KestoDealListGridItem { };
