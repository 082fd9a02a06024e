/*
 * Finds the distinct real roots of a cubic in double precision and returns them as floats in
 * ascending order. An exactly zero leading coefficient drops to the quadratic, and from there to
 * the linear case. Otherwise the discriminant of the reduced cubic selects the formula.
 */
#include "Runtime/Core/Math/SolveCubic.h"

#include <algorithm>
#include <cmath>

namespace
{
int SolveQuadraticRoots(double a, double b, double c, double roots[3])
{
    if (a == 0.0)
    {
        // A constant equation reports no roots, even 0 = 0.
        if (b == 0.0)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return 0;
    if (discriminant == 0.0)
    {
        roots[0] = -b / (2.0 * a);
        return 1;
    }
    // The form that avoids cancelling b against the square root.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    roots[0] = q / a;
    roots[1] = c / q;
    return 2;
}

int SolveCubicRoots(double a, double b, double c, double d, double roots[3])
{
    if (a == 0.0)
        return SolveQuadraticRoots(b, c, d, roots);
    // x = t - b / 3a turns it into t^3 + p t + q = 0.
    const double A = b / a, B = c / a, C = d / a;
    const double shift = A / 3.0;
    const double p = B - A * A / 3.0;
    const double q = 2.0 * A * A * A / 27.0 - A * B / 3.0 + C;
    const double discriminant = q * q / 4.0 + p * p * p / 27.0;
    // A triple root; the double-root branch could split it into two close values.
    if (std::fabs(p) < 1e-12 && std::fabs(q) < 1e-12)
    {
        roots[0] = -shift;
        return 1;
    }
    if (discriminant > 1e-14)
    {
        const double s = std::sqrt(discriminant);
        roots[0] = std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s) - shift;
        return 1;
    }
    if (discriminant >= -1e-14)
    {
        // A double root and a single one.
        const double u = std::cbrt(-q / 2.0);
        roots[0] = 2.0 * u - shift;
        roots[1] = -u - shift;
        return roots[0] == roots[1] ? 1 : 2;
    }
    // Three real roots: the trigonometric form.
    const double r = std::sqrt(-p / 3.0);
    const double phi = std::acos(std::clamp(-q / (2.0 * r * r * r), -1.0, 1.0));
    const double kTwoThirdsPi = 2.0943951023931954923;
    for (int k = 0; k < 3; ++k)
        roots[k] = 2.0 * r * std::cos(phi / 3.0 - kTwoThirdsPi * k) - shift;
    return 3;
}
} // namespace

int SolveCubic(float a, float b, float c, float d, float roots[3])
{
    double found[3];
    const int count = SolveCubicRoots(a, b, c, d, found);
    std::sort(found, found + count);
    int written = 0;
    // Non-finite results are skipped, so entries of roots from the returned count onwards are not
    // written.
    for (int i = 0; i < count; ++i)
        if (std::isfinite(found[i]))
            roots[written++] = (float)found[i];
    return written;
}
