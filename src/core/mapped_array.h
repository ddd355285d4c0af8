#pragma once
// A large array in pages of its own, given back to the system the moment it goes.
#include <cstddef>
#include <new>
#include <type_traits>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace velmot {

// `count` elements of T, every byte zero (as value-initialised doubles are), mapped from the
// system directly instead of taken from the allocator. Once the allocator has handed out and
// taken back a block of tens of megabytes, it serves the next from its own heap and keeps that
// heap's pages when the block is freed again; a mapping of its own is unmapped at once. Throws
// std::bad_alloc when the system has no memory for it.
template <class T>
class MappedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    explicit MappedArray(std::size_t count) : count_(count) {
        if (count_ == 0) return;
#ifdef __linux__
        void* p =
            mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<T*>(p);
#else
        data_ = new T[count_]();
#endif
    }
    ~MappedArray() {
        if (data_ == nullptr) return;
#ifdef __linux__
        munmap(data_, bytes());
#else
        delete[] data_;
#endif
    }
    MappedArray(const MappedArray&) = delete;
    MappedArray& operator=(const MappedArray&) = delete;

    std::size_t size() const {
        return count_;
    }
    T& operator[](std::size_t i) {
        return data_[i];
    }
    const T& operator[](std::size_t i) const {
        return data_[i];
    }

  private:
    std::size_t bytes() const {
        return count_ * sizeof(T);
    }

    std::size_t count_;
    T* data_ = nullptr;
};

}  // namespace velmot
