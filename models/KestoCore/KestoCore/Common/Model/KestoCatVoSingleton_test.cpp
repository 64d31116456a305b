/*
 * Tests both category stores: the built-in tree, icon names, merging and splitting of a remote
 * list, and saving and loading of the category files. The fixture fetches the singleton anew on
 * each use, because restart() gives the tests new singletons while files on disk stay. Several
 * checks compare pointers rather than contents, to prove that lists share their records. The test
 * of the shipped file depends on an environment variable and is skipped without it.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"

#include <cstdlib>
#include <fstream>

#include "framework/Core/QKFileUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "tests/support/KestoTest.h"

namespace {

// Gives records that differ only where a test cares. The name mirrors the url name, which makes
// headings easy to predict, and the fixed remoteUrl lets a test see that fetchSmallCat copies it.
std::shared_ptr<KestoCategoryVo> tag(
    std::int32_t id, std::optional<std::string> url, std::optional<std::string> parent)
{
    auto c = std::make_shared<KestoCategoryVo>();
    c->categoryId = id;
    c->categoryName = url ? *url : std::string("x");
    c->urlName = std::move(url);
    c->parentUrlName = std::move(parent);
    c->remoteUrl = "r";
    return c;
}

class KestoCatVoSingletonTest : public KestoTest {
protected:
    // Fresh after every reset of the singletons.
    static KestoCatVoSingleton& store() { return KestoCatVoSingleton::sharedInstance(); }
    // Bypasses setCategoryByString, so text which that method would refuse can still be put on
    // disk. The temporary stream closes at the end of the statement, so the bytes are written
    // before the next read.
    void writeFile(const std::string& text)
    {
        std::ofstream(KestoCatVoSingleton::categoryFilePath(), std::ios::binary) << text;
    }
};

TEST_F(KestoCatVoSingletonTest, BuiltInTree)
{
    const auto& tree = store().getCustomCategory();
    // 13 top entries, 4 under "kesfushi" and 5 under "muying". The indexes below follow from that:
    // 13 to 16 are the first group of children, 17 to 21 the second.
    ASSERT_EQ(tree.size(), 22u);
    EXPECT_EQ(&tree, &store().getCustomCategory()); // built once
    EXPECT_EQ(tree[0]->categoryName, "全部");
    EXPECT_FALSE(tree[0]->urlName);
    EXPECT_EQ(tree[3]->urlName, "kesfushi");
    EXPECT_TRUE(tree[3]->isHaveNextLevel);
    EXPECT_FALSE(tree[2]->isHaveNextLevel); // muying
    EXPECT_EQ(tree[12]->urlName, "kesqita");
    EXPECT_EQ(tree[13]->categoryId, 376);
    EXPECT_EQ(tree[13]->parentId, "2");
    EXPECT_EQ(tree[16]->urlName, "qita");
    EXPECT_EQ(tree[17]->parentUrlName, "muying");
    EXPECT_EQ(tree[21]->categoryName, "孕妈必备");
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_FALSE(tree[i]->parentUrlName) << i;

    // Compares pointers: the look-up must return the tree's own record, not a copy.
    EXPECT_EQ(store().fetchCatVoByUrlName(std::nullopt), tree[0]);
    EXPECT_EQ(store().fetchCatVoByUrlName("baoyou")->categoryName, "9.9包邮");
    EXPECT_FALSE(store().fetchCatVoByUrlName("nowhere"));
}

TEST_F(KestoCatVoSingletonTest, IconsAndAddresses)
{
    struct Case {
        std::optional<std::string> url;
        const char* icon;
    };
    // The first row has no url name and the sixth an empty one; they must give different icons.
    const Case cases[] = {{std::nullopt, "kes_cat_all"}, {"muying", "kes_cat_mu"},
        {"kesdianqi", "kes_cat_shuma"}, {"kescampus", "kes_cat_campus"}, {"kesold", "kes_cat_old"},
        {"", "kes_cat_default"}, {"zzz", "kes_cat_default"}};
    for (const Case& c : cases) {
        auto record = tag(1, c.url, std::nullopt);
        EXPECT_EQ(store().findButtonUrl(record), c.icon);
        // Checks the side effect of findButtonUrl, which leaves the icon name on the record it was
        // given.
        EXPECT_EQ(record->imagePath, c.icon);
        EXPECT_EQ(store().fetchButtonUrl(record), std::string("bundle://") + c.icon + "_sel@2x.png");
        EXPECT_EQ(store().fetchButtonSelectedUrl(record), store().fetchButtonUrl(record));
        EXPECT_EQ(store().fetchButtonHomeUrl(record), std::string("bundle://") + c.icon + "_home_v33@2x.png");
    }
}

TEST_F(KestoCatVoSingletonTest, MergeTopLevelAndSubLists)
{
    // Two parents with one child each, plus "kesjujia" without children, so flagged, exempt and
    // childless categories are all covered.
    const KestoCategoryList remote = {tag(2, "kesfushi", std::nullopt), tag(8, "muying", std::nullopt),
        tag(376, "shangyi", "kesfushi"), tag(23, "yingyoufushi", "muying"), tag(7, "kesjujia", std::nullopt)};
    const auto merged = store().sortCategoryArray({}, remote);
    // Five remote entries plus the "全部" record put in front.
    ASSERT_EQ(merged.size(), 6u);
    EXPECT_EQ(merged[0]->categoryName, "全部");
    EXPECT_EQ(merged[0]->categoryId, 0);
    EXPECT_EQ(merged[1], remote[0]);
    // A list that has its own all-record keeps it where it stands.
    EXPECT_EQ(store().sortCategoryArray({}, merged).size(), 6u);

    const auto big = store().fetchBigCat(merged);
    // "全部", "kesfushi", "muying" and "kesjujia"; the two entries with a parent drop out.
    ASSERT_EQ(big.size(), 4u);
    // Read through remote although fetchBigCat was given merged: the flags are visible here
    // because both lists hold the same records.
    EXPECT_TRUE(remote[0]->isHaveNextLevel);
    EXPECT_FALSE(remote[1]->isHaveNextLevel); // "muying" is never marked
    EXPECT_FALSE(remote[4]->isHaveNextLevel);

    const auto small = store().fetchSmallCat(merged, remote[0]);
    // The heading plus "shangyi", the one entry whose parent is "kesfushi".
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0]->categoryName, "全部kesfushi");
    EXPECT_EQ(small[0]->urlName, "kesfushi");
    EXPECT_EQ(small[0]->parentId, "2");
    EXPECT_EQ(small[0]->another, "kesfushi");
    EXPECT_EQ(small[0]->remoteUrl, "r");
    EXPECT_FALSE(small[0]->parentUrlName);
    EXPECT_EQ(small[1], remote[2]);
    // No children means no heading either.
    EXPECT_TRUE(store().fetchSmallCat(merged, remote[4]).empty());
}

TEST_F(KestoCatVoSingletonTest, CategoryFileSavedAndReadBack)
{
    // This early call must not pin the empty result, or the list expected further down would not
    // appear.
    EXPECT_TRUE(store().getCategory().empty()); // no file yet
    store().setCategoryByString("[]"); // nothing worth writing
    EXPECT_FALSE(store().loadCategoryFromFile());
    store().setCategoryByString(R"([{"tag_id": 5, "category_name": "数码", "url_name": "kesdianqi"},
        {"id": 9, "url_name": "kesmuying", "parent_url_name": ""}])");
    ASSERT_TRUE(store().loadCategoryFromFile());
    const auto& list = store().getCategory();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->categoryName, "数码");
    // "kesmuying" in the text reads back as "muying", and the empty parent as no parent, which
    // makes the record a top-level one.
    EXPECT_EQ(list[1]->urlName, "muying");
    EXPECT_FALSE(list[1]->parentUrlName);
    EXPECT_EQ(store().fetchCatVoByUrlNameV2("muying")->categoryId, 9);
    // The cached list stays for the process; the file changes at once.
    store().setCategoryByString(R"([{"tag_id": 6}])");
    EXPECT_EQ(store().getCategory().size(), 2u);
    // Looks at the raw text, since getCategory keeps returning the two records loaded before.
    EXPECT_NE(store().loadCategoryFromFile()->find("6"), std::string::npos);
}

TEST_F(KestoCatVoSingletonTest, DamagedFilesGiveAnEmptyList)
{
    // In turn: JSON cut off in the middle of a string, an object instead of an array, an empty
    // file and a JSON null.
    for (const char* text : {"[{\"tag_id\": 1, \"category_name\": \"a", "{\"tag_id\": 1}", "", "null"}) {
        restart();
        writeFile(text);
        EXPECT_TRUE(KestoCatVoSingleton::sharedInstance().getCategory().empty()) << text;
        EXPECT_FALSE(KestoCatVoSingleton::sharedInstance().fetchCatVoByUrlNameV2("a"));
    }
    KestoCatVoSingleton::sharedInstance().setCategoryByString("not json");
    // "null" is what the last round of the loop wrote; finding it unchanged shows that the text
    // "not json" was refused before the write.
    EXPECT_EQ(KestoCatVoSingleton::sharedInstance().loadCategoryFromFile(), "null");
}

TEST_F(KestoCatVoSingletonTest, ShippedFilesHoldTheBuiltInUrlNames)
{
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    // The shipped file is looked up under the source tree, so without its path there is nothing to
    // compare.
    if (!source) GTEST_SKIP() << "KESTO_SOURCE_DIR is not set";
    platform::Bundle::setMainBundlePath(std::string(source) + "/resources");
    const auto text = store().getStringCategoryFromFile();
    ASSERT_TRUE(text);
    const platform::Value json = platform::jsonDecode(*text);
    ASSERT_TRUE(json.isArray());
    const auto tags = KestoCategoryVo::wrapperTags(json);
    for (const char* url : {"baoyou", "muying", "kesfushi", "kesqita", "shangyi", "yunmabibei"}) {
        bool found = false;
        for (const auto& t : *tags)
            found = found || t.objectAs<KestoCategoryVo>()->urlName == std::optional<std::string>(url);
        EXPECT_TRUE(found) << url;
    }
    // The main bundle path is shared by the whole process, so it is put back for later tests.
    platform::Bundle::setMainBundlePath(std::nullopt);
}

TEST_F(KestoCatVoSingletonTest, OlderStore)
{
    auto& older = KestoCategorySingleton::sharedInstance();
    const auto list = older.convertJsonToCategory(
        platform::jsonDecode(R"([{"id": 3, "category_name": "女装", "url_name": "nv"}, 1])"));
    // Two fixed records plus the one dictionary; the bare 1 is passed over.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->categoryName, "全部");
    EXPECT_EQ(list[0]->urlName, "");
    EXPECT_EQ(list[1]->categoryId, 20);
    EXPECT_EQ(list[1]->categoryName, "热门活动");
    EXPECT_EQ(list[2]->urlName, "nv");

    // The file holds id 4 before the store has loaded anything. Getting id 5 afterwards shows that
    // the set list is used and the old file content is not.
    std::ofstream(QKFileUtil::getBaseDir() + "/category.txt") << R"([{"id": 4, "url_name": "a"}])";
    older.setCategoryByString(R"([{"id": 5, "url_name": "b"}])");
    EXPECT_EQ(older.getCategory().size(), 3u);
    EXPECT_EQ(older.getCategory()[2]->categoryId, 5);
    restart();
    // A new store has only the disk to go by, so "b" proves that the text was written to the file
    // getCategory reads.
    EXPECT_EQ(KestoCategorySingleton::sharedInstance().getCategory()[2]->urlName, "b");
}

} // namespace
