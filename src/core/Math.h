// Vector and rotation types of the game (glm), and Euler angles in degrees.
//
// Axes: x to the right, y up, z forward (away from the default camera), as in the usual game
// engines; the renderer maps this onto OpenGL. Quaternions compose like glm: q * v rotates v.
// Euler angles are in degrees and apply, to a vector, the z rotation first, then x, then y:
// Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// A positive y angle turns forward (+z) toward +x. Angles read back lie in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace vantor {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec3i = glm::ivec3;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Quat Identity() { return Quat(1, 0, 0, 0); }
Quat AngleAxis(float degrees, const Vec3& axis);
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees in [0, 360) such that Euler(result) == q.
Vec3 EulerAngles(const Quat& q);
// Wraps an angle in degrees to (-180, 180].
float WrapAngle180(float degrees);
// Rotation whose forward (+z) axis points along `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

std::string ToString(const Vec3& v);

}  // namespace math
}  // namespace vantor
