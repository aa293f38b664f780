// The OpenGL 3.3 drawing backend of the UI: plays a DrawList (batched quads, glyphs from the font
// atlas) over the frame, after the 3D pass, with alpha blending and scissor clipping. Textures
// are uploaded on first use. Install() hooks it into the render system's overlays.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

namespace vantor {

class RenderSystem;

class UiRendererGL : public UiDrawBackend {
public:
    UiRendererGL();
    ~UiRendererGL() override;
    UiRendererGL(const UiRendererGL&) = delete;
    UiRendererGL& operator=(const UiRendererGL&) = delete;

    // Draws with the current GL context; does nothing without one.
    void Draw(const DrawList& list, int screenWidth, int screenHeight) override;
    int drawCallsLastFrame() const { return drawCalls_; }

    // Makes the UI system draw through this renderer as an overlay of the render system, after
    // the 3D scene; the draw list is built right before it is drawn. The renderer must outlive
    // the render system's use of it (the engine owns both in the usual set-up: see Install).
    void Attach(UiSystem& ui, RenderSystem& render, int order = 100);
    // Adds a UI system and its GL renderer to an engine that has a render system.
    static UiSystem* Install(Engine& engine);

private:
    bool EnsureProgram();
    void Release();

    uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int screenLoc_ = -1, texLoc_ = -1;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
    uint32_t generation_ = 0;
    bool failed_ = false;
    Texture white_{1, 1};
    int drawCalls_ = 0;
};

}  // namespace vantor
