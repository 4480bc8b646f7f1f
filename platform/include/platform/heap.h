/* The program's heap: malloc, calloc, realloc and free, and (in C++) the
 * operator new and delete of <new>.  In the DOS builds they are the DOS
 * runtime's (platform/dos/runtime/heap.cpp, new_delete.cpp): malloc returns
 * a null pointer when the memory is exhausted, and a new that cannot be
 * satisfied prints "NAME: out of memory" (NAME the program's DOS name) and
 * exits with status 1, the programs being built without exceptions.  Where
 * the memory comes from is the binding's (docs/memory-model.md).  On the
 * simulated PC they are the host C library's and C++ runtime's.
 *
 * realloc(p, 0) frees p and returns a null pointer; malloc(0) returns a
 * distinct pointer; free(nullptr) does nothing. */
#ifndef PLATFORM_HEAP_H
#define PLATFORM_HEAP_H

#include <stddef.h>

/* Every block malloc returns is aligned to this many bytes, two words: 8 in
 * the DOS builds (new with std::align_val_t takes care of larger
 * alignments). */
#define HEAP_PAYLOAD_ALIGNMENT (2 * sizeof(size_t))

/* In C++ these do not throw, as the C library's own declarations say, so
 * that they agree with them whichever comes first. */
#ifdef __cplusplus
#define PLATFORM_HEAP_NOTHROW noexcept
#else
#define PLATFORM_HEAP_NOTHROW
#endif

#ifdef __cplusplus
#if __has_include(<new>)
#include <new>
#else
/* The DOS builds have no C++ library headers: what <new> declares. */
namespace std {
struct nothrow_t {
    explicit nothrow_t() = default;
};
extern const nothrow_t nothrow;
enum class align_val_t : size_t {};
}  // namespace std

void *operator new(size_t size);
void *operator new[](size_t size);
void *operator new(size_t size, const std::nothrow_t &) noexcept;
void *operator new[](size_t size, const std::nothrow_t &) noexcept;
void *operator new(size_t size, std::align_val_t alignment);
void *operator new[](size_t size, std::align_val_t alignment);
void *operator new(size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept;
void *operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept;
void operator delete(void *pointer) noexcept;
void operator delete[](void *pointer) noexcept;
void operator delete(void *pointer, size_t size) noexcept;
void operator delete[](void *pointer, size_t size) noexcept;
void operator delete(void *pointer, const std::nothrow_t &) noexcept;
void operator delete[](void *pointer, const std::nothrow_t &) noexcept;
void operator delete(void *pointer, std::align_val_t alignment) noexcept;
void operator delete[](void *pointer, std::align_val_t alignment) noexcept;
void operator delete(void *pointer, size_t size, std::align_val_t alignment) noexcept;
void operator delete[](void *pointer, size_t size, std::align_val_t alignment) noexcept;
void operator delete(void *pointer, std::align_val_t alignment, const std::nothrow_t &) noexcept;
void operator delete[](void *pointer, std::align_val_t alignment, const std::nothrow_t &) noexcept;

/* Placement new: constructs in storage the caller provides. */
inline void *operator new(size_t, void *place) noexcept { return place; }
inline void *operator new[](size_t, void *place) noexcept { return place; }
inline void operator delete(void *, void *) noexcept { }
inline void operator delete[](void *, void *) noexcept { }
#endif
extern "C" {
#endif

void *malloc(size_t size) PLATFORM_HEAP_NOTHROW;
/* A null pointer when count * size overflows. */
void *calloc(size_t count, size_t size) PLATFORM_HEAP_NOTHROW;
/* On failure returns a null pointer and leaves the block as it was. */
void *realloc(void *pointer, size_t size) PLATFORM_HEAP_NOTHROW;
void free(void *pointer) PLATFORM_HEAP_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif
