/*
 * Builds preference keys and does integer arithmetic that stops at the int limits: the operation
 * runs in a wider type first and is narrowed only once it is known to fit.
 */
#include "game/common/GameTypes.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ninefold {

namespace {
int Clamp(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}
}  // namespace

std::string CircleKey(CirclesOfHell circle, std::string_view suffix) {
    std::string key = nf::EnumName(circle);
    key.append(suffix);
    return key;
}

int SaturatingAdd(int a, int b) {
    // One operand is widened before the addition; adding as ints would overflow before `Clamp` saw
    // the result.
    return Clamp(static_cast<std::int64_t>(a) + b);
}

int SaturatingSub(int a, int b) {
    return Clamp(static_cast<std::int64_t>(a) - b);
}

int TruncateToInt(float value) {
    // NaN fails both limit comparisons below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(value)) return 0;
    // Compared as doubles: the int limits are not all representable as floats.
    const double truncated = std::trunc(static_cast<double>(value));
    // Infinities are caught by these two comparisons as well; an ordinary -2.7 passes both and
    // gives -2.
    if (truncated <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (truncated >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

}  // namespace ninefold
