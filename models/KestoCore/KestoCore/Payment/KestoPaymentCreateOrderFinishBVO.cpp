/*
 * Turns the reply to a new order into a record, where "ret" alone decides which fields are filled.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderFinishBVO.h"

#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishAlixPayBVO.h"

std::shared_ptr<KestoPaymentCreateOrderFinishBVO>
KestoPaymentCreateOrderFinishBVO::convertCreateOrderFinishBVOWith(const platform::Value& reply)
{
    auto bvo = std::make_shared<KestoPaymentCreateOrderFinishBVO>();
    const std::optional<std::string> ret = KestoPaymentText(reply, "ret");
    bvo->successful = ret == std::optional<std::string>("0");
    if (bvo->successful) {
        bvo->orderNo = KestoPaymentText(reply, "data");
        return bvo;
    }
    // A reply without "ret" lands here too: errorCode stays absent, while errorMessage has "msg"
    // or the fallback text.
    bvo->errorCode = ret;
    bvo->errorMessage = KestoPaymentText(reply, "msg").value_or("服务器错误");
    return bvo;
}
