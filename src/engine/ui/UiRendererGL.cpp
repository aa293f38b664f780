/*
 * Plays a UI draw list through OpenGL. Draw uploads the whole list into one vertex and one index
 * buffer, then issues an indexed draw for each command that has indices, changing texture and
 * scissor rectangle in between. The GL objects are made on the first Draw that has something to
 * show, and made anew when the context generation changes. Install adds the UI system and a holder
 * for the renderer, and Attach moves UI drawing from UiSystem::Render into an overlay of the
 * render system.
 */
#include "engine/ui/UiRendererGL.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderSystem.h"

namespace vantor {

namespace {

// Maps pixels to clip space with the origin at the lower left: on an 800 pixel wide screen x = 0
// gives -1, 400 gives 0 and 800 gives 1. The locations must match the attribute indices set in
// EnsureProgram.
const char* kVertex = R"(precision highp float;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// The renderer that Install() made, owned by a small system so the engine frees it.
class UiRendererHolder : public EngineSystem {
public:
    UiRendererGL renderer;
};

}  // namespace

// A single white texel multiplies to the plain vertex colour, so commands without a texture can
// use the same shader.
UiRendererGL::UiRendererGL() { white_.SetPixel32(0, 0, Color32(255, 255, 255, 255)); }

UiRendererGL::~UiRendererGL() { Release(); }

void UiRendererGL::Release() {
    // Objects of an earlier context are gone with it; only delete our own live ones.
    if (GLContext::Current() && generation_ == GLContext::Generation()) {
        if (program_) glDeleteProgram(program_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
        if (vao_) glDeleteVertexArrays(1, &vao_);
    }
    program_ = vao_ = vbo_ = ibo_ = 0;
    vboCapacity_ = iboCapacity_ = 0;
}

bool UiRendererGL::EnsureProgram() {
    if (!GLContext::Current()) return false;
    // This test must come before the program_ test, because a stale id would pass for a live
    // program. Old ids are forgotten, not deleted, since the new context may use the same numbers
    // for other objects. Zero capacities make the next Draw allocate storage.
    if (generation_ != GLContext::Generation()) {
        program_ = vao_ = vbo_ = ibo_ = 0;
        vboCapacity_ = iboCapacity_ = 0;
        failed_ = false;
        generation_ = GLContext::Generation();
    }
    if (program_) return true;
    if (failed_) return false;
    program_ = BuildProgram(kVertex, kFragment, "UI");
    if (!program_) {
        // Remembered so that a failing build is not tried again on each frame, only after a
        // context change.
        failed_ = true;
        return false;
    }
    screenLoc_ = glGetUniformLocation(program_, "uScreen");
    texLoc_ = glGetUniformLocation(program_, "uTex");
    GLuint ids[2];
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, ids);
    vbo_ = ids[0];
    ibo_ = ids[1];
    // The vertex array records the index buffer binding and, for each attribute, the array buffer
    // bound at the time of the pointer call, so both buffers are bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 0 to 255 reaches the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiRendererGL::Draw(const DrawList& list, int w, int h) {
    drawCalls_ = 0;
    // EnsureProgram is tested last, so an empty list or an empty screen creates no GL objects.
    if (list.commands().empty() || w <= 0 || h <= 0 || !EnsureProgram()) return;
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: half-covered UI over alpha 0 stores 0.5, where the
    // colour factors would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenLoc_, static_cast<float>(w), static_cast<float>(h));
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);

    const size_t vbytes = list.vertices().size() * sizeof(UiVertex);
    const size_t ibytes = list.indices().size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Allocates twice the need, so a list of 1000 bytes reserves 2000 and later lists up to that
    // size reuse the storage.
    if (vbytes > vboCapacity_) {
        vboCapacity_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices().data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (ibytes > iboCapacity_) {
        iboCapacity_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices().data());

    bool scissor = false;
    for (const UiDrawCommand& c : list.commands()) {
        if (c.indexCount == 0) continue;
        GLuint tex = 0;
        if (c.renderTexture) tex = c.renderTexture->glTexture();
        else if (c.texture) tex = c.texture->glTexture();
        if (!tex) tex = white_.glTexture();
        glBindTexture(GL_TEXTURE_2D, tex);
        if (c.clipped) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            // Rounds outwards to keep partly covered pixels: x 10.4 with width 20.2 gives 10 to
            // 31, a width of 21. Negative sizes become 0, as glScissor rejects them.
            const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
            const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width)),
                      y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        // With an index buffer bound, the last argument is a byte offset: first index 6 becomes
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
}

void UiRendererGL::Attach(UiSystem& ui, RenderSystem& render, int order) {
    // Keeps UiSystem::Render from building and drawing the same UI a second time.
    ui.drawInRender = false;
    ui.SetBackend(this);
    render.AddOverlay(
        [&ui, this](const OverlayContext& ctx) {
            // Built even without GL, so drawList() stays current in a headless run.
            ui.BuildDrawList();
            if (ctx.hasGL) Draw(ui.drawList(), ctx.width, ctx.height);
        },
        order);
}

UiSystem* UiRendererGL::Install(Engine& engine) {
    UiSystem* ui = engine.GetSystem<UiSystem>();
    if (!ui) ui = engine.AddSystem(std::make_unique<UiSystem>());
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    // Without a render system the UI system is still returned, and keeps drawInRender as it was.
    if (!render) return ui;
    if (render->hasGL()) ui->UsePlatformClipboard();
    auto* holder = engine.AddSystem(std::make_unique<UiRendererHolder>());
    holder->renderer.Attach(*ui, *render);
    return ui;
}

}  // namespace vantor
