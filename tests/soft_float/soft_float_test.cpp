// The float and double helpers built for the host (libgcc, as
// dos_adddf3 and so on, and the square roots as dos_sqrtdf2 and
// dos_sqrtsf2), on both of their paths: the host's own x87 and soft-fp,
// against the host's SSE arithmetic (reference_ops.h) over operands.c's
// cases, bit for bit.

#include "float_unit.h"
#include "operands.h"
#include "reference_ops.h"
#include "x87_operations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

extern "C" {
// Names with C linkage carry no parameter types, so the linker accepts a declaration here that
// disagrees with its definition. Change the two together.
double dos_adddf3(double, double);
double dos_subdf3(double, double);
double dos_muldf3(double, double);
double dos_divdf3(double, double);
float dos_addsf3(float, float);
float dos_subsf3(float, float);
float dos_mulsf3(float, float);
float dos_divsf3(float, float);
int dos_eqdf2(double, double);
int dos_nedf2(double, double);
int dos_ltdf2(double, double);
int dos_ledf2(double, double);
int dos_gtdf2(double, double);
int dos_gedf2(double, double);
int dos_unorddf2(double, double);
int dos_eqsf2(float, float);
int dos_nesf2(float, float);
int dos_ltsf2(float, float);
int dos_lesf2(float, float);
int dos_gtsf2(float, float);
int dos_gesf2(float, float);
int dos_unordsf2(float, float);
double dos_sqrtdf2(double);
float dos_sqrtsf2(float);
double dos_negdf2(double);
float dos_negsf2(float);
float dos_truncdfsf2(double);
double dos_extendsfdf2(float);
int32_t dos_fixdfsi(double);
uint32_t dos_fixunsdfsi(double);
int64_t dos_fixdfdi(double);
uint64_t dos_fixunsdfdi(double);
int32_t dos_fixsfsi(float);
uint32_t dos_fixunssfsi(float);
int64_t dos_fixsfdi(float);
uint64_t dos_fixunssfdi(float);
double dos_floatsidf(int32_t);
double dos_floatunsidf(uint32_t);
double dos_floatdidf(int64_t);
double dos_floatundidf(uint64_t);
float dos_floatsisf(int32_t);
float dos_floatunsisf(uint32_t);
float dos_floatdisf(int64_t);
float dos_floatundisf(uint64_t);

// The environment choose_float_unit reads (through the runtime's
// dos_environment_has).
std::string test_environment;
// Offsets past the end read as 0, so the block ends in zeros however short the string is, and the
// default empty string reads as an empty environment.
uint8_t dos_environment_byte(uint16_t offset)
{
    return offset < test_environment.size() ? uint8_t(test_environment[offset]) : 0;
}
}

