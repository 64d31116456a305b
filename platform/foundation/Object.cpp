/*
 * Builds the default text for an object, such as "<Foo: 0x...>", from its dynamic type and its
 * address. Both className overloads use typeid, which sees the derived class because Object has
 * virtual functions.
 */
#include "platform/foundation/Object.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "platform/foundation/ClassName.h"

namespace platform {

namespace {

// The class name as written, without its namespaces ("Foo" for platform::Foo).
std::string className(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; freeing null after a failure is harmless.
    std::free(demangled);
    // Template names stay whole, because the last "::" may lie inside the arguments: cutting
    // "a::Box<a::Item>" there would leave "Item>".
    if (name.find('<') == std::string::npos) {
        auto colon = name.rfind("::");
        if (colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}

} // namespace

std::string className(const Object& object)
{
    return className(typeid(object));
}

std::string Object::description() const
{
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className(typeid(*this)) + ": " + address + ">";
}

} // namespace platform
