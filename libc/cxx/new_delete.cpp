// C++ operator new and delete in all their replaceable forms, over malloc
// and free.  Without exceptions a new that cannot be satisfied reports
// "NAME: out of memory" and exits with status 1 (the exit handlers do not
// run: the program is in no state to run them); the nothrow forms return a
// null pointer.  The aligned forms take a larger block and keep, just
// below the aligned address, the pointer malloc returned.
#include "fatal_report.h"

#include "heap.h"

#include <new>
#include <stdlib.h>

#include <stddef.h>
#include <stdint.h>

namespace std {
const nothrow_t nothrow{};
}

namespace {

constexpr uint8_t EXIT_OUT_OF_MEMORY = 1;

[[noreturn]] void out_of_memory() { fatal_report(": out of memory\r\n", EXIT_OUT_OF_MEMORY); }

void *allocate_aligned(size_t size, size_t alignment)
{
    if (alignment <= HEAP_PAYLOAD_ALIGNMENT)
        return malloc(size);
    const size_t extra = alignment - 1 + sizeof(void *);
    if (size > SIZE_MAX - extra)
        return nullptr;
    void *raw = malloc(size + extra);
    if (!raw)
        return nullptr;
    const uintptr_t aligned =
        (reinterpret_cast<uintptr_t>(raw) + sizeof(void *) + alignment - 1) & ~uintptr_t(alignment - 1);
    reinterpret_cast<void **>(aligned)[-1] = raw;
    return reinterpret_cast<void *>(aligned);
}

void free_aligned(void *pointer, size_t alignment)
{
    if (!pointer)
        return;
    if (alignment <= HEAP_PAYLOAD_ALIGNMENT)
        free(pointer);
    else
        free(static_cast<void **>(pointer)[-1]);
}

void *must(void *pointer)
{
    if (!pointer)
        out_of_memory();
    return pointer;
}

}  // namespace

void *operator new(size_t size) { return must(malloc(size)); }
void *operator new[](size_t size) { return must(malloc(size)); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return malloc(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return malloc(size); }
void *operator new(size_t size, std::align_val_t alignment)
{
    return must(allocate_aligned(size, size_t(alignment)));
}
void *operator new[](size_t size, std::align_val_t alignment)
{
    return must(allocate_aligned(size, size_t(alignment)));
}
void *operator new(size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return allocate_aligned(size, size_t(alignment));
}
void *operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return allocate_aligned(size, size_t(alignment));
}

void operator delete(void *pointer) noexcept { free(pointer); }
void operator delete[](void *pointer) noexcept { free(pointer); }
void operator delete(void *pointer, size_t) noexcept { free(pointer); }
void operator delete[](void *pointer, size_t) noexcept { free(pointer); }
void operator delete(void *pointer, const std::nothrow_t &) noexcept { free(pointer); }
void operator delete[](void *pointer, const std::nothrow_t &) noexcept { free(pointer); }
void operator delete(void *pointer, std::align_val_t alignment) noexcept
{
    free_aligned(pointer, size_t(alignment));
}
void operator delete[](void *pointer, std::align_val_t alignment) noexcept
{
    free_aligned(pointer, size_t(alignment));
}
void operator delete(void *pointer, size_t, std::align_val_t alignment) noexcept
{
    free_aligned(pointer, size_t(alignment));
}
void operator delete[](void *pointer, size_t, std::align_val_t alignment) noexcept
{
    free_aligned(pointer, size_t(alignment));
}
void operator delete(void *pointer, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    free_aligned(pointer, size_t(alignment));
}
void operator delete[](void *pointer, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    free_aligned(pointer, size_t(alignment));
}
