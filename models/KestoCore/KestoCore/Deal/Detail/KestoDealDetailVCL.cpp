/*
 * Fetches a deal by the id in the opening parameters and, once a reply brings one, embeds the
 * detail screen that suits it. Setting the parameters starts the request, so the reply and
 * viewDidLoad can come in either order. A found deal takes the navigator bar away before the child
 * goes in; a reply without a deal keeps the bar and shows a tip instead.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailVCL.h"

#include <algorithm>
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"
#include "platform/foundation/Text.h"

using namespace platform;

namespace {

// A text, or the decimal text of a number; nullopt otherwise.
std::optional<std::string> textOf(const Value& value)
{
    // Ids may come as text or as a number: 42 and "42" both give "42".
    if (auto text = value.optionalString()) return text;
    if (value.isNumber()) return std::to_string(value.longLongValue());
    return std::nullopt;
}

} // namespace

std::shared_ptr<KestoDealDetailVCL> KestoDealDetailVCL::make()
{
    return makeShared<KestoDealDetailVCL>();
}

std::shared_ptr<KestoDealDetailWebModel> KestoDealDetailVCL::detailModel() const
{
    return std::dynamic_pointer_cast<KestoDealDetailWebModel>(model());
}

bool KestoDealDetailVCL::isUserDefineUrl()
{
    // A missing configuration, or one without its tip part, reads as the switch being off.
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config && config->configTipBVO && config->configTipBVO->isUserDefineUrl;
}

std::string KestoDealDetailVCL::detailClassFor(
    int sourceType, const std::optional<std::string>& detailUrl, bool userDefineUrl)
{
    // Tested before the address, so a configured address cannot divert a deal of source type 1.
    if (sourceType == 1) return "KestoDealDetailOurWebVCL";
    // Characters, not bytes: a one-character Chinese address counts as one.
    if (userDefineUrl && detailUrl && utf16Length(*detailUrl) >= 2) return "KestoDealDetailLocalWebVCL";
    return "KestoDealDetailTaoBaoWebVCL";
}

void KestoDealDetailVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    dealId_ = textOf(params["dealId"]);
    // A new model for each call, so a deal fetched for earlier parameters is not carried over.
    auto model = std::make_shared<KestoDealDetailWebModel>();
    setModel(model);
    // Weak, so a pending request does not keep a closed container alive; a late reply then does
    // nothing.
    auto weak = weakAs<KestoDealDetailVCL>();
    model->getDealDetails(makeDictionary({{"ids", dealId_ ? Value(*dealId_) : Value()}}),
        [weak] {
            if (auto self = weak.lock()) self->getDealDetailFinish();
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoDealDetailVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    // Unless the reply came first.
    if (!detailController_) showPageLoading(*this, true);
    addBackButtonToNavigator(*this);
}

Rect KestoDealDetailVCL::getLoadingRect()
{
    Rect bounds = view()->bounds();
    bounds.size.height -= 42;
    // Under the bar: the loader and a deal the service does not know leave the back
    // button free.
    if (auto bar = qkNavigatorView(); bar && bar->superview() == view()) {
        // The bar's frame is in its superview's coordinates, hence the check that it lies directly
        // in this view. With a view 600 high and a bar ending at 64, the height is 558 after the
        // cut above, and the result starts 64 lower and is 494 high. The cap keeps the height from
        // going below zero.
        const double top = std::min(bar->frame().origin.y + bar->frame().size.height, bounds.size.height);
        bounds.origin.y += top;
        bounds.size.height -= top;
    }
    return bounds;
}

void KestoDealDetailVCL::getDealDetailFinish()
{
    showPageLoading(*this, false);
    auto model = detailModel();
    auto deal = model ? model->deal : nullptr;
    if (!deal) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        return;
    }
    if (auto bar = qkNavigatorView()) bar->removeFromSuperview();
    const std::string chosen = detailClassFor(deal->sourceType, deal->detailUrl, isUserDefineUrl());
    // A missing or null value becomes the number 0; any other is handed on as it came.
    const Value pageFrom = paramDict()["pageFrom"].isNilOrNull() ? Value(0) : paramDict()["pageFrom"];
    const std::int64_t bannerId = paramDict()["bannerid"].longLongValue();
    const auto pushId = textOf(paramDict()["pushid"]);
    Value given;
    if (deal->sourceType == 1) {
        // The deal address comes first; the wap address stands in when it is missing or empty.
        std::optional<std::string> address = deal->dealUrl;
        if (!address || address->empty()) address = deal->wapUrl;
        given = Value::dictionary({{"url", address ? Value(*address) : Value()}, {"deal", Value(deal)},
            {"pageFrom", pageFrom}, {"cId", Value(pushId ? *pushId : std::to_string(bannerId))}});
    } else {
        // A copy, so the keys added below do not get into the container's own parameters.
        given = paramDict().isDictionary() ? paramDict().copy() : Value::dictionary({});
        given.dictionaryPtr()->setObject(QKVForwardSegueIdentifierKey, Value(chosen));
        given.dictionaryPtr()->setObject("deal", Value(deal));
        given.dictionaryPtr()->setObject("pageFrom", pageFrom);
    }
    auto child = std::dynamic_pointer_cast<QKBaseViewCTL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(KestoDealDetailStoryboard, chosen));
    if (!child) return;
    detailController_ = child;
    // Given before the child's view is first used below, so the child has its deal by then.
    child->setParameters(given);
    addChildViewController(child);
    child->view()->setFrame(view()->bounds());
    child->view()->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view()->addSubview(child->view());
    // Embedded in a container that is showing or coming in: the child appears with it
    // (its give-points popup among it).
    if (appearanceState() == AppearanceState::Appearing) child->beginAppearanceTransition(true, false);
    if (isVisible()) {
        child->beginAppearanceTransition(true, false);
        child->endAppearanceTransition();
    }
}
