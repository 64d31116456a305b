#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomModel.h"

#include "models/KestoVirtualFittingRoom/source/service/KestoVFittingRoomService.h"

KestoVFittingRoomModel::KestoVFittingRoomModel()
    : service_(std::make_shared<KestoVFittingRoomService>())
{
}

KestoVFittingRoomModel::~KestoVFittingRoomModel() = default;

const std::vector<std::string>& KestoVFittingRoomModel::titleArray()
{
    static const std::vector<std::string> titles {"选择方式", "选择方式", "拍摄", "调整图片", "明星“秀”"};
    return titles;
}

void KestoVFittingRoomModel::getShareURLWith(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    service_->getShareURLWith(params, std::move(completion), std::move(failure));
}
