/*
 * Registers the factories of the three chat screens, which has to happen before one of them is
 * instantiated from the storyboard by name.
 */
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMScreens.h"

#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMCommentVCL.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMRecentContactsVCL.h"

void QKIMRegisterScreens()
{
    QKIMMessageVCL::registerStoryboard();
    QKIMCommentVCL::registerStoryboard();
    QKIMRecentContactsVCL::registerStoryboard();
}
