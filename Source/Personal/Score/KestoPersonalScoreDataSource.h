#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"

class QKScoreConsume;
namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

// One points rule of the earn-points guide.
class KestoPointRuleListItem : public platform::Object {
public:
    std::shared_ptr<QKScoreConsume> QKConsume;
};

// A rule: its title, its points over the points picture (none without points) and its
// explanation on as many lines as it needs.
class KestoPointRuleCell : public QKTableViewCell {
public:
    explicit KestoPointRuleCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // The explanation in the 15-point font at 290 wide, plus 41.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    static std::string pointsText(const QKScoreConsume& rule);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& titleNameLabel() const { return titleNameLabel_; }
    const std::shared_ptr<platform::Label>& storeLabel() const { return storeLabel_; }
    const std::shared_ptr<platform::Label>& detailStoreLabel() const { return detailStoreLabel_; }
    const std::shared_ptr<platform::ImageView>& storeImage() const { return storeImage_; }
    const std::shared_ptr<platform::View>& separater() const { return separater_; }

private:
    std::shared_ptr<platform::Label> titleNameLabel_;
    std::shared_ptr<platform::Label> storeLabel_;
    std::shared_ptr<platform::Label> detailStoreLabel_;
    std::shared_ptr<platform::ImageView> storeImage_;
    std::shared_ptr<platform::View> separater_;
};

// The rows of the points screens: the guide's rules, the mall's auction orders, a
// present's detail and the points-returning orders.
class KestoPersonalScoreDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
