#pragma once

#include <memory>

#include "platform/ui/TableView.h"

class KestoTableVCL;

// A list screen's table under the screen's own bar (the whole view without one) that grows
// with the view, the screen its delegate, added to the view and kept as the screen's table.
// For viewDidLoad, before the base's step; underBar false leaves the bar out (a page that
// sits under another screen's bar). Main thread.
std::shared_ptr<platform::TableView> addTableUnderNavigator(KestoTableVCL& screen,
    platform::TableViewStyle style = platform::TableViewStyle::Plain, bool underBar = true);
