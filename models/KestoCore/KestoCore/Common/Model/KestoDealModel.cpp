#include "models/KestoCore/KestoCore/Common/Model/KestoDealModel.h"

KestoDealModel::KestoDealModel(MakeKey)
    : kestoService_(std::make_shared<KestoService>())
    , items_(platform::makeArray())
{
}

KestoDealModel::~KestoDealModel() = default;

void KestoDealModel::removeAllRequest()
{
    if (!isLoading_) return;
    kestoService_->removeAllRequestFromArray();
    isLoading_ = false;
    if (pageNum_ > 1) --pageNum_;
}

void KestoDealModel::didNetworkError(const platform::DictionaryPtr&)
{
    isLoading_ = false;
}
