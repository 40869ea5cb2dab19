/*
 * Seeds runs from the system clock, so calls within one millisecond agree.
 */
#include "engine/Random.h"

#include <chrono>

namespace Random {

std::uint64_t ClockSeed() {
    using namespace std::chrono;
    const auto Now = system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(Now).count());
}

}  // namespace Random
