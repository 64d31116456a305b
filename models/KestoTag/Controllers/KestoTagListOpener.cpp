/*
 * Assembles the category list's slide-menu page and gives the router a function that builds a
 * fresh one per request. Control runs from the storyboard's navigation controller, which becomes
 * the menu's root, to its top screen and then to the two side panels. Each panel is attached to
 * the menu and then handed the menu back.
 */
#include "models/KestoTag/Controllers/KestoTagListOpener.h"

#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListRightController.h"
#include "models/KestoTag/Components/FolderSection/QKVFilterListLeftController.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

std::shared_ptr<QKVMenuController> KestoMakeCategoryMenu(const platform::Value& params)
{
    auto storyboard = platform::Storyboard::storyboardWithName("KestoTagList");
    // A missing storyboard and an initial controller of another type end alike, in a null root, so
    // no half-built menu is returned.
    auto root = storyboard ? std::dynamic_pointer_cast<platform::NavigationController>(
                    storyboard->instantiateInitialViewController())
                           : nullptr;
    if (!root) return nullptr;
    auto menu = QKVMenuController::initWithRootViewController(root);
    auto list = root->topViewController();
    if (auto screen = std::dynamic_pointer_cast<KestoTagMenuScreen>(list)) screen->setMenu(menu);
    // The screen is matched by type, so one that is not a QKBaseViewCTL still opens, just without
    // parameters.
    if (auto screen = std::dynamic_pointer_cast<QKBaseViewCTL>(list)) screen->setParameters(params);
    auto left = QKVFilterListLeftController::make();
    menu->setLeftViewController(left);
    left->setMenu(menu);
    auto right = QKVFilterListRightController::make();
    menu->setRightViewController(right);
    right->setMenu(menu);
    return menu;
}

void KestoRegisterCategoryPageOpeners()
{
    KestoForwardController::setCategoryMenuBuilder(
        [](const platform::Value& params) -> std::shared_ptr<platform::ViewController> {
            return KestoMakeCategoryMenu(params);
        });
}
