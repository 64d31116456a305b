#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"

class KestoCategoryVo;

// One row of up to four category buttons of the home page.
class KestoHomeCategoryItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoCategoryVo>> items;
};

// The home page's four category buttons: three fixed ones, or the first three recommended
// tags when at least three are stored, then "更多". Nothing is kept between calls.
class KestoHomeCategoryModel : public QKModel {
public:
    // Tags the home router acts on.
    static constexpr std::int32_t moreTag = -7;
    static constexpr std::int32_t campusTag = -9;
    static constexpr std::int32_t fixedTag = 2342;

    static std::shared_ptr<KestoCategoryVo> category(
        const std::string& name, std::int32_t tag, const std::string& imageUrl, const std::string& urlName);
    std::vector<std::shared_ptr<KestoCategoryVo>> getCategories();
    // Rows of four; the buttons carry tags from 5 on.
    std::vector<std::shared_ptr<KestoHomeCategoryItem>> getCategoryItems();
    // The entries cut into rows of perRow, the k-th entry's button tagged k + 5.
    template <class Row>
    static std::vector<std::shared_ptr<Row>> numberedRows(
        const std::vector<std::shared_ptr<KestoCategoryVo>>& categories, std::size_t perRow)
    {
        std::vector<std::shared_ptr<Row>> rows;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            numberButton(*categories[i], i);
            if (i % perRow == 0) rows.push_back(std::make_shared<Row>());
            rows.back()->items.push_back(categories[i]);
        }
        return rows;
    }

private:
    static void numberButton(KestoCategoryVo& category, std::size_t position);
};
