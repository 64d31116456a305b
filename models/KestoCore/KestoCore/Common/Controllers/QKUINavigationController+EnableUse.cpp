/*
 * Registers a query whose block reads isSlip from the data model at each call, so the answer stays
 * current.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/QKUINavigationController+EnableUse.h"

#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

void QKUINavigationControllerEnableUse()
{
    QKUINavigationController::setSlipQuery([] { return KestoDataModelSingleton::sharedInstance().isSlip(); });
}
