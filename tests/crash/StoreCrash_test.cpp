// The stores the client writes as the user acts, killed with SIGKILL mid-write 200 times
// each and opened again after every kill: each opens, holds every change that had been
// acknowledged (or still has it queued to send), and nothing was set aside as damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Source/Personal/WishList/KestoWishManager.h"
#include "Source/Personal/WishList/KestoWishVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoFavoriteDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoUserModel.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/XmlElement.h"
#include "platform/net/Jid.h"
#include "platform/net/XmppMessageArchive.h"
#include "platform/net/XmppStream.h"
#include "tests/crash/KillRounds.h"
#include "tests/support/QKIMRecordingStream.h"
#include "tests/support/TempSandbox.h"

using platform::Value;

namespace {

// The loops in each change block run from first to first + changesPerChild, so the child is still
// writing when the kill comes. A child that reached the end would exit by itself, and killDuring
// reports that as a death that fails the round.
constexpr int changesPerChild = 100000; // more than a child lives to make

// Each fragment ends in "; " so a check can append one per loss and report them together.
// missing("wish", 7) gives "wish 7 was acknowledged but is gone; ". A check that appends nothing
// returns an empty answer, which runRounds takes as success.
std::string missing(const char* what, int n)
{
    return std::string(what) + " " + std::to_string(n) + " was acknowledged but is gone; ";
}

// Peers of the chat, a change going to peer n % 3.
std::string peer(int n)
{
    // Change 7 goes to agent1, as 7 % 3 is 1. The unread check repeats this rule to share the
    // numbers out among the peers, so the two must change together.
    return "agent" + std::to_string(n % 3) + "@kesto.example";
}
constexpr const char* ownJid = "shopper@kesto.example/XMPPIOS";

// The body doubles as the stanza's id, so distinct numbers give distinct ids. The sender gets a
// /desk resource here, though the checks look messages up by the peer's address without it.
platform::XmlElement chatFrom(const std::string& from, const std::string& body)
{
    platform::XmlElement message("message");
    message.setAttribute("type", "chat").setAttribute("from", from + "/desk").setAttribute("id", body);
    message.addChild(platform::XmlElement("body")).addText(body);
    return message;
}

// The id must match the "42" that the favourite lookup and the check-in calls pass as text.
std::shared_ptr<QKUserVo> user42()
{
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    return user;
}

// One sandbox lasts for all the rounds of a test, so each child finds the files its predecessors
// left.
class StoreCrashTest : public ::testing::Test {
protected:
    TempSandbox sandbox;
};

} // namespace

// Change n adds the favourite with deal id n + 1, and both the store lookup and the queue lookup
// apply the same shift. Changes in ledger.maybe are not looked at: present or absent, they are
// allowed.
TEST_F(StoreCrashTest, FavouriteChangesSurviveInTheStoreOrTheQueuedStateArchive)
{
    // Acknowledged when the user model answers the screen: the heart shows it done.
    crash::runRounds(
        sandbox,
        [](int first, const auto& acknowledge) {
            auto& data = KestoDataModelSingleton::sharedInstance();
            // Round 0 waits for no acknowledgement, so its child may die before the login is
            // archived. Whichever child finds no user logs in and archives it before its first
            // change, and later checks rely on that order.
            if (!data.isLoggedIn()) {
                data.setUser(user42());
                data.archive();
            }
            data.reloadFavoriteModel();
            if (!data.favoriteDealIds()) data.setFavoriteDealIds(platform::makeArray());
            auto model = std::make_shared<KestoUserModel>();
            for (int n = first; n < first + changesPerChild; ++n) {
                auto deal = std::make_shared<KestoDealVo>();
                KestoDealVo::convertJSONDict(platform::jsonDecode("{\"id\": " + std::to_string(n + 1) + "}"), deal);
                // The block holds n by reference, so it reports the right number only if it runs
                // within this pass of the loop.
                model->addFavorite(platform::makeDictionary({{"deal", Value(deal)}}),
                    [&](const Value&) { acknowledge(n); }, nullptr);
            }
        },
        [](const crash::Ledger& ledger) -> std::string {
            // With nothing acknowledged yet, the login itself may not have reached the disk, so a
            // missing user is no failure at this point.
            if (ledger.acknowledged.empty()) return "";
            auto& data = KestoDataModelSingleton::sharedInstance();
            // Asked before the login, so that an archive that could not be restored is reported as
            // such and not as a logged-out user.
            if (auto error = KestoDataModelSingleton::lastRestoreError()) return "the state archive: " + *error;
            if (!data.isLoggedIn()) return "the user is no longer logged in";
            const auto queue = data.currentFavoriteModel();
            // Looks through every list in the queue whatever its key, and passes over values that
            // are not arrays. With no queue at all the answer is false, and the favourite must
            // then be in the store.
            const auto queued = [&](int id) {
                if (!queue || !queue->addDealsFavoriteDict()) return false;
                for (const auto& [key, ids] : *queue->addDealsFavoriteDict())
                    if (ids.array() && ids.array()->containsObject(Value(id))) return true;
                return false;
            };
            KestoDealFavoriteDao rows;
            std::string answer;
            // Change 6 is looked for as deal 7 of user 42, and is reported only when neither the
            // store nor the queue has it.
            for (int n : ledger.acknowledged)
                if (!rows.getFavoriteDeal(std::to_string(n + 1), "42") && !queued(n + 1))
                    answer += missing("favourite", n);
            return answer;
        });
}

