#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/KestoTopic/Controllers/KestoTopicVCL.h"

class KestoActivityVo;

// A topic of child topics: one titled section per child topic with ids, its deals two to
// a row, all ids requested together 20 a page. Opened as the initial screen of
// "KestoTopicSection". Main thread.
class KestoTopicSectionVCL : public KestoTopicVCL {
public:
    static constexpr const char* storyboardName = "KestoTopicSection";
    static constexpr const char* identifier = "KestoTopicSectionVCL";
    static constexpr double sectionHeaderHeight = 25;
    static constexpr std::uint32_t sectionHeaderColor = 0xF2F2F2;

    static std::shared_ptr<KestoTopicSectionVCL> make();
    using KestoTopicVCL::KestoTopicVCL;

    const std::vector<std::shared_ptr<KestoActivityVo>>& childTopics() const { return childTopics_; }
    const std::vector<std::string>& allSections() const { return allSections_; }

    void setParameters(const platform::Value& params) override;
    void loadItems() override;
    // The sections load through loadItems, whatever the banner's type.
    void loadTopicData() override { loadItems(); }
    void reloadTableData() override;
    // The deal-list base's rule, not the plain topic's model code.
    std::optional<std::string> getCID() const override { return KestoDealListVCL::getCID(); }

    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int section) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

private:
    std::vector<std::shared_ptr<KestoActivityVo>> childTopics_;
    std::vector<std::string> allSections_;
};
