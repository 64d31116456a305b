#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform {

// Root of every object with identity: held by std::shared_ptr, observed by std::weak_ptr.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // What "%@" prints for the object.
    virtual std::string description() const;

    template <typename T> std::shared_ptr<T> sharedAs()
    {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <typename T> std::weak_ptr<T> weakAs()
    {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;

    // The passkey of classes whose objects live in shared ownership (views, controllers,
    // layers, recognizers, animations): their constructors take it first. Only the class
    // family and makeShared can make one, so such an object is made through its make()
    // or makeShared<T>(), never on the stack, where shared_from_this would fail.
    struct MakeKey {
        explicit MakeKey() = default;
    };
    template <typename T, typename... Args> friend std::shared_ptr<T> makeShared(Args&&... args);
};

// Makes a T whose constructors take Object::MakeKey, in shared ownership.
template <typename T, typename... Args> std::shared_ptr<T> makeShared(Args&&... args)
{
    return std::make_shared<T>(Object::MakeKey {}, std::forward<Args>(args)...);
}

using ObjectPtr = std::shared_ptr<Object>;

} // namespace platform
