// The OpenGL 3.3 core backend of the render system: one shader program, one VAO per mesh, a
// shared per-frame instance buffer for the batches built each frame and one kept buffer per
// standing batch (sent again only when its instances change, drawn with the parent's matrix);
// each draw is one glDrawElementsInstanced.
#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <unordered_map>

#include "core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace vantor {

namespace {

// The instance matrix takes four attribute locations, 3 to 6, which is why the colour sits at 7.
// uParent is applied after it: the parent's world matrix for a standing batch, identity for the
// others.
const char* kVertexShader = R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uParent;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
void main() {
    gl_Position = uViewProj * (uParent * (iModel * vec4(aPosition, 1.0)));
    vNormal = mat3(uParent) * (mat3(iModel) * aNormal);
    vColor = iColor;
    vUV = aUV;
}
)";

// uLightDir is the way the light travels, hence the minus sign. Faces turned away get a diffuse
// term of 0 and keep only the ambient light; alpha is never lit.
const char* kFragmentShader = R"(precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
uniform int uLit;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uTextured == 1) c *= texture(uTexture, vUV);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float d = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    fragColor = c;
}
)";

// BeginCamera binds and clears a target, DrawBatches draws into whatever is bound, and
// BeginOverlays switches to the window with state for flat drawing. GL state carries over between
// them, so each sets what it depends on. Once the context it was built in is gone, the drawing
// calls return without touching GL.
class GLBackend : public RenderBackend {
public:
    // Needs a current context, whose generation is noted so that alive() can tell it from a later
    // one.
    explicit GLBackend(Window& window) : window_(window) {
        program_ = BuildProgram(kVertexShader, kFragmentShader, "Scene");
        uViewProj_ = glGetUniformLocation(program_, "uViewProj");
        uParent_ = glGetUniformLocation(program_, "uParent");
        uLit_ = glGetUniformLocation(program_, "uLit");
        uTextured_ = glGetUniformLocation(program_, "uTextured");
        uTexture_ = glGetUniformLocation(program_, "uTexture");
        uLightDir_ = glGetUniformLocation(program_, "uLightDir");
        uLightColor_ = glGetUniformLocation(program_, "uLightColor");
        uAmbient_ = glGetUniformLocation(program_, "uAmbient");
        glGenBuffers(1, &instanceVbo_);
        generation_ = GLContext::Generation();
    }

    // When the context has ended or been replaced, the ids mean nothing or may name someone else's
    // objects, so they are dropped without deleting.
    ~GLBackend() override {
        if (!alive()) return;
        glDeleteProgram(program_);
        glDeleteBuffers(1, &instanceVbo_);
        for (auto& [id, kept] : standing_) glDeleteBuffers(1, &kept.vbo);
    }

    bool alive() const { return GLContext::Current() && generation_ == GLContext::Generation(); }
    bool hasGL() const override { return alive(); }

    void BeginCamera(const Camera& camera, bool toScreen) override {
        if (!alive()) return;
        // The window is the target when asked for, when the camera has no texture, and also when
        // its texture fails to bind.
        if (toScreen || !camera.targetTexture || !camera.targetTexture->Bind()) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
        } else {
            glViewport(0, 0, camera.targetTexture->width(), camera.targetTexture->height());
        }
        // Overlays may leave clipping on; a camera clears and draws its whole target.
        glDisable(GL_SCISSOR_TEST);
        // glClear obeys the depth mask: with writes left off, the depth buffer would keep its old
        // contents.
        glDepthMask(GL_TRUE);
        const Color& b = camera.backgroundColor;
        switch (camera.clearFlags) {
            case CameraClear::SolidColor:
                glClearColor(b.r, b.g, b.b, b.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClear::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClear::Nothing:
                break;
        }
    }

    // Works in two passes over the draws: first the instances of all non-standing batches are
    // packed into the shared buffer, then each batch is drawn from its place there or from its
    // kept buffer. Returns the number of draw calls issued.
    int DrawBatches(const Camera& camera, const RenderSystem& system, const std::vector<DrawItem>& draws) override {
        if (!alive() || draws.empty()) return 0;
        ++drawPass_;
        size_t total = 0;
        for (const DrawItem& d : draws)
            if (!d.standingId) total += d.count;
        const size_t bytes = total * sizeof(InstanceData);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Grows by half more than needed, so a slowly rising count does not enlarge the buffer
        // every frame: a need of 1000 bytes reserves 1500. It never shrinks.
        if (bytes > capacity_) {
            capacity_ = bytes * 3 / 2;
        }
        // Orphaning: the driver hands out fresh storage while last frame's draws finish.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        size_t offset = 0;
        for (const DrawItem& d : draws) {
            if (d.standingId) continue;
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                            static_cast<GLsizeiptr>(d.count * sizeof(InstanceData)), d.instances);
            offset += d.count * sizeof(InstanceData);
        }

