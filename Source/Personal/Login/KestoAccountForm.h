#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Keyboard/KestoHideKeyboardToolbar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

class QKASIFormDataRequest;
class QKBaseViewCTL;
class QKTableViewCTL;

namespace platform {
class Button;
class TableView;
class Toolbar;
} // namespace platform

// What the account's form screens (registration, passwords, activation) share: their
// fields, the SMS button and its count-down, the checks made before sending, and how a
// refused request's body is read. Main thread.

struct KestoAccountFieldStyle {
    int tag = 0;
    const char* placeholder = "";
    platform::KeyboardType keyboard = platform::KeyboardType::Default;
    bool secure = false;
    std::uint32_t textColour = 0x333333;
};
// A borderless 12-point field with a done key, a clear button while editing and the bar.
std::shared_ptr<platform::TextField> KestoAccountField(const platform::Rect& frame,
    const KestoAccountFieldStyle& style, std::weak_ptr<platform::TextFieldDelegate> delegate,
    const std::shared_ptr<platform::Toolbar>& toolbar);

// The phone field's width: 190 points, wider on the 4.7- and 5.5-inch screens.
double KestoPhoneFieldWidth(double screenWidth);
// The other fields' width on the registration screen: 290 points, wider likewise.
double KestoWideFieldWidth(double screenWidth);

// The grey "获取验证码" button on the verify pictures, 120 points wide at the row's end.
std::shared_ptr<platform::Button> KestoVerifyCodeButton(
    double viewWidth, double rightInset, std::function<void()> action);
// A button drawn on a picture filled with the colour.
void KestoFillButtonBackground(platform::Button& button, std::uint32_t colour);

// The screen's grouped white table below the 20-point strip, the screen its data source
// and delegate.
std::shared_ptr<platform::TableView> KestoAddAccountTable(QKTableViewCTL& screen);
// The back button and the title (bold 16-point white) on the framework's bar, and the
// table moved below that bar.
void KestoAddAccountBar(QKBaseViewCTL& screen, platform::TableView& table, const std::string& title);
// The 300 x 40 red button with a white title, centred in a width at y.
std::shared_ptr<platform::Button> KestoRedButton(
    double width, double y, const char* title, std::function<void()> action);
// Runs the action on touch-up inside.
void KestoOnTap(platform::Button& button, std::function<void()> action);

// The checks before a sign-up or a new password, in order; the first failing one's
// message, or nullopt when every field passes. Lengths count UTF-16 units.
std::optional<std::string> KestoCheckPhone(const std::string& phone);
std::optional<std::string> KestoCheckPasswordForm(const std::string& phone, const std::string& code,
    const std::string& password, const std::string& confirmation);

// A refused request's body as a dictionary (empty when it is not JSON), and its
// "message" when that is a non-empty text.
platform::Value KestoReplyBody(const QKASIFormDataRequest& request);
std::optional<std::string> KestoReplyMessage(const platform::Value& body);

class KestoSmsCountdown;
// Before asking for an SMS code: a number that is not 11 long shows its tip, a running
// count-down does nothing; otherwise the count-down starts with the loader, and true.
bool KestoBeginSmsRequest(QKBaseViewCTL& screen, KestoSmsCountdown& countdown, const std::string& phone);
// The answer: "status" 201 shows its message, anything else "验证码发送失败".
void KestoShowSmsReply(QKBaseViewCTL& screen, const platform::Value& reply);

// The SMS button's count-down: titles "60s" down to "1s", one a second from the tap,
// then the button is free again. The button and its owner are held weakly; the timer
// stops when the count-down is destroyed.
class KestoSmsCountdown {
public:
    static constexpr std::int32_t idle = 60;

    explicit KestoSmsCountdown(std::weak_ptr<platform::Button> button = {});
    ~KestoSmsCountdown();
    KestoSmsCountdown(const KestoSmsCountdown&) = delete;
    KestoSmsCountdown& operator=(const KestoSmsCountdown&) = delete;

    void setButton(std::weak_ptr<platform::Button> button) { button_ = std::move(button); }
    std::int32_t countdown() const { return countdown_; }
    bool running() const { return countdown_ != idle; }
    bool timerScheduled() const;

    // Schedules the one-second timer, fires it at once and disables the button.
    void start();
    // One tick: the title shows the value and the value drops; at 0, reset().
    void refresh();
    // The title back, the button enabled, 60 again, the timer stopped.
    void reset();
    // Only the timer stops; the value and the button stay as they are.
    void stopTimer();

private:
    std::weak_ptr<platform::Button> button_;
    std::int32_t countdown_ = idle;
    platform::TimerId timer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The base of the account's form screens: one section of 44-point rows, each holding its
// views (built once and laid again at every reload), the SMS button with its count-down,
// and the keyboard put away by the return key or the bar. Main thread.
class KestoAccountFormVCL : public KestoTableVCL, public platform::TextFieldDelegate {
public:
    using Row = std::vector<std::shared_ptr<platform::View>>;

    explicit KestoAccountFormVCL(MakeKey key);

    const KestoSmsCountdown& countdown() const { return countdown_; }
    const std::shared_ptr<platform::Button>& btnGetCode() const { return btnGetCode_; }
    void refreshCountdown() { countdown_.refresh(); }
    // Every field of the rows gives up the keyboard.
    virtual void hideKeyboard();

    int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(rows_.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override
    {
        return 44;
    }
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

protected:
    void setRows(std::vector<Row> rows) { rows_ = std::move(rows); }
    // The bar of every field: "隐藏键盘" calls hideKeyboard.
    std::shared_ptr<platform::Toolbar> keyboardBar();
    // A field of the form, with the bar, this screen as its delegate.
    std::shared_ptr<platform::TextField> field(
        const platform::Rect& frame, const KestoAccountFieldStyle& style);
    void setGetCodeButton(std::shared_ptr<platform::Button> button);

    KestoSmsCountdown countdown_;
    std::shared_ptr<platform::Button> btnGetCode_;

private:
    std::vector<Row> rows_;
    std::shared_ptr<platform::Toolbar> keyboardBar_;
};
