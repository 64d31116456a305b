/*
 * Pulls the character data out of a piece of XML with libxml2's push parser and returns it as
 * UTF-8 without the tags. Text, whitespace and CDATA callbacks append to one string, while entity
 * names are looked up first among libxml2's predefined ones and then in a table of Latin-1 names
 * built once. Parse errors are swallowed, so damaged input gives whatever text was gathered.
 */
#include "platform/foundation/Markup.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>

namespace platform {

namespace {

// The HTML entities of ISO 8859-1, U+00A0 to U+00FF in order.
constexpr const char* Latin1Names[96] = {"nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect",
    "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute",
    "micro", "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc",
    "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde",
    "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave",
    "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml",
    "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml",
    "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};

// Entities handed to the parser as predefined ones, so it passes their text straight to
// the characters callback without looking anything up or loading anything.
class EntityTable {
public:
    EntityTable()
    {
        for (int i = 0; i < 96; ++i) {
            const unsigned cp = 0xA0 + i;
            std::string& text = texts_[Latin1Names[i]];
            // U+00A0 to U+00FF take two bytes in UTF-8. For eacute, U+00E9, the top bits give 0xC3
            // and the low six bits 0xA9.
            text += static_cast<char>(0xC0 | (cp >> 6));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        }
        // Runs once texts_ is complete, because each entity points into that map's strings.
        // std::map keeps its nodes in place, so the pointers hold as long as texts_ is left
        // unchanged.
        for (auto& [name, text] : texts_) {
            xmlEntity entity;
            std::memset(&entity, 0, sizeof entity);
            entity.type = XML_ENTITY_DECL;
            entity.name = reinterpret_cast<const xmlChar*>(name.c_str());
            entity.content = reinterpret_cast<xmlChar*>(text.data());
            entity.orig = entity.content;
            entity.length = static_cast<int>(text.size());
            entity.etype = XML_INTERNAL_PREDEFINED_ENTITY;
            entities_[name] = entity;
        }
    }

    // The table keeps ownership of the entity; a name it does not hold gives null.
    xmlEntityPtr find(const xmlChar* name)
    {
        const auto found = entities_.find(reinterpret_cast<const char*>(name));
        return found == entities_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, xmlEntity, std::less<>> entities_;
};

EntityTable& entityTable()
{
    // Built on first use and kept until the program ends, so entities handed to a parser outlast
    // its context.
    static EntityTable table;
    return table;
}

void onCharacters(void* context, const xmlChar* chars, int length)
{
    // chars is not NUL-terminated and one run of text may arrive in several calls, so each piece
    // is appended by its length.
    static_cast<std::string*>(context)->append(
        reinterpret_cast<const char*>(chars), static_cast<std::size_t>(length));
}

xmlEntityPtr onGetEntity(void*, const xmlChar* name)
{
    if (xmlEntityPtr predefined = xmlGetPredefinedEntity(name)) return predefined;
    return entityTable().find(name);
}

// Errors and warnings are expected input here; keep them off stderr.
void onMessage(void*, const char*, ...) { }
void onStructuredError(void*, xmlErrorPtr) { }

// xmlFreeParserCtxt leaves myDoc to its caller, so the document has to be freed here too.
struct ContextFreer {
    void operator()(xmlParserCtxtPtr context) const
    {
        // A document type declaration makes the parser start a document of its own.
        if (context->myDoc) xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
        xmlFreeParserCtxt(context);
    }
};

} // namespace

std::string markupCharacterData(std::string_view xml)
{
    std::string text;
    // xmlParseChunk takes its length as an int; longer input gives an empty text, not a truncated
    // one.
    if (xml.empty() || xml.size() > static_cast<std::size_t>(INT_MAX)) return text;
    entityTable();

    xmlSAXHandler sax;
    // Callbacks left null are skipped, which is how tags and comments drop out.
    std::memset(&sax, 0, sizeof sax);
    // libxml2 checks this mark before it uses serror.
    sax.initialized = XML_SAX2_MAGIC;
    sax.characters = onCharacters;
    sax.ignorableWhitespace = onCharacters;
    sax.cdataBlock = onCharacters;
    sax.getEntity = onGetEntity;
    sax.warning = onMessage;
    sax.error = onMessage;
    sax.fatalError = onMessage;
    sax.serror = onStructuredError;
    // No entity declarations, no external subset: a document's DTD defines nothing.

    std::unique_ptr<xmlParserCtxt, ContextFreer> context(
        xmlCreatePushParserCtxt(&sax, &text, nullptr, 0, nullptr));
    if (!context) return text;
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET);
    // The closing 1 marks this as the last chunk. The result is ignored, so text collected before
    // an error is still returned.
    xmlParseChunk(context.get(), xml.data(), static_cast<int>(xml.size()), 1);
    return text;
}

} // namespace platform
