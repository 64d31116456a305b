#pragma once

#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoTag/Model/KestoTagItems.h"

class KestoDealService;

using KestoCategoryRecords = std::vector<std::shared_ptr<KestoCategoryVo>>;

// The category tab's data: loads the tag list from the service (the saved text, then the
// shipped list, when that fails), hands the merged list to the category store, keeps the
// categories for the left list and builds the special row. Main thread.
class KestoTagModel : public QKModel {
public:
    KestoTagModel();

    // Every category of the last list of three or more records but the two shipping
    // entries, in list order.
    const KestoCategoryRecords& bigCat() const { return bigCat_; }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

    // The parameters are not read; the completion gets nothing; a failure hands on the
    // request's error after the saved text has been put in place.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // {"items": records, "string": the reply text to save, when present}.
    void wrapperItems(const platform::Value& result);

private:
    KestoCategoryRecords bigCat_;
    std::shared_ptr<KestoDealService> dealService_;
};

// The left list: the top categories of the tab model's list.
class KestoTagLeftModel : public QKModel {
public:
    KestoCategoryRecords leftCat;
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
};

// The right list: one top category's sub-categories, three to a row.
class KestoTagRightModel : public QKModel {
public:
    KestoCategoryRecords right;
    std::weak_ptr<KestoTagRightTarget> tagVcl;

    // {"catVo": the picked top category, "catArray": the left model's categories}.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItem();
};
