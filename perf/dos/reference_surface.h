// The speed harness's limits: for each surface operation, a loop of the
// fewest instructions that make the same stores, written once in
// reference_surface.inc for both builds.  An address is a window address
// (a surface's window_base plus an offset: linear in the 32-bit build, far
// in real mode); so is a list's, which a surface of its own holds (the
// real-mode program's 64 KB have no room for them).
#ifndef PERF_DOS_REFERENCE_SURFACE_H
#define PERF_DOS_REFERENCE_SURFACE_H

#include <stdint.h>

extern "C" {
// `rows` rows of `dwords` doublewords (of `bytes` bytes), `stride` bytes
// from row start to row start: per row REP STOSD (STOSB), ADD, DEC, JNZ.
void reference_fill_rows(uint32_t address, uint32_t dwords, uint32_t rows, uint32_t stride, uint32_t colour);
void reference_fill_row_bytes(uint32_t address, uint32_t bytes, uint32_t rows, uint32_t stride,
                              uint32_t colour);
// The same rows copied from `source`: per row REP MOVSD (MOVSB), two ADDs,
// DEC, JNZ.
void reference_copy_rows(uint32_t destination, uint32_t source, uint32_t dwords, uint32_t rows,
                         uint32_t destination_stride, uint32_t source_stride);
void reference_copy_row_bytes(uint32_t destination, uint32_t source, uint32_t bytes, uint32_t rows,
                              uint32_t destination_stride, uint32_t source_stride);
// `count` pixels down from `address`: per pixel store, ADD, LOOP.
void reference_vline(uint32_t address, uint32_t count, uint32_t pitch, uint32_t colour);
// The pixels at `count` offsets from `address`: per pixel LODSD, store, LOOP.
void reference_store_list(uint32_t address, uint32_t offsets, uint32_t count, uint32_t colour);
// Points (x in the low half, y in the high): per point LODSD, MOVZX, SHR,
// IMUL by the pitch, ADD, the access, LOOP.  get returns the bytes' sum.
void reference_put_points(uint32_t address, const uint32_t *points, uint32_t count, uint32_t pitch,
                          uint32_t colour);
uint8_t reference_get_points(uint32_t address, const uint32_t *points, uint32_t count, uint32_t pitch);
// Rows copied past `transparent` by scanning for runs: per row REPE SCASB
// over transparent pixels, REPNE SCASB over an opaque run, REP MOVSB of it.
void reference_copy_masked(uint32_t destination, uint32_t source, uint32_t width, uint32_t rows,
                           uint32_t destination_stride, uint32_t source_stride, uint32_t transparent);
// Spans from a list: per span its start, REP STOSB (head), REP STOSD,
// REP STOSB (tail).
// A span is four doublewords: offset, head, dwords, tail.
void reference_fill_spans(uint32_t address, uint32_t spans, uint32_t count, uint32_t colour);

// n passes of DEC, JNZ (n > 0).
void reference_count_loop(uint32_t n);
// Whether CPUID reports a time-stamp counter, and its low 32 bits.
uint32_t time_stamp_available(void);
uint32_t time_stamp(void);
}

#endif
