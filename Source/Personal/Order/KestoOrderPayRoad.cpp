#include "Source/Personal/Order/KestoOrderPayRoad.h"

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"

void KestoOrderAskPayParameters(KestoTableVCL& screen,
    const std::function<void(KestoOrderPayAnswer, KestoOrderPayFailure)>& ask,
    std::function<void(KestoTableVCL&, const std::optional<std::string>&)> refused,
    std::function<void(KestoTableVCL&)> ready)
{
    showPopupLoadingView(screen, std::string("正在加载"), true);
    auto weak = screen.weakAs<KestoTableVCL>();
    ask(
        [weak, refused, ready](const platform::Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            if (answer["errorMessage"]) {
                if (refused) refused(*self, answer["errorMessage"].optionalString());
                return;
            }
            if (ready) ready(*self);
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

void KestoOrderWalletPay(
    KestoTableVCL& screen, KestoPaymentCreateOrderModel& model, std::function<void(KestoTableVCL&)> paid)
{
    auto weak = screen.weakAs<KestoTableVCL>();
    model.simpleAlixPay(
        [weak, paid] {
            auto self = weak.lock();
            if (self && paid) paid(*self);
        },
        [weak](const std::shared_ptr<QKErrorDescription>& error) {
            auto self = weak.lock();
            if (self && error) showTextTip(*self, error->errorMessage());
        });
}
