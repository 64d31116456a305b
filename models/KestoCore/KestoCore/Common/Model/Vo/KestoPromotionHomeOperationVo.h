#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The dressing of the promotion home during a big sale, parsed from the stored reply each
// time a reader needs it (the tab container, its bar, the promotion home and the deal
// cells). Records are read-only once parsed; a missing or null key leaves a field empty.

// The top bar's background: one picture per screen class, and the tab bar's colour.
class KestoPromotionHomePictureVo : public platform::Object, public platform::Coding {
public:
    KestoPromotionHomePictureVo() = default;

    std::optional<std::string> iphone6plusImage; // "1242x192": screens 736 points long
    std::optional<std::string> iphone6Image; // "750x128": 667 points
    std::optional<std::string> iphone5Image; // "640x128": 568 points and smaller
    std::optional<std::string> iphone4Image; // "640x88": systems below 7
    // Bare hexadecimal digits RRGGBB.
    std::optional<std::string> color;

    static std::shared_ptr<KestoPromotionHomePictureVo> wrapperPictureVo(const platform::Value& json);
    // color read as a base-16 number, as the tab bar paints it: leading blanks and "0x"
    // are skipped and reading stops at the first other character, so "#FF0000" is 0.
    std::uint32_t colorNumber() const;

    static constexpr const char* codingClassName() { return "KestoPromotionHomePictureVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoPromotionHomePictureVo> initWithCoder(platform::KeyedUnarchiver& coder);
};

// One promotion tile: homekey names the kind of target and value its argument.
class KestoPromotionHomePromotionVo : public platform::Object, public platform::Coding {
public:
    KestoPromotionHomePromotionVo() = default;

    platform::Value homekey; // a number as the reply gives it
    std::optional<std::string> content;
    std::optional<std::string> image; // "pic_ios"
    platform::Value value; // text, object or array, by homekey
    platform::Value point;
    platform::Value bannerId; // "id"
    // homekey 6: the topic objects of a topic section ("value" itself).
    platform::ArrayPtr promotionTopicArray;
    // homekey 2: a list holding the category tag object of "value"; empty without one.
    platform::ArrayPtr promotionTagArray;

    static std::shared_ptr<KestoPromotionHomePromotionVo> wrapperPromotionVo(const platform::Value& json);

    static constexpr const char* codingClassName() { return "KestoPromotionHomePromotionVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoPromotionHomePromotionVo> initWithCoder(platform::KeyedUnarchiver& coder);
};

// An override of one fixed category entry of the promotion home, matched by homekey.
class KestoPromotionHomeSettingVo : public platform::Object, public platform::Coding {
public:
    KestoPromotionHomeSettingVo() = default;

    platform::Value homekey;
    std::optional<std::string> title;
    std::optional<std::string> image; // "pic_ios"
    std::optional<std::string> value; // the lottery id of the draw entry
    std::optional<std::string> content;
    platform::Value point;

    static std::shared_ptr<KestoPromotionHomeSettingVo> wrapperSettingVo(const platform::Value& json);

    static constexpr const char* codingClassName() { return "KestoPromotionHomeSettingVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoPromotionHomeSettingVo> initWithCoder(platform::KeyedUnarchiver& coder);
};

// One tab button's pictures; pairs apply to the tabs by position.
class KestoPromotionHomeIconsVo : public platform::Object, public platform::Coding {
public:
    KestoPromotionHomeIconsVo() = default;

    std::optional<std::string> normalImage; // "icon_before_ios"
    std::optional<std::string> highLightImage; // "icon_after_ios"
    platform::Value iconType;

    static std::shared_ptr<KestoPromotionHomeIconsVo> wrapperIconsVo(const platform::Value& json);

    static constexpr const char* codingClassName() { return "KestoPromotionHomeIconsVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoPromotionHomeIconsVo> initWithCoder(platform::KeyedUnarchiver& coder);
};

// The whole reply. Outside a sale only showPromotionHomePage is set (false).
class KestoPromotionHomeOperationVo : public platform::Object, public platform::Coding {
public:
    KestoPromotionHomeOperationVo() = default;

    bool showPromotionHomePage = false; // "meta" -> "is_promotion"
    std::shared_ptr<KestoPromotionHomePictureVo> promotionHomePictureVo; // "layout" -> "background"
    std::vector<std::shared_ptr<KestoPromotionHomePromotionVo>> promotionArray;
    std::vector<std::shared_ptr<KestoPromotionHomeSettingVo>> settingArray; // "homesetting"
    std::vector<std::shared_ptr<KestoPromotionHomeIconsVo>> iconsArray;
    // "layout" -> "tip": which deal titles get the tip text in front.
    bool showTianmaoTip = false;
    bool showShopTip = false;
    bool showTaobaoTip = false;
    std::optional<std::string> tip;

    // The stored reply, or nothing; never fails.
    static std::shared_ptr<KestoPromotionHomeOperationVo> wrapperOperationVo(const platform::Value& reply);

    static constexpr const char* codingClassName() { return "KestoPromotionHomeOperationVo"; }
    std::string className() const override { return codingClassName(); }
    // The picture record is not archived.
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoPromotionHomeOperationVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
