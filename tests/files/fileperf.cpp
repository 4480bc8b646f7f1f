// FILEPERF: the speed of 1 MB written and read back through fwrite and
// fread (binary), in DOSBox at fixed cycles (run_tests.sh perf): in pieces
// of 16 KB from the program's static memory, and in the 32-bit build also
// in one call from the heap (every byte through the transfer buffer).
// Prints "NAME: N ms, N KB/s" for each; timed by timer_ms.
#include <gfx/gfx.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

constexpr uint32_t total_bytes = 1u << 20;
constexpr uint32_t piece_bytes = 16 * 1024;
char piece[piece_bytes];

void report(const char *name, uint32_t ms)
{
    printf("%s: %lu ms, %lu KB/s\n", name, static_cast<unsigned long>(ms),
           static_cast<unsigned long>(ms == 0 ? 0 : (total_bytes / 1024) * 1000 / ms));
}

bool time_pieces()
{
    FILE *f = fopen("PERF.DAT", "wb");
    if (f == nullptr)
        return false;
    uint32_t start = timer_ms();
    for (uint32_t done = 0; done < total_bytes; done += piece_bytes)
        if (fwrite(piece, 1, piece_bytes, f) != piece_bytes)
            return false;
    if (fclose(f) != 0)
        return false;
    report("write 1 MB in 16 KB pieces", timer_ms() - start);
    f = fopen("PERF.DAT", "rb");
    start = timer_ms();
    for (uint32_t done = 0; done < total_bytes; done += piece_bytes)
        if (fread(piece, 1, piece_bytes, f) != piece_bytes)
            return false;
    report("read 1 MB in 16 KB pieces", timer_ms() - start);
    return fclose(f) == 0;
}

#if !PLATFORM_16BIT
bool time_heap()
{
    char *data = static_cast<char *>(malloc(total_bytes));
    FILE *f = fopen("PERF.DAT", "wb");
    if (data == nullptr || f == nullptr)
        return false;
    uint32_t start = timer_ms();
    if (fwrite(data, 1, total_bytes, f) != total_bytes || fclose(f) != 0)
        return false;
    report("write 1 MB from the heap in one call", timer_ms() - start);
    f = fopen("PERF.DAT", "rb");
    start = timer_ms();
    if (fread(data, 1, total_bytes, f) != total_bytes)
        return false;
    report("read 1 MB into the heap in one call", timer_ms() - start);
    return fclose(f) == 0;
}
#endif

}  // namespace

int main()
{
    for (uint32_t i = 0; i < piece_bytes; i++)
        piece[i] = char(i);
    bool ok = time_pieces();
#if !PLATFORM_16BIT
    ok = ok && time_heap();
#endif
    remove("PERF.DAT");
    if (!ok)
        printf("FILEPERF: a file operation failed\n");
    return ok ? 0 : 1;
}