// A count cannot tell which message it lost, so the check holds each peer's total between two
// bounds. The upper one catches a message counted twice.
TEST_F(StoreCrashTest, UnreadCountsHoldEveryCountedMessage)
{
    crash::runRounds(
        sandbox,
        [](int first, const auto& acknowledge) {
            auto& manager = QKIMManage::sharedInstance();
            manager.setXmppStream(std::make_shared<QKIMRecordingStream>());
            manager.setFromJidString(std::string(ownJid));
            for (int n = first; n < first + changesPerChild; ++n) {
                manager.xmppStreamDidReceiveMessage(chatFrom(peer(n), "m" + std::to_string(n)));
                // A count is acknowledged once its turn's commit has run.
                platform::RunLoop::main().runPending();
                acknowledge(n);
            }
        },
        [](const crash::Ledger& ledger) -> std::string {
            auto& store = QKIMUserUnreadStorage::shareInstance();
            const std::string own = platform::Jid::bareOf("shopper@kesto.example");
            std::string answer;
            for (int p = 0; p < 3; ++p) {
                const auto countOf = [&](const std::set<int>& numbers) {
                    return std::count_if(numbers.begin(), numbers.end(), [&](int n) { return n % 3 == p; });
                };
                const auto counted = store.getUnReadMessageCount(own, peer(p));
                const auto atLeast = countOf(ledger.acknowledged);
                // No number is in both sets, since each round starts one past the change in
                // flight, so the sum counts none twice. With 0 to 3 acknowledged and 4 in flight,
                // agent0 must count exactly 2 (0 and 3) and agent1 may count 1 or 2 (1, perhaps
                // 4).
                const auto atMost = atLeast + countOf(ledger.maybe);
                if (counted < atLeast || counted > atMost)
                    answer += peer(p) + " counts " + std::to_string(counted) + ", not " + std::to_string(atLeast)
                        + ".." + std::to_string(atMost) + "; ";
            }
            return answer;
        });
}

TEST_F(StoreCrashTest, TheMessageArchiveHoldsEveryArchivedMessageOnce)
{
    // The changes and the check both build their pair here, so the archive is read under the same
    // own address it was written under. The caller keeps the stream as well as the archive for as
    // long as it works.
    const auto make = [] {
        auto stream = platform::XmppStream::make();
        stream->setMyJID(platform::Jid::parse(ownJid));
        auto archive = platform::XmppMessageArchive::make();
        archive->activate(stream);
        return std::make_pair(stream, archive);
    };
    crash::runRounds(
        sandbox,
        [&](int first, const auto& acknowledge) {
            auto [stream, archive] = make();
            for (int n = first; n < first + changesPerChild; ++n) {
                // The message enters through the stream, as one from the network would, and
                // reaches the archive only because that was activated on the stream.
                stream->receiveStanza(chatFrom(peer(n), "m" + std::to_string(n)));
                // A message is acknowledged once its turn's commit has run.
                platform::RunLoop::main().runPending();
                acknowledge(n);
            }
        },
        [&](const crash::Ledger& ledger) -> std::string {
            auto [stream, archive] = make();
            std::vector<std::string> bodies;
            for (int p = 0; p < 3; ++p)
                for (const auto& message : archive->messages("shopper@kesto.example", peer(p)))
                    bodies.push_back(message.body);
            std::string answer;
            for (int n : ledger.acknowledged) {
                // Whole bodies are compared, so "m1" does not also count "m12".
                const auto times = std::count(bodies.begin(), bodies.end(), "m" + std::to_string(n));
                if (times == 0) answer += missing("message", n);
                if (times > 1) answer += "message " + std::to_string(n) + " is archived twice; ";
            }
            for (const auto& body : bodies) {
                // Drops the leading m, so "m17" gives 17. A body without a number after its first
                // character makes stoi throw, and killDuring turns that into the verdict "the
                // check threw".
                const int n = std::stoi(body.substr(1));
                if (!ledger.acknowledged.count(n) && !ledger.maybe.count(n))
                    answer += "message " + body + " was never sent; ";
            }
            return answer;
        });
}

