#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Every screen the storyboard registry can make, as (storyboard name, identifier), in
// name order: what a tool that shows every screen walks.
std::vector<std::pair<std::string, std::string>> registeredStoryboardScreens();

} // namespace platform
