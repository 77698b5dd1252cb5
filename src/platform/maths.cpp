// SPDX-License-Identifier: Zlib
// Angle helpers: the program measures every angle in degrees.
//
// The game's rules use these (a creature's place on its circle), so a replay
// verifies to the same score only when they give the same bits on every
// system. The C libraries' sin and cos do not: Linux's is rounded correctly
// where MinGW's is not (sin 180° differs in its fourth digit). So the sine and
// cosine are worked out here with IEEE additions and multiplications only, in
// double-double arithmetic (about 104 bits), and rounded once at the end: the
// correctly rounded value, which is what Linux's library gives for the angles
// the game uses (a test checks every half degree of them).
#include <cmath>

#include "platform/system.h"

namespace platform {

namespace {

constexpr double RadiansPerDegree = 3.14159265358979323846 / 180.0;

// A value hi + lo with |lo| at most half an ulp of hi.
struct Double2 {
    double hi = 0, lo = 0;
};

Double2 TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

Double2 QuickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Dekker's product: exact, without relying on a fused multiply-add.
Double2 TwoProduct(double a, double b) {
    constexpr double Splitter = 134217729.0;  // 2^27 + 1
    const double p = a * b;
    const double ta = Splitter * a;
    const double ah = ta - (ta - a), al = a - ah;
    const double tb = Splitter * b;
    const double bh = tb - (tb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Double2 Add(Double2 a, Double2 b) {
    Double2 s = TwoSum(a.hi, b.hi);
    Double2 t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

Double2 Negate(Double2 a) {
    return {-a.hi, -a.lo};
}

Double2 Multiply(Double2 a, Double2 b) {
    Double2 p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

Double2 Multiply(Double2 a, double b) {
    Double2 p = TwoProduct(a.hi, b);
    p.lo += a.lo * b;
    return QuickTwoSum(p.hi, p.lo);
}

// Division by a small whole number (exact in a double).
Double2 Divide(Double2 a, double b) {
    const double q1 = a.hi / b;
    Double2 r = Add(a, Negate(TwoProduct(q1, b)));
    const double q2 = r.hi / b;
    r = Add(r, Negate(TwoProduct(q2, b)));
    const double q3 = r.hi / b;
    return Add(QuickTwoSum(q1, q2), Double2{q3, 0});
}

// pi / 2 to about 160 bits, as three doubles.
constexpr double HalfPiHigh = 0x1.921fb54442d18p+0;
constexpr double HalfPiMiddle = 0x1.1a62633145c07p-54;
constexpr double HalfPiLow = -0x1.f1976b7ed8fbcp-110;

// Taylor series from the first term `term` (r or 1): each next one is the last
// times -r^2 / ((k + 1)(k + 2)); |r| <= pi/4, so 16 terms are past 2^-110.
Double2 Series(Double2 term, int k, Double2 squared) {
    Double2 sum = term;
    const Double2 minusSquared = Negate(squared);
    for (int i = 0; i < 16; ++i, k += 2) {
        term = Divide(Multiply(term, minusSquared), double(k + 1) * double(k + 2));
        sum = Add(sum, term);
    }
    return sum;
}

// sin (which 0) or cos (which 1) of x radians, correctly rounded but for
// values within 2^-100 of a rounding boundary.
double SineOrCosine(double x, int which) {
    if (!std::isfinite(x)) return x - x;  // NaN, as the library gives
    // The nearest multiple n of pi/2, and x - n pi/2 to double-double precision.
    const double n = std::nearbyint(x / HalfPiHigh);
    if (std::fabs(n) > 1e6) return which == 0 ? std::sin(x) : std::cos(x);  // no such angles here
    Double2 r = TwoSum(x, 0);
    r = Add(r, Negate(TwoProduct(n, HalfPiHigh)));
    r = Add(r, Negate(TwoProduct(n, HalfPiMiddle)));
    r = Add(r, Negate(TwoProduct(n, HalfPiLow)));
    const Double2 squared = Multiply(r, r);
    const long quadrant = (static_cast<long>(n) % 4 + 4 + which) % 4;
    Double2 value;
    if (quadrant % 2 == 0) {
        value = Series(r, 1, squared);  // sin r
    } else {
        value = Series(Double2{1, 0}, 0, squared);  // cos r
    }
    if (quadrant >= 2) value = Negate(value);
    return value.hi + value.lo;
}

}  // namespace

double SinDeg(double degrees) {
    return SineOrCosine(degrees * RadiansPerDegree, 0);
}
double CosDeg(double degrees) {
    return SineOrCosine(degrees * RadiansPerDegree, 1);
}

}  // namespace platform
