#pragma once

#include <cstdint>

#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"

// One tab of the points mall: 0 zero-yuan exchange, 1 raffle, 2 auction, 3 points plus cash.
class KestoPointListScrollTopBarItem : public QKScrollPageTopBarItem {
public:
    std::int32_t tag = 0;
};
