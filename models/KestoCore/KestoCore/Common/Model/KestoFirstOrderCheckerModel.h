#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoPointService;

inline constexpr const char* KestoFirstOrderEntryKey = "showEntry";
inline constexpr const char* KestoFirstOrderMarkKey = "showMark";
// The user-defaults dictionary of the two flags.
inline constexpr const char* KestoFirstOrderStateDefaultsKey = "firstOrderKey";

// Decides whether the first-order reward entry and its mark show: the remote switch, the
// login, the two stored flags and, for a logged-in user, whether the server lists a
// points-returning order. Every decision is posted as KestoFirstOrderStateDidChangeNotifyCation.
// Keep the checker alive until a server check has answered. Main thread.
class KestoFirstOrderCheckerModel : public platform::Object {
public:
    static std::shared_ptr<KestoFirstOrderCheckerModel> make();
    KestoFirstOrderCheckerModel();

    // Posts at once, except for a logged-in user whose entry flag is set: after the server.
    void checkFirstOrderState();
    static void notifyEntryState(bool show);
    static void notifyMarkState(bool show);
    // The storing steps; they return the dictionary written.
    static platform::Value modifiedEntryState(bool show);
    static platform::Value modifiedMarkState(bool show);

    static bool checkConfigOpen();
    static bool checkLogin();
    static bool checkShowEntry();
    static bool checkShowMark();

    void getOrders();
    void getScoreFeedbackOrderListFinish(const platform::Value& result);
    void didFirstOrderNetworkError();

    const std::shared_ptr<KestoPointService>& service() const { return service_; }

private:
    static void post(bool entry, bool mark);

    std::shared_ptr<KestoPointService> service_;
};
