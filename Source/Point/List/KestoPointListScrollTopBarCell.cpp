/*
 * Takes the width from the screen, not the bar: 400 gives 100.
 */
#include "Source/Point/List/KestoPointListScrollTopBarCell.h"

#include "platform/device/Screen.h"

double KestoPointListScrollTopBarCell::pageTopBar(QKScrollPageTopBar&, const std::shared_ptr<platform::Object>&)
{
    return platform::screenBounds().size.width / 4;
}
