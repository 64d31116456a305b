#pragma once

#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"

class KestoCategoryVo;

// One row of the promotion home's eight category entries.
class KestoPromotionHomeCategoryItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoCategoryVo>> items;
};

// The promotion home's eight fixed entries, dressed by the sale's settings stored with
// the promotion info; read afresh at every call. Main thread.
class KestoPromotionHomeCategoryModel : public QKModel {
public:
    // The check-in entry keeps its title whatever a setting says.
    static constexpr int checkInTag = 1;

    // The eight entries with their built-in titles and pictures.
    std::vector<std::shared_ptr<KestoCategoryVo>> getCategories();
    // One row of the entries with the stored settings applied; buttons tagged 5 to 12.
    std::vector<std::shared_ptr<KestoPromotionHomeCategoryItem>> getCategoryItems();
};
