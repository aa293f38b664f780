// A perspective camera on its object: it looks along the object's +z with +y up, x to the right
// on screen. Screen points are in pixels from the bottom-left corner of the camera's target
// (the screen, or its RenderTexture); their z is the depth in world units in front of the camera.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace vantor {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
    VANTOR_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera& o)
        : Component(o),
          fieldOfView(o.fieldOfView),
          nearClipPlane(o.nearClipPlane),
          farClipPlane(o.farClipPlane),
          depth(o.depth),
          clearFlags(o.clearFlags),
          backgroundColor(o.backgroundColor),
          cullingMask(o.cullingMask),
          targetTexture(o.targetTexture) {}
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;  // cameras draw in increasing depth
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    std::shared_ptr<RenderTexture> targetTexture;  // null draws to the screen

    // Size of the target in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 viewMatrix() const;        // world to camera space (x right, y up, z forward)
    Mat4 projectionMatrix() const;  // camera space to GL clip space
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;  // x, y in 0..1
    // Origin and unit direction of the ray from the camera through a screen point.
    void ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const;

    // In the running engine's scene: the active, enabled camera tagged "MainCamera", else the
    // first active, enabled camera; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    size_t activeIndex_ = SIZE_MAX;
};

}  // namespace vantor
