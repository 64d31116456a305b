#include "Source/Personal/WishList/KestoWishScreens.h"

#include "Source/Personal/Home/KestoPersonalNormalCell.h"
#include "Source/Personal/WishList/KestoHeartWishListVCL.h"
#include "Source/Personal/WishList/KestoWishListVCL.h"
#include "Source/Personal/WishList/KestoWishManager.h"

void KestoRegisterWishScreens()
{
    KestoHeartWishListVCL::registerClass();
    // No screen opens the local list; the router reaches it by this name.
    KestoWishListVCL::registerClass();
    KestoPersonalLocalWishCounter()
        = [] { return static_cast<int>(KestoWishManager::sharedInstance().getWishList().size()); };
}
