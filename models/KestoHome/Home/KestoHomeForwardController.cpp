/*
 * Turns a tap on a home page button or operation slot into a screen, a tab switch or a web page,
 * and logs it where the branch says so. Category buttons are routed by their record's tag,
 * operation slots by their url if it counts and otherwise by their key. Screens go through open or
 * the shared forwarder, and both ways to the today list store the day first, which is what clears
 * the red dot in the category row.
 */
#include "models/KestoHome/Home/KestoHomeForwardController.h"

#include <cctype>
#include <string_view>

#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

using namespace platform;

namespace {

// The tab container's own name for it: it switches to the category tab.
constexpr const char* homeTabButtonNotification = "KestoHomeTabVCLDidButtonNotification";

void logCategory(std::initializer_list<std::pair<std::string, Value>> params)
{
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Category, Value::dictionary(params));
}

// What an address text may hold: letters, digits, the reserved and unreserved marks and
// "%" escapes; blanks, other characters and a second "#" make it no address.
bool parsesAsAddress(const std::string& text)
{
    if (text.empty()) return false;
    static constexpr std::string_view marks = "-._~:/?#[]@!$&'()*+,;=";
    bool fragment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character functions need an unsigned value; a plain char may be negative for bytes
        // from 0x80 up.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Two hex digits must follow. In "a%2" the "%" is at 1 and 1 + 2 reaches the size 3,
            // so it fails; "a%20" has size 4 and passes, and the loop steps over both digits.
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                || !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return false;
            i += 2;
            continue;
        }
        // Handled ahead of the marks, which also contain "#", so that a second one can be refused.
        if (c == '#') {
            if (fragment) return false;
            fragment = true;
            continue;
        }
        if (c >= 0x80 || !(std::isalnum(c) || marks.find(static_cast<char>(c)) != std::string_view::npos))
            return false;
    }
    return true;
}

} // namespace

// The identifier goes in first, so an extra pair under the same key would replace it. The source
// is held weakly and is null here once the home screen is gone.
void KestoHomeForwardController::open(
    const char* identifier, std::initializer_list<std::pair<std::string, Value>> more)
{
    auto params = makeDictionary({{"_standard_identifier", Value(identifier)}});
    for (const auto& [key, value] : more)
        params->setObject(key, value);
    KestoForwardSegue::ForwardTo(Value(params), sourceVCL());
}

// Stores the very text that the category cell compares with, so both sides must keep using
// getHomeTodayState.
void KestoHomeForwardController::markToday()
{
    auto& defaults = UserDefaults::standard();
    defaults.setObject(Value(KestoUtil::getHomeTodayState()), UserDefaultKeyHomeToday);
    defaults.synchronize();
}

void KestoHomeForwardController::handleCategoryItem(const QKButton& button)
{
    // A button without a record opens nothing but still reaches the tag check at the end.
    auto record = button.userData().objectAs<KestoCategoryVo>();
    if (record) {
        switch (record->tag) {
        case -9:
            open("KestoCampus@KestoCampusVCL");
            logCategory({{"d", "5"}, {"c", "kescampus"}});
            break;
        // Nothing is opened from here: the tab container listens for this notification and changes
        // tabs itself.
        case -7:
            NotificationCenter::defaultCenter().postNotificationName(
                homeTabButtonNotification, nullptr, Value::dictionary({{"didButton", "tagVCL"}}));
            break;
        case -4:
            markToday();
            KestoForwardSingleton::sharedInstance().forward().openCategoryPage(
                Value::dictionary({{"today", ""}}));
            break;
        case -2:
            open("KestoMobile@KestoMobileVCL");
            break;
        case -1:
            open("KestoForenotice@KestoForenoticeVCL");
            break;
        default: {
            // The store's record for this urlName is preferred, and the tapped record stands in if
            // there is none. The log below still takes its id from the tapped record.
            auto stored = KestoCatVoSingleton::sharedInstance().fetchCatVoByUrlName(record->urlName);
            auto category = stored ? stored : record;
            if (category->urlName == "muying")
                open("KestoMuYing@KestoMuYingMainVCL", {{"catVo", Value(category)}});
            else
                KestoForwardSingleton::sharedInstance().forward().openCategoryPage(
                    Value::dictionary({{"catVo", Value(category)}}));
            logCategory({{"d", Value(std::to_string(button.tag()))},
                {"c", Value(std::to_string(record->categoryId))}});
        }
        }
    }
    // Tags 5 to 7 are the first three places, whose logging is left to the cases above. The "more"
    // button has tag 8 and its case logs nothing, so it is logged here with "8".
    if (button.tag() < 5 || button.tag() > 7) logCategory({{"d", Value(std::to_string(button.tag()))}});
}

void KestoHomeForwardController::handlerOperationAction(const KestoHomeOperationVo& slot)
{
    // A slot with a nonzero point and a url is a web link, and its key is then not looked at, even
    // if the url is refused.
    if (slot.point.intValue() != 0 && slot.url) {
        // A url that is no address opens nothing; any address that is one opens.
        const std::string url = trimWhitespaceAndNewlines(*slot.url);
        if (!parsesAsAddress(url)) return;
        auto source = sourceVCL();
        std::shared_ptr<ViewController> from;
        // The navigation controller is used as the source if there is one, otherwise the home
        // screen itself.
        if (source) from = source->navigationController();
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"}, {"url", Value(url)}}),
            from ? from : source);
        return;
    }
    // Reached if the point is zero or there is no url.
    switch (slot.operationHomeKey) {
    case 1:
        markToday();
        KestoForwardSingleton::sharedInstance().forward().openCategoryPage(
            Value::dictionary({{"today", ""}}));
        logCategory({{"d", "4"}});
        break;
    case 2:
        open("KestoDailyTen@KestoDailyTenVCL");
        logCategory({{"d", "9"}});
        break;
    case 3:
        open("KestoForenotice@KestoForenoticeVCL");
        logCategory({{"d", "1"}});
        break;
    case 4:
        open("KestoMobile@KestoMobileVCL");
        logCategory({{"d", "2"}});
        break;
    case 5:
        // Without a free-shipping category in the store the slot opens nothing.
        if (auto freeShipping
            = KestoCatVoSingleton::sharedInstance().fetchCatVoByUrlName(std::string("baoyou"))) {
            KestoForwardSingleton::sharedInstance().forward().openCategoryPage(
                Value::dictionary({{"catVo", Value(freeShipping)}}));
            logCategory({{"d", "3"}});
        }
        break;
    case 6:
        open("KestoSaunter@KestoSaunterVCL");
        // Records the visit as well as opening the screen; no other slot does this.
        KestoUGCSingleton::sharedInstance().updateVisitDate(UserDefaultKeyUGCSingletonNoteVisitSaunterDate);
        logCategory({{"d", "10"}});
        break;
    case 7:
        // Without a lottery id the slot opens nothing.
        if (!slot.url || slot.url->empty()) return;
        open("Lottery@KestoLotteryDetailVCL ", {{"lotteryId", Value(*slot.url)}});
        logCategory({{"d", "11"}, {"c", Value(*slot.url)}});
        break;
    // An unknown key opens nothing and logs nothing.
    default:
        break;
    }
}
