#pragma once

#include <memory>
#include <utility>

namespace ninefold {

/// One link of a Deque: its element and both neighbours.
template <class T>
class DoublyNode {
public:
    /// Makes an unlinked node holding the element.
    explicit DoublyNode(T data) : Data(std::move(data)) {}

    // A node that moved or copied would leave its neighbours pointing at the old address.
    DoublyNode(const DoublyNode&) = delete;
    DoublyNode& operator=(const DoublyNode&) = delete;

    // Unlinks the chain behind this node one node at a time; letting each unique_ptr free its
    // successor would recurse once per node and overflow the stack on a long chain.
    ~DoublyNode() {
        std::unique_ptr<DoublyNode> rest = std::move(Next);
        while (rest)
            rest = std::move(rest->Next);
    }

    T Data;                            ///< the element
    DoublyNode* Previous = nullptr;    ///< neighbour towards the front; not owned
    std::unique_ptr<DoublyNode> Next;  ///< neighbour towards the back; owned
};

}  // namespace ninefold
