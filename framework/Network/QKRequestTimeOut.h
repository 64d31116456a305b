#pragma once

class QKASIFormDataRequest;

// A request's own time-out, which the services' common time-out does not replace when the
// request is sent (a long upload). Kept in the request's user info.
void setOwnTimeOutSeconds(QKASIFormDataRequest& request, double seconds);
bool hasOwnTimeOut(const QKASIFormDataRequest& request);
