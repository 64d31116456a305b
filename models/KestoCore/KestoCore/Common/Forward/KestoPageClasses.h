#pragma once

#include <string>
#include <vector>

// The names of the screens the router opens by class (KestoForwardController::
// registerPageClass), in name order: what a tool that shows every screen walks.
std::vector<std::string> KestoRegisteredPageClassNames();
