/*
 * Keeps owned objects in order while each object stores its own slot, so Take needs no search; it
 * leaves a null gap, which Count and At close before they read.
 */
#include "engine/core/ObjectList.h"

#include "engine/core/SceneObject.h"

namespace nf {

void ObjectList::Add(std::unique_ptr<SceneObject> object) {
    object->listSlot_ = items_.size();
    items_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> ObjectList::Take(SceneObject& object) {
    const std::size_t slot = object.listSlot_;
    if (slot >= items_.size() || items_[slot].get() != &object) return nullptr;
    ++gaps_;
    return std::move(items_[slot]);
}

int ObjectList::Count() const {
    CloseGaps();
    return static_cast<int>(items_.size());
}

SceneObject& ObjectList::At(int index) const {
    CloseGaps();
    return *items_.at(static_cast<std::size_t>(index));
}

void ObjectList::Clear() {
    items_.clear();
    gaps_ = 0;
}

void ObjectList::CloseGaps() const {
    if (gaps_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        items_[i]->listSlot_ = kept;
        // With A, gap, C the last entry moves to slot 1, and the resize to 2 drops the emptied
        // tail.
        items_[kept++] = std::move(items_[i]);
    }
    items_.resize(kept);
    gaps_ = 0;
}

}  // namespace nf
