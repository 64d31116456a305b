#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoService.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// Base of the older delegate-style deal models: its own KestoService with the model as
// delegate, the loaded items, paging and loading state, and the query fields subclasses
// fill before they send. The base sends nothing and reads none of the query fields.
// Main thread only; made by make().
class KestoDealModel : public platform::Object, public KestoServiceDelegate {
public:
    explicit KestoDealModel(MakeKey);
    ~KestoDealModel() override;

    // A model of the class with its service's delegate set.
    template <class Model = KestoDealModel> static std::shared_ptr<Model> make()
    {
        auto model = platform::makeShared<Model>();
        model->kestoService_->setDelegate(model);
        return model;
    }

    // Nothing here: each subclass sends its own request.
    virtual void loadItems() { }
    // While loading: cancels the service's requests, leaves the loading state and gives
    // back the page being loaded (never below 1). Idle: nothing.
    void removeAllRequest();
    // A failed request: loading ends. Subclasses call this first, then report.
    void didNetworkError(const platform::DictionaryPtr& info) override;

    const platform::ArrayPtr& items() const { return items_; }
    void setItems(platform::ArrayPtr items) { items_ = std::move(items); }
    std::int32_t pageNum() const { return pageNum_; }
    void setPageNum(std::int32_t page) { pageNum_ = page; }
    std::int32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::int32_t index) { selectedIndex_ = index; }
    bool allItemsLoaded() const { return allItemsLoaded_; }
    void setAllItemsLoaded(bool loaded) { allItemsLoaded_ = loaded; }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }
    const std::optional<std::string>& categoryUrlName() const { return categoryUrlName_; }
    void setCategoryUrlName(std::optional<std::string> name) { categoryUrlName_ = std::move(name); }
    const std::optional<std::string>& remindTime() const { return remindTime_; }
    void setRemindTime(std::optional<std::string> time) { remindTime_ = std::move(time); }
    const std::optional<std::string>& topic_ids() const { return topic_ids_; }
    void setTopic_ids(std::optional<std::string> ids) { topic_ids_ = std::move(ids); }
    const platform::ArrayPtr& topics() const { return topics_; }
    void setTopics(platform::ArrayPtr topics) { topics_ = std::move(topics); }
    const std::optional<std::string>& oos() const { return oos_; }
    void setOos(std::optional<std::string> oos) { oos_ = std::move(oos); }
    const std::optional<std::string>& beginTime() const { return beginTime_; }
    void setBeginTime(std::optional<std::string> time) { beginTime_ = std::move(time); }
    const std::optional<std::string>& imageType() const { return imageType_; }
    void setImageType(std::optional<std::string> type) { imageType_ = std::move(type); }
    const std::optional<std::string>& keywords() const { return keywords_; }
    void setKeywords(std::optional<std::string> words) { keywords_ = std::move(words); }
    const std::optional<std::string>& priceFrom() const { return priceFrom_; }
    void setPriceFrom(std::optional<std::string> price) { priceFrom_ = std::move(price); }
    const std::optional<std::string>& priceTo() const { return priceTo_; }
    void setPriceTo(std::optional<std::string> price) { priceTo_ = std::move(price); }
    const std::optional<std::string>& beginTimeFrom() const { return beginTimeFrom_; }
    void setBeginTimeFrom(std::optional<std::string> time) { beginTimeFrom_ = std::move(time); }
    const std::optional<std::string>& beginTimeTo() const { return beginTimeTo_; }
    void setBeginTimeTo(std::optional<std::string> time) { beginTimeTo_ = std::move(time); }

protected:
    const std::shared_ptr<KestoService>& kestoService() const { return kestoService_; }
    std::int32_t pageSize() const { return pageSize_; }

private:
    std::shared_ptr<KestoService> kestoService_;
    platform::ArrayPtr items_;
    std::int32_t pageSize_ = 20;
    std::int32_t pageNum_ = 1;
    std::optional<std::string> categoryUrlName_ = std::string();
    std::optional<std::string> remindTime_ = std::string();
    bool isLoading_ = false;
    std::optional<std::string> topic_ids_ = std::string();
    platform::ArrayPtr topics_;
    std::int32_t selectedIndex_ = 0;
    bool allItemsLoaded_ = false;
    std::optional<std::string> oos_;
    std::optional<std::string> beginTime_;
    std::optional<std::string> imageType_;
    std::optional<std::string> keywords_;
    std::optional<std::string> priceFrom_;
    std::optional<std::string> priceTo_;
    std::optional<std::string> beginTimeFrom_;
    std::optional<std::string> beginTimeTo_;
};
