#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QKErrorDescription;
class QKModel;

// Optional observer of a model; the framework itself never calls it.
class QKModelDelegate {
public:
    virtual ~QKModelDelegate() = default;
    virtual void qkModelDidLoad(QKModel&) { }
    virtual void qkModel(QKModel&, const std::shared_ptr<QKErrorDescription>& /*loadError*/) { }
};

// The paged list behind a list screen: subclasses load one page per call to loadItems.
class QKModel : public platform::Object {
public:
    using Completion = std::function<void(std::shared_ptr<platform::Object>)>;
    using Failure = std::function<void(std::shared_ptr<QKErrorDescription>)>;

    QKModel() { items_.reserve(200); }

    std::vector<std::shared_ptr<platform::Object>>& items() { return items_; }
    const std::vector<std::shared_ptr<platform::Object>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<platform::Object>> items) { items_ = std::move(items); }
    std::int32_t pageSize() const { return pageSize_; }
    void setPageSize(std::int32_t size) { pageSize_ = size; }
    // The page to load next, counted from 1.
    std::int32_t pageNumber() const { return pageNumber_; }
    void setPageNumber(std::int32_t page) { pageNumber_ = page; }
    bool hasNext() const { return hasNext_; }
    void setHasNext(bool hasNext) { hasNext_ = hasNext; }
    bool loading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }
    std::shared_ptr<QKModelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKModelDelegate> delegate) { delegate_ = std::move(delegate); }

    // The hook every model overrides; the base calls neither block.
    virtual void loadItems(const platform::Dictionary& params, Completion completion, Failure failure);

protected:
    // What subclasses do with a page that arrived: the first page replaces the rows.
    void appendPage(std::vector<std::shared_ptr<platform::Object>> rows, bool hasNext);

private:
    std::vector<std::shared_ptr<platform::Object>> items_;
    std::int32_t pageSize_ = 20;
    std::int32_t pageNumber_ = 1;
    bool hasNext_ = false;
    bool loading_ = false;
    std::weak_ptr<QKModelDelegate> delegate_;
};
