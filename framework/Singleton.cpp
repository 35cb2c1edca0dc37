/*
 * Turns compiler type information into readable names, first demangling the full name and then
 * cutting the namespace from it; Singleton.h puts these into error texts and object names.
 */
#include "framework/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace com::brisel::rivenmarks::detail {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The buffer comes from malloc, so it is copied into a string and freed.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    size_t angle = full.find('<');
    // Searching back from '<' keeps template arguments whole: "a::B<c::D>" gives "B<c::D>".
    size_t colon = full.rfind("::", angle == std::string::npos ? full.size() : angle);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace com::brisel::rivenmarks::detail
