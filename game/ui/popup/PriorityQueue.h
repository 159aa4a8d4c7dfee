#pragma once
// PriorityQueue<TItem>: waiting items in ascending order of their CompareTo: an item goes in
// before the first queued item that compares greater, so equal items keep their arrival
// order (first in, first out). Contains scans with the items' equality. The popup keeps its
// waiting requests in one.
//
// TItem needs `int CompareTo(const TItem&) const` (negative, zero, positive) and ==.
// Enqueue walks the list (linear in the items queued); Dequeue and Count are constant time.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <list>
#include <utility>

namespace breakroom::game {

template <class TItem>
concept Comparable = requires(const TItem& a, const TItem& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
    { a == b } -> std::convertible_to<bool>;
};

template <Comparable TItem>
class PriorityQueue {
public:
    void Enqueue(TItem data) {
        for (auto it = q.begin(); it != q.end(); ++it) {
            if (it->CompareTo(data) > 0) {
                q.insert(it, std::move(data));
                return;
            }
        }
        q.push_back(std::move(data));
    }
    // The first item, removed. The queue must not be empty (test Count first).
    TItem Dequeue() {
        assert(!q.empty());
        TItem first = std::move(q.front());
        q.pop_front();
        return first;
    }
    bool Contains(const TItem& item) const {
        for (const TItem& queued : q)
            if (queued == item)
                return true;
        return false;
    }
    int Count() const { return static_cast<int>(q.size()); }

    // The items, first to be dequeued first.
    std::list<TItem> q;
};

}  // namespace breakroom::game
