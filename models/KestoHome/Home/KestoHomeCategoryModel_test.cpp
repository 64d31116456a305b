/*
 * Checks which buttons the category model yields for no, two, three and four recommended tags, and
 * how often the stored tags are decoded. Tags are saved through KestoConfigManage and come back
 * through the model, so the tests cover the stored form as well as the selection.
 */
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "platform/foundation/KeyedArchive.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class KestoHomeCategoryModelTest : public KestoTest {
protected:
    // Tags are numbered from 100 in the order given, so an expected tag of 101 points to the
    // second name.
    void recommend(std::initializer_list<const char*> urlNames)
    {
        auto tags = makeArray();
        std::int32_t id = 100;
        for (const char* urlName : urlNames) {
            auto tag = std::make_shared<KestoCategoryVo>();
            tag->categoryName = std::string("类") + urlName;
            tag->urlName = std::string(urlName);
            tag->tag = id++;
            tags->addObject(Value(tag));
        }
        KestoConfigManage().saveTagsOfRecommend(Value(tags));
    }
    struct Button {
        std::string name;
        std::int32_t tag;
        std::int32_t buttonTag;
        bool operator==(const Button&) const = default;
    };
    // Flattens the rows into plain values, so that one comparison covers names, tags, button tags
    // and order.
    std::vector<Button> buttons()
    {
        std::vector<Button> out;
        const auto rows = KestoHomeCategoryModel().getCategoryItems();
        EXPECT_EQ(rows.size(), 1u);
        for (const auto& row : rows)
            for (const auto& record : row->items)
                out.push_back({record->categoryName.value_or(""), record->tag, record->buttonTag});
        return out;
    }
};

TEST_F(KestoHomeCategoryModelTest, FixedButtonsRecommendedTagsTheCampusAndMore)
{
    using B = std::vector<Button>;
    EXPECT_EQ(buttons(), (B {{"女装", 2342, 5}, {"家居生活", 2342, 6}, {"母婴", 2342, 7}, {"更多", -7, 8}}));
    const auto fixed = KestoHomeCategoryModel().getCategories();
    EXPECT_EQ(fixed[2]->urlName, "muying");
    EXPECT_EQ(fixed[0]->categoryId, 2342);
    EXPECT_EQ(fixed[3]->imagePath, "bundle://kes_cat_all_home_v33@2x.png");

    recommend({"kesfushi", "kesxiebao"});
    EXPECT_EQ(buttons()[0].name, "女装") << "two tags: the fixed ones stay";

    // The fourth tag is left out. Both campus records share a urlName, but the one in first place
    // gets -9 while the third keeps 102.
    recommend({"kescampus", "kesxiebao", "kescampus", "kesmeishi"});
    EXPECT_EQ(buttons(),
        (B {{"类kescampus", -9, 5}, {"类kesxiebao", 101, 6}, {"类kescampus", 102, 7}, {"更多", -7, 8}}));
    const auto picked = KestoHomeCategoryModel().getCategories();
    EXPECT_TRUE(picked[1]->imagePath->starts_with("bundle://"));
    EXPECT_TRUE(picked[1]->imagePath->ends_with("_home_v33@2x.png"));
    EXPECT_EQ(KestoConfigManage().getTagsOfRecommend()[0].objectAs<KestoCategoryVo>()->tag, 100)
        << "the stored tags stay as they were";
}

TEST_F(KestoHomeCategoryModelTest, TheKeptTagsAreDecodedOncePerChange)
{
    // Puts the usual decoder back when the test ends. The counting decoder registered below refers
    // to a local variable and must not be used after that.
    struct Restore {
        ~Restore() { KeyedUnarchiver::registerCodingClass<KestoCategoryVo>(); }
    } restore;
    int decoded = 0;
    KeyedUnarchiver::registerClass(KestoCategoryVo::codingClassName(), [&](KeyedUnarchiver& coder) -> ObjectPtr {
        ++decoded;
        return KestoCategoryVo::initWithCoder(coder);
    });
    recommend({"kesfushi", "kesxiebao", "kesmeishi"});
    EXPECT_EQ(buttons()[1].name, "类kesxiebao");
    // One decode for each of the three tags, although the model has handed out records for a whole
    // row.
    EXPECT_EQ(decoded, 3);
    // Every home reload reads them again; unchanged, they are not decoded again.
    EXPECT_EQ(buttons()[1].name, "类kesxiebao");
    EXPECT_EQ(buttons()[2].name, "类kesmeishi");
    EXPECT_EQ(decoded, 3);
    recommend({"kesjiadian", "kesshuma", "kesyundong"});
    EXPECT_EQ(buttons()[0].name, "类kesjiadian");
    // Saving new tags makes the next read decode again: 3 + 3 = 6.
    EXPECT_EQ(decoded, 6);
}

} // namespace
