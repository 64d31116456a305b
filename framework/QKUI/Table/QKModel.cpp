#include "framework/QKUI/Table/QKModel.h"

void QKModel::loadItems(const platform::Dictionary&, Completion, Failure) { }

void QKModel::appendPage(std::vector<std::shared_ptr<platform::Object>> rows, bool hasNext)
{
    if (pageNumber_ <= 1) items_.clear();
    for (auto& row : rows)
        items_.push_back(std::move(row));
    hasNext_ = hasNext;
}
