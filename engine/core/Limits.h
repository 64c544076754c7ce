#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace nf {

/// The closed range an authored number must lie in to be taken. Numbers that size work or
/// memory (lengths, counts, rates, picture sizes) are checked against one when they load, so
/// a slip of the pen is refused with a message instead of stalling or exhausting the game.
struct Limit {
    double low;
    double high;

    /// True for a value inside the range; never for NaN.
    bool Holds(double value) const { return value >= low && value <= high; }
};

/// "`key`: `value` is outside `low`..`high`" when `value` breaks `limit`, else empty. The value
/// is printed as the author wrote it would read (1e+09, inf, nan).
template <class T>
std::string LimitProblem(std::string_view key, T value, Limit limit) {
    if (limit.Holds(static_cast<double>(value))) return {};
    return fmt::format("{}: {} is outside {}..{}", key, value, limit.low, limit.high);
}

}  // namespace nf
