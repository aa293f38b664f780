/*
 * Generates the vertex and index lists of the built-in shapes and frees a mesh's GL objects when
 * it dies. Each builder emits triangles in whatever order is convenient and then calls
 * OrientTriangles, which fixes the winding from the vertex normals, so normals must be right
 * before that call. The shared shapes are built on first request and kept for the rest of the
 * program; changing one changes it for every holder.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/GLContext.h"

namespace vantor {

// GL names mean something only in the context generation that made them. After the context is
// recreated the same numbers may belong to other objects, so they are dropped without a delete. A
// zero vao means nothing was uploaded, and the shared shapes may die at exit with no context left.
Mesh::~Mesh() {
    if (!gpu.vao || !GLContext::Current() || gpu.generation != GLContext::Generation()) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
}

void Mesh::OrientTriangles() {
    // The camera space is left-handed (z forward): a face seen from the front has
    // (b - a) x (c - a) pointing away from its normal.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // For the cube's -z face, b - a is (1,0,0) and c - a is (1,1,0), so the cross product is
        // (0,0,1). Against the summed normals (0,0,-3) the dot product is -3 and the triangle
        // stays as it is; a positive result swaps two corners.
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, a.normal + b.normal + c.normal) > 0) std::swap(indices[i + 1], indices[i + 2]);
    }
    MarkChanged();
}

// Appends a quad with half-edges u and v around center. The normal is the direction from the
// origin to center, which suits the faces of a centred box; a face through the origin has to set
// its own.
static void AddFace(Mesh& m, const Vec3& center, const Vec3& u, const Vec3& v) {
    const Vec3 n = glm::normalize(center);
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({center - u - v, n, {0, 0}});
    m.vertices.push_back({center + u - v, n, {1, 0}});
    m.vertices.push_back({center + u + v, n, {1, 1}});
    m.vertices.push_back({center - u + v, n, {0, 1}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

static std::shared_ptr<Mesh> BuildCube() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const float h = 0.5f;
    AddFace(*m, {0, 0, -h}, {h, 0, 0}, {0, h, 0});
    AddFace(*m, {0, 0, h}, {-h, 0, 0}, {0, h, 0});
    AddFace(*m, {h, 0, 0}, {0, 0, h}, {0, h, 0});
    AddFace(*m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});
    AddFace(*m, {0, h, 0}, {h, 0, 0}, {0, 0, h});
    AddFace(*m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});
    m->OrientTriangles();
    return m;
}

// Builds a new mesh on each call, from the bottom pole (v = 0) to the top. Both counts are
// divisors and must be at least 1.
std::shared_ptr<Mesh> Mesh::MakeSphere(int slices, int stacks) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    for (int i = 0; i <= stacks; ++i) {
        const float v = static_cast<float>(i) / stacks;
        const float phi = v * math::kPi;
        // Runs to slices inclusive: the last column repeats the first position with u = 1, so the
        // texture does not run backwards across the seam.
        for (int j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / slices;
            const float theta = u * 2 * math::kPi;
            const Vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
            m->vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // Each ring holds slices + 1 vertices, so b lies directly above a. With 24 slices, i =
            // 1 and j = 2 give a = 27 and b = 52.
            const uint32_t a = i * (slices + 1) + j, b = a + slices + 1;
            for (uint32_t k : {a, b, a + 1, a + 1, b, b + 1}) m->indices.push_back(k);
        }
    // Drop the degenerate triangles at the poles.
    std::vector<uint32_t> kept;
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Vec3 &p = m->vertices[m->indices[t]].position, &q = m->vertices[m->indices[t + 1]].position,
                   &r = m->vertices[m->indices[t + 2]].position;
        // The cross product's length is twice the triangle's area. At a pole a whole ring shares
        // one point, so one triangle of each quad there collapses: 24 by 16 gives 768 triangles,
        // of which 720 are kept.
        if (glm::length(glm::cross(q - p, r - p)) > 1e-7f) kept.insert(kept.end(), &m->indices[t], &m->indices[t] + 3);
    }
    m->indices = std::move(kept);
    m->OrientTriangles();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakeCylinder(int slices) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    for (int j = 0; j <= slices; ++j) {
        const float u = static_cast<float>(j) / slices;
        const float theta = u * 2 * math::kPi;
        const Vec3 n(std::cos(theta), 0, std::sin(theta));
        m->vertices.push_back({n * 0.5f + Vec3(0, -0.5f, 0), n, {u, 0}});
        m->vertices.push_back({n * 0.5f + Vec3(0, 0.5f, 0), n, {u, 1}});
    }
    for (int j = 0; j < slices; ++j) {
        // Side vertices come in bottom and top pairs, so column j starts at 2 * j and the next
        // column at a + 2.
        const uint32_t a = 2 * j;
        for (uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m->indices.push_back(k);
    }
    // The caps get their own rim vertices because their normals point along y, not outward. Both
    // use the same fan order, and OrientTriangles flips the lower one.
    for (float y : {-0.5f, 0.5f}) {
        const Vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        const uint32_t center = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int j = 0; j <= slices; ++j) {
            const float theta = static_cast<float>(j) / slices * 2 * math::kPi;
            const float c = std::cos(theta), s = std::sin(theta);
            m->vertices.push_back({{0.5f * c, y, 0.5f * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
        }
        for (int j = 0; j < slices; ++j)
            for (uint32_t k : {center, center + 1 + j, center + 2 + j}) m->indices.push_back(k);
    }
    m->OrientTriangles();
    return m;
}

static std::shared_ptr<Mesh> BuildQuad(bool plane) {
    auto m = std::make_shared<Mesh>();
    m->name = plane ? "Plane" : "Quad";
    if (plane)
        AddFace(*m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    else
        AddFace(*m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
    // AddFace cannot derive a normal from a zero centre, so these replace it before
    // OrientTriangles reads them.
    const Vec3 n = plane ? Vec3(0, 1, 0) : Vec3(0, 0, -1);
    for (Vertex& v : m->vertices) v.normal = n;
    m->OrientTriangles();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cube() {
    static const std::shared_ptr<Mesh> m = BuildCube();
    return m;
}
std::shared_ptr<Mesh> Mesh::Sphere() {
    static const std::shared_ptr<Mesh> m = MakeSphere(24, 16);
    return m;
}
std::shared_ptr<Mesh> Mesh::Cylinder() {
    static const std::shared_ptr<Mesh> m = MakeCylinder(24);
    return m;
}
std::shared_ptr<Mesh> Mesh::Quad() {
    static const std::shared_ptr<Mesh> m = BuildQuad(false);
    return m;
}
std::shared_ptr<Mesh> Mesh::Plane() {
    static const std::shared_ptr<Mesh> m = BuildQuad(true);
    return m;
}

}  // namespace vantor
