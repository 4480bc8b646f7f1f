/* FLTCHK: float and double + - * /, square roots, comparisons and conversions over
 * operands drawn from operands.c's seeded generator, one checksum line of
 * results per operation.  Built as a DOS program, where every operation is
 * a call of the float helpers (on the x87 or in integer arithmetic: the
 * first line says which), and with FLOAT_CHECK_HOST as the host's
 * reference, on SSE (reference_ops.h): the lines must match.  With
 * FLOAT_CHECK_VERBOSE each case is printed as well ("name a b result" in
 * hex), for finding the one that differs. */
#include "operands.h"

#include <stdint.h>

#ifdef FLOAT_CHECK_HOST
#include "reference_ops.h"

#include <stdio.h>

/* Feeds generated bit patterns to each operation and folds the bits of the results into a checksum
   per operation. The macros choose the implementation under test, so the same four functions run
   in both builds. Each function seeds its own operand source, draws its cases in a loop and prints
   its checksums after it. The sums depend on the order of the results, so seeds, case count and
   the order of draws have to be the same in both builds. */
#define ADD_D reference_add_d
#define SUB_D reference_sub_d
#define MUL_D reference_mul_d
#define DIV_D reference_div_d
#define ADD_F reference_add_f
#define SUB_F reference_sub_f
#define MUL_F reference_mul_f
#define DIV_F reference_div_f
#define SQRT_D reference_sqrt_d
#define SQRT_F reference_sqrt_f
#define INT32_D reference_int32_d
#define UINT32_D reference_uint32_d
#define INT64_D reference_int64_d
#define UINT64_D reference_uint64_d
#define INT32_F reference_int32_f
#define UINT32_F reference_uint32_f
#define INT64_F reference_int64_f
#define UINT64_F reference_uint64_f
#else

#include <stdio.h>

#include "float_unit.h"
#include "square_root.h"

/* The operands arrive as parameters and the result leaves as a return value, which gives the
   operators the same call form as the reference functions. */
static double add_d(double a, double b) { return a + b; }
static double sub_d(double a, double b) { return a - b; }
static double mul_d(double a, double b) { return a * b; }
static double div_d(double a, double b) { return a / b; }
static float add_f(float a, float b) { return a + b; }
static float sub_f(float a, float b) { return a - b; }
static float mul_f(float a, float b) { return a * b; }
static float div_f(float a, float b) { return a / b; }
#define ADD_D add_d
#define SUB_D sub_d
#define MUL_D mul_d
#define DIV_D div_d
#define ADD_F add_f
#define SUB_F sub_f
#define MUL_F mul_f
#define DIV_F div_f
/* The helpers are called by name, so the local variables called sqrt below don't get in the way. */
#define SQRT_D __sqrtdf2
#define SQRT_F __sqrtsf2
/* C defines these casts only where the truncated value fits the type. For other operands the lines
   agree only if the reference gives what this build's conversion gives. */
#define INT32_D(x) ((int32_t)(x))
#define UINT32_D(x) ((uint32_t)(x))
#define INT64_D(x) ((int64_t)(x))
#define UINT64_D(x) ((uint64_t)(x))
#define INT32_F(x) ((int32_t)(x))
#define UINT32_F(x) ((uint32_t)(x))
#define INT64_F(x) ((int64_t)(x))
#define UINT64_F(x) ((uint64_t)(x))
#endif

#ifndef FLOAT_CHECK_CASES
/* Can be set from the compiler's command line, but to the same value for both builds, as every
   case enters the sums. */
#define FLOAT_CHECK_CASES 3000
#endif

/* Copies the representation instead of converting the number: 0x3FF0000000000000 becomes 1.0.
   memcpy does this without breaking C's aliasing rules, as a pointer cast would. */
static double as_double(uint64_t bits)
{
    double x;
    __builtin_memcpy(&x, &bits, sizeof x);
    return x;
}

static float as_float(uint32_t bits)
{
    float x;
    __builtin_memcpy(&x, &bits, sizeof x);
    return x;
}

/* Results are summed as bits because == would hide differences: -0.0 equals 0.0 but has the top
   bit set, and a NaN doesn't even equal itself. */
static uint64_t double_bits(double x)
{
    uint64_t bits;
    __builtin_memcpy(&bits, &x, sizeof bits);
    return bits;
}

static uint32_t float_bits(float x)
{
    uint32_t bits;
    __builtin_memcpy(&bits, &x, sizeof bits);
    return bits;
}

