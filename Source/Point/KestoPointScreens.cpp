#include "Source/Point/KestoPointScreens.h"

#include "Source/Point/Detail/KestoPointDealDetailCTL.h"
#include "Source/Point/Detail/KestoPointDetailAuctionCTL.h"
#include "Source/Point/List/KestoPointListScrollPageVCL.h"

void KestoPointScreens::registerClass()
{
    KestoPointListScrollPageVCL::registerClass();
    KestoPointDealDetailCTL::registerClass();
    KestoPointDetailAuctionCTL::registerClass();
}
