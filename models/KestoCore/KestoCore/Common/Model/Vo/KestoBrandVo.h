#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One brand sale: a brand offering a group of deals for a while, with its logo, wide
// picture, lowest price and discount, discount rules and start and end times. Every text
// may be absent; the service's brand object fills it (fromJson).
class KestoBrandVo : public platform::Object, public platform::Coding {
public:
    std::optional<std::string> title;
    std::optional<std::string> name;
    std::optional<std::string> iconImageURL;
    // The sale went on line today.
    bool isNewDeal = false;
    // The number of deals in the sale, "%d".
    std::optional<std::string> limit;
    // End and start of the sale, "yyyy-MM-dd HH:mm:ss" local time.
    std::optional<std::string> deadline;
    std::optional<std::string> beginTime;
    std::optional<std::string> dealImageURL1;
    std::optional<std::string> dealImageURL2;
    // The lowest price as yuan ("9.9"), from whole fen.
    std::optional<std::string> price1;
    std::optional<std::string> price2;
    // The lowest discount as the service writes it; "0.0" means none.
    std::optional<std::string> discount1;
    std::optional<std::string> discount2;
    std::optional<std::string> discountLeft;
    // The non-empty rule texts joined by single blanks.
    std::optional<std::string> descriString;

    // A brand object of a brand list reply; a JSON null or a value of the wrong kind reads
    // as absent.
    static std::shared_ptr<KestoBrandVo> fromJson(const platform::Value& object);
    // The thirteen coded fields; deadline and isNewDeal stay unset.
    std::shared_ptr<KestoBrandVo> copy() const;

    static constexpr const char* codingClassName() { return "KestoBrandVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoBrandVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
