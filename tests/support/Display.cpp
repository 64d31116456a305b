/*
 * Delegates display start-up to the platform and reads the skip policy from the environment.
 */
#include "tests/support/Display.h"

#include "platform/foundation/VirtualDisplay.h"

bool ensureDisplay()
{
    return platform::ensureDisplay();
}

bool displayRequired()
{
    const char* ci = std::getenv("CI");
    const char* required = std::getenv("KESTO_REQUIRE_DISPLAY");
    // An empty CI counts as unset.
    return (ci && *ci) || (required && std::string(required) == "1");
}
