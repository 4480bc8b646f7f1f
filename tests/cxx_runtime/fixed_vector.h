// A vector of at most `capacity` items in place, usable in constant
// expressions: a constexpr table is computed by the compiler, and a global
// one is initialised before any constructor runs.
#ifndef TESTS_CXX_RUNTIME_FIXED_VECTOR_H
#define TESTS_CXX_RUNTIME_FIXED_VECTOR_H

template <typename T, unsigned capacity> class fixed_vector {
public:
    constexpr fixed_vector() = default;

    // Returns false, and keeps nothing, when full.
    constexpr bool push_back(const T &item)
    {
        if (size_ == capacity)
            return false;
        items_[size_++] = item;
        return true;
    }

    constexpr unsigned size() const { return size_; }
    constexpr const T &operator[](unsigned i) const { return items_[i]; }
    constexpr const T *begin() const { return items_; }
    constexpr const T *end() const { return items_ + size_; }

private:
    T items_[capacity] = {};
    unsigned size_ = 0;
};

#endif
