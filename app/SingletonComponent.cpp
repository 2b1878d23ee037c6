/*
 * Finds the printable name of a component type, preferring the registered name and otherwise
 * deriving one from the C++ type.
 */
#include "app/SingletonComponent.h"

#include <cxxabi.h>
#include <memory>

namespace BaseSystem
{

std::string SingletonTypeName(std::type_index type)
{
    if (const Platform::TypeInfo* info = Platform::ComponentRegistry::Instance().Find(type))
        return info->name;
    // Unregistered (a test type): spell the C++ name the same way, with dots.
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i)
    {
        // Turns "A::B" into "A.B"; a single colon is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            dotted += '.';
            ++i;
        }
        else
            dotted += name[i];
    }
    return dotted;
}

} // namespace BaseSystem
