#pragma once

#include <string>

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Json.h"

// Bridge pages pushed on the router's navigation controller, for the command tests.
class KestoH5CommandPageTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        KestoDataModelSingleton::sharedInstance().loadCurrentVer();
        navigation = showNavigation(KestoWebVCL::make());
        KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    }
    // A bridge page pushed and loaded.
    std::shared_ptr<KestoInteractionWapWebVCL> pushPage()
    {
        auto page = KestoInteractionWapWebVCL::make();
        page->setParameters(params(server.url("/H5Host/bridge")));
        navigation->pushViewController(page, false);
        clock.advance(0.5);
        EXPECT_TRUE(
            waitFor([&] { return !page->loadingURL() && evaluate(*page, "typeof call") == "function"; }));
        return page;
    }
    // Calls the handler with the argument as the page's JSON text.
    static void call(const KestoBaseWebVCL& page, const std::string& name, const std::string& argument)
    {
        evaluate(page,
            "call('" + name + "', " + platform::jsonEncode(platform::Value(argument)).value_or("''") + ")");
    }
};