TEST_F(StoreCrashTest, TheCheckInHistoryHoldsEveryRecordedDay)
{
    // Adding 100000 keeps the last part six digits wide for every n below 900000, and gives each
    // change a day of its own: change 7 ends in 100007.
    const auto day = [](int n) { return "2026-12-" + std::to_string(100000 + n); };
    crash::runRounds(
        sandbox,
        [&](int first, const auto& acknowledge) {
            auto& manager = KestoCheckInManager::sharedInstance();
            for (int n = first; n < first + changesPerChild; ++n) {
                manager.addToCheckInHistoryDatabaseContent("42", day(n));
                // Acknowledged as soon as the call returns, with no turn of the run loop between.
                // The record must therefore have left the process by then, as SIGKILL gives it no
                // chance to flush anything.
                acknowledge(n);
            }
        },
        [&](const crash::Ledger& ledger) -> std::string {
            // The history request takes no user id, so the user whose days were recorded is set
            // first.
            KestoDataModelSingleton::sharedInstance().setUser(user42());
            const auto items = KestoCheckInManager::sharedInstance().requestCheckInHistoryFromLocalDatabase();
            if (!items) return "no history";
            std::set<std::string> days;
            // The set serves twice: a failed insert shows a repeated day, and the finished set
            // answers the lookups below.
            for (const auto& item : *items)
                if (!days.insert(item.checkInTime).second) return "day " + item.checkInTime + " is there twice";
            std::string answer;
            for (int n : ledger.acknowledged)
                if (!days.count(day(n))) answer += missing("check-in", n);
            return answer;
        });
}

TEST_F(StoreCrashTest, TheWishWordsKeepEveryAddedWord)
{
    // The word mixes non-ASCII text with the number and is compared whole, so a word that came
    // back with altered bytes would count as gone.
    const auto word = [](int n) { return "心愿" + std::to_string(n); };
    crash::runRounds(
        sandbox,
        [&](int first, const auto& acknowledge) {
            auto& manager = KestoWishManager::sharedInstance();
            for (int n = first; n < first + changesPerChild; ++n) {
                // Each wish is a new object, so setting the next word cannot change one the
                // manager may still hold.
                auto wish = std::make_shared<KestoWishVo>();
                wish->wishWord = word(n);
                manager.addWish(wish);
                acknowledge(n);
            }
        },
        [&](const crash::Ledger& ledger) -> std::string {
            std::set<std::string> words;
            for (const auto& wish : KestoWishManager::sharedInstance().getWishList())
                words.insert(wish->wishWord.value_or(""));
            std::string answer;
            for (int n : ledger.acknowledged)
                if (!words.count(word(n))) answer += missing("wish", n);
            return answer;
        });
}

TEST_F(StoreCrashTest, TheFittingRoomKeepsItsUnlockedDealsAndSeenTopics)
{
    // Even changes unlock a deal (kept for good), odd ones record a topic seen today.
    const auto id = [](int n) { return (n % 2 ? "topic-" : "deal-") + std::to_string(n); };
    crash::runRounds(
        sandbox,
        [&](int first, const auto& acknowledge) {
            auto& room = KestoVFittingRoomDataManager::shareInstance();
            // The setter takes the whole list, so the child must start from what earlier children
            // stored. Starting from an empty one would overwrite their acknowledged deals with the
            // first unlock.
            auto unlocked = room.userFinishUnlockDealsArray().value_or(std::vector<std::string> {});
            for (int n = first; n < first + changesPerChild; ++n) {
                if (n % 2) {
                    room.recordTodaysTopicIdIfUserClickRedDotInContentPage(id(n));
                } else {
                    unlocked.push_back(id(n));
                    room.setUserFinishUnlockDealsArray(unlocked);
                }
                acknowledge(n);
            }
        },
        [&](const crash::Ledger& ledger) -> std::string {
            auto& room = KestoVFittingRoomDataManager::shareInstance();
            std::set<std::string> kept;
            // Either list may be absent, as before its first write. It then adds nothing, and any
            // acknowledged change that belonged in it is reported below.
            for (const auto& list : {room.userFinishUnlockDealsArray(), room.userClickContentsTopicIdsArray()})
                if (list) kept.insert(list->begin(), list->end());
            std::string answer;
            for (int n : ledger.acknowledged)
                if (!kept.count(id(n))) answer += missing(n % 2 ? "seen topic" : "unlocked deal", n);
            return answer;
        });
}