        glUseProgram(program_);
        const Mat4 vp = camera.viewProjectionMatrix();
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &vp[0][0]);
        const Vec3 l = glm::normalize(system.lightDirection);
        glUniform3f(uLightDir_, l.x, l.y, l.z);
        glUniform3f(uLightColor_, system.lightColor.r, system.lightColor.g, system.lightColor.b);
        glUniform3f(uAmbient_, system.ambientColor.r, system.ambientColor.g, system.ambientColor.b);
        glUniform1i(uTexture_, 0);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);

        const Mat4 identity(1);
        int calls = 0;
        // Starts again from 0 and must step through the draws exactly as the packing loop did, or
        // batches would read each other's instances.
        offset = 0;
        for (const DrawItem& d : draws) {
            const Material& m = *d.material;
            ApplyMaterial(m);
            GLuint vbo = instanceVbo_;
            size_t at = offset;
            // A standing batch reads its own buffer from the start and takes its parent's matrix
            // as a uniform, so moving the parent costs one matrix and no instance data.
            if (d.standingId) {
                vbo = Kept(d);
                at = 0;
                glUniformMatrix4fv(uParent_, 1, GL_FALSE, &d.parentWorld[0][0]);
            } else {
                // Moves on even if the mesh turns out to have nothing to draw, since its instances
                // were packed all the same.
                offset += d.count * sizeof(InstanceData);
                glUniformMatrix4fv(uParent_, 1, GL_FALSE, &identity[0][0]);
            }
            if (Upload(*d.mesh)) {
                glBindVertexArray(d.mesh->gpu.vao);
                // Bound again here because Kept and Upload may have left another buffer bound, and
                // the attribute pointers below capture the one bound at that moment.
                glBindBuffer(GL_ARRAY_BUFFER, vbo);
                // One vec4 per matrix column, 16 bytes apart: for a batch starting at byte 800,
                // column 2 is read from 832. The pointers are set for every draw because the
                // mesh's VAO is shared by batches at different offsets and in different buffers.
                for (int c = 0; c < 4; ++c)
                    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                          reinterpret_cast<const void*>(at + c * 4 * sizeof(float)));
                glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      reinterpret_cast<const void*>(at + offsetof(InstanceData, color)));
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.mesh->indices.size()), GL_UNSIGNED_INT,
                                        nullptr, static_cast<GLsizei>(d.count));
                ++calls;
            }
        }
        // With no VAO bound, a later element buffer binding cannot change the last mesh's. Depth
        // writes and blending are put back because the last material may have altered them.
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        DropUnusedKept();
        return calls;
    }

    // Prepares the window for overlays: no depth test or culling, ordinary alpha blending. If no
    // camera drew to the screen it is cleared to black first, so old contents do not show through.
    // Without a live context only the window size is reported, with false as the last value.
    OverlayContext BeginOverlays(bool screenDrawn) override {
        if (!alive()) return {window_.drawableWidth(), window_.drawableHeight(), false};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
        if (!screenDrawn) {
            glDepthMask(GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glUseProgram(0);
        glBindVertexArray(0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return {window_.drawableWidth(), window_.drawableHeight(), true};
    }

private:
    // The kept instance buffer of a standing batch, sent again when its instances changed.
    struct KeptInstances {
        GLuint vbo = 0;
        uint64_t version = 0;
        size_t capacity = 0;
        uint64_t lastPass = 0;
    };

    // Returns the buffer of a standing batch, filling it only when it is new or its version
    // differs. The pass is noted even when nothing is sent, which keeps a batch in use from being
    // dropped.
    GLuint Kept(const DrawItem& d) {
        KeptInstances& k = standing_[d.standingId];
        k.lastPass = drawPass_;
        // A new buffer always goes on to be filled, even if the batch's version happens to equal
        // the initial 0.
        if (!k.vbo) glGenBuffers(1, &k.vbo);
        else if (k.version == d.standingVersion) return k.vbo;
        glBindBuffer(GL_ARRAY_BUFFER, k.vbo);
        const size_t bytes = d.count * sizeof(InstanceData);
        if (bytes > k.capacity) {
            k.capacity = bytes;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), d.instances, GL_DYNAMIC_DRAW);
        } else {
            // Fewer instances reuse the larger storage; the old tail stays behind but is not
            // drawn, as the draw call is given the current count.
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), d.instances);
        }
        k.version = d.standingVersion;
        return k.vbo;
    }

    // Standing batches that went (their ids are never reused) or were not drawn for a while.
    void DropUnusedKept() {
        constexpr uint64_t kPassesKept = 300;
        // Looks only every 60th pass. A pass is one DrawBatches call with something to draw, so
        // several cameras use up several per frame. A batch last drawn in pass 100 survives the
        // check at 360 (260 passes) and goes at 420 (320 passes).
        if (drawPass_ % 60 != 0) return;
        for (auto it = standing_.begin(); it != standing_.end();) {
            if (drawPass_ - it->second.lastPass > kPassesKept) {
                glDeleteBuffers(1, &it->second.vbo);
                it = standing_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Sets depth, blending and texture state in full for each draw, because the previous material
    // may have left any of it different.
    void ApplyMaterial(const Material& m) {
        if (m.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        switch (m.shader) {
            case ShaderKind::Lit:
            case ShaderKind::Unlit:
                glDisable(GL_BLEND);
                glDepthMask(m.depthTest ? GL_TRUE : GL_FALSE);
                break;
            // Adds the colour, weighted by alpha, to what is there. Both blended kinds may still
            // be depth tested but write no depth, so they do not hide what is drawn behind them
            // later.
            case ShaderKind::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
            case ShaderKind::Transparent:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
        }
        glUniform1i(uLit_, m.shader == ShaderKind::Lit ? 1 : 0);
        GLuint tex = 0;
        // Unit 0 is the one uTexture samples. With no texture, or one that yields id 0, uTextured
        // is 0 and the instance colour is used alone.
        if (m.mainTexture) {
            glActiveTexture(GL_TEXTURE0);
            tex = m.mainTexture->glTexture();
        }
        glUniform1i(uTextured_, tex ? 1 : 0);
    }

    // Makes the mesh's GL objects on first use and sends its data again when its version changed.
    // Returns false for a mesh without indices, which is then not drawn.
    bool Upload(const Mesh& mesh) {
        Mesh::Gpu& g = mesh.gpu;
        if (mesh.indices.empty()) return false;
        // Ids from an earlier context are forgotten, not deleted: in this context the same numbers
        // may belong to other objects.
        if (g.generation != GLContext::Generation()) g = Mesh::Gpu{};
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
            g.generation = GLContext::Generation();
            // The VAO comes first, because the element buffer binding and the attribute layout
            // below are recorded in it.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offsetof(Vertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offsetof(Vertex, uv)));
            // The matrix columns and colour advance once per instance, not per vertex. Their
            // pointers are left to DrawBatches, which knows the buffer and offset.
            for (int a = 3; a <= 7; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
        if (g.version != mesh.version()) {
            // Binding the VAO also brings back its element buffer, so the index upload below
            // reaches this mesh's buffer and not another's.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                         mesh.vertices.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                         mesh.indices.data(), GL_STATIC_DRAW);
            g.version = mesh.version();
        }
        return true;
    }

    // Held by reference: the window must outlive the backend.
    Window& window_;
    GLuint program_ = 0, instanceVbo_ = 0;
    std::unordered_map<uint64_t, KeptInstances> standing_;
    uint64_t drawPass_ = 0;
    GLint uViewProj_ = -1, uParent_ = -1, uLit_ = -1, uTextured_ = -1, uTexture_ = -1, uLightDir_ = -1, uLightColor_ = -1,
          uAmbient_ = -1;
    // Size in bytes of the shared instance buffer.
    size_t capacity_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace

// Returns null for a window without GL, so the caller must check the result.
std::unique_ptr<RenderBackend> MakeGLBackend(Window& window) {
    if (!window.hasGL()) return nullptr;
    return std::make_unique<GLBackend>(window);
}

}  // namespace vantor
