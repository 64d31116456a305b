#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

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
    // Called once all three pictures are in the URL cache.
    std::function<void()> finishCallBack;
    // Called when the pictures are not all there 30 s after the load started; a later
    // download can still complete the load.
    std::function<void()> failCallBack;
    static constexpr double timeOutSeconds = 30;

    // Fetches the pictures into the URL cache through the shared background loader.
    void loadImagesData();
    void requestTimeOut();
    // A picture landed: the load completes once the cache holds all three, whichever
    // address was reported.
    void resetImgArray();
    // The time-out of the current load; stopped when the screen goes away.
    platform::TimerId countdownTimer() const { return countdownTimer_; }
    void stopCountdownTimer();
    bool isWaiting() const { return waiting_; }

    // {"imageData": JPEG bytes} to the service's upload.
    void getShareURLWith(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

private:
    std::shared_ptr<KestoVFittingRoomService> service_;
    platform::ObserverToken observation_;
    platform::TimerId countdownTimer_;
    bool waiting_ = true;
};
