#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "platform/foundation/Object.h"

using KestoCategoryList = std::vector<std::shared_ptr<KestoCategoryVo>>;

// The process-wide category store: the built-in tree, the latest remote list and its top
// level, and the list of the category file "v354category.txt" in the base folder.
// Look-ups by url name, icon names and addresses. Main thread.
class KestoCatVoSingleton : public platform::Object {
public:
    KestoCatVoSingleton() = default;
    static KestoCatVoSingleton& sharedInstance();

    // The remote list after the merge, and its top level (written by the category tab).
    KestoCategoryList netCategory;
    KestoCategoryList bigCat;

    // The 22 records of the built-in tree, built on first use.
    const KestoCategoryList& getCustomCategory();
    // The category file's list, cached once it is non-empty; empty when the file is
    // missing, unreadable or not a JSON array.
    const KestoCategoryList& getCategory();
    std::optional<std::string> loadCategoryFromFile() const;
    // The shipped "v5tag.txt".
    std::optional<std::string> getStringCategoryFromFile() const;
    // Writes the text over the category file (atomically) when it decodes to a non-empty
    // array or object; the cached list is left as it is.
    void setCategoryByString(const std::string& text);

    // No name: the all-category record; else the first record of that url name.
    std::shared_ptr<KestoCategoryVo> fetchCatVoByUrlName(const std::optional<std::string>& urlName);
    std::shared_ptr<KestoCategoryVo> fetchCatVoByUrlNameV2(const std::optional<std::string>& urlName);

    // The icon name of the url name, also stored as the record's imagePath.
    std::string findButtonUrl(const std::shared_ptr<KestoCategoryVo>& category) const;
    std::string fetchButtonUrl(const std::shared_ptr<KestoCategoryVo>& category) const;
    std::string fetchButtonSelectedUrl(const std::shared_ptr<KestoCategoryVo>& category) const;
    std::string fetchButtonHomeUrl(const std::shared_ptr<KestoCategoryVo>& category) const;

    // The remote list with a "全部" record in front unless one is there.
    KestoCategoryList sortCategoryArray(
        const KestoCategoryList& custom, const KestoCategoryList& remote) const;
    // The top categories, each marked when it has sub-categories ("muying" never is).
    KestoCategoryList fetchBigCat(const KestoCategoryList& list) const;
    // The sub-categories of the top category, after a "全部…" record; empty when none.
    KestoCategoryList fetchSmallCat(
        const KestoCategoryList& list, const std::shared_ptr<KestoCategoryVo>& bigCat) const;
    void queryHaveNextLevel(
        const std::shared_ptr<KestoCategoryVo>& category, const KestoCategoryList& list) const;

    static std::string categoryFilePath();

private:
    std::optional<KestoCategoryList> customCategory_;
    KestoCategoryList category_;
};

// The older store over "category.txt": a list that starts with "全部" and "热门活动".
class KestoCategorySingleton : public platform::Object {
public:
    KestoCategorySingleton() = default;
    static KestoCategorySingleton& sharedInstance();

    const KestoCategoryList& getCategory();
    void setCategoryByString(const std::string& text);
    KestoCategoryList convertJsonToCategory(const platform::Value& json) const;

private:
    std::mutex mutex_;
    KestoCategoryList category_;
};
