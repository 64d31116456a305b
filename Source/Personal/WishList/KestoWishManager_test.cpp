/*
 * Checks that the wish list comes back from its file after restarts, damage and a killed writer.
 * The tests work on the shared manager, and restart() stands for a new launch, after which the
 * list is read from disk again. A manager reference taken before a restart is not used after it;
 * the tests ask for sharedInstance() anew.
 */
#include "Source/Personal/WishList/KestoWishManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "Source/Personal/Home/KestoPersonalNormalCell.h"
#include "Source/Personal/WishList/KestoWishScreens.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "tests/support/KestoTest.h"

namespace {

// uploadStatus keeps its default, which the first test expects to find again after the file has
// been read.
std::shared_ptr<KestoWishVo> wish(const std::string& word)
{
    auto w = std::make_shared<KestoWishVo>();
    w->wishWord = word;
    w->displayWord = word;
    w->createDate = platform::Date::now();
    return w;
}

// The placeholder keeps a wish without a word apart from one with an empty word.
std::vector<std::string> words()
{
    std::vector<std::string> list;
    for (const auto& w : KestoWishManager::sharedInstance().getWishList())
        list.push_back(w->wishWord.value_or("(none)"));
    return list;
}

// A file that does not open gives an empty string, so the comparison fails instead of the test
// stopping.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WishManagerTest : public KestoTest { };

} // namespace

