/* A program that computes with float and double and prints what it got:
 * the same lines from the host's arithmetic on the simulated PC and from
 * the DOS builds' helpers, on the x87 and without it (NO87), in
 * tests/float_arithmetic/expected.txt.  One function per topic, each named
 * in `topics` and opened by a "== name" line: a new topic is a function,
 * a line of the table and its lines in the expected file. */
#include <stdio.h>

#include <float.h>
#include <stdint.h>

/* Values the compiler cannot fold: every operation below is a helper call
 * in the DOS builds. */
static volatile double zero = 0.0, one = 1.0, three = 3.0, tenth = 0.1;
static volatile float zero_f = 0.0f, one_f = 1.0f, three_f = 3.0f, tenth_f = 0.1f;

static void arithmetic(void)
{
    printf("1/3 = %.17g, 2/3 = %.17g\n", one / three, (one + one) / three);
    printf("0.1 + 0.2 = %.17g, minus 0.3 = %a\n", tenth + 2 * tenth, tenth + 2 * tenth - 3 * tenth);
    printf("float 1/3 = %.9g, 0.1f * 3 = %.9g\n", one_f / three_f, tenth_f * three_f);
    double harmonic = 0;
    float harmonic_f = 0;
    for (int k = 1; k <= 1000; k++) {
        harmonic += one / k;
        harmonic_f += one_f / (float)k;
    }
    printf("H(1000) = %.17g, in float %.9g\n", harmonic, harmonic_f);
    double factorial = 1;
    for (int k = 2; k <= 25; k++)
        factorial *= k;
    printf("25! = %.17g\n", factorial);
}

static void conversions(void)
{
    volatile int64_t big = INT64_C(4611686018427387905); /* 2^62 + 1 */
    volatile uint64_t huge = UINT64_C(18446744073709549568);
    volatile int32_t odd = 16777217;
    volatile uint32_t top = 4294967295u;
    printf("(double)(2^62 + 1) = %.17g, (float) = %.9g\n", (double)big, (float)big);
    printf("(double)%llu = %.17g\n", (unsigned long long)huge, (double)huge);
    printf("(float)16777217 = %.9g, (float)4294967295 = %.9g, (double) = %.17g\n", (float)odd, (float)top,
           (double)top);
    volatile double d = -2.75, e = 3.99, f = 1e18, g = 1.8e19;
    printf(
        "(int)-2.75 = %d, (unsigned)3.99 = %u, (long long)1e18 = %lld, (unsigned long long)1.8e19 = %llu\n",
        (int)d, (unsigned)e, (long long)f, (unsigned long long)g);
    volatile float h = 2.5e9f;
    printf("(unsigned)2.5e9f = %u, (double)0.1f = %.17g, (float)0.1 = %.9g\n", (unsigned)h, (double)tenth_f,
           (float)tenth);
}

static void special_values(void)
{
    const double inf = one / zero;
    printf("1/0 = %f, -1/0 = %f, inf - inf = %f, 0/0 = %f\n", inf, -one / zero, inf - inf, zero / zero);
    printf("float: 1/0 = %f, 0/0 = %f, 0 * inf = %f\n", (double)(one_f / zero_f), (double)(zero_f / zero_f),
           (double)(zero_f * (one_f / zero_f)));
    printf("-0 + 0 = %g, -0 * 5 = %g, DBL_MAX * 2 = %g, DBL_MAX + 1 = %.17g\n", -zero + zero, -zero * 5,
           DBL_MAX * (one + one), DBL_MAX + one);
    const double nan = zero / zero;
    printf("nan == nan %d, nan != nan %d, nan < 1 %d, nan >= 1 %d, -0 == 0 %d, inf > DBL_MAX %d\n",
           nan == nan, nan != nan, nan<one, nan >= one, -zero == zero, inf> DBL_MAX);
}

static void subnormals(void)
{
    const double tiny = DBL_MIN / three;
    printf("DBL_MIN / 3 = %a, times 3 = %a, DBL_TRUE_MIN / 2 = %a\n", tiny, tiny * three,
           DBL_TRUE_MIN / (one + one));
    /* 3 * (1 + 2^-27) * (1 - 2^-27) * 2^-1075, just below the midpoint of
     * two subnormals: rounded to 53 bits first it would be the midpoint. */
    volatile double a = 0x1.80000030p-539, b = 0x1.ffffffcp-536;
    printf("a * b = %a, a * b / 2^-1074 = %.17g\n", a * b, a * b / DBL_TRUE_MIN);
    printf("FLT_MIN / 3 = %a, FLT_TRUE_MIN * 0.75f = %a\n", (double)(FLT_MIN / three_f),
           (double)(FLT_TRUE_MIN * (three_f / 4)));
}

/* A ball thrown at 20 m/s, 60 degrees (cos and sin given), in steps of
 * 1 ms until it lands, and Newton's method for the square root of 2. */
static void simulation(void)
{
    double x = 0, y = 0, vx = 20 * 0.5, vy = 20 * 0.86602540378443865;
    const double dt = 0.001, g = 9.81;
    int steps = 0;
    do {
        x += vx * dt;
        vy -= g * dt;
        y += vy * dt;
        steps++;
    } while (y > 0);
    printf("landed after %d steps at x = %.10f m\n", steps, x);
    float xf = 0, yf = 0, vyf = 17.320508f;
    steps = 0;
    do {
        xf += 10.0f * 0.001f;
        vyf -= 9.81f * 0.001f;
        yf += vyf * 0.001f;
        steps++;
    } while (yf > 0);
    printf("in float: %d steps, x = %.6f m\n", steps, (double)xf);
    double r = 1;
    for (int i = 0; i < 6; i++)
        r = (r + 2 / r) / 2;
    printf("sqrt(2) by Newton: %.17g, squared - 2 = %a\n", r, r * r - 2);
}

static const struct {
    const char *name;
    void (*run)(void);
} topics[] = {
    {"arithmetic", arithmetic}, {"conversions", conversions}, {"special values", special_values},
    {"subnormals", subnormals}, {"simulation", simulation},
};

int main(void)
{
    for (unsigned i = 0; i < sizeof topics / sizeof topics[0]; i++) {
        printf("== %s\n", topics[i].name);
        topics[i].run();
    }
    return 0;
}
