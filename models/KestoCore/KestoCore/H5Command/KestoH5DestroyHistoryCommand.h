#pragma once

#include <memory>

#include <vector>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"
#include "platform/ui/NavigationController.h"

// "destroy_history": drops screens between the root and the top; never answers.
class KestoH5DestroyHistoryCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5DestroyHistoryCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;
    // Takes the screens out of the navigation stack, the others kept in their order.
    static void removeScreens(const std::shared_ptr<platform::NavigationController>& navigation,
        const std::vector<std::shared_ptr<platform::ViewController>>& screens);
};
