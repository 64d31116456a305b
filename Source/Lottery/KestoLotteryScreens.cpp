/*
 * Registers the lottery's detail and result screens together, so startup needs only one call.
 */
#include "Source/Lottery/KestoLotteryScreens.h"

#include "Source/Lottery/Detail/KestoLotteryDetailVCL.h"
#include "Source/Lottery/Detail/KestoLotteryResultVCL.h"

void KestoLotteryScreens::registerClass()
{
    KestoLotteryDetailVCL::registerClass();
    KestoLotteryResultVCL::registerClass();
}
