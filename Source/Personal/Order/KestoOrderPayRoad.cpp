#include "Source/Personal/Order/KestoOrderPayRoad.h"

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"

void KestoOrderAskPayParameters(KestoTableVCL& screen,
    const std::function<void(KestoOrderPayAnswer, KestoOrderPayFailure)>& ask,
    std::function<void(KestoTableVCL&, const std::optional<std::string>&)> refused,
    std::function<void(KestoTableVCL&)> ready, std::function<void(KestoTableVCL&)> stopped)
{
    showPopupLoadingView(screen, std::string("正在加载"), true);
    auto weak = screen.weakAs<KestoTableVCL>();
    ask(
        [weak, refused, ready, stopped](const platform::Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            if (answer["errorMessage"]) {
                if (stopped) stopped(*self);
                if (refused) refused(*self, answer["errorMessage"].optionalString());
                return;
            }
            if (ready) ready(*self);
        },
        [weak, stopped](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            if (stopped) stopped(*self);
            self->dealError(error);
        });
}

void KestoOrderWalletPay(KestoTableVCL& screen, KestoPaymentCreateOrderModel& model,
    std::function<void(KestoTableVCL&)> paid, std::function<void(KestoTableVCL&)> unpaid)
{
    auto weak = screen.weakAs<KestoTableVCL>();
    model.simpleAlixPay(
        [weak, paid] {
            auto self = weak.lock();
            if (self && paid) paid(*self);
        },
        [weak, unpaid](const std::shared_ptr<QKErrorDescription>& error) {
            auto self = weak.lock();
            if (!self) return;
            if (unpaid) unpaid(*self);
            if (error) showTextTip(*self, error->errorMessage());
        });
}
