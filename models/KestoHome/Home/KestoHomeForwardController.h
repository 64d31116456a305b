#pragma once

#include <memory>

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}

class KestoHomeOperationVo;
class QKButton;

// The day the today list was last opened from the home page ("yyyyMMdd").
inline constexpr const char* UserDefaultKeyHomeToday = "UserDefaultKeyHomeToday";

// Where a tap on a head row of the home page leads: category buttons and operation slots
// open their screens from the home screen, the "more" button switches the tab container
// to the category tab, and each tap is logged. Main thread.
class KestoHomeForwardController : public platform::Object {
public:
    std::shared_ptr<platform::ViewController> sourceVCL() const { return sourceVCL_.lock(); }
    void setSourceVCL(const std::shared_ptr<platform::ViewController>& source) { sourceVCL_ = source; }

    // A button of the category row: its userData the category record, its tag the
    // position + 5.
    void handleCategoryItem(const QKButton& button);
    // A slot button's record.
    void handlerOperationAction(const KestoHomeOperationVo& slot);

private:
    void open(
        const char* identifier, std::initializer_list<std::pair<std::string, platform::Value>> more = {});
    static void markToday();

    std::weak_ptr<platform::ViewController> sourceVCL_;
};
