// SPDX-License-Identifier: Zlib
// Angle helpers: the program measures every angle in degrees.
#include <cmath>

#include "platform/system.h"

namespace platform {

namespace {
constexpr double RadiansPerDegree = 3.14159265358979323846 / 180.0;
}

double SinDeg(double degrees) {
    return std::sin(degrees * RadiansPerDegree);
}
double CosDeg(double degrees) {
    return std::cos(degrees * RadiansPerDegree);
}

}  // namespace platform
