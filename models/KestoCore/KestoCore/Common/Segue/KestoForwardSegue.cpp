#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"

#include "platform/foundation/NotificationCenter.h"

bool KestoForwardSegue::ForwardTo(
    const platform::Value& params, const std::shared_ptr<platform::ViewController>& source)
{
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionGifWillRemoveNotification);
    return QKForwardSegue::ForwardTo(params, source, true);
}
