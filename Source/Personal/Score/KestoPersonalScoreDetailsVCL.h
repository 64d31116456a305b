/*
 * Declares a sample score screen with its model, row item, cell and data source. The screen
 * creates the model, which hands its rows to one callback; the data source turns them into cells
 * of a fixed height.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKTableViewCTL.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"

namespace platform {
class Label;
class View;
} // namespace platform

// One row's texts, already formatted for display: the cell shows the three strings unchanged and
// does not read the index.
class KestoPersonalScoreDetailItem : public platform::Object {
public:
    std::int32_t index = 0;
    std::string scoreTimeDetail;
    std::string scoreTitleDetail;
    std::string scoreValueDetail;
};

// Fixed sample rows, handed over one second after the load starts.
class KestoPersonalScoreModel : public platform::Object {
public:
    // Returns the model's own array by mutable reference, so a caller's changes show up in what
    // the callback later delivers.
    std::vector<std::shared_ptr<platform::Object>>& scoreDetailArray() { return scoreDetailArray_; }
    const std::vector<std::string>& scoreDetailSectionArray() const { return scoreDetailSectionArray_; }
    // Runs on the main run loop and receives the whole array, not just newly added rows. It is
    // read when the delay ends, so it may be set until then; an empty function is skipped.
    std::function<void(const std::vector<std::shared_ptr<platform::Object>>&)> loadScoreDetailsFinish;
    void loadingScoreDetails();

private:
    std::vector<std::shared_ptr<platform::Object>> scoreDetailArray_;
    // One entry for the one list of rows that the screen passes beside it to the data source.
    std::vector<std::string> scoreDetailSectionArray_ {""};
};

class KestoPersonalScoreDetailCell : public QKTableViewCell {
public:
    explicit KestoPersonalScoreDetailCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Subtitle,
        std::string reuseIdentifier = "");
    // Both arguments are ignored, so a null object is accepted.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    const std::shared_ptr<platform::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return value_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return time_; }

private:
    // Created in the constructor, so the accessors return labels even before setObject has run.
    std::shared_ptr<platform::Label> title_, value_, time_;
};

class KestoPersonalScoreDetailDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// A small screen of sample score rows; it sends no request.
class KestoPersonalScoreDetailsVCL : public QKTableViewCTL {
public:
    static constexpr const char* className = "KestoPersonalScoreDetailsVCL";
    static void registerClass();
    explicit KestoPersonalScoreDetailsVCL(MakeKey key);
    void viewDidLoad() override;
    const std::shared_ptr<KestoPersonalScoreModel>& scoreModel() const { return model_; }
    // Null before viewDidLoad, and again once the strip has been released by the view hierarchy.
    std::shared_ptr<platform::View> topPartView() const { return topPartView_.lock(); }
    std::shared_ptr<platform::View> middlePartView() const { return middlePartView_.lock(); }

private:
    // Null until viewDidLoad creates it.
    std::shared_ptr<KestoPersonalScoreModel> model_;
    std::weak_ptr<platform::View> topPartView_, middlePartView_;
};
