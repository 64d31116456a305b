/*
 * Sets up the general web page screen and registers the web screens with the storyboard, so that
 * they can be made by name. Registration must come before the first lookup of such a name; each
 * lookup then runs a factory that makes a new screen.
 */
#include "models/KestoCore/KestoCore/Web/KestoWebVCL.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Web/KestoCommonWebViewCTL.h"
#include "models/KestoCore/KestoCore/Web/KestoFirstOrderRewardVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoPushToShareWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoSimpleWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoTaobaoWebVCL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

using namespace platform;

std::shared_ptr<KestoWebVCL> KestoWebVCL::make()
{
    return makeShared<KestoWebVCL>();
}

void KestoWebVCL::viewDidLoad()
{
    KestoOperationalWebVCL::viewDidLoad();
    // Puts the key window back to the normal level when this screen loads; without a key window
    // nothing happens.
    if (auto key = Application::sharedApplication().keyWindow()) key->setWindowLevel(WindowLevelNormal);
    addBackButtonToNavigator(*this);
}

// The names given here are the identifiers that callers pass to the storyboard, so a change must
// be made on both sides.
void KestoWebVCL::registerStoryboard()
{
    Storyboard::registerFactory(QKVWebViewCTLStoryboard, "KestoWebVCL", [] { return KestoWebVCL::make(); });
    Storyboard::registerFactory(QKVWebViewCTLStoryboard, "KestoInteractionWapWebVCL",
        [] { return KestoInteractionWapWebVCL::make(); });
    Storyboard::registerFactory(
        QKVWebViewCTLStoryboard, "KestoSimpleWebVCL", [] { return KestoSimpleWebVCL::make(); });
    Storyboard::registerFactory(
        QKVWebViewCTLStoryboard, "KestoTaobaoWebVCL", [] { return KestoTaobaoWebVCL::make(); });
    // These two classes register their own scenes, so this one call covers them as well.
    KestoPushToShareWebVCL::registerStoryboard();
    KestoFirstOrderRewardVCL::registerStoryboard();
}
