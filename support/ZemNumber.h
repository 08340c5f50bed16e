#pragma once
// Integer power.

namespace zem {

// a to the power n by repeated multiplication from 1 (32-bit wrap-around on overflow);
// n <= 0 gives 1, and a == 0 gives 0 for every n.
int IntPower(int a, int n);

}  // namespace zem
