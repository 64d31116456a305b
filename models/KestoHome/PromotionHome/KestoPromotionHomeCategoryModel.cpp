/*
 * Builds the fixed entries, then lays the stored sale settings over them and packs the result into
 * one row. A setting finds its entry by the number in urlName, not by tag, so homekey 7 dresses
 * the draw entry, whose tag is 4.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"

std::vector<std::shared_ptr<KestoCategoryVo>> KestoPromotionHomeCategoryModel::getCategories()
{
    const auto entry = &KestoHomeCategoryModel::category;
    return {
        entry("签到赚积分", 1, "bundle://promotion_home_signin.png", "8"),
        entry("今日更新", 2, "bundle://promotion_home_update.png", "1"),
        entry("每日十件", 3, "bundle://promotion_home_ten.png", "2"),
        entry("0元抽奖", 4, "bundle://promotion_home_draw.png", "7"),
        entry("9块9包邮", 5, "bundle://promotion_home_9.9.png", "5"),
        entry("精选预告", 6, "bundle://promotion_home_notice.png", "3"),
        entry("手机周边", 7, "bundle://promotion_home_mobile.png", "4"),
        entry("值得逛", 8, "bundle://promotion_home_saunter.png", "6"),
    };
}

std::vector<std::shared_ptr<KestoPromotionHomeCategoryItem>> KestoPromotionHomeCategoryModel::getCategoryItems()
{
    auto entries = getCategories();
    const auto info = KestoPromotionHomeOperationModel::getOperationVo();
    // Settings apply in array order: of two with the same homekey the later one wins, and a
    // homekey that matches no entry changes nothing.
    for (const auto& setting : info->settingArray) {
        const auto key = setting->homekey.intValue();
        for (const auto& entry : entries) {
            if (platform::Value(entry->urlName.value_or("")).intValue() != key) continue;
            entry->imagePath = setting->image;
            // The check-in entry (tag 1, urlName "8") takes the picture alone; its catId stays as
            // built, like its title.
            if (entry->tag != checkInTag) {
                entry->categoryName = setting->title;
                entry->catId = setting->value;
            }
            break;
        }
    }
    return KestoHomeCategoryModel::numberedRows<KestoPromotionHomeCategoryItem>(entries, 8);
}
