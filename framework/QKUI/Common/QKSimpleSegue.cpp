/*
 * Performs a storyboard transition in code: the destination gets its parameters first, then the
 * value under QKNavigationCTLIsModelKey chooses between presenting and pushing. A cancelled segue,
 * or one without a source or destination, does nothing.
 */
#include "framework/QKUI/Common/QKSimpleSegue.h"

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

QKSimpleSegue::QKSimpleSegue(std::string identifier, std::shared_ptr<ViewController> source,
    std::shared_ptr<ViewController> destination)
    : StoryboardSegue(std::move(identifier), std::move(source), std::move(destination))
{
}

void QKSimpleSegue::perform()
{
    if (cancel_) return;
    auto source = sourceViewController();
    auto destination = destinationViewController();
    if (!source || !destination) return;
    auto screen = std::dynamic_pointer_cast<QKBaseViewCTL>(destination);
    if (screen) screen->setParameters(forwardParams_);
    Value modal = forwardParams_.isDictionary()
        ? forwardParams_.dictionaryPtr()->objectForKey(QKNavigationCTLIsModelKey)
        : Value();
    if (modal.boolValue()) {
        if (screen) screen->setIsModelViewCTL(true);
        // A destination already inside a navigation controller is presented with that one; only a
        // bare screen gets a new one around it.
        std::shared_ptr<ViewController> shown = destination->navigationController();
        if (!shown) shown = QKUINavigationController::make(destination);
        source->presentViewController(shown, true, [] {});
        return;
    }
    // With no navigation controller around the source there is nothing to push onto, and the
    // screen is not shown.
    if (auto navigation = source->navigationController()) navigation->pushViewController(destination, true);
}
