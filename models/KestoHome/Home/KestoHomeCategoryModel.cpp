/*
 * Builds the records behind the home page's category buttons and cuts them into rows.
 * getCategories starts from three fixed records, swaps in recommended ones if enough are stored
 * and appends the "more" entry; getCategoryItems then numbers and groups the result.
 */
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"

using namespace platform;

std::shared_ptr<KestoCategoryVo> KestoHomeCategoryModel::category(
    const std::string& name, std::int32_t tag, const std::string& imageUrl, const std::string& urlName)
{
    auto record = std::make_shared<KestoCategoryVo>();
    record->categoryName = name;
    record->tag = tag;
    record->imagePath = imageUrl;
    record->urlName = urlName;
    // Negative tags are codes for the router, so they leave categoryId alone; fixedTag gives a
    // categoryId of 2342.
    if (tag >= 0) record->categoryId = tag;
    return record;
}

std::vector<std::shared_ptr<KestoCategoryVo>> KestoHomeCategoryModel::getCategories()
{
    std::vector<std::shared_ptr<KestoCategoryVo>> shown = {
        category("女装", fixedTag, "bundle://kes_cat_nv_home_v33@2x.png", "kesfushi"),
        category("家居生活", fixedTag, "bundle://kes_cat_jia_home_v33@2x.png", "kesjujia"),
        category("母婴", fixedTag, "bundle://kes_cat_mu_home_v33@2x.png", "muying"),
    };
    std::vector<std::shared_ptr<KestoCategoryVo>> recommended;
    const Value stored = KestoDataModelSingleton::sharedInstance().getTagsOfRecommend();
    // Entries that are not category records are skipped and do not count towards the three needed.
    if (const Array* tags = stored.array())
        for (const Value& tag : *tags)
            if (auto record = tag.objectAs<KestoCategoryVo>()) recommended.push_back(record);
    if (recommended.size() >= 3) {
        const auto& store = KestoCatVoSingleton::sharedInstance();
        for (std::size_t i = 0; i < 3; ++i) {
            shown[i] = recommended[i];
            shown[i]->imagePath = store.fetchButtonHomeUrl(shown[i]);
        }
        // Just the first place is checked: a campus record in third place keeps its own tag.
        if (shown[0]->urlName == "kescampus") shown[0]->tag = campusTag;
    }
    shown.push_back(category("更多", moreTag, "bundle://kes_cat_all_home_v33@2x.png", ""));
    return shown;
}

std::vector<std::shared_ptr<KestoHomeCategoryItem>> KestoHomeCategoryModel::getCategoryItems()
{
    // Three entries plus "更多" make four, hence exactly one row.
    return numberedRows<KestoHomeCategoryItem>(getCategories(), 4);
}

void KestoHomeCategoryModel::numberButton(KestoCategoryVo& category, std::size_t position)
{
    category.buttonTag = static_cast<std::int32_t>(position) + 5;
}
