/*
 * Fills the storyboard registry with factories for two of the channel's controllers, the main
 * screen and the brand deal list, then lets the birthday screen and the view classes register
 * their own storyboard and nibs. A factory is stored under a storyboard name and an identifier,
 * both taken from the controller class.
 */
#include "models/KestoMuying/Controllers/KestoMuYingScreens.h"

#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"
#include "models/KestoMuying/Controllers/KestoMuYingBrandDealListVCL.h"
#include "models/KestoMuying/Controllers/KestoMuYingMainVCL.h"
#include "models/KestoMuying/Views/KestoMYCheckRecommendCell.h"
#include "models/KestoMuying/Views/KestoMuYingBrandView.h"
#include "models/KestoMuying/Views/KestoMuYingDealListView.h"
#include "models/KestoMuying/Views/KestoMuyingHeaderViews.h"
#include "platform/ui/Storyboard.h"

void KestoMuYingScreens::registerClass()
{
    // The lambda puts off make() until it is called, so this line itself builds no controller.
    platform::Storyboard::registerFactory(KestoMuYingMainVCL::storyboardName, KestoMuYingMainVCL::identifier,
        [] { return KestoMuYingMainVCL::make(); });
    platform::Storyboard::registerFactory(KestoMuYingBrandDealListVCL::storyboardName,
        KestoMuYingBrandDealListVCL::identifier, [] { return KestoMuYingBrandDealListVCL::make(); });
    KestoPersonalBirthdayVCL::registerStoryboard();
    KestoMYCheckRecommendCell::registerNib();
    KestoMuYingBrandView::registerNib();
    KestoMuYingDealListView::registerNib();
    KestoMuyingTitleView::registerNib();
    KestoMuyingSettingHintView::registerNib();
    KestoMuyingUpdateView::registerNib();
}
