#pragma once

#include <functional>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "platform/foundation/Value.h"

// The block-style passport client. The completion runs once the server has answered,
// whatever the status: with the decoded reply for 200...299 (an empty dictionary when
// the body is not JSON); otherwise with {"qk_error": the error record}, or nil for login
// and logout. The failure runs when no answer came. Both on the main thread; a service
// released before the answer calls neither.
class QKPassportService : public QKBaseService {
public:
    using Completion = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const QKErrorDescriptionPtr&)>;

    static std::shared_ptr<QKPassportService> make();
    // baseUrlString: the maker site's passport base address.
    QKPassportService();

    static std::string getSessionAction() { return "sessions_v2"; }

    void signUp(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void getSecurityCode(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void login(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // The caller's entries, then "_method" = "DELETE".
    void logout(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void verifyShortMessage(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void updatePassword(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void bindPhone(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // Neither sends nor keeps cookies.
    void verifySecurityCode(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // POST to the caller's "ssoBaseUrl" with "return_to" = its "targetUrl".
    void ssoRedirectToUrl(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // GET "m/captcha_img.json"; the parameters are ignored.
    void captchaImg(const platform::DictionaryPtr& params, Completion completion, Failure failure);

private:
    struct Call {
        std::string url;
        const char* method = QKRequestMethodPost;
        platform::DictionaryPtr fields;
        bool cookies = true;
        bool errorAsNil = false; // login and logout: a failed status completes with nil
    };
    void run(const Call& call, Completion completion, Failure failure);
    std::string path(const char* tail) const;
};
