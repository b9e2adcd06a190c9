#pragma once

#include <functional>

// What a widget calls back when it is done (the last ball of a drop has arrived): no arguments,
// no result. The table binds its own member, so a std::function of a small lambda fits without
// allocating.
using MyCallBack = std::function<void()>;
