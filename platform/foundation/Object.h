#pragma once

#include <memory>
#include <string>

namespace platform {

// Root of every object with identity: held by std::shared_ptr, observed by std::weak_ptr.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // What "%@" prints for the object.
    virtual std::string description() const;

    template <typename T>
    std::shared_ptr<T> sharedAs()
    {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <typename T>
    std::weak_ptr<T> weakAs()
    {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace platform
