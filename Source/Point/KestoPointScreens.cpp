/*
 * Passes registration on to the list page, the three detail pages and the create-order form, so
 * that one call covers them all; a new screen of the mall needs its own line here.
 */
#include "Source/Point/KestoPointScreens.h"

#include "Source/Point/Detail/KestoPointDealDetailCTL.h"
#include "Source/Point/Detail/KestoPointDetailAuctionCTL.h"
#include "Source/Point/Detail/KestoPointDetailExchangeCTL.h"
#include "Source/Point/List/KestoPointListScrollPageVCL.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderVCL.h"

void KestoPointScreens::registerClass()
{
    KestoPointListScrollPageVCL::registerClass();
    KestoPointDealDetailCTL::registerClass();
    KestoPointDetailAuctionCTL::registerClass();
    KestoPointDetailExchangeCTL::registerClass();
    KestoPaymentCreateOrderVCL::registerClass();
}
