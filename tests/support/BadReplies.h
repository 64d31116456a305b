#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a real service sends when things go wrong, for every reply parser's tests: whole
// bodies that are not the expected JSON, and field values of the wrong kind. A parser
// given any of these yields records with absent fields, an empty list, or the failure
// its caller names; it never crashes.
namespace badreplies {

struct Body {
    const char* name;
    std::string text;
};

// Whole reply bodies (served with status 200).
inline const std::vector<Body>& bodies()
{
    static const std::vector<Body> table = {
        {"empty", ""},
        {"blank", " \r\n\t "},
        {"html error page",
            "<html><head><title>502 Bad Gateway</title></head><body><h1>502</h1></body></html>"},
        {"html with json type", "<!DOCTYPE html><html><body>{\"items\": []}</body></html>"},
        {"json null", "null"},
        {"json true", "true"},
        {"json number", "42"},
        {"json text", "\"ok\""},
        {"empty array", "[]"},
        {"empty object", "{}"},
        {"array of junk", "[null, 1, \"x\", true, [], [{}], 1.5]"},
        {"array of empty objects", "[{}, {}]"},
        {"object of nulls",
            "{\"items\": null, \"meta\": null, \"soft\": null, \"tips\": null, \"id\": null}"},
        {"error object", "{\"status\": 500, \"message\": \"服务器异常\", \"error\": {\"code\": -1}}"},
        {"truncated", "[{\"id\": 1, \"title\": \"a"},
        {"trailing garbage", "[{\"id\": 1}] <!-- cache -->"},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']')},
        {"huge number", "[{\"id\": 123456789012345678901234567890, \"banner_type\": 1e400}]"},
        {"bad utf8", std::string("[{\"title\": \"\xff\xfe\"}]")},
        {"nul in text", std::string("[{\"title\": \"a\\u0000b\"}]")},
    };
    return table;
}

// JSON values to put where a field's value belongs.
inline const std::vector<Body>& fieldValues()
{
    static const std::vector<Body> table = {
        {"null", "null"},
        {"number as text", "\"12\""},
        {"text as number", "12"},
        {"double", "-1.5"},
        {"boolean", "true"},
        {"empty text", "\"\""},
        {"array", "[1, \"a\", null]"},
        {"empty array", "[]"},
        {"object", "{\"a\": {\"b\": null}}"},
        {"long text", "\"" + std::string(10000, 'x') + "\""},
    };
    return table;
}

// An object giving every key the same JSON value: {"k1": v, "k2": v, ...}.
inline std::string objectWithEveryKey(const std::vector<std::string_view>& keys, std::string_view value)
{
    std::string json = "{";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) json += ", ";
        json += "\"";
        json += keys[i];
        json += "\": ";
        json += value;
    }
    return json + "}";
}

} // namespace badreplies
