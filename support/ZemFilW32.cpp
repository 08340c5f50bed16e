/*
 * Looks up one environment variable; an empty name or one containing '=' gives "", just like an
 * unset variable.
 */
#include "ZemFilW32.h"

#include <cstdlib>

namespace zem {

std::string EnvironmentValue(std::string_view name) {
    const std::string key(name);
    if (key.empty() || key.find('=') != std::string::npos) {
        return {};
    }
    const char* value = std::getenv(key.c_str());
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace zem
