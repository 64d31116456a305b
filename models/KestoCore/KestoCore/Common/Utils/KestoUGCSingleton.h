#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MorvelAPI/Log/QKUserLogApi.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoVisitDateKeys.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

class KestoExposureService;

// Event codes and their parameter keys.
inline constexpr const char* Event_R = "r";
inline constexpr const char* Event_P = "p";
inline constexpr const char* Event_S = "s";
inline constexpr const char* Event_Pc = "pc";
inline constexpr const char* Event_Tsm = "t_sm";
inline constexpr const char* Event_Tao = "tao";
inline constexpr const char* Event_Tclockset = "t_clockset";
inline constexpr const char* Event_Tdailyset = "t_dailyset";
inline constexpr const char* Event_Tclock = "t_clock";
inline constexpr const char* Event_F = "f";
inline constexpr const char* Event_Shop = "shop";
inline constexpr const char* Event_Dscore = "dscore";
inline constexpr const char* Event_shai = "shai";
inline constexpr const char* Event_Torder = "t_order";
inline constexpr const char* Event_Tcart = "t_cart";
inline constexpr const char* Event_Tfreight = "t_freight";
inline constexpr const char* Event_Cb = "cb";
inline constexpr const char* Event_Wx = "wx";
inline constexpr const char* Event_Identify = "model";
inline constexpr const char* Event_Category = "ic";
inline constexpr const char* Event_Category_Left_Search = "is";
inline constexpr const char* Event_Category_Search = "isearch";
inline constexpr const char* Event_Category_Choose = "cc";
inline constexpr const char* Event_Favorite_List = "f";
inline constexpr const char* Event_Forenotice_Clock = "clock";
inline constexpr const char* Event_Concern_QQZone = "qqz";
inline constexpr const char* Event_Ask_Friend = "invote";
inline constexpr const char* Event_QR_Code = "qr";
inline constexpr const char* Event_QR_Code_Success = "qrs";
inline constexpr const char* Event_Login = "ologin";
inline constexpr const char* Event_UserInfo = "userinfo";
inline constexpr const char* Event_DisplayAsGrid = "clist";
inline constexpr const char* Event_Promotional_Banner = "bl";
inline constexpr const char* Event_Baby = "baby";
inline constexpr const char* Event_Babyset = "babyset";
inline constexpr const char* Event_Wishc = "wishc";
inline constexpr const char* Event_Wish_Success = "wish";
inline constexpr const char* Event_ScoreBuy = "scorebuy";
inline constexpr const char* Event_CuClock = "cuclock";
inline constexpr const char* Event_PushReceive = "poll";
inline constexpr const char* Event_Gb = "gb";
inline constexpr const char* Event_Gbi = "gbi";
inline constexpr const char* Event_EarnScore = "earnscore";
inline constexpr const char* Event_Allc = "allc";
inline constexpr const char* Event_Dsearch = "dsearch";
inline constexpr const char* Event_Oobe = "oobe";
inline constexpr const char* Event_Push = "pc";
inline constexpr const char* Event_Banner = "b";
inline constexpr const char* Event_QrCode_Scan_Successfully = "qrs";
inline constexpr const char* Event_Launch_Input_Address = "t_newadr";
inline constexpr const char* Event_Save_Address = "t_saveadr";
inline constexpr const char* Event_Rselect = "rselect";
inline constexpr const char* Event_Redit = "redit";
inline constexpr const char* Event_Bsc = "bsc";
inline constexpr const char* Event_Suc = "suc";
inline constexpr const char* Event_Roompic = "roompic";
inline constexpr const char* Event_Roomdone = "roomdone";
inline constexpr const char* Event_Agemore = "agemore";
inline constexpr const char* Event_Brand = "brand";
inline constexpr const char* Event_BN = "bn";
inline constexpr const char* Event_School = "school";
inline constexpr const char* Event_MuYing_Table_Switch = "muying";
inline constexpr const char* Event_Muying_Categories = "muying";
inline constexpr const char* Event_List_More = "listmore";
inline constexpr const char* Event_About_UpGrade = "aboutup";

inline constexpr const char* Event_R_PARAM_N = "n";
inline constexpr const char* Event_P_PARAM_N = "n";
inline constexpr const char* Event_S_PARAM_T = "t";
inline constexpr const char* Event_S_PARAM_D = "d";
inline constexpr const char* Event_Pc_PARAM_D = "d";
inline constexpr const char* Event_B_PARAM_D = "d";
inline constexpr const char* Event_Tsm_PARAM_T = "t";
inline constexpr const char* Event_Tclockset_PARAM_T = "t";
inline constexpr const char* Event_Tdailyset_PARAM_T = "t";
inline constexpr const char* Event_Tclock_PARAM_D = "d";
inline constexpr const char* Event_F_PARAM_D = "d";
inline constexpr const char* Event_Shop_PARAM_D = "d";
inline constexpr const char* Event_Dscore_PARAM_D = "d";
inline constexpr const char* Event_Identify_PARAM_T = "t";
inline constexpr const char* Event_Identify_PARAM_S = "s";
inline constexpr const char* Event_Category_PARAM_D = "d";
inline constexpr const char* Event_Category_PARAM_C = "c";
inline constexpr const char* Event_Favorite_List_PARAM_D = "d";
inline constexpr const char* Event_Favorite_List_PARAM_T = "t";
inline constexpr const char* Event_Forenotice_Clock_PARAM_D = "d";
inline constexpr const char* Event_QR_Code_Success_PARAM_D = "d";
inline constexpr const char* Event_DisplayAsGrid_PARAM_T = "t";
inline constexpr const char* Event_Promotional_Banner_D = "d";
inline constexpr const char* Event_Baby_T = "t";
inline constexpr const char* Event_Baby_S = "s";
inline constexpr const char* Event_Wishc_S = "s";
inline constexpr const char* Event_Wish_Success_W = "w";
inline constexpr const char* Event_ScoreBuy_D = "d";
inline constexpr const char* Event_Gb_D = "d";
inline constexpr const char* Event_Dsearch_D = "d";
inline constexpr const char* Event_Push_Id = "d";
inline constexpr const char* Event_Banner_Id = "d";
inline constexpr const char* Event_Banner_Order = "s";
inline constexpr const char* Event_Banner_Position = "t";
inline constexpr const char* Event_QrCode_Scan_Successfully_Deal_Id = "d";
inline constexpr const char* Event_QrCode_Scan_Successfully_Type = "t";
inline constexpr const char* Event_Brand_D = "d";
inline constexpr const char* Event_Roompic_D = "d";
inline constexpr const char* Event_Roomdone_D = "d";
inline constexpr const char* Event_Banner_U = "u";
inline constexpr const char* Event_BN_S = "s";
inline constexpr const char* UI_Launch = "launch";
inline constexpr const char* UI_Zhi = "zhi";

