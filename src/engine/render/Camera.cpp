/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * The list holds raw pointers, and a camera remembers its own index so that it can take itself
 * out. The conversions share one pinhole model: the tangent of half the vertical field of view,
 * widened by the aspect for x. ScreenToWorldPoint undoes WorldToScreenPoint given the depth in z,
 * and ScreenPointToRay is built on it.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

const std::vector<Camera*>& Camera::Active() { return Registry(); }

Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    // SIZE_MAX marks a camera outside the list, so enabling twice adds no duplicate and the
    // destructor may call OnDisable again.
    if (activeIndex_ != SIZE_MAX) return;
    activeIndex_ = Registry().size();
    Registry().push_back(this);
}

void Camera::OnDisable() {
    if (activeIndex_ == SIZE_MAX) return;
    // Keep the order of the others: the first camera found is the one made first.
    auto& list = Registry();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(activeIndex_));
    // Later cameras moved down one place: with A, B, C listed and B removed, C's index goes from 2
    // to 1.
    for (size_t i = activeIndex_; i < list.size(); ++i) list[i]->activeIndex_ = i;
    activeIndex_ = SIZE_MAX;
}

Camera* Camera::main() {
    // Cameras of the running engine's scene only (tests may keep several engines alive).
    Engine* engine = Engine::Current();
    // Without a current engine the scene is null, and cameras of any scene qualify.
    const Scene* scene = engine ? &engine->scene() : nullptr;
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->gameObject() || c->gameObject()->isDestroying()) continue;
        if (scene && c->scene() != scene) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / h : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const SceneObject* o = gameObject();
    if (!o) return Mat4(1);
    // The object's scale is left out, so scaling it does not distort the view.
    const Mat4 world = glm::translate(Mat4(1), o->position()) * glm::mat4_cast(o->rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1);
    const float t = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    // Points behind the camera project through the centre, mirrored, as a pinhole would.
    const float z = std::fabs(view.z) > 1e-20f ? view.z : 1e-20f;
    // With a 90 degree field of view t is 1: at aspect 1, view point (1, 0, 2) gives nx 0.5 and
    // viewport x 0.75.
    const float nx = view.x / (z * t * aspect());
    const float ny = view.y / (z * t);
    return Vec3(nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, view.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * pixelWidth(), v.y * pixelHeight(), v.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const float t = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // Maps 0..width to -1..1; an empty target counts as its centre.
    const float nx = w > 0 ? screen.x / w * 2 - 1 : 0;
    const float ny = h > 0 ? screen.y / h * 2 - 1 : 0;
    const Vec3 view(nx * screen.z * t * aspect(), ny * screen.z * t, screen.z);
    const SceneObject* o = gameObject();
    if (!o) return view;
    return o->position() + o->rotation() * view;
}

void Camera::ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    const SceneObject* o = gameObject();
    origin = o ? o->position() : Vec3(0);
    direction = glm::normalize(ScreenToWorldPoint(Vec3(screen, 1.0f)) - origin);
}

}  // namespace vantor