/* One line per operation: its name and a checksum of its results. */
typedef struct checksum {
    const char *name;
    uint64_t sum;
} checksum;

/* Only result enters the sum; a and b are there for the verbose line, and operations on one
   operand pass 0 for b. */
static void add_result(checksum *c, uint64_t a, uint64_t b, uint64_t result)
{
#ifdef FLOAT_CHECK_VERBOSE
    printf("%s %016llx %016llx %016llx\n", c->name, (unsigned long long)a, (unsigned long long)b,
           (unsigned long long)result);
#else
    (void)a, (void)b;
#endif
    c->sum ^= result;
    /* Rotates left by 13 and adds a constant, modulo 2^64. The rotation makes order count, and the
       constant keeps zero results from leaving the sum at 0. A first result of 1 gives 1, then
       0x2000, then 0x9E3779B97F4A9C15. For a given result each step can be undone, so a single
       differing result always changes the final sum. */
    c->sum = (c->sum << 13 | c->sum >> 51) + 0x9E3779B97F4A7C15u;
}

static void print_checksum(const checksum *c) { printf("%s %016llx\n", c->name, (unsigned long long)c->sum); }

/* Each operation's bits of a < b, <=, >, >=, ==, != and unordered. */
#define COMPARISONS(a, b)                                                                                    \
    ((unsigned)((a) < (b)) | (unsigned)((a) <= (b)) << 1 | (unsigned)((a) > (b)) << 2 |                      \
     (unsigned)((a) >= (b)) << 3 | (unsigned)((a) == (b)) << 4 | (unsigned)((a) != (b)) << 5 |               \
     (unsigned)__builtin_isunordered(a, b) << 6)

static void double_pairs(void)
{
    checksum add = {"add.d", 0}, sub = {"sub.d", 0}, mul = {"mul.d", 0}, div = {"div.d", 0};
    checksum compare = {"compare.d", 0}, narrow = {"double_to_float", 0}, sqrt = {"sqrt.d", 0};
    /* Local to the function, so adding draws here leaves the operands of the other three functions
       as they are. */
    operand_source source = {0x0123456789ABCDEFu};
    for (int i = 0; i < FLOAT_CHECK_CASES; i++) {
        uint64_t ab, bb;
        next_double_pair(&source, &ab, &bb);
        const double a = as_double(ab), b = as_double(bb);
        add_result(&add, ab, bb, double_bits(ADD_D(a, b)));
        add_result(&sub, ab, bb, double_bits(SUB_D(a, b)));
        add_result(&mul, ab, bb, double_bits(MUL_D(a, b)));
        add_result(&div, ab, bb, double_bits(DIV_D(a, b)));
        /* Seven bits per pair: 1 and 2 give <, <= and !=, which is 0x23; equal values give 0x1A; a
           NaN on either side gives only != and unordered, 0x60. */
        add_result(&compare, ab, bb, COMPARISONS(a, b));
        add_result(&narrow, ab, 0, float_bits((float)a));
        add_result(&sqrt, ab, 0, double_bits(SQRT_D(a)));
    }
    print_checksum(&add);
    print_checksum(&sub);
    print_checksum(&mul);
    print_checksum(&div);
    print_checksum(&compare);
    print_checksum(&narrow);
    print_checksum(&sqrt);
}

/* The same scheme in single precision. The 32-bit patterns widen to 64 bits with a zero upper half
   before they are summed. */
static void float_pairs(void)
{
    checksum add = {"add.f", 0}, sub = {"sub.f", 0}, mul = {"mul.f", 0}, div = {"div.f", 0};
    checksum compare = {"compare.f", 0}, widen = {"float_to_double", 0}, sqrt = {"sqrt.f", 0};
    operand_source source = {0xFEDCBA9876543210u};
    for (int i = 0; i < FLOAT_CHECK_CASES; i++) {
        uint32_t ab, bb;
        next_float_pair(&source, &ab, &bb);
        const float a = as_float(ab), b = as_float(bb);
        add_result(&add, ab, bb, float_bits(ADD_F(a, b)));
        add_result(&sub, ab, bb, float_bits(SUB_F(a, b)));
        add_result(&mul, ab, bb, float_bits(MUL_F(a, b)));
        add_result(&div, ab, bb, float_bits(DIV_F(a, b)));
        add_result(&compare, ab, bb, COMPARISONS(a, b));
        add_result(&widen, ab, 0, double_bits((double)a));
        add_result(&sqrt, ab, 0, float_bits(SQRT_F(a)));
    }
    print_checksum(&add);
    print_checksum(&sub);
    print_checksum(&mul);
    print_checksum(&div);
    print_checksum(&compare);
    print_checksum(&widen);
    print_checksum(&sqrt);
}

