// Triangle meshes (position, normal, uv) and the shapes built in code: cube, sphere, cylinder
// (barrel), quad and plane. Built-in shapes are shared: every cube renderer points at one mesh,
// which is what lets the renderer draw all cubes of a material in one instanced call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

namespace vantor {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles

    // Makes every triangle face the way its vertex normals point (the renderer culls back faces).
    void OrientTriangles();
    // Call after changing vertices or indices so the GPU copy is refreshed.
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }

    // Shared shapes, one unit across, centred on the origin.
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere();    // radius 0.5
    static std::shared_ptr<Mesh> Cylinder();  // radius 0.5, height 1, along y
    static std::shared_ptr<Mesh> Quad();      // in the xy plane, facing -z (toward the default camera)
    static std::shared_ptr<Mesh> Plane();     // in the xz plane, facing +y

    static std::shared_ptr<Mesh> MakeSphere(int slices, int stacks);
    static std::shared_ptr<Mesh> MakeCylinder(int slices);

    // GPU copy, owned by the GL backend.
    struct Gpu {
        uint32_t vao = 0, vbo = 0, ebo = 0;
        uint32_t generation = 0, version = 0;
    };
    mutable Gpu gpu;

private:
    uint32_t version_ = 1;
};

}  // namespace vantor