namespace {

// Draws per loop. Each loop starts from a fixed seed, so a failure comes back with the same
// operands on the next run.
constexpr int cases = 300000;

// Results are compared as integers because == on floating point would take -0 for +0 and would
// find a NaN unequal to itself. Here signs of zero and NaN payloads count.
uint64_t bits(double x)
{
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
// The 32-bit pattern is widened with a zero upper half, so mismatches::check takes floats and
// doubles alike.
uint64_t bits(float x)
{
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
double as_double(uint64_t b)
{
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
float as_float(uint32_t b)
{
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// Which path the helpers take while it lives.
class unit {
public:
    // saved_ is initialised before the body overwrites x87_in_use, so the destructor puts back
    // whatever path was chosen before, also when units are nested.
    explicit unit(bool x87)
        : saved_(x87_in_use)
    {
        x87_in_use = x87 ? 1 : 0;
    }
    ~unit() { x87_in_use = saved_; }

private:
    uint8_t saved_;
};

// Mismatches of one operation, the first few with their operands.
class mismatches {
public:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    explicit mismatches(const char *operation)
        : operation_(operation)
    { }
    // Operations with one operand pass 0 as b. The operands serve the report only and take no part
    // in the comparison.
    void check(uint64_t a, uint64_t b, uint64_t got, uint64_t expected)
    {
        if (got == expected)
            return;
        // The count goes on past the five that are printed: with 8 mismatches the report has 5
        // lines and the failure shows a count of 8.
        if (count_++ < 5)
            report_ << std::hex << "\n  " << operation_ << " " << a << ", " << b << ": " << got
                    << ", expected " << expected;
    }
    // The verdict falls when the object goes out of scope, so one wrong operation gives one
    // failure after its whole loop rather than one for each bad pair.
    ~mismatches() { EXPECT_EQ(count_, 0) << operation_ << " differs from SSE:" << report_.str(); }

private:
    const char *operation_;
    int count_ = 0;
    std::ostringstream report_;
};

// Packs the seven answers into bits 0 to 6, in the order host_comparisons uses; change both
// together. A helper answers through the sign or zeroness of its int. For 1 and 2, < sets 1, <=
// sets 2 and != sets 32, giving 0x23. With a NaN on either side only != and unordered hold, giving
// 0x60, so each of the other five helpers must return a value that fails its own test.
template <typename T, typename Eq, typename Ne, typename Lt, typename Le, typename Gt, typename Ge,
          typename Un>
unsigned helper_comparisons(T a, T b, Eq eq, Ne ne, Lt lt, Le le, Gt gt, Ge ge, Un unordered)
{
    return unsigned(lt(a, b) < 0) | unsigned(le(a, b) <= 0) << 1 | unsigned(gt(a, b) > 0) << 2 |
        unsigned(ge(a, b) >= 0) << 3 | unsigned(eq(a, b) == 0) << 4 | unsigned(ne(a, b) != 0) << 5 |
        unsigned(unordered(a, b) != 0) << 6;
}

template <typename T> unsigned host_comparisons(T a, T b)
{
    return unsigned(a < b) | unsigned(a <= b) << 1 | unsigned(a > b) << 2 | unsigned(a >= b) << 3 |
        unsigned(a == b) << 4 | unsigned(a != b) << 5 | unsigned(__builtin_isunordered(a, b)) << 6;
}

// Runs both formats on one path. The unit is declared first and so destroyed last, which keeps the
// path fixed through both loops.
void arithmetic_and_comparisons_match_sse(bool x87)
{
    const unit path(x87);
    {
        // The inner block makes the double tallies report before the float ones, which reuse their
        // names, are created.
        mismatches add("+ double"), sub("- double"), mul("* double"), div("/ double"),
            cmp("comparisons double"), neg("negation double"), root("square root double");
        operand_source source = {0x0123456789ABCDEFu};
        for (int i = 0; i < cases; i++) {
            uint64_t ab, bb;
            next_double_pair(&source, &ab, &bb);
            const double a = as_double(ab), b = as_double(bb);
            add.check(ab, bb, bits(dos_adddf3(a, b)), bits(reference_add_d(a, b)));
            sub.check(ab, bb, bits(dos_subdf3(a, b)), bits(reference_sub_d(a, b)));
            mul.check(ab, bb, bits(dos_muldf3(a, b)), bits(reference_mul_d(a, b)));
            div.check(ab, bb, bits(dos_divdf3(a, b)), bits(reference_div_d(a, b)));
            cmp.check(ab, bb,
                      helper_comparisons(a, b, dos_eqdf2, dos_nedf2, dos_ltdf2, dos_ledf2, dos_gtdf2,
                                         dos_gedf2, dos_unorddf2),
                      host_comparisons(a, b));
            // The expected value comes from integer arithmetic: negation flips the sign bit and
            // nothing else, for zeros and NaNs too, so 0 becomes 0x8000000000000000.
            neg.check(ab, 0, bits(dos_negdf2(a)), ab ^ (uint64_t(1) << 63));
            // Only a is used. Negative operands are left in, so the NaN of an invalid square root
            // is compared bit for bit as well.
            root.check(ab, 0, bits(dos_sqrtdf2(a)), bits(reference_sqrt_d(a)));
        }
    }
    mismatches add("+ float"), sub("- float"), mul("* float"), div("/ float"), cmp("comparisons float"),
        neg("negation float"), root("square root float");
    operand_source source = {0xFEDCBA9876543210u};
    for (int i = 0; i < cases; i++) {
        uint32_t ab, bb;
        next_float_pair(&source, &ab, &bb);
        const float a = as_float(ab), b = as_float(bb);
        add.check(ab, bb, bits(dos_addsf3(a, b)), bits(reference_add_f(a, b)));
        sub.check(ab, bb, bits(dos_subsf3(a, b)), bits(reference_sub_f(a, b)));
        mul.check(ab, bb, bits(dos_mulsf3(a, b)), bits(reference_mul_f(a, b)));
        div.check(ab, bb, bits(dos_divsf3(a, b)), bits(reference_div_f(a, b)));
        cmp.check(ab, bb,
                  helper_comparisons(a, b, dos_eqsf2, dos_nesf2, dos_ltsf2, dos_lesf2, dos_gtsf2, dos_gesf2,
                                     dos_unordsf2),
                  host_comparisons(a, b));
        neg.check(ab, 0, bits(dos_negsf2(a)), ab ^ 0x80000000u);
        root.check(ab, 0, bits(dos_sqrtsf2(a)), bits(reference_sqrt_f(a)));
    }
}

void conversions_match_sse(bool x87)
{
    const unit path(x87);
    {
        mismatches d2f("double to float"), f2d("float to double");
        mismatches d32("double to int32"), du32("double to uint32"), d64("double to int64"),
            du64("double to uint64");
        mismatches f32("float to int32"), fu32("float to uint32"), f64("float to int64"),
            fu64("float to uint64");
        operand_source source = {0x5555AAAA3333CCCCu};
        for (int i = 0; i < cases; i++) {
            // Both draws come from one source, so swapping or dropping one changes all the
            // operands that follow.
            const uint64_t db = next_double_to_convert(&source);
            const uint32_t fb = next_float_to_convert(&source);
            const double d = as_double(db);
            const float f = as_float(fb);
            d2f.check(db, 0, bits(dos_truncdfsf2(d)), bits(float(d)));
            f2d.check(fb, 0, bits(dos_extendsfdf2(f)), bits(double(f)));
            // The casts to unsigned stop a negative result from being sign-extended to 64 bits: -1
            // is reported as ffffffff.
            d32.check(db, 0, uint32_t(dos_fixdfsi(d)), uint32_t(reference_int32_d(d)));
            // The reference keeps the low 32 bits of a 64-bit conversion, so values out of range
            // have a definite answer: -1.0 gives 0xFFFFFFFF and 2^32 gives 0.
            du32.check(db, 0, dos_fixunsdfsi(d), reference_uint32_d(d));
            d64.check(db, 0, uint64_t(dos_fixdfdi(d)), uint64_t(reference_int64_d(d)));
            du64.check(db, 0, dos_fixunsdfdi(d), reference_uint64_d(d));
            f32.check(fb, 0, uint32_t(dos_fixsfsi(f)), uint32_t(reference_int32_f(f)));
            fu32.check(fb, 0, dos_fixunssfsi(f), reference_uint32_f(f));
            f64.check(fb, 0, uint64_t(dos_fixsfdi(f)), uint64_t(reference_int64_f(f)));
            fu64.check(fb, 0, dos_fixunssfdi(f), reference_uint64_f(f));
        }
    }
    mismatches i32d("int32 to double"), u32d("uint32 to double"), i64d("int64 to double"),
        u64d("uint64 to double");
    mismatches i32f("int32 to float"), u32f("uint32 to float"), i64f("int64 to float"),
        u64f("uint64 to float");
    operand_source source = {0x0F0F0F0FF0F0F0F0u};
    for (int i = 0; i < cases; i++) {
        const uint64_t n = next_integer(&source);
        // Odd rounds take the upper half and even rounds the lower, so the 32-bit conversions see
        // the patterns of both. The edge 0x100000000 gives 1 or 0 accordingly.
        const uint32_t n32 = (i & 1) ? uint32_t(n >> 32) : uint32_t(n);
        // The same 32 bits are read as signed here and as unsigned in the next check: 0x80000000
        // is -2^31, then +2^31.
        i32d.check(n32, 0, bits(dos_floatsidf(int32_t(n32))), bits(double(int32_t(n32))));
        u32d.check(n32, 0, bits(dos_floatunsidf(n32)), bits(double(n32)));
        i64d.check(n, 0, bits(dos_floatdidf(int64_t(n))), bits(double(int64_t(n))));
        u64d.check(n, 0, bits(dos_floatundidf(n)), bits(double(n)));
        i32f.check(n32, 0, bits(dos_floatsisf(int32_t(n32))), bits(float(int32_t(n32))));
        u32f.check(n32, 0, bits(dos_floatunsisf(n32)), bits(float(n32)));
        // The conversion must round once, straight to 24 bits. 2^60 + 2^36 + 1 lies just above a
        // tie and rounds up to 2^60 + 2^37; by way of a double the final 1 would be lost, and the
        // tie would go to even, 2^60.
        i64f.check(n, 0, bits(dos_floatdisf(int64_t(n))), bits(float(int64_t(n))));
        u64f.check(n, 0, bits(dos_floatundisf(n)), bits(float(n)));
    }
}

TEST(soft_float, arithmetic_and_comparisons_match_sse_on_the_x87)
{
    arithmetic_and_comparisons_match_sse(true);
}
TEST(soft_float, arithmetic_and_comparisons_match_sse_in_integer_arithmetic)
{
    arithmetic_and_comparisons_match_sse(false);
}
TEST(soft_float, conversions_match_sse_on_the_x87) { conversions_match_sse(true); }
TEST(soft_float, conversions_match_sse_in_integer_arithmetic) { conversions_match_sse(false); }

// The cases are there that make the x87's 53-bit (24-bit) result differ
// from IEEE's once stored: tiny products and quotients rounded twice.  The
// helpers' own results matched above.
TEST(soft_float, the_x87_alone_rounds_some_tiny_products_and_quotients_twice)
{
    int products = 0, quotients = 0;
    // The seed and the draws are those of the arithmetic test, so these are the very pairs on
    // which the helpers were checked.
    operand_source source = {0x0123456789ABCDEFu};
    for (int i = 0; i < cases; i++) {
        uint64_t ab, bb;
        next_double_pair(&source, &ab, &bb);
        const double a = as_double(ab), b = as_double(bb);
        const double product = x87::multiply(a, b), quotient = x87::divide(a, b);
        // Adds 1 when the results differ and the x87's has a zero exponent field, that is, when it
        // is subnormal or zero. NaNs, whose exponent field is all ones, are thereby left out.
        products +=
            bits(product) != bits(reference_mul_d(a, b)) && (bits(product) & 0x7FF0000000000000u) == 0;
        quotients +=
            bits(quotient) != bits(reference_div_d(a, b)) && (bits(quotient) & 0x7FF0000000000000u) == 0;
    }
    // Guards the generator: if it stopped producing such cases, the arithmetic tests would pass
    // without trying them. Two of its sixteen kinds aim at them, about 18750 pairs each, so 100 is
    // a low bar.
    EXPECT_GT(products, 100);
    EXPECT_GT(quotients, 100);
    int float_products = 0, float_quotients = 0;
    source = {0xFEDCBA9876543210u};
    for (int i = 0; i < cases; i++) {
        uint32_t ab, bb;
        next_float_pair(&source, &ab, &bb);
        const float a = as_float(ab), b = as_float(bb);
        const float product = x87::multiply(a, b), quotient = x87::divide(a, b);
        // As for doubles, with the float's exponent field as the mask.
        float_products += bits(product) != bits(reference_mul_f(a, b)) && (bits(product) & 0x7F800000u) == 0;
        float_quotients +=
            bits(quotient) != bits(reference_div_f(a, b)) && (bits(quotient) & 0x7F800000u) == 0;
    }
    EXPECT_GT(float_products, 100);
    EXPECT_GT(float_quotients, 100);
}

// The asm has no inputs, so without volatile the compiler could reuse an earlier reading and miss
// a change made by a helper in between.
uint16_t control_word()
{
    uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void load_control_word(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

// Whatever precision and rounding the caller left in the control word (the
// 32-bit rate computes at 64 bits; a program may round toward zero), the
// x87 path rounds as IEEE does and leaves the caller's word as it was.
TEST(soft_float, the_x87_path_rounds_as_ieee_and_keeps_the_caller_s_control_word)
{
    const unit path(true);
    // Put back at the end. The EXPECT checks carry on after a failure, so that last load is still
    // reached.
    const uint16_t saved = control_word();
    // Bits 8 and 9 hold the precision and bits 10 and 11 the rounding, so 0x087F and 0x047F also
    // ask for 24-bit precision. The low bits keep the exceptions masked.
    for (uint16_t caller :
         {0x037F, 0x0F7F, 0x087F, 0x047F, 0x007F}) {  // 64 bits, toward zero, up, down, 24 bits
        load_control_word(caller);
        // 1 + 3 * 2^-54 rounds up to nearest, 1 + 2^-52 / 3 down; at 64 bits
        // or toward zero they would not.
        const double one = 1.0, tiny = as_double(0x3C98000000000000u), third = 3.0;
        EXPECT_EQ(bits(dos_adddf3(one, tiny)), bits(reference_add_d(one, tiny))) << std::hex << caller;
        EXPECT_EQ(bits(dos_divdf3(one, third)), bits(reference_div_d(one, third))) << std::hex << caller;
        EXPECT_EQ(bits(dos_divsf3(1.0f, 3.0f)), bits(reference_div_f(1.0f, 3.0f))) << std::hex << caller;
        // Floats are 128 apart here. 0x7FFFFFC1 is 65 above 0x7FFFFF80 and 63 below 2^31, so
        // nearest gives 2^31, where rounding down or toward zero would give 0x7FFFFF80.
        EXPECT_EQ(bits(dos_floatdisf(0x7FFFFFC1)), bits(float(0x7FFFFFC1))) << std::hex << caller;
        // Conversion to an integer truncates whatever the caller's mode; to nearest or downward it
        // would be -3.
        EXPECT_EQ(dos_fixdfsi(-2.75), -2) << std::hex << caller;
        EXPECT_EQ(control_word(), caller);
    }
    load_control_word(saved);
}

// The NaN rule of sfp-machine.h, the same on both paths: an operand's NaN
// comes back quieted, the first of two, and an invalid operation gives the
// default NaN.
TEST(soft_float, nan_results_follow_one_rule_on_both_paths)
{
    // sum and product are the expected bits of a + b and a * b. Quieting sets the top fraction bit
    // and keeps the sign and payload: 0x7FF4000000000000 becomes 0x7FFC000000000000. This local
    // table hides the constant of the same name.
    const struct {
        uint64_t a, b, sum, product;
    } cases[] = {
        {0x7FF8000000000001, 0xFFF8000000000002, 0x7FF8000000000001,
         0x7FF8000000000001},  // two NaNs: the first
        {0xFFF0000000000002, 0x7FF8000000000009, 0xFFF8000000000002,
         0xFFF8000000000002},  // signalling, quieted
        {0x3FF0000000000000, 0x7FF4000000000000, 0x7FFC000000000000, 0x7FFC000000000000},  // the one NaN
        {0x7FF0000000000000, 0xFFF0000000000000, 0xFFF8000000000000,
         0xFFF0000000000000},  // inf - inf: default
        {0x0000000000000000, 0x7FF0000000000000, 0x7FF0000000000000, 0xFFF8000000000000},  // 0 * inf: default
    };
    for (bool x87 : {true, false}) {
        const unit path(x87);
        for (const auto &c : cases) {
            EXPECT_EQ(bits(dos_adddf3(as_double(c.a), as_double(c.b))), c.sum)
                << std::hex << c.a << " + " << c.b;
            EXPECT_EQ(bits(dos_muldf3(as_double(c.a), as_double(c.b))), c.product)
                << std::hex << c.a << " * " << c.b;
        }
        EXPECT_EQ(bits(dos_divsf3(0.0f, 0.0f)), 0xFFC00000u);
        // Narrowing drops the low 29 fraction bits: bit 29 lands in bit 0, the operand's own bit 0
        // is lost, and the quiet bit 0x400000 is added.
        EXPECT_EQ(bits(dos_truncdfsf2(as_double(0x7FF0000020000001))),
                  0x7FC00001u);  // the payload's top kept
    }
}

// An int32 always fits in a double's 53 bits, so no rounding is involved and exactly one result is
// right.
void expect_exact(int32_t value) { EXPECT_EQ(bits(dos_floatsidf(value)), bits(double(value))) << value; }

// Zero, the extremes, and every power of two with its neighbours: where the
// leading bit moves and the exponent changes.
TEST(soft_float, int32_to_double_is_exact_at_every_exponent)
{
    expect_exact(0);
    // Checked by itself because its negation does not fit in an int32_t.
    expect_exact(INT32_MIN);
    expect_exact(INT32_MAX);
    // Stops at 2^30, the largest power of two an int32_t holds.
    for (int shift = 0; shift < 31; shift++) {
        const int32_t p = int32_t(1) << shift;
        // Around 8 these are 7, 8 and 9, with bit lengths 3, 4 and 4. The first round also passes
        // 0 and its negation, which is 0 again.
        for (int32_t v : {p - 1, p, p + 1}) {
            expect_exact(v);
            expect_exact(-v);
        }
    }
    expect_exact(INT32_MIN + 1);
}

TEST(soft_float, int32_to_double_is_exact_on_random_values)
{
    // The seed is fixed, but the standard leaves the distribution's algorithm open, so another
    // standard library may draw other values.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 100000; i++) {
        const int32_t v = any(random);
        // ASSERT ends the test at the first mismatch, which keeps a broken helper from printing up
        // to 100000 failures.
        ASSERT_EQ(bits(dos_floatsidf(v)), bits(double(v))) << v;
    }
}

// The start-ups' choice: the x87 when one was found and the environment
// holds no NO87.
TEST(soft_float, choose_float_unit_takes_the_x87_when_found_unless_no87_is_set)
{
    using namespace std::string_literals;
    // Each entry ends in a zero byte and an empty entry ends the block. The s suffix keeps those
    // zeros; a plain literal turned into a string would stop at the first.
    const struct {
        uint32_t found;
        std::string environment;
        uint8_t x87;
    } cases[] = {
        {1, "PATH=Z:\\\0\0"s, 1},
        {1, "PATH=Z:\\\0NO87=1\0\0"s, 0},
        {0, "PATH=Z:\\\0\0"s, 0},
        {0, "NO87=1\0\0"s, 0},
    };
    // Saved by hand, since choose_float_unit itself writes x87_in_use and the later tests should
    // find it unchanged.
    const uint8_t saved = x87_in_use;
    for (const auto &c : cases) {
        // Must come before the call, which reads the environment through dos_environment_byte.
        test_environment = c.environment;
        choose_float_unit(c.found);
        EXPECT_EQ(x87_in_use, c.x87) << c.found << " " << c.environment;
    }
    x87_in_use = saved;
}

}  // namespace
