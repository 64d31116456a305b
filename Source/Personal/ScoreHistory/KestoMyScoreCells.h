#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"

class QKScoreConsume;
namespace platform {
class Label;
class RichTextLabel;
} // namespace platform

// The paging flags of my points' history: page 1, 20 a page.
class KestoScoreHistoryModel : public QKModel {
public:
    KestoScoreHistoryModel();
};

// The balance row.
class KestoMyScoreItem : public platform::Object {
public:
    platform::Value score;
    platform::Value expiringScore;
    platform::Value expiringTime;
};

// A history record, or a message row when there is no record.
class KestoMyScoreListItem : public platform::Object {
public:
    std::shared_ptr<QKScoreConsume> QKConsume;
    std::optional<std::string> noConsumeItemDes;
};

// The column titles of the expiring tab, or one point batch.
class KestoMyScoreExpiredItem : public platform::Object {
public:
    bool isTitle = false;
    std::shared_ptr<QKScoreConsume> vo;
};

// The balance and the hint of the points that expire next. 30 high.
class KestoMyScoreCell : public QKTableViewCell {
public:
    explicit KestoMyScoreCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 30; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // The hint's markup for a balance; empty for "0".
    static std::string hintMarkup(const KestoMyScoreItem& item);

    const std::shared_ptr<platform::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<platform::RichTextLabel>& detailLabel() const { return detailLabel_; }

private:
    std::shared_ptr<platform::Label> scoreLabel_;
    std::shared_ptr<platform::RichTextLabel> detailLabel_;
};

// One history record: what, when, and the points in red (gain) or grey. 44 high.
class KestoMyScoreListCell : public QKTableViewCell {
public:
    explicit KestoMyScoreListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& descriptionLabel() const { return description_; }
    const std::shared_ptr<platform::Label>& timeValue() const { return timeValue_; }
    const std::shared_ptr<platform::Label>& scoreValue() const { return scoreValue_; }

private:
    std::shared_ptr<platform::Label> description_;
    std::shared_ptr<platform::Label> timeValue_;
    std::shared_ptr<platform::Label> scoreValue_;
};

// One point batch of the expiring tab (received and left), or the column titles. 35 high.
class KestoMyScoreExpiredCell : public QKTableViewCell {
public:
    explicit KestoMyScoreExpiredCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 35; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // The x of the points column: 140 on a 320-point screen, scaled with the width.
    static double scoreLabelX(double screenWidth);

    const std::shared_ptr<platform::Label>& summaryLabel() const { return summaryLabel_; }
    const std::shared_ptr<platform::RichTextLabel>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<platform::Label>& expiredLabel() const { return expiredLabel_; }

private:
    std::shared_ptr<platform::Label> summaryLabel_;
    std::shared_ptr<platform::RichTextLabel> scoreLabel_;
    std::shared_ptr<platform::Label> expiredLabel_;
};

// My points' two sections: the balance, and the records with their load-more row.
class KestoScoreSectionDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
