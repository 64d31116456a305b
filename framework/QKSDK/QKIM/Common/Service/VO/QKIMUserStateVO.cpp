/*
 * Derives the label and colour from presence and status, starting from the offline look so that
 * the later branches set only what differs.
 */
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"

#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"

void QKIMUserStateVO::resetPresenceLabel()
{
    presenceColor = QKIMStyle::sharedInstance().offlineColor;
    presenceLabel = "离线";
    if (presence != "available") return;
    if (!status || *status == "Busy" || *status == "Available") {
        presenceLabel = "在线";
        presenceColor = platform::Color::white();
    } else if (*status == "Away") {
        presenceColor = platform::Color::white();
    }
}