// User-defaults keys of the traffic counters (the visit days' keys live in KestoVisitDateKeys.h).
inline constexpr const char* UserDefaultKeyCountEachDayOut = "countEachDayOut";

// The usage logger: events become lines of the log table, committed every 60 seconds and
// at chosen moments; it also keeps the 90-day visit flags and 30-day out-click counts,
// builds exposure and user-type texts and sends the activation logs. Main thread only.
class KestoUGCSingleton : public platform::Object, public QKUserLogApiDelegate {
    struct Private { };

public:
    static constexpr int visitDays = 90;
    static constexpr int outDays = 30;
    static constexpr double commitInterval = 60;
    static constexpr double threeMinuteLogDelay = 180;
    static constexpr int pageTagZhi = 12;

    explicit KestoUGCSingleton(Private);
    ~KestoUGCSingleton() override;
    static KestoUGCSingleton& sharedInstance();
    // Used by the singleton registry: the logger with its delegate and page observers set.
    static std::shared_ptr<KestoUGCSingleton> makeSingleton();

    // One line stored for the event; nothing is sent yet.
    void paramsLog(std::string_view eventCode, const platform::Value& params);
    // Sends the stored lines: at once when immediately, else only once 20 are waiting.
    void commitLog(bool immediately);
    void StartLogTimer();
    void inValidLogTimer();
    bool logTimerRunning() const;
    // The page with tag 12 appearing (exit false) or disappearing (exit true).
    void writeLogOfExit(bool exit, const platform::Value& pageParams);

    // "qvw|deal|mac|user|ctype|cid|listVersion|index": always eight fields.
    std::string getExposureStringByDealId(
        std::int32_t dealId, std::int32_t index, std::int32_t ctype, const platform::Value& cId) const;
    // "type_identity_student", e.g. "0_0_0".
    std::string getUserTypeUserRoleStudentString() const;

    // The visit flags under the app key or the strolling key; other keys are ignored.
    void updateVisitDate(std::string_view key);
    void noteVisitDate(std::string_view key);
    // day new places of "0" in front, the first set to "1"; stored under key.
    void updateVisitDate(std::string_view flags, int day, std::string_view key);

    // One out-click: the process count and today's count of the 30-day counts.
    void countEachDayOut();
    void countOutNumbers();
    void updateTheSameDayOut(std::vector<std::string>& counts);
    void updateEachDayOut(std::vector<std::string>& counts, int day);

    // "idfv", "ip", "bssid", "keychain", "version", "channelid", "deviceid", "fdid".
    platform::DictionaryPtr getCpaOutParams();
    // The IPv4 address of the Wi-Fi interface, or "error".
    std::string getIPAddress() const;
    // The device identifier of the keychain (bundle identifier, account "user"): made
    // and stored on first use.
    std::string keychainDeviceId();

    // The activation logs; none reacts to the result.
    void uploadIntlog(const platform::DictionaryPtr& params);
    void delayThreeMinuteUpInitLog(const platform::DictionaryPtr& params);
    void uploadIntThreeMinuteLog(const platform::DictionaryPtr& params);
    void uploadRegisterLog();
    void uploadCpaOutParams();
    // The list screens call it when they go; nothing is sent.
    void uploadingExposureLog(std::int32_t type, std::int32_t ctype);

    bool sendingNow() const { return sendingNow_; }
    int outNumber() const { return outNumber_; }
    const std::shared_ptr<QKUserLogApi>& logService() const { return logService_; }
    const std::shared_ptr<KestoExposureService>& upInitLogService() const { return upInitLogService_; }

    void logSendFinish() override { sendingNow_ = false; }
    void didNetworkError(const platform::DictionaryPtr&) override { sendingNow_ = false; }
    void didCommitBaseInfo() override { }

private:
    platform::DictionaryPtr commitHeaderValues() const;

    std::shared_ptr<QKUserLogApi> logService_;
    std::shared_ptr<KestoExposureService> upInitLogService_;
    bool sendingNow_ = false;
    int outNumber_ = 0;
    platform::TimerId nsTimer_;
    std::vector<platform::TimerId> threeMinuteTimers_;
    std::optional<std::string> keychainDeviceId_;
};
