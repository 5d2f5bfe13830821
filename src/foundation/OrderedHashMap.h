#pragma once
// A hash dictionary that walks its pairs in the order their keys were first put in. Overwriting a key
// keeps its place; removing one leaves the others in order; a key put in again after its removal goes
// last. The item tables are authored in the order the pickers show them, and their save step lists
// them in walking order, so that order must survive a save and a load.
//
// Offers the part of std::unordered_map that the tables use; iterators and references stay valid until
// their own entry is removed.
#include <cstddef>
#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

template <class TKey, class TValue, class Hash = std::hash<TKey>> class OrderedHashMap {
    using Entries = std::list<std::pair<const TKey, TValue>>;

public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = std::pair<const TKey, TValue>;
    using size_type = std::size_t;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    OrderedHashMap() = default;
    OrderedHashMap(const OrderedHashMap& other) : entries_(other.entries_) { Reindex(); }
    OrderedHashMap& operator=(const OrderedHashMap& other) {
        if (this != &other) {
            entries_ = Entries(other.entries_); // the keys are const: build anew, do not assign
            Reindex();
        }
        return *this;
    }
    // A moved list keeps its nodes, so the index still points at them.
    OrderedHashMap(OrderedHashMap&&) noexcept = default;
    OrderedHashMap& operator=(OrderedHashMap&&) noexcept = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator find(const TKey& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    const_iterator find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.cend() : const_iterator(it->second);
    }
    size_type count(const TKey& key) const { return index_.count(key); }
    bool contains(const TKey& key) const { return index_.find(key) != index_.end(); }

    TValue& at(const TKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedHashMap::at: no such key");
        return it->second->second;
    }
    const TValue& at(const TKey& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedHashMap::at: no such key");
        return it->second->second;
    }

    TValue& operator[](const TKey& key) { return try_emplace(key).first->second; }

    template <class... Args> std::pair<iterator, bool> try_emplace(const TKey& key, Args&&... args) {
        auto it = index_.find(key);
        if (it != index_.end()) return {it->second, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        iterator added = std::prev(entries_.end());
        index_.emplace(key, added);
        return {added, true};
    }
    std::pair<iterator, bool> insert(const value_type& pair) { return try_emplace(pair.first, pair.second); }
    template <class V> std::pair<iterator, bool> insert_or_assign(const TKey& key, V&& value) {
        auto [it, added] = try_emplace(key, std::forward<V>(value));
        if (!added) it->second = std::forward<V>(value);
        return {it, added};
    }

    size_type erase(const TKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        entries_.erase(it->second);
        index_.erase(it);
        return 1;
    }
    iterator erase(const_iterator pos) {
        index_.erase(pos->first);
        return entries_.erase(pos);
    }

    // Same pairs, whatever their order (as for std::unordered_map).
    friend bool operator==(const OrderedHashMap& a, const OrderedHashMap& b) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a) {
            auto it = b.find(key);
            if (it == b.end() || !(it->second == value)) return false;
        }
        return true;
    }

private:
    void Reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (iterator it = entries_.begin(); it != entries_.end(); ++it)
            index_.emplace(it->first, it);
    }

    Entries entries_;
    std::unordered_map<TKey, iterator, Hash> index_;
};
