/*
 * Decodes a handler's text argument into a dictionary, so that handlers such as those of
 * "loadpage" and "login" can look up keys without checking the input first.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

#include "platform/foundation/Json.h"

using namespace platform;

std::shared_ptr<KestoH5BaseCommand> KestoH5BaseCommand::make(const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5BaseCommand>(bridge);
}

KestoH5BaseCommand::KestoH5BaseCommand(const std::shared_ptr<ScriptBridge>& bridge)
    : javascriptBridge_(bridge)
{
}

Value KestoH5BaseCommand::argumentObject(const std::optional<std::string>& data)
{
    if (data) {
        Value decoded = jsonDecode(*data);
        // An array such as "[1]" decodes too, but falls through to the empty dictionary.
        if (decoded.isDictionary()) return decoded;
    }
    return Value::dictionary({});
}
