#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Source/Personal/WishList/KestoWishVo.h"

// The wish words kept on the phone, newest first, no word twice (exact comparison). The
// list is read once, when the manager is made, and the file "wishList.dat" in the
// documents base folder is rewritten after every change. Main thread.
class KestoWishManager {
public:
    using WishList = std::vector<std::shared_ptr<KestoWishVo>>;

    static KestoWishManager& sharedInstance();
    KestoWishManager();

    // Reads the file; a missing file gives an empty list, one that does not read back is
    // kept aside once and gives an empty list too.
    void initData();
    // True when the word is already listed (nothing changes); otherwise the wish goes
    // first and the list is written. A missing wish does nothing.
    bool addWish(const std::shared_ptr<KestoWishVo>& wish);
    // Removes the first wish of the same word, then writes the list.
    void deleteWish(const std::shared_ptr<KestoWishVo>& wish);
    void clearWishList();
    // The manager's own list, not a copy.
    WishList& getWishList() { return wishList_; }
    bool archive();

    static std::string filePath();

private:
    WishList wishList_;
};
