#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// What one share sends: the card's title and body, the pictures, the link and the text
// shown before sending. Archived by the keys of its fields; a copy is a new record of the
// same class.
class QKShareVo : public platform::Object, public platform::Coding {
public:
    QKShareVo() = default;

    std::optional<std::string> title;
    std::optional<std::string> appTitle;
    std::optional<std::string> message;
    platform::DictionaryPtr data;
    platform::Value order;
    std::optional<std::string> imageNormal;
    std::optional<std::string> imageSmall;
    std::optional<std::string> shareUrl;
    std::optional<std::string> previewText;
    // Asks for the app's download link; nothing acts on it. Set on every new record, not
    // archived, not copied.
    bool needAppendMorvelDownload = true;

    // A new record of this record's class with the archived fields (data copied shallowly).
    std::shared_ptr<QKShareVo> copy() const;

    static constexpr const char* codingClassName() { return "QKShareVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKShareVo> initWithCoder(platform::KeyedUnarchiver& coder);

protected:
    // A new empty record of the concrete class.
    virtual std::shared_ptr<QKShareVo> makeEmpty() const { return std::make_shared<QKShareVo>(); }
    void decodeFields(platform::KeyedUnarchiver& coder);
};
