/*
 * Turns the screen's parameters into a deal detail address and tells whether that deal is a
 * favourite. The base class takes the parameters first, because the address it leaves in url() is
 * then rewritten with the deal's id, origin, category and sort. The id kept there is later
 * compared with the favourites in KestoDataModelSingleton.
 */
#include "models/KestoCore/KestoCore/Web/KestoPushToShareWebVCL.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5FavoriteCommand.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// The deal's id whether it came as a record or as the service's JSON object.
std::int32_t dealIdOf(const Value& deal)
{
    if (auto record = deal.objectAs<KestoDealVo>()) return record->dealId;
    if (deal.isDictionary()) return deal.objectForKey("id").intValue();
    return 0;
}

// Text passes through and a number becomes its text, so a "cId" of 12 gives "12"; other kinds give
// nothing.
std::optional<std::string> textOf(const Value& value)
{
    if (auto text = value.optionalString()) return text;
    if (value.isNumber()) return value.description();
    return std::nullopt;
}

} // namespace

std::shared_ptr<KestoPushToShareWebVCL> KestoPushToShareWebVCL::make()
{
    return makeShared<KestoPushToShareWebVCL>();
}

void KestoPushToShareWebVCL::registerStoryboard()
{
    Storyboard::registerFactory(
        storyboardName, "KestoPushToShareWebVCL", [] { return KestoPushToShareWebVCL::make(); });
}

void KestoPushToShareWebVCL::setParameters(const Value& params)
{
    KestoInteractionWapWebVCL::setParameters(params);
    if (!params.isDictionary()) return;
    // Keys from an earlier call stay unless this one brings them again.
    for (const auto& [key, value] : *params.dictionaryPtr())
        dealDic_.dictionaryPtr()->setObject(key, value);
    dealId_ = dealIdOf(params.objectForKey("deal"));
    dealDetailFrom_ = params.objectForKey("pageFrom").intValue();
    categoryId_ = textOf(params.objectForKey("cId"));
    sortId_ = textOf(params.objectForKey("sortId"));
    // Reads url() and writes it back, so it must follow the base call and the fields above.
    setUrl(KestoUtil::DealDetailURLFormat(
        url().value_or(""), std::to_string(dealId_), dealDetailFrom_, categoryId_, sortId_));
}

void KestoPushToShareWebVCL::viewDidLoad()
{
    KestoInteractionWapWebVCL::viewDidLoad();
    if (auto favorite = favoriteCommand()) favorite->setController(sharedAs<KestoOperationalWebVCL>());
    if (auto key = Application::sharedApplication().keyWindow()) key->setWindowLevel(WindowLevelNormal);
}

std::optional<bool> KestoPushToShareWebVCL::isAddedToFavorite() const
{
    // No list counts as not a favourite, so the page still gets an answer.
    const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteDealIds();
    if (!ids) return false;
    // Compared as numbers, so an id held as text matches too.
    for (const Value& id : *ids)
        if (id.intValue() == dealId_) return true;
    return false;
}
