/*
 * Holds the wish words in memory and writes the whole list to one file on each change. The methods
 * that change the list call archive themselves, which encodes it in list order, so the order
 * survives a restart; a change made directly through getWishList() reaches the file with the next
 * archive.
 */
#include "Source/Personal/WishList/KestoWishManager.h"

#include <filesystem>

#include "models/KestoCore/KestoCore/Common/Model/KestoDamagedArchive.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/Singleton.h"

KestoWishManager& KestoWishManager::sharedInstance()
{
    return platform::Singleton<KestoWishManager>::shared();
}

KestoWishManager::KestoWishManager()
{
    // Has to come before initData, which needs the class registered to decode the records.
    KestoWishVo::registerCoding();
    initData();
}

std::string KestoWishManager::filePath()
{
    return KestoDataModelSingleton::documentBaseDirectory() + "/wishList.dat";
}

void KestoWishManager::initData()
{
    wishList_.clear();
    const std::string path = filePath();
    std::error_code ec;
    // With an error code the check does not throw; a failed check counts as no file.
    if (!std::filesystem::exists(path, ec)) return;
    const platform::Value root = platform::KeyedUnarchiver::unarchiveObjectWithFile(path);
    const platform::Array* words = root.array();
    if (!words) {
        kestoSetDamagedArchiveAside(path, "the wish list");
        return;
    }
    // Records of another kind are left out; the rest of the list stays.
    for (const platform::Value& element : *words)
        if (auto wish = element.objectAs<KestoWishVo>(); wish && wish->wishWord) wishList_.push_back(wish);
}

bool KestoWishManager::addWish(const std::shared_ptr<KestoWishVo>& wish)
{
    if (!wish) return false;
    // Two wishes without a word compare equal too, as both are nullopt.
    for (const auto& listed : wishList_)
        if (listed->wishWord == wish->wishWord) return true;
    wishList_.insert(wishList_.begin(), wish);
    archive();
    return false;
}

void KestoWishManager::deleteWish(const std::shared_ptr<KestoWishVo>& wish)
{
    if (!wish) return;
    for (auto it = wishList_.begin(); it != wishList_.end(); ++it) {
        if ((*it)->wishWord == wish->wishWord) {
            wishList_.erase(it);
            // The erase made the iterator invalid, so the loop must end here.
            break;
        }
    }
    archive();
}

void KestoWishManager::clearWishList()
{
    wishList_.clear();
    archive();
}

// The methods above ignore the result, so after a failed write the memory is ahead of the file.
bool KestoWishManager::archive()
{
    auto words = platform::makeArray();
    for (const auto& wish : wishList_)
        words->addObject(platform::Value(wish));
    return platform::KeyedArchiver::archiveRootObject(platform::Value(words), filePath());
}
