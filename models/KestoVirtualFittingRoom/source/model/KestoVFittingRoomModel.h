#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

class KestoVFittingRoomDealVo;
class KestoVFittingRoomService;
class KestoVFittingRoomTopicListVo;

// The camera screen's model: the outfit and its topic, the three picture addresses, the
// titles by state and the upload of the finished picture. Main thread.
class KestoVFittingRoomModel : public QKModel {
public:
    KestoVFittingRoomModel();
    ~KestoVFittingRoomModel() override;

    std::shared_ptr<KestoVFittingRoomDealVo> dealVo;
    std::shared_ptr<KestoVFittingRoomTopicListVo> topicListVo;
    // The whole picture, the face-less picture and the face guide, in this order.
    std::vector<std::optional<std::string>> imgUrlArray;

    // The title of each state, 0 to 4.
    static const std::vector<std::string>& titleArray();
    const std::shared_ptr<KestoVFittingRoomService>& service() const { return service_; }
    // {"imageData": JPEG bytes} to the service's upload.
    void getShareURLWith(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

private:
    std::shared_ptr<KestoVFittingRoomService> service_;
};
