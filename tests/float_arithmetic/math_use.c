/* A program that uses <math.h> as a game or demo would (a rotating square,
 * angles, a decay, a bouncing ball) and prints what it got: the same lines
 * on the simulated PC (the host's C library) and in the DOS builds (their
 * math library on the float helpers, with the x87 and with NO87), in
 * tests/float_arithmetic/expected_math.txt.  Twelve significant digits:
 * the libraries agree within an ulp, which that many digits do not show.
 * (With tan as well, it would not fit in a .COM's 64 KB.) */
#include <math.h>
#include <stdio.h>

static volatile double half = 0.5, ten = 10.0, angle_step = 0.3;

static void rotation(void)
{
    for (int i = 0; i < 4; i++) {
        const double a = angle_step * i;
        const double x = 100 * cos(a) - 50 * sin(a), y = 100 * sin(a) + 50 * cos(a);
        printf("corner at %.12g rad: (%.12g, %.12g), back to %.12g rad\n", a, x, y,
               atan2(y, x) - atan2(50.0, 100.0));
    }
}

static void growth(void)
{
    printf("exp(1) = %.12g, log(10) = %.12g, pow(2, 0.5) = %.12g, pow(10, -3) = %.12g\n", exp(half * 2),
           log(ten), pow(2.0, half), pow(ten, -3.0));
    double energy = 1000;
    for (int i = 0; i < 10; i++)
        energy *= exp(-half / 10);
    printf("after ten decays of 5%%: %.12g, log of it %.12g\n", energy, log(energy));
}

static void rounding(void)
{
    const double values[] = {-2.5, -0.5, 0.25, 2.5, 319.999};
    for (unsigned i = 0; i < sizeof values / sizeof values[0]; i++) {
        const double v = values[i] * (half * 2);
        printf("%.12g: floor %.12g ceil %.12g fabs %.12g fmod 0.75 %.12g sqrt|v| %.12g\n", v, floor(v),
               ceil(v), fabs(v), fmod(v, 0.75), sqrt(fabs(v)));
    }
}

static void bounce(void)
{
    double y = 100, vy = 0;
    int bounces = 0, t = 0;
    while (bounces < 5 && t < 100000) {
        vy -= 9.81 * 0.01;
        y += vy * 0.01;
        if (y < 0) {
            y = -y;
            vy = -vy * sqrt(half);
            bounces++;
        }
        t++;
    }
    printf("fifth bounce after %d steps, height %.12g\n", t, y);
}

int main(void)
{
    printf("== rotation\n");
    rotation();
    printf("== growth\n");
    growth();
    printf("== rounding\n");
    rounding();
    printf("== bounce\n");
    bounce();
    return 0;
}
