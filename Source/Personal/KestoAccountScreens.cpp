#include "Source/Personal/KestoAccountScreens.h"

#include "Source/Personal/AboutPage/KestoAboutVCL.h"
#include "Source/Personal/Activation/KestoPersonalAwakeAcountViewCTL.h"
#include "Source/Personal/CustomerService/KestoCustomerServieVCL.h"
#include "Source/Personal/Address/KestoAddressListVCL.h"
#include "Source/Personal/Address/KestoPersonalAddressViewCTL.h"
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteScrollPageVCL.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteShopVCL.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteVCL.h"
#include "Source/Personal/Home/KestoPersonalViewCTL.h"
#include "Source/Personal/Identity/KestoPersonalIdentityVCL.h"
#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "Source/Personal/Login/KestoTaoBaoAccountMergeWebViewCTL.h"
#include "Source/Personal/Password/KestoPersonalChangePasswordViewCTL.h"
#include "Source/Personal/PerSet/KestoSettingsFeedbackViewCTL.h"
#include "Source/Personal/PerSet/KestoSettingsViewCTL.h"
#include "Source/Personal/PersonalInfo/KestoPersonalInfoViewCTL.h"
#include "Source/Personal/Register/KestoPersonalRegisterViewCTL.h"
#include "Source/Personal/Reward/KestoMyRewardScrollPageVCL.h"
// Points account
#include "Source/Personal/Score/KestoPersonalScoreDetailsVCL.h"
#include "Source/Personal/Score/KestoPointRuleCTL.h"
#include "Source/Personal/ScoreHistory/KestoMyScoreViewCTL.h"
#include "Source/Personal/ScoreFeedbackOrder/KestoScoreRewordOrderListCTL.h"
#include "Source/Personal/ToCheckIn/KestoInvitingFriendsVCL.h"
#include "platform/ui/Storyboard.h"

void KestoRegisterAccountScreens()
{
    KestoPersonalRegisterViewCTL::registerClass();
    KestoMyRewardScrollPageVCL::registerClass();
    KestoPersonalChangePasswordViewCTL::registerClass();
    KestoPersonalAwakeAcountViewCTL::registerClass();
    KestoTaoBaoAccountMergeWebViewCTL::registerClass();
    KestoPersonalIdentityVCL::registerStoryboard();
    KestoPersonalBirthdayVCL::registerStoryboard();
    KestoPersonalViewCTL::registerStoryboard();
    KestoPersonalFavoriteVCL::registerClass();
    KestoPersonalFavoriteShopVCL::registerClass();
    KestoPersonalFavoriteScrollPageVCL::registerClass();
    KestoCustomerServieVCL::registerStoryboard();
    KestoAddressListVCL::registerClass();
    KestoPersonalAddressViewCTL::registerClass();
    KestoPersonalInfoViewCTL::registerClass();
    KestoSettingsFeedbackViewCTL::registerClass();
    KestoAboutVCL::registerClass();
    KestoSettingsViewCTL::registerClass();
    // Points account.
    KestoMyScoreViewCTL::registerClass();
    KestoPointRuleCTL::registerClass();
    KestoPersonalScoreDetailsVCL::registerClass();
    KestoInvitingFriendsVCL::registerClass();
    KestoScoreRewordOrderListCTL::registerClass();
    // The login screen by name too, so a forward dictionary (or the run option) can open it.
    platform::Storyboard::registerFactory("KestoPersonalLogin", "KestoPersonalLoginViewCTL",
        [] { return platform::makeShared<KestoPersonalLoginViewCTL>(); });
}
