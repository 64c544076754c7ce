/*
 * Supplies the fixed messages of the deque's exception types; as string literals they need no
 * allocation and outlive the exception object.
 */
#include "game/level/Deque.h"

namespace ninefold {

const char* InvalidOperationException::what() const noexcept {
    return "Operation is not valid due to the current state of the object.";
}

const char* NotSupportedException::what() const noexcept {
    return "Specified method is not supported.";
}

}  // namespace ninefold