TEST_F(WishManagerTest, AddsNewestFirstOnceEachAndKeepsThemAcrossARestart)
{
    // alreadyListed runs parallel to added and holds what addWish should return for each word.
    struct Case {
        std::vector<std::string> added;
        std::vector<bool> alreadyListed;
        std::vector<std::string> list;
    };
    // Letter case and a leading space make different words; an equal word is refused and leaves
    // the list as it was.
    const Case cases[] = {
        {{"鞋", "包"}, {false, false}, {"包", "鞋"}},
        {{"鞋", "鞋"}, {false, true}, {"鞋"}},
        {{"Abc", "abc"}, {false, false}, {"abc", "Abc"}},
        {{"鞋", " 鞋"}, {false, false}, {" 鞋", "鞋"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added.front() + c.added.back());
        KestoWishManager::sharedInstance().clearWishList();
        for (std::size_t i = 0; i < c.added.size(); ++i)
            EXPECT_EQ(KestoWishManager::sharedInstance().addWish(wish(c.added[i])), c.alreadyListed[i]);
        EXPECT_EQ(words(), c.list);
        restart();
        EXPECT_EQ(words(), c.list);
    }
    // Works on what the last case left. A null wish returns false just as a new word does, so
    // false alone does not prove that something was added.
    EXPECT_FALSE(KestoWishManager::sharedInstance().addWish(nullptr));
    // This record has been through the file, so its date shows that dates are written and read
    // back.
    const auto kept = KestoWishManager::sharedInstance().getWishList().front();
    EXPECT_TRUE(kept->createDate);
    EXPECT_FALSE(kept->uploadStatus);
    EXPECT_EQ(kept->displayWord, " 鞋");
}

TEST_F(WishManagerTest, DeletesAndClearsOnDisk)
{
    auto& manager = KestoWishManager::sharedInstance();
    // Gives the order 包, 鞋, 裙, so the first deletion takes the middle one; the unlisted word and
    // the null after it change nothing.
    for (const char* word : {"裙", "鞋", "包"})
        manager.addWish(wish(word));
    manager.deleteWish(wish("鞋"));
    manager.deleteWish(wish("表"));
    manager.deleteWish(nullptr);
    EXPECT_EQ(words(), (std::vector<std::string> {"包", "裙"}));
    restart();
    EXPECT_EQ(words(), (std::vector<std::string> {"包", "裙"}));

    KestoWishManager::sharedInstance().clearWishList();
    // Read past the manager: clearing leaves an archive with an empty array on disk, not an absent
    // file.
    const auto root = platform::KeyedUnarchiver::unarchiveObjectWithFile(KestoWishManager::filePath());
    ASSERT_TRUE(root.array());
    EXPECT_EQ(root.array()->count(), 0u);
    restart();
    EXPECT_TRUE(words().empty());
}

TEST_F(WishManagerTest, ADamagedFileIsKeptAsideOnceAndOddRecordsAreLeftOut)
{
    const std::string path = KestoWishManager::filePath();
    // The addWish at the end of a round writes a good file again, so the second round is a fresh
    // damage. Its bytes must not replace the copy set aside in the first.
    for (const char* bytes : {"first damage", "second damage"}) {
        std::ofstream(path, std::ios::trunc) << bytes;
        restart();
        EXPECT_TRUE(words().empty());
        KestoWishManager::sharedInstance().addWish(wish("鞋"));
    }
    EXPECT_EQ(fileText(path + ".damaged"), "first damage");
    restart();
    EXPECT_EQ(words(), (std::vector<std::string> {"鞋"}));

    // Texts and numbers among the records: the wishes stay, the rest goes.
    auto mixed
        = platform::makeArray({platform::Value("裙"), platform::Value(3), platform::Value(wish("包"))});
    ASSERT_TRUE(platform::KeyedArchiver::archiveRootObject(platform::Value(mixed), path));
    restart();
    EXPECT_EQ(words(), (std::vector<std::string> {"包"}));

    // A root of another kind counts as damaged too; the earlier copy aside stays.
    ASSERT_TRUE(platform::KeyedArchiver::archiveRootObject(platform::Value("鞋"), path));
    restart();
    EXPECT_TRUE(words().empty());
    EXPECT_EQ(fileText(path + ".damaged"), "first damage");
}

TEST_F(WishManagerTest, AKillWhileWritingLeavesThePreviousListReadable)
{
    // A longer list makes a longer write, which a kill is more likely to hit midway.
    for (int i = 0; i < 300; ++i)
        KestoWishManager::sharedInstance().addWish(wish("心愿" + std::to_string(i)));
    // The waits are 2, 5, 8, 11 and 14 milliseconds, so the rounds stop the child at different
    // points of its writing.
    for (int round = 0; round < 5; ++round) {
        auto& manager = KestoWishManager::sharedInstance();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child stays in this loop until it is killed and so does not run on into the test
        // runner. It writes its own copy of the same 300 wishes, so the expected list is the same
        // whichever write was cut off.
        if (child == 0) {
            for (;;)
                manager.archive();
        }
        ::usleep(2000 + round * 3000);
        ::kill(child, SIGKILL);
        // Once the child is reaped, no write can still be going on when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        restart();
        EXPECT_EQ(KestoWishManager::sharedInstance().getWishList().size(), 300u) << round;
    }
}

TEST_F(WishManagerTest, ThePersonalCentreCountsTheWordsKeptHere)
{
    KestoRegisterWishScreens();
    ASSERT_TRUE(KestoPersonalLocalWishCounter());
    EXPECT_EQ(KestoPersonalLocalWishCounter()(), 0);
    // Three calls but two words, since the repeat is not listed.
    for (const char* word : {"鞋", "包", "鞋"})
        KestoWishManager::sharedInstance().addWish(wish(word));
    EXPECT_EQ(KestoPersonalLocalWishCounter()(), 2);
    restart();
    // The counter asks the shared manager at each call, so it still holds after the restart.
    EXPECT_EQ(KestoPersonalLocalWishCounter()(), 2);
    EXPECT_TRUE(platform::Storyboard::storyboardWithName("KestoWishList")
                    ->instantiateViewControllerWithIdentifier("KestoWishListVCL"));
    EXPECT_TRUE(platform::Storyboard::storyboardWithName("KestoHeartWish")
                    ->instantiateViewControllerWithIdentifier("KestoHeartWishListVCL"));
}
