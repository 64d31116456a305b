#pragma once

#include <string>

#include "framework/ShareKit/QKShareBaseModel.h"

// Posted, without sender, when the wallet app hands a payment result back through the
// app's return address; user info: the wallet's result ({"resultStatus", "memo", ...}).
inline constexpr const char* KestoAlipayDidFinishNotification = "KestoAlipayDidFinishNotification";

// What the open-URL handlers of the two payment apps do with a return. Main thread.
namespace KestoPaymentReturns {

// The wallet's return: only an address with host "safepay" that carries a result posts
// KestoAlipayDidFinishNotification; true when it did.
bool handleAlipayReturnURL(const std::string& url);
// Makes the chat app's answers arrive as QKVAppWeixinDidResponseNotification. Idempotent.
void listenToWeixinResponses();

} // namespace KestoPaymentReturns
