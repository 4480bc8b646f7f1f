/* Square roots in integer arithmetic: soft-fp's own square root (FP_SQRT,
 * a digit-by-digit root in op-common.h), for which libgcc has no entry
 * point, put together as soft-fp's other operations are.  Correctly
 * rounded to nearest; sqrt(-0) = -0, a negative operand gives the default
 * NaN, a NaN comes back quieted (sfp-machine.h). */
/* soft-fp.h first: the formats' headers build on it. */
#include "soft-fp.h"

#include "double.h"
#include "single.h"

DFtype soft_sqrtdf2(DFtype a);
SFtype soft_sqrtsf2(SFtype a);

DFtype soft_sqrtdf2(DFtype a)
{
    FP_DECL_EX;
    FP_DECL_D(A);
    FP_DECL_D(R);
    DFtype r;
    FP_INIT_ROUNDMODE;
    FP_UNPACK_D(A, a);
    FP_SQRT_D(R, A);
    FP_PACK_D(r, R);
    FP_HANDLE_EXCEPTIONS;
    return r;
}

SFtype soft_sqrtsf2(SFtype a)
{
    FP_DECL_EX;
    FP_DECL_S(A);
    FP_DECL_S(R);
    SFtype r;
    FP_INIT_ROUNDMODE;
    FP_UNPACK_S(A, a);
    FP_SQRT_S(R, A);
    FP_PACK_S(r, R);
    FP_HANDLE_EXCEPTIONS;
    return r;
}
