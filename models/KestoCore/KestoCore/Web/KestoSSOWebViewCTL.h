#pragma once

#include "models/KestoCore/KestoCore/Web/KestoOperationalWebViewCTL.h"

// The older web screen that can open its page with the shared cookies of the address.
class KestoSSOWebViewCTL : public KestoOperationalWebViewCTL {
public:
    using KestoOperationalWebViewCTL::KestoOperationalWebViewCTL;

    // With a user: a first request on originalURL whose only header is the shared
    // storage's "Cookie" for that address; without one, the plain open.
    void ssoLogin();
};
