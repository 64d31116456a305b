#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoTopicFetcher;
class KestoTopicModel;

// The header picture height of the topic pages: 146 on the 375-point phones, 161.184 on
// the 414-point ones, 122 elsewhere.
double KestoTopicHeaderHeight();

// A topic: its deals two to a row under its header picture. A banner of type 10 names
// the deal ids (paged here, 20 ids a request), 11 a keyword, 12 a price range and 13 a
// begin-time range ("from|to"; a missing part is left out of the search); other types
// show the header only. Opened with a topic id, the topic is fetched first. Opened as
// the initial screen of "KestoTopic". Main thread.
class KestoTopicVCL : public KestoDealListVCL {
public:
    static constexpr const char* storyboardName = "KestoTopic";
    static constexpr const char* identifier = "KestoTopicVCL";
    static constexpr std::uint32_t backgroundColor = 0xE63955;

    static std::shared_ptr<KestoTopicVCL> make();
    explicit KestoTopicVCL(MakeKey key);
    ~KestoTopicVCL() override;
    // The plain and the sectioned topic pages.
    static void registerClass();

    std::shared_ptr<KestoTopicModel> topicModel() const;
    const std::optional<std::string>& topicId() const { return topicId_; }
    // 0 the search, 1 the id request: what the load-more row repeats.
    int requestType() const { return requestType_; }

    void setParameters(const platform::Value& params) override;
    void getTopics();
    void createtableHeadView();
    virtual void loadTopicData();
    void getDealDetails();
    void getSearchDeals();
    // Does nothing: the grid's scroll only steps the page; the load-more row asks for it.
    void loadItems() override { }
    // The current page again, by the last request kind.
    void repeatRequest();
    void reloadTableData() override;
    std::optional<std::string> getCID() const override;
    platform::Rect getLoadingRect() override;
    // A topic row's tile (the strolling-id topics) reports its place with the page shift
    // added to its whole-list tag; a plain grid tile keeps the base's tag + 1.
    std::int32_t dealPlaceOfTile(const KestoDealListGridItemView& tile, std::int32_t tag) const override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void dealError(const QKErrorDescriptionPtr& error) override;

protected:
    // The search and id parameters of the banner; the sectioned page adds its ids.
    platform::DictionaryPtr bannerParameters() const;
    // The model's origin and category code from the banner and the page's parameters.
    void configureModel(const platform::Value& params);

private:
    std::optional<std::string> topicId_;
    int requestType_ = 0;
    // The page the load-more row asked for last; 0 after a failure.
    std::int32_t requestedPage_ = 0;
    // The last page whose reply was shown.
    std::int32_t answeredPage_ = 0;
    // The next page, asked from a load-more row that a short reply left in view.
    void askNextPageFromTheRow();
    std::shared_ptr<KestoTopicFetcher> fetcher_;
};