static void to_integers(void)
{
    checksum d32 = {"double_to_int32", 0}, du32 = {"double_to_uint32", 0};
    checksum d64 = {"double_to_int64", 0}, du64 = {"double_to_uint64", 0};
    checksum f32 = {"float_to_int32", 0}, fu32 = {"float_to_uint32", 0};
    checksum f64 = {"float_to_int64", 0}, fu64 = {"float_to_uint64", 0};
    operand_source source = {0x5555AAAA3333CCCCu};
    for (int i = 0; i < FLOAT_CHECK_CASES; i++) {
        const uint64_t db = next_double_to_convert(&source);
        const uint32_t fb = next_float_to_convert(&source);
        const double d = as_double(db);
        const float f = as_float(fb);
        /* Made unsigned at its own width first, so that -1 enters as 0x00000000FFFFFFFF and not
           sign-extended to 64 bits. */
        add_result(&d32, db, 0, (uint32_t)INT32_D(d));
        add_result(&du32, db, 0, UINT32_D(d));
        add_result(&d64, db, 0, (uint64_t)INT64_D(d));
        add_result(&du64, db, 0, UINT64_D(d));
        add_result(&f32, fb, 0, (uint32_t)INT32_F(f));
        add_result(&fu32, fb, 0, UINT32_F(f));
        add_result(&f64, fb, 0, (uint64_t)INT64_F(f));
        add_result(&fu64, fb, 0, UINT64_F(f));
    }
    print_checksum(&d32);
    print_checksum(&du32);
    print_checksum(&d64);
    print_checksum(&du64);
    print_checksum(&f32);
    print_checksum(&fu32);
    print_checksum(&f64);
    print_checksum(&fu64);
}

static void from_integers(void)
{
    checksum i32d = {"int32_to_double", 0}, u32d = {"uint32_to_double", 0};
    checksum i64d = {"int64_to_double", 0}, u64d = {"uint64_to_double", 0};
    checksum i32f = {"int32_to_float", 0}, u32f = {"uint32_to_float", 0};
    checksum i64f = {"int64_to_float", 0}, u64f = {"uint64_to_float", 0};
    operand_source source = {0x0F0F0F0FF0F0F0F0u};
    for (int i = 0; i < FLOAT_CHECK_CASES; i++) {
        const uint64_t n = next_integer(&source);
        /* The low half of a 64-bit draw, and the high half moved down: a
         * 32-bit draw of every kind too. */
        const uint32_t n32 = (i & 1) ? (uint32_t)(n >> 32) : (uint32_t)n;
        /* The same 32 bits are read as signed and as unsigned: 0xFFFFFFFF gives -1.0 here and
           4294967295.0 on the next line. */
        add_result(&i32d, n32, 0, double_bits((double)(int32_t)n32));
        add_result(&u32d, n32, 0, double_bits((double)n32));
        add_result(&i64d, n, 0, double_bits((double)(int64_t)n));
        add_result(&u64d, n, 0, double_bits((double)n));
        add_result(&i32f, n32, 0, float_bits((float)(int32_t)n32));
        /* A float holds 24 significant bits, so larger values are rounded: 4294967295 becomes
           4294967296.0. */
        add_result(&u32f, n32, 0, float_bits((float)n32));
        /* Converted straight to float. Going through double could round twice and end in a
           different last bit. */
        add_result(&i64f, n, 0, float_bits((float)(int64_t)n));
        add_result(&u64f, n, 0, float_bits((float)n));
    }
    print_checksum(&i32d);
    print_checksum(&u32d);
    print_checksum(&i64d);
    print_checksum(&u64d);
    print_checksum(&i32f);
    print_checksum(&u32f);
    print_checksum(&i64f);
    print_checksum(&u64f);
}

int main(void)
{
#ifndef FLOAT_CHECK_HOST
    /* The host build prints no such line, so it has no counterpart in the reference output. */
    printf("unit: %s\n", x87_in_use ? "x87" : "integer");
#endif
    /* The order of these calls fixes the order of the printed lines, which has to be the same in
       both builds. */
    double_pairs();
    float_pairs();
    to_integers();
    from_integers();
    return 0;
}
