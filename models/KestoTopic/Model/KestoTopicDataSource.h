#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealSectionDataSource.h"

// The topic pages' rows: topic grid items get the topic grid row, the rest as the deal lists.
class KestoTopicDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    // The topic grid row for a topic grid item; nullopt otherwise.
    static std::optional<QKCellClass> topicCellClassForObject(
        const std::shared_ptr<platform::Object>& object);
};

// The same in titled sections.
class KestoTopicSectionDataSource : public KestoDealSectionDataSource {
public:
    using KestoDealSectionDataSource::KestoDealSectionDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
