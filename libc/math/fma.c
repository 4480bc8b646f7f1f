/* fma and fmaf: x * y + z with one rounding (to nearest, ties to even),
 * in integer arithmetic by GCC's soft-fp (its _FP_FMA, the whole product
 * kept), on every PC the same; the NaNs of the float helpers
 * (libgcc/sfp-machine.h).  No errno: glibc's sets none. */
#include "soft-fp.h"

#include "double.h"
#include "single.h"

double fma(double x, double y, double z)
{
    FP_DECL_EX;
    FP_DECL_D(X);
    FP_DECL_D(Y);
    FP_DECL_D(Z);
    FP_DECL_D(R);
    double result;
    FP_INIT_ROUNDMODE;
    FP_UNPACK_D(X, x);
    FP_UNPACK_D(Y, y);
    FP_UNPACK_D(Z, z);
    FP_FMA_D(R, X, Y, Z);
    FP_PACK_D(result, R);
    FP_HANDLE_EXCEPTIONS;
    return result;
}

float fmaf(float x, float y, float z)
{
    FP_DECL_EX;
    FP_DECL_S(X);
    FP_DECL_S(Y);
    FP_DECL_S(Z);
    FP_DECL_S(R);
    float result;
    FP_INIT_ROUNDMODE;
    FP_UNPACK_S(X, x);
    FP_UNPACK_S(Y, y);
    FP_UNPACK_S(Z, z);
    FP_FMA_S(R, X, Y, Z);
    FP_PACK_S(result, R);
    FP_HANDLE_EXCEPTIONS;
    return result;
}
