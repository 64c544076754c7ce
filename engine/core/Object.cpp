#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>

namespace nf {

Object::~Object() {
    Kill();
}

void Object::Kill() {
    alive_ = false;
    if (!anchor_) return;
    anchor_->target = nullptr;
    if (anchor_->handles == 0) delete anchor_;
    anchor_ = nullptr;
}

detail::Anchor* Object::AnchorForHandle() {
    if (!alive_) return nullptr;
    if (!anchor_) anchor_ = new detail::Anchor{this, 0};
    return anchor_;
}

}  // namespace nf

namespace nf::detail {

void ReportEmptyHandle() {
    // Reaching through an empty handle is a programming error; stop here with a clear message
    // instead of touching memory that is gone.
    std::fputs("[error] an empty handle was dereferenced\n", stderr);
    std::abort();
}

}  // namespace nf::detail
