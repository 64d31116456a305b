#pragma once

#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKTableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class QKImageView;
namespace platform {
class ImageView;
class Label;
class ScrollView;
class TableView;
class Button;
class View;
}

// The deal row: the picture strip, title, points (and cash), struck list price, count and
// grade. Main thread.
class KestoPointDetailDealCell : public QKTableViewCell {
public:
    explicit KestoPointDetailDealCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    std::shared_ptr<platform::ScrollView> imagesScrollView() const { return imagesScrollView_.lock(); }
    std::shared_ptr<platform::Label> title() const { return title_.lock(); }
    std::shared_ptr<platform::Label> score() const { return score_.lock(); }
    std::shared_ptr<platform::Label> price() const { return price_.lock(); }
    std::shared_ptr<platform::Label> count() const { return count_.lock(); }
    std::shared_ptr<platform::ImageView> gradeImageView() const { return gradeImageView_.lock(); }
    std::shared_ptr<platform::Label> gradeLabel() const { return gradeLabel_.lock(); }
    std::shared_ptr<platform::View> orgPriceLine() const { return orgPriceLine_.lock(); }
    std::shared_ptr<platform::View> infoView() const { return infoView_.lock(); }

private:
    void fillScore();

    std::weak_ptr<platform::View> content_;
    std::weak_ptr<platform::ScrollView> imagesScrollView_;
    std::weak_ptr<platform::View> bgImageView_;
    std::weak_ptr<platform::Label> title_, score_, price_, count_, description_, gradeLabel_;
    std::weak_ptr<platform::View> orgPriceLine_, infoView_, tipView_;
    std::weak_ptr<platform::ImageView> gradeImageView_;
    platform::Rect imagesScrollViewRect_;
    platform::Rect backgroundViewRect_;
};

// A titled text: rules or notices.
class KestoPointDetailDealTextCell : public QKTableViewCell {
public:
    explicit KestoPointDetailDealTextCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> title() const { return title_.lock(); }
    std::shared_ptr<platform::Label> content() const { return content_.lock(); }

private:
    std::weak_ptr<platform::View> box_;
    std::weak_ptr<platform::Label> title_, content_;
};

// The mall's disclaimer line with its icon, centred together.
class KestoPointDetailDisclaimerView : public platform::View {
public:
    static std::shared_ptr<KestoPointDetailDisclaimerView> make(const platform::Rect& frame = {});
    KestoPointDetailDisclaimerView(MakeKey key, const platform::Rect& frame);
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> label() const { return label_.lock(); }
    std::shared_ptr<platform::ImageView> imageView() const { return imageView_.lock(); }

private:
    std::weak_ptr<platform::Label> label_;
    std::weak_ptr<platform::ImageView> imageView_;
};

class KestoPointDetailDisclaimerCell : public QKTableViewCell {
public:
    explicit KestoPointDetailDisclaimerCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 30; }
    void layoutSubviews() override;
    const std::shared_ptr<KestoPointDetailDisclaimerView>& disclaimerView() const { return disclaimerView_; }

private:
    std::shared_ptr<KestoPointDetailDisclaimerView> disclaimerView_;
};

// The raffle's winners (or its state) in an inner list of 24-point rows, five in view.
class KestoPointDetailWinnerListCell : public QKTableViewCell,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    explicit KestoPointDetailWinnerListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    // The markup of one entry.
    static std::string markupFor(const std::string& entry);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::TableView> winnersTable() const { return winnersTable_.lock(); }

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return 24; }

private:
    const std::vector<std::string>& entries() const;
    std::weak_ptr<platform::View> box_;
    std::weak_ptr<platform::TableView> winnersTable_;
    bool wired_ = false;
};

class KestoPointDetailReceiverCellDelegate {
public:
    virtual ~KestoPointDetailReceiverCellDelegate() = default;
    virtual void receiverClick() { }
};

// The delivery address: name, address, phone.
class KestoPointDetailReceiverCell : public QKTableViewCell {
public:
    explicit KestoPointDetailReceiverCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void setDelegate(std::weak_ptr<KestoPointDetailReceiverCellDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::Label> address() const { return address_.lock(); }
    std::shared_ptr<platform::Label> phoneTitle() const { return phoneTitle_.lock(); }
    std::shared_ptr<platform::View> myContent() const { return myContent_.lock(); }
    std::shared_ptr<platform::Button> changeInfo() const { return changeInfo_.lock(); }

private:
    std::weak_ptr<platform::View> myContent_;
    std::weak_ptr<platform::Label> name_, address_, phoneTitle_, phone_;
    std::weak_ptr<platform::Button> changeInfo_;
    std::weak_ptr<KestoPointDetailReceiverCellDelegate> delegate_;
};
