#pragma once

#include <string>

namespace platform {

class Object;

// The object's class name as written, without its namespaces ("Foo" for platform::Foo):
// what a search for a screen of a given class compares.
std::string className(const Object& object);

} // namespace platform
