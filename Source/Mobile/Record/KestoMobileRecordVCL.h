#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

namespace platform {
class Label;
}
class KestoDealService;
class KestoMobileRecordVo;

// One row of the records.
class KestoMobileRecordItems : public platform::Object {
public:
    std::shared_ptr<KestoMobileRecordVo> vo;
};

// The user's top-up records, fifty to a page.
class KestoMobileRecordModel : public KestoDealListModel {
public:
    KestoMobileRecordModel();
    std::shared_ptr<KestoDealService> dealService;

    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The load-more row at the end while a next page follows.
    void wrapperLoadMoreItem();
};

class KestoMobileRecordCell : public KestoBaseCell {
public:
    explicit KestoMobileRecordCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 79; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // "MM-dd    HH:mm" of "yyyy-MM-dd HH:mm:ss"; another text as it stands.
    static std::string shownTime(const std::string& time);

    std::shared_ptr<platform::Label> mobileNum() const { return mobileNum_; }
    std::shared_ptr<platform::Label> prince() const { return prince_; }
    std::shared_ptr<platform::Label> time() const { return time_; }
    std::shared_ptr<platform::Label> status() const { return status_; }

private:
    std::shared_ptr<platform::Label> mobileNum_, prince_, time_, status_;
};

class KestoMobileRecordDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// The top-up records screen: the past top-ups as the service records them, a load-more
// row while more follow; rows cannot be tapped. Opened as
// "KestoMobileRecharge@KestoMobileRecordVCL". Main thread.
class KestoMobileRecordVCL : public KestoDealListVCL {
public:
    static constexpr const char* storyboardName = "KestoMobileRecharge";
    static constexpr const char* identifier = "KestoMobileRecordVCL";

    static std::shared_ptr<KestoMobileRecordVCL> make();
    explicit KestoMobileRecordVCL(MakeKey key);
    static void registerClass();

    void viewDidLoad() override;
    void loadItems() override;
    // The navigator stays along the bottom whatever size the view takes.
    void viewWillLayoutSubviews() override;
    void loadMobileRecordItemsFinish(const platform::Value& reply);
    platform::Rect getLoadingRect() override;
    std::shared_ptr<KestoMobileRecordModel> recordModel() const;
};
