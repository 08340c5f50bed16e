#pragma once
// The environment of the process.
#include <string>
#include <string_view>

namespace zem {

// The value of the environment variable, "" when it is not set.
std::string EnvironmentValue(std::string_view name);

}  // namespace zem
