#pragma once

#include "game/level/DoublyNode.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <utility>

namespace ninefold {

/// Thrown when an element is asked of an empty deque.
class InvalidOperationException : public std::exception {
public:
    const char* what() const noexcept override;
};

/// Thrown by operations an object does not offer, such as rewinding a deque enumerator.
class NotSupportedException : public std::exception {
public:
    const char* what() const noexcept override;
};

/// Double-ended list of a level's active layers. It owns its nodes; the elements are held by
/// value, so a pointer element is stored and never freed.
template <class T>
class Deque {
    using Node = DoublyNode<T>;

public:
    /// Walks the deque front to back, reading each link only when asked for the next element:
    /// a front added before the first step, or an element added right behind the one last
    /// yielded, is still seen. Removing the element last yielded frees its node, and moving
    /// the deque away leaves the walk pointing at the old object; both invalidate it.
    class Enumerator {
    public:
        explicit Enumerator(const Deque& deque) : deque_(&deque) {}

        /// Steps to the next element; false once the walk has passed the back, and from then on.
        bool MoveNext() {
            if (!started_) {
                started_ = true;
                current_ = deque_->head.get();
            } else if (current_) {
                current_ = current_->Next.get();
            }
            return current_ != nullptr;
        }
        /// The element reached; only valid after MoveNext has returned true.
        const T& Current() const { return current_->Data; }
        /// Always throws NotSupportedException: a walk cannot be rewound.
        [[noreturn]] void Reset() { throw NotSupportedException(); }

    private:
        const Deque* deque_;
        const Node* current_ = nullptr;
        bool started_ = false;
    };

    /// End marker for range-for.
    struct Sentinel {};

    /// Range-for adapter over an Enumerator; begin() takes the first step.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        explicit Iterator(const Deque& deque) : enumerator_(deque) {
            more_ = enumerator_.MoveNext();
        }

        reference operator*() const { return enumerator_.Current(); }
        pointer operator->() const { return &enumerator_.Current(); }
        Iterator& operator++() {
            more_ = enumerator_.MoveNext();
            return *this;
        }
        bool operator==(Sentinel) const { return !more_; }

    private:
        Enumerator enumerator_;
        bool more_ = false;
    };

    Deque() = default;
    Deque(const Deque&) = delete;
    Deque& operator=(const Deque&) = delete;
    Deque(Deque&& other) noexcept
        : head(std::move(other.head)),
          tail(std::exchange(other.tail, nullptr)),
          count(std::exchange(other.count, 0)) {}
    Deque& operator=(Deque&& other) noexcept {
        if (this != &other) {
            head = std::move(other.head);
            tail = std::exchange(other.tail, nullptr);
            count = std::exchange(other.count, 0);
        }
        return *this;
    }
    ~Deque() = default;

    /// Puts the element in front of the current front.
    void AddFirst(T data) {
        auto node = std::make_unique<Node>(std::move(data));
        if (head) {
            head->Previous = node.get();
            node->Next = std::move(head);
        } else {
            tail = node.get();
        }
        head = std::move(node);
        ++count;
    }

    /// Puts the element behind the current back.
    void AddLast(T data) {
        auto node = std::make_unique<Node>(std::move(data));
        if (tail) {
            node->Previous = tail;
            tail->Next = std::move(node);
            tail = tail->Next.get();
        } else {
            head = std::move(node);
            tail = head.get();
        }
        ++count;
    }

    /// Takes the front element off; throws InvalidOperationException when empty.
    T RemoveFirst() {
        if (!head) throw InvalidOperationException();
        std::unique_ptr<Node> removed = std::move(head);
        head = std::move(removed->Next);
        if (head) {
            head->Previous = nullptr;
        } else {
            tail = nullptr;
        }
        --count;
        return std::move(removed->Data);
    }

    /// Takes the back element off; throws InvalidOperationException when empty.
    T RemoveLast() {
        if (!tail) throw InvalidOperationException();
        Node* previous = tail->Previous;
        std::unique_ptr<Node> removed = previous ? std::move(previous->Next) : std::move(head);
        tail = previous;
        --count;
        return std::move(removed->Data);
    }

    /// The front element; throws InvalidOperationException when empty.
    const T& First() const {
        if (!head) throw InvalidOperationException();
        return head->Data;
    }
    /// The back element; throws InvalidOperationException when empty.
    const T& Last() const {
        if (!tail) throw InvalidOperationException();
        return tail->Data;
    }

    std::int32_t Count() const { return count; }
    bool IsEmpty() const { return count == 0; }

    /// Drops every node; the elements themselves are not otherwise touched.
    void Clear() {
        head.reset();
        tail = nullptr;
        count = 0;
    }

    /// True when some element compares equal to data by the element type's own ==.
    bool Contains(const T& data) const {
        for (const Node* node = head.get(); node; node = node->Next.get()) {
            if (node->Data == data) return true;
        }
        return false;
    }

    /// A fresh walk from the front; the front is read on the first MoveNext.
    Enumerator GetEnumerator() const { return Enumerator(*this); }
    Iterator begin() const { return Iterator(*this); }
    Sentinel end() const { return {}; }

private:
    std::unique_ptr<Node> head;
    Node* tail = nullptr;
    std::int32_t count = 0;
};

}  // namespace ninefold
