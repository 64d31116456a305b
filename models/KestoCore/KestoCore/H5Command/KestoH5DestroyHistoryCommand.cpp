/*
 * Lets a page drop the screens behind it. The "destroy_history" handler works out which ones
 * leave, and removeScreens, which "loadpage" uses as well, takes them out in a single replacement
 * of the stack.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5DestroyHistoryCommand.h"

#include <algorithm>

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

std::shared_ptr<KestoH5DestroyHistoryCommand> KestoH5DestroyHistoryCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5DestroyHistoryCommand>(bridge);
}

void KestoH5DestroyHistoryCommand::removeScreens(const std::shared_ptr<NavigationController>& navigation,
    const std::vector<std::shared_ptr<ViewController>>& screens)
{
    if (!navigation || screens.empty()) return;
    // Dropped from the stack itself, so going back never lands on a removed screen.
    auto stack = navigation->viewControllers();
    std::erase_if(stack, [&](const auto& screen) {
        return std::find(screens.begin(), screens.end(), screen) != screens.end();
    });
    navigation->setViewControllers(std::move(stack), false);
}

void KestoH5DestroyHistoryCommand::registerHandler()
{
    registerOwnHandler<KestoH5DestroyHistoryCommand>("destroy_history",
        [](KestoH5DestroyHistoryCommand&, const std::optional<std::string>& data, ResponseCallback) {
            auto navigation = KestoForwardSingleton::sharedInstance().navigationController();
            if (!navigation) return;
            const auto& stack = navigation->viewControllers();
            // Signed, so that c - 2 may fall below zero on a short stack and end at the n < 1
            // check.
            const long c = static_cast<long>(stack.size());
            const long h = argumentObject(data).objectForKey("hisnum").intValue();
            // With 5 screens, a hisnum of 2 stays 2; 0 or a missing one becomes 3, everything
            // between root and top; 4 becomes 0, as it would reach the root.
            long n = h;
            if (h < 1)
                n = c - 2;
            else if (c - h <= 1)
                n = 0;
            if (n < 1) return;
            // The n screens just below the top: for c = 5 and n = 2, indexes 2 and 3.
            std::vector<std::shared_ptr<ViewController>> leaving(
                stack.begin() + (c - 1 - n), stack.begin() + (c - 1));
            removeScreens(navigation, leaving);
        });
}
