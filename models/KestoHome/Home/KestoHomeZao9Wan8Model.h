#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

class KestoWirelessService;

// The date the strip was last found due.
inline constexpr const char* KestoHomeModelZao9LastShow = "KestoHomeModelZao9LastShow";

// The current sale window and its text, and whether the strip is due: at most once inside
// the window the service sends now. Main thread.
class KestoHomeZao9Wan8Model : public QKModel {
public:
    KestoHomeZao9Wan8Model();

    const std::shared_ptr<KestoWirelessService>& zaoJiuWanBaService() const { return zaoJiuWanBaService_; }
    const std::optional<std::string>& zao9Text1() const { return zao9Text1_; }
    bool needShowZao9() const { return needShowZao9_; }
    const std::optional<platform::Date>& zao9BeginTime() const { return zao9BeginTime_; }
    const std::optional<platform::Date>& zao9EndTime() const { return zao9EndTime_; }

    // Cancels the load still out, then asks for the window; the completion gets nil.
    void getZaoJiuWanBa(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // Decides from the reply; a reply without texts is never due and keeps the last window.
    void wrapperZao9Wan8(const platform::Value& reply);

private:
    std::shared_ptr<KestoWirelessService> zaoJiuWanBaService_;
    std::optional<std::string> zao9Text1_;
    bool needShowZao9_ = false;
    std::optional<platform::Date> zao9BeginTime_;
    std::optional<platform::Date> zao9EndTime_;
};
