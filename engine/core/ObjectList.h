#pragma once

#include <memory>
#include <vector>

namespace nf {

class SceneObject;

/// An ordered list of owned scene objects (the roots of a scene, the children of an object) in
/// which taking an object out costs the same however long the list is: the entry becomes a gap,
/// closed the next time the list is read by position. Clearing a level of ten thousand layers
/// must not cost ten thousand shifts of the list.
class ObjectList {
public:
    /// Appends an object at the end.
    void Add(std::unique_ptr<SceneObject> object);
    /// Takes an object that is in this list out of it.
    std::unique_ptr<SceneObject> Take(SceneObject& object);
    /// Number of objects.
    int Count() const;
    /// The object at a position.
    SceneObject& At(int index) const;
    /// Calls `visit` for each object in order until it returns true; true if one did. Objects
    /// taken out while it runs are skipped; the list is not reordered while it runs.
    template <class F>
    bool AnyOf(F&& visit) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] && visit(*items_[i])) return true;
        }
        return false;
    }
    /// Destroys every object left in the list.
    void Clear();

private:
    void CloseGaps() const;

    // Gaps are closed lazily from const readers, hence mutable.
    mutable std::vector<std::unique_ptr<SceneObject>> items_;
    mutable std::size_t gaps_ = 0;
};

}  // namespace nf
