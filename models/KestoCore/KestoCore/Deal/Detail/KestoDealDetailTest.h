#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"

// The login screen's stand-in: counts its openings.
class KestoDetailStubLogin : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    static inline int opened = 0;
    void initWithParams(const platform::Value& params) override
    {
        QKBaseViewCTL::initWithParams(params);
        ++opened;
    }
};

// A detail model whose favourite and shop changes get the reply the test sets (a failure
// with errorCode when that is not 0), and are counted.
class KestoStubDetailModel : public KestoDealDetailWebModel {
public:
    platform::Value reply = platform::Value::dictionary({{"status", platform::Value(201)}});
    int errorCode = 0;
    std::vector<std::string> calls;

    void addFavorite(const platform::DictionaryPtr&, KestoServiceCompletion c, KestoServiceFailure f) override
    {
        answer("add", c, f);
    }
    void deleteFavorite(const platform::DictionaryPtr&, KestoServiceCompletion c, KestoServiceFailure f) override
    {
        answer("delete", c, f);
    }
    void addShopConcern(const platform::DictionaryPtr&, KestoServiceCompletion c, KestoServiceFailure f) override
    {
        answer("follow", c, f);
    }
    void deleteShopConcern(const platform::DictionaryPtr&, KestoServiceCompletion c, KestoServiceFailure f) override
    {
        answer("unfollow", c, f);
    }

private:
    void answer(const char* name, const KestoServiceCompletion& completion, const KestoServiceFailure& failure)
    {
        calls.push_back(name);
        if (errorCode) {
            auto error = std::make_shared<QKErrorDescription>();
            error->setErrorCode(errorCode);
            if (failure) failure(error);
        } else if (completion) {
            completion(reply);
        }
    }
};

// Deal pages on the router's navigation controller, every host on one loopback server,
// the login screen a stand-in.
class KestoDealDetailTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        KestoDealDetailWebVCL::registerStoryboard();
        KestoShareSelectVCL::registerClass();
        KestoDetailStubLogin::opened = 0;
        KestoForwardController::registerPageClass(
            {"KestoPersonalLoginViewCTL", [] { return platform::makeShared<KestoDetailStubLogin>(); }});
        data().loadCurrentVer();
        navigation = showNavigation(KestoWebVCL::make());
        KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
        server.reply("/deal/page", html(page("商品页")));
    }

    static KestoDataModelSingleton& data() { return KestoDataModelSingleton::sharedInstance(); }
    static void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u1";
        data().setUser(user);
    }
    static void postLogin()
    {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            KestoSettingLoginCTLDidCheckLoginNotifyCation);
    }
    // A remote configuration with the switches the test turns.
    static KestoConfigBVO& config()
    {
        if (!data().configBVO()) {
            auto made = std::make_shared<KestoConfigBVO>();
            made->configTipBVO = std::make_shared<KestoConfigTipBVO>();
            made->taoBaoSwitchBVO = std::make_shared<KestoCheckConfigTaoBaoSwitchBVO>();
            data().setConfigBVO(made);
        }
        return *data().configBVO();
    }
    static void shareConfiguration(const std::string& json)
    {
        KestoConfigManage().saveSocialShare(KestoShareSocialBVO::wrapperShareSocialBVO(platform::jsonDecode(json)));
    }
    std::shared_ptr<KestoDealVo> deal(int id = 42)
    {
        auto made = std::make_shared<KestoDealVo>();
        made->dealId = id;
        made->title = "半身裙";
        made->price = 3990;
        made->dealUrl = server.url("/deal/page");
        return made;
    }
    // A screen of class T given the parameters, pushed and shown.
    template <typename T> std::shared_ptr<T> push(const platform::Value& parameters)
    {
        auto screen = T::make();
        screen->setParameters(parameters);
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        return screen;
    }
    std::shared_ptr<platform::ViewController> top() const { return navigation->topViewController(); }
    // The share sheet the screen shows as its child, or nullptr.
    static std::shared_ptr<KestoShareSelectVCL> shareSheet(const platform::ViewController& screen)
    {
        for (const auto& child : screen.childViewControllers())
            if (auto found = std::dynamic_pointer_cast<KestoShareSelectVCL>(child)) return found;
        return nullptr;
    }
    // The loaded bridge page asks for a share without saying what: the screen's own share
    // sheet comes up and the page gets no answer.
    void expectTheHostsShareFromThePage(const KestoBaseWebVCL& screen)
    {
        ASSERT_TRUE(waitForLoaded(screen));
        ASSERT_TRUE(waitFor([&] { return evaluate(screen, "typeof call") == "function"; }, 60));
        ASSERT_FALSE(shareSheet(screen));
        evaluate(screen, "call('openShareDialog', '')");
        EXPECT_TRUE(waitFor([&] { return shareSheet(screen) != nullptr; }, 60));
        EXPECT_EQ(replies(screen, 0), "");
    }
    // The toast's text, and the toast gone for the next one.
    std::string toast()
    {
        auto hud = std::dynamic_pointer_cast<platform::ProgressHUD>(window->viewWithTag(kQKTipTag));
        std::string text;
        if (hud) text = hud->labelText().value_or("") + hud->detailsLabelText().value_or("");
        clock.advance(3);
        return text;
    }
    // The notifications of that name land in notified.
    void listen(const char* name)
    {
        platform::NotificationCenter::defaultCenter().addObserver(
            nullptr, name, nullptr, [this](const platform::Notification& n) { notified.push_back(n.name); });
    }

    std::vector<std::string> notified;
};
