#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"
#include "platform/ui/Label.h"

// The row that hosts an embedded page's web view under its title; its height is the
// item's plus 44 for the title. The item's web view moves between cells as the table
// reuses them. Main thread.
class QKVEmbeddedWapCell : public QKTableViewCell {
public:
    static constexpr double titleHeight = 44;

    explicit QKVEmbeddedWapCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView& tableView, const std::shared_ptr<platform::Object>& object);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::View>& customContent() const { return customContent_; }
    std::shared_ptr<platform::View> titleView() const { return titleView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::View> infoWebView() const { return infoWebView_.lock(); }
    std::shared_ptr<platform::WebView> tmpWebView() const { return tmpWebView_.lock(); }

private:
    std::shared_ptr<platform::View> customContent_;
    std::weak_ptr<platform::View> titleView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::View> infoWebView_;
    std::weak_ptr<platform::WebView> tmpWebView_;
};
