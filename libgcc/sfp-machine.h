/*
 * The machine description GCC's soft-fp (libgcc/soft-fp, extracted into the
 * build tree by soft_fp.cmake) asks of its user, for the float and double
 * helpers of both DOS builds: 32-bit words (an i386, in 16-bit or 32-bit
 * code), little-endian, and nothing that reads or sets a coprocessor.
 *
 * - Rounding is to nearest, ties to even, always (soft-fp's default when
 *   FP_ROUNDMODE is left undefined); no exception flags are kept (the FP_EX_
 *   masks are left undefined, so soft-fp compiles their bookkeeping away).
 * - NaNs, the rule both the x87 path and this one follow: an operation with
 *   a NaN operand returns that NaN quieted (payload and sign kept); with two,
 *   the first operand's; an invalid operation on numbers (0 * inf, inf - inf,
 *   0 / 0, inf / inf) returns the default NaN, negative with only the quiet
 *   bit set (FFF8000000000000h, FFC00000h).  That is what SSE gives for
 *   a op b computed with a as the destination, and what the x87 gives but
 *   for two NaNs, where it keeps the larger significand: the x87 path hands
 *   every NaN result to this code (x87_or_soft.h).
 * - Multiplication through the 32 x 32 -> 64-bit MUL, division through the
 *   64 / 32-bit DIV (longlong.h's i386 forms), both 386 instructions.
 */
#ifndef DOS_FLOAT_SFP_MACHINE_H
#define DOS_FLOAT_SFP_MACHINE_H

#define _FP_W_TYPE_SIZE 32
#define _FP_W_TYPE unsigned int
#define _FP_WS_TYPE signed int
#define _FP_I_TYPE int

#define _FP_MUL_MEAT_S(R, X, Y) _FP_MUL_MEAT_1_wide(_FP_WFRACBITS_S, R, X, Y, umul_ppmm)
#define _FP_MUL_MEAT_D(R, X, Y) _FP_MUL_MEAT_2_wide(_FP_WFRACBITS_D, R, X, Y, umul_ppmm)
#define _FP_DIV_MEAT_S(R, X, Y) _FP_DIV_MEAT_1_udiv_norm(S, R, X, Y)
#define _FP_DIV_MEAT_D(R, X, Y) _FP_DIV_MEAT_2_udiv(D, R, X, Y)
/* The whole product, for fma (libc/math/fma.c). */
#define _FP_MUL_MEAT_DW_S(R, X, Y) _FP_MUL_MEAT_DW_1_wide(_FP_WFRACBITS_S, R, X, Y, umul_ppmm)
#define _FP_MUL_MEAT_DW_D(R, X, Y) _FP_MUL_MEAT_DW_2_wide(_FP_WFRACBITS_D, R, X, Y, umul_ppmm)

/* The default NaN: sign set, quiet bit set, the rest of the fraction 0. */
#define _FP_NANFRAC_S _FP_QNANBIT_S
#define _FP_NANFRAC_D _FP_QNANBIT_D, 0
#define _FP_NANSIGN_S 1
#define _FP_NANSIGN_D 1
/* An operand's NaN is kept (quieted: the fraction's top bit set). */
#define _FP_KEEPNANFRACP 1
#define _FP_QNANNEGATEDP 0
/* Two NaN operands: the first one's. */
#define _FP_CHOOSENAN(fs, wc, R, X, Y, OP)                                                                   \
    do {                                                                                                     \
        R##_s = X##_s;                                                                                       \
        _FP_FRAC_COPY_##wc(R, X);                                                                            \
        R##_c = FP_CLS_NAN;                                                                                  \
    } while (0)

/* Only the underflow flag depends on it, and there are no flags. */
#define _FP_TININESS_AFTER_ROUNDING 1

#define __LITTLE_ENDIAN 1234
#define __BIG_ENDIAN 4321
#define __BYTE_ORDER __LITTLE_ENDIAN

/* The comparisons return int (gcc's __libgcc_cmp_return__ on i386); __nedf2
 * is __eqdf2 under a second name, __gtdf2 __gedf2, __ltdf2 __ledf2.  Two
 * steps, so that names renamed by -D are expanded before they are quoted. */
#define CMPtype int
#define strong_alias(name, aliasname) dos_float_alias(name, aliasname)
#define dos_float_alias(name, aliasname) extern __typeof(name) aliasname __attribute__((alias(#name)));

#endif
