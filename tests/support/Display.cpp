#include "tests/support/Display.h"

#include "platform/foundation/VirtualDisplay.h"

bool ensureDisplay()
{
    return platform::ensureDisplay();
}
