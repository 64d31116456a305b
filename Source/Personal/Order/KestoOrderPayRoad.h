#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class KestoPaymentCreateOrderModel;
class KestoTableVCL;
class QKErrorDescription;

// The pay road both order screens share: the pay parameters asked for under the full-screen
// "正在加载" popup, a refusal handed to the screen's own display, a failed request to
// dealError; then the wallet with the model's parameters, its failure message as a text tip.
// The blocks hold the screen weakly. Main thread. `stopped` runs, while the screen lives, when
// the road ends before the wallet: a refusal or a failed request (the screens keep their pay
// control from a second touch until the road has ended).
using KestoOrderPayAnswer = std::function<void(const platform::Value&)>;
using KestoOrderPayFailure = std::function<void(std::shared_ptr<QKErrorDescription>)>;
void KestoOrderAskPayParameters(KestoTableVCL& screen,
    const std::function<void(KestoOrderPayAnswer, KestoOrderPayFailure)>& ask,
    std::function<void(KestoTableVCL&, const std::optional<std::string>&)> refused,
    std::function<void(KestoTableVCL&)> ready, std::function<void(KestoTableVCL&)> stopped = {});
// Success runs `paid`, any other answer of the wallet `unpaid`, while the screen lives.
void KestoOrderWalletPay(KestoTableVCL& screen, KestoPaymentCreateOrderModel& model,
    std::function<void(KestoTableVCL&)> paid, std::function<void(KestoTableVCL&)> unpaid = {});
