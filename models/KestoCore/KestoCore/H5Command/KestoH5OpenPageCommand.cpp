/*
 * Opens addresses for a page, in the app with "loadpage" or in the system's browser with
 * "open_browser". "loadpage" builds the router's parameters from the page's argument, opens the
 * new screen and then removes as many of the old top screens as "clearhistory" asks for. The
 * removal is shared with the "destroy_history" command.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5OpenPageCommand.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5DestroyHistoryCommand.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
// Sent by both handlers, also when nothing was opened.
constexpr const char* openedReply = "{\"code\":1, \"message\":\"message\"}";
}

std::shared_ptr<KestoH5OpenPageCommand> KestoH5OpenPageCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge, std::weak_ptr<ViewController> sourceCtl)
{
    auto command = std::make_shared<KestoH5OpenPageCommand>(bridge);
    command->sourceCtl_ = std::move(sourceCtl);
    return command;
}

void KestoH5OpenPageCommand::registerHandler()
{
    registerOwnHandler<KestoH5OpenPageCommand>("loadpage",
        [](KestoH5OpenPageCommand&, const std::optional<std::string>& data, ResponseCallback reply) {
            const Value argument = argumentObject(data);
            const int n = argument.objectForKey("clearhistory").intValue();
            auto forward = Value::dictionary({});
            // Copied only when it is a string, so a null or a number leaves the key out.
            if (auto url = argument.objectForKey("url").optionalString())
                forward.dictionaryPtr()->setObject("url", Value(*url));
            if (auto title = argument.objectForKey("title").optionalString())
                forward.dictionaryPtr()->setObject("title", Value(*title));
            // Makes the router open an interaction screen, whose page can call the bridge in turn.
            forward.dictionaryPtr()->setObject(
                "_standard_identifier", Value("QKVWebViewCTL@KestoInteractionWapWebVCL"));
            auto& router = KestoForwardSingleton::sharedInstance();
            auto navigation = router.navigationController();
            // Without a navigation controller this is 0, and the check on c below then keeps the
            // null pointer from being used and c - 1 from wrapping round.
            const std::size_t c = navigation ? navigation->viewControllers().size() : 0;
            // The root always stays: at most c - 1 screens go, and a negative count opens nothing.
            if (c > 0 && n >= 0 && static_cast<std::size_t>(n) <= c - 1) {
                const auto& stack = navigation->viewControllers();
                // Picked before opening, as afterwards the new page would be among the last n.
                // With 3 screens and n = 1, the calling page is picked, the stack grows to 4 and
                // ends at 3.
                std::vector<std::shared_ptr<ViewController>> leaving(stack.end() - n, stack.end());
                router.forward().openPage(forward, [] {});
                KestoH5DestroyHistoryCommand::removeScreens(navigation, leaving);
            }
            reply(Value(openedReply));
        });
    registerOwnHandler<KestoH5OpenPageCommand>("open_browser",
        [](KestoH5OpenPageCommand&, const std::optional<std::string>& data, ResponseCallback reply) {
            // A missing, null or empty url never reaches the system.
            if (auto url = argumentObject(data).objectForKey("url").optionalString(); url && !url->empty())
                Application::sharedApplication().openURL(*url);
            reply(Value(openedReply));
        });
}
