#include "ZemNumber.h"

#include <cstdint>

namespace zem {

int IntPower(int a, int n) {
    if (a == 0) {
        return 0;
    }
    // Unsigned arithmetic wraps like the 32-bit machine word instead of overflowing.
    std::uint32_t r = 1;
    for (int i = 0; i < n; ++i) {
        r *= static_cast<std::uint32_t>(a);
    }
    return static_cast<int>(r);
}

}  // namespace zem
