#pragma once

#include <cstdint>
#include <memory>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

namespace KestoMyGradeFlag {
inline constexpr std::int32_t myGrade = 132;
} // namespace KestoMyGradeFlag

class KestoMyGradeVo;

class KestoMyGradeServiceDelegate : public QKBaseNetworkDelegate {
public:
    // {"items": a new KestoMyGradeVo}.
    virtual void getMyGradeFinish(const platform::DictionaryPtr&) { }
};

// The member grade of the current user, delegate style. Replies are kept in the download
// cache: used without asking for a day, then revalidated. Main thread.
class KestoMyGradeService : public KestoBaseService {
public:
    // The argument is ignored.
    void getMyGrade(const platform::DictionaryPtr& params);
    // A reply with a non-zero "status" fills the record from its "grade" object; anything
    // else leaves grade and price 0.
    static void convertJson(const platform::Value& reply, KestoMyGradeVo& grade);

    void requestFinished(const QKASIFormDataRequestPtr& request) override;
};
