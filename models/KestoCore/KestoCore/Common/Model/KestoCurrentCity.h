#pragma once

#include <optional>
#include <string>

// The id of the data model's current city, whichever form holds it: the city record the
// launch and the location set, or the dictionary an older archive kept. nullopt without one.
std::optional<std::string> KestoCurrentCityId();
