#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/PerSet/KestoPersonalBars.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/ui/ActionSheet.h"

namespace platform {
class ImageView;
class Label;
class Layer;
class Switch;
} // namespace platform

class KestoSettingsItem : public platform::Object {
public:
    std::string title;
    std::optional<std::string> subtitle;
    int settingsRowTag = 0;
    int rowPlace = 0; // 0 first of its section, 2 last, 3 alone
};
class KestoSettingsNormalItem : public KestoSettingsItem { };
class KestoSettingsSwitchItem : public KestoSettingsItem {
public:
    int switchTag = 0;
    bool switchOn = false;
};

// A settings row: title, the subtitle at the right, the update badge after the about
// row's title, and hairlines by the row's place. 44 points.
class KestoSettingNormalCell : public QKTableViewCell {
public:
    explicit KestoSettingNormalCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "KestoSettingNormalCell");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoSettingNormalCell"); }
    // The titles' inset on the current screen.
    static double titleInset();
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    const std::shared_ptr<platform::Label>& title() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::ImageView>& imageViewAfterTitle() const { return imageViewAfterTitle_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subTitleLabel_;
    std::shared_ptr<platform::ImageView> imageViewAfterTitle_;
    std::shared_ptr<platform::Layer> topLayer_;
    std::shared_ptr<platform::Layer> bottomLayer_;
};

// The push switch row: turning it stores the choice, logs t_sm and posts the switch
// notification the application delegate hears.
class KestoSwitchCell : public QKTableViewCell {
public:
    static constexpr int pushSwitchTag = 2015;
    explicit KestoSwitchCell(MakeKey key, platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "KestoSwitchCell");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoSwitchCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void notifySwitchEvent();
    const std::shared_ptr<platform::Switch>& switchView() const { return switch_; }
    const std::shared_ptr<platform::Layer>& topLayer() const { return topLayer_; }
    const std::shared_ptr<platform::Layer>& bottomLayer() const { return bottomLayer_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Switch> switch_;
    std::shared_ptr<platform::Layer> topLayer_;
    std::shared_ptr<platform::Layer> bottomLayer_;
};

class KestoSettingsSectionedDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// The settings screen: the push switch, help, the cache with its size and its clearing,
// about, and the rating page. The initial screen of KestoSetting. Main thread.
class KestoSettingsViewCTL : public KestoTableVCL, public platform::ActionSheetDelegate {
public:
    static constexpr const char* storyboardName = "KestoSetting";
    static constexpr const char* identifier = "KestoSettingsViewCTL";
    static constexpr int clearSheetTag = 1000;

    explicit KestoSettingsViewCTL(MakeKey key);
    static void registerClass();

    // "%.2fM" from 1024 KB, "%.2fK" below, "" for nothing.
    static std::string cacheSizeText(std::uint64_t bytes);
    // The size of the URL cache folder's direct entries; "" when it holds none or cannot be read.
    static std::string getCacheSize();
    // The application store's review page of this application.
    static std::string reviewPageURL();

    const std::optional<std::string>& cacheSize() const { return cacheSize_; }
    const std::optional<KestoLightTitleBar>& titleBar() const { return titleBar_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, int section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 10; }
    void reloadItems();
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) override;
    void clearCache();
    void removeCacheDataFinish(bool removed, std::string measured);

private:
    std::optional<std::string> cacheSize_;
    std::optional<KestoLightTitleBar> titleBar_;
    std::shared_ptr<platform::ActionSheet> sheet_;
};
