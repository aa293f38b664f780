/*
 * Builds rotations from an axis and angle, Euler angles or a direction, reads Euler angles back,
 * and composes transforms. Callers use degrees and glm radians, so values are converted at this
 * boundary. Euler and EulerAngles rely on the same order, Ry * Rx * Rz, and must change together.
 */
#include "core/Math.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

namespace vantor::math {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

static float Wrap360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // A remainder such as -1e-6 plus 360 rounds to 360.0f, which would fall outside [0, 360).
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float WrapAngle180(float degrees) {
    float r = Wrap360(degrees);
    // 270 becomes -90, while 180 stays 180.
    return r > 180.0f ? r - 360.0f : r;
}

Vec3 EulerAngles(const Quat& qIn) {
    // R = Ry * Rx * Rz; element m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // Row 1, column 2 of R is -sin(x).
    float sx = -m[2][1];
    // Rounding can push sx slightly past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        z = 0;
        // With z = 0 the first column is (cos y, 0, -sin y), which yields y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    if (glm::dot(forwardIn, forwardIn) < 1e-12f) return Identity();
    Vec3 f = glm::normalize(forwardIn);
    Vec3 r = glm::cross(upIn, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns gives T * R * S: scale applies first, along the object's own
    // axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1.0f);
    return m;
}

std::string ToString(const Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace vantor::math
