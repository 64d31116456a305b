#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScriptBridge.h"

// The base of the objects that answer page script's named calls on a bridge host: each
// command registers its names on the host's bridge, which it holds weakly (the host owns
// both). Main thread.
class KestoH5BaseCommand : public platform::Object {
public:
    using ResponseCallback = platform::ScriptBridge::ResponseCallback;

    // initWithJavaScriptBridge:
    static std::shared_ptr<KestoH5BaseCommand> make(const std::shared_ptr<platform::ScriptBridge>& bridge);
    explicit KestoH5BaseCommand(const std::shared_ptr<platform::ScriptBridge>& bridge);

    // Registers the command's names; the base registers none.
    virtual void registerHandler() { }

    std::shared_ptr<platform::ScriptBridge> javascriptBridge() const { return javascriptBridge_.lock(); }

    // A handler's argument: the JSON object the text holds, with mutable containers; an
    // empty dictionary when the text is missing, not JSON or not an object, so every key
    // then reads as missing.
    static platform::Value argumentObject(const std::optional<std::string>& data);

protected:
    // Registers name on the bridge for a handler that runs with the command, which the
    // bridge holds weakly: a call after the command is gone does nothing.
    template <typename Command>
    void registerOwnHandler(const std::string& name,
        std::function<void(Command&, const std::optional<std::string>&, ResponseCallback)> handler)
    {
        auto bridge = javascriptBridge();
        if (!bridge || !handler) return;
        std::weak_ptr<Command> weak = std::static_pointer_cast<Command>(shared_from_this());
        bridge->registerHandler(name,
            [weak, handler = std::move(handler)](
                const std::optional<std::string>& data, ResponseCallback reply) {
                if (auto self = weak.lock()) handler(*self, data, std::move(reply));
            });
    }

private:
    std::weak_ptr<platform::ScriptBridge> javascriptBridge_;
};
