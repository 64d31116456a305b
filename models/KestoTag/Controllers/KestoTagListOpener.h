#pragma once

#include <memory>

#include "platform/foundation/Value.h"

class QKVMenuController;

// The list screen takes its menu before its parameters.
class KestoTagMenuScreen {
public:
    virtual ~KestoTagMenuScreen() = default;
    virtual void setMenu(const std::shared_ptr<QKVMenuController>& menu) = 0;
};

// Builds the category deal list inside its slide menu, as every opener does: the
// "KestoTagList" storyboard's navigation controller as the root, its list screen given the
// menu and the parameters, the category panel on the left and the quick filter on the
// right. Null when the list screen is not there.
std::shared_ptr<QKVMenuController> KestoMakeCategoryMenu(const platform::Value& params);

// The router's openers of the category list, made known to the router.
void KestoRegisterCategoryPageOpeners();
