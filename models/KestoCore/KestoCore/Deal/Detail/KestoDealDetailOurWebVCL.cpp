/*
 * Hosts a web page whose favourite and share commands call back into this screen. setParameters()
 * builds the model and the final address; viewDidLoad() connects the commands. A favourite change
 * asked for while logged out is parked in favoriteSelector_ and run by the login notification, and
 * its result goes back to the page through the favourite command's callback. The favourite status
 * is read from the local id list instead.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailOurWebVCL.h"

#include "framework/Core/QKCoreString.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailSharing.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5FavoriteCommand.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Used both to load the share content and to show the sheet; the two must agree, or the sheet
// looks for content that was not requested here.
constexpr int ownShareType = 1;

} // namespace

KestoDealDetailOurWebVCL::KestoDealDetailOurWebVCL(MakeKey key)
    : KestoInteractionWapWebVCL(key)
    , dealDic_(makeDictionary({}))
{
    // The handler captures a bare this, so the destructor has to remove the observer under the
    // same key.
    NotificationCenter::defaultCenter().addObserver(observerKey_, KestoSettingLoginCTLDidCheckLoginNotifyCation,
        nullptr, [this](const Notification&) { loginNotify(); });
    // handleShare() shows no sheet while there is no content for this type, so loading starts
    // together with the screen.
    KestoShareContentManage::sharedInstance().loadRemoteShareContent(ownShareType);
}

KestoDealDetailOurWebVCL::~KestoDealDetailOurWebVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

std::shared_ptr<KestoDealDetailOurWebVCL> KestoDealDetailOurWebVCL::make()
{
    return makeShared<KestoDealDetailOurWebVCL>();
}

std::shared_ptr<KestoDealDetailWebModel> KestoDealDetailOurWebVCL::detailModel() const
{
    // Null when no model is set or it is of another type; the favourite methods check for that.
    return std::dynamic_pointer_cast<KestoDealDetailWebModel>(model());
}

void KestoDealDetailOurWebVCL::setParameters(const Value& params)
{
    KestoInteractionWapWebVCL::setParameters(params);
    KestoKeepDealParameters(dealDic_, params);
    auto model = KestoDealDetailModelFor(dealDic_);
    // Set before the address is looked at, so parameters without a url still leave a model behind.
    setModel(model);
    model->isTaoBaoWap = false;
    // No address: no page.
    if (!url() || url()->empty()) return;
    // A model without a deal puts "0" in the address as the id.
    const std::string dealId = std::to_string(model->deal ? model->deal->dealId : 0);
    const std::string address = urlEncoded(
        KestoUtil::DealDetailURLFormat(*url(), dealId, model->dealDetailFrom(), model->categoryId, model->sortId));
    setUrl(address);
}

void KestoDealDetailOurWebVCL::viewDidLoad()
{
    KestoInteractionWapWebVCL::viewDidLoad();
    if (auto favorite = favoriteCommand()) favorite->setController(sharedAs<KestoOperationalWebVCL>());
    if (auto share = std::dynamic_pointer_cast<KestoH5ShareCommand>(shareCommand()))
        share->setController(weakAs<ViewController>());
    if (auto key = Application::sharedApplication().keyWindow()) key->setWindowLevel(WindowLevelNormal);
}

void KestoDealDetailOurWebVCL::viewDidAppear(bool animated)
{
    KestoInteractionWapWebVCL::viewDidAppear(animated);
    // Drops a step left over from a login the user gave up, so that a later login does not change
    // a favourite unexpectedly. A parked step therefore runs only if the login notification comes
    // before the screen appears again.
    favoriteSelector_ = nullptr;
}

std::optional<bool> KestoDealDetailOurWebVCL::isAddedToFavorite() const
{
    auto model = detailModel();
    // Without a deal the page is told "not a favourite" rather than given an empty optional.
    if (!model || !model->deal) return false;
    return KestoIdListContains(KestoDataModelSingleton::sharedInstance().favoriteDealIds(), model->deal->dealId);
}

void KestoDealDetailOurWebVCL::answerFavorite(bool done)
{
    auto favorite = favoriteCommand();
    if (favorite && favorite->handleFavoriteCallbadk()) favorite->handleFavoriteCallbadk()(Value(done ? "1" : "0"));
}

void KestoDealDetailOurWebVCL::addFavorite()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        // The step lives in a member of this screen, so a strong capture would be a cycle. When
        // run it enters addFavorite() again, which checks the login once more.
        favoriteSelector_ = [this] { addFavorite(); };
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
        return;
    }
    auto model = detailModel();
    // Answered at once, since no request will follow that could answer the page later.
    if (!model || !model->deal) return answerFavorite(false);
    auto weak = weakAs<KestoDealDetailOurWebVCL>();
    KestoSendDetailFavoriteChange(sharedAs<QKBaseViewCTL>(), model, {true, false, true, std::string("收藏成功")},
        Value(model->deal), [weak](bool success) {
            if (auto self = weak.lock()) self->answerFavorite(success);
        });
}

void KestoDealDetailOurWebVCL::deleteFavorite()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        favoriteSelector_ = [this] { deleteFavorite(); };
        return;
    }
    auto model = detailModel();
    if (!model || !model->deal) return answerFavorite(false);
    auto weak = weakAs<KestoDealDetailOurWebVCL>();
    // The result may arrive after the screen is gone; the weak pointer then drops it.
    KestoSendDetailFavoriteChange(sharedAs<QKBaseViewCTL>(), model, {false, false, false, std::nullopt},
        Value(model->deal), [weak](bool success) {
            if (auto self = weak.lock()) self->answerFavorite(success);
        });
}

void KestoDealDetailOurWebVCL::loginNotify()
{
    KestoRunWaitingStep(favoriteSelector_);
}

void KestoDealDetailOurWebVCL::handleShare()
{
    KestoShowDealShareSheet(sharedAs<ViewController>(), detailModel(), ownShareType);
}
