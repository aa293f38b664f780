// The UI's drawing for one frame as plain data: vertices in screen pixels (origin lower-left),
// triangles, and commands that share a texture and a clip rectangle. The UI tree fills it and a
// drawing backend (UiRendererGL) plays it; storage is reused from frame to frame.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace vantor {

struct UiVertex {
    Vec2 pos;
    Vec2 uv;
    Color32 color;
};

struct UiDrawCommand {
    Texture* texture = nullptr;              // null: plain colour
    RenderTexture* renderTexture = nullptr;  // drawn instead when set
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

class DrawList {
public:
    void Clear();

    // Clipping nests: each push intersects with the current clip.
    void PushClip(const Rect& screenRect);
    void PopClip();
    bool clipped() const { return clipDepth_ > 0; }
    const Rect& currentClip() const { return clips_[clipDepth_ > 0 ? clipDepth_ - 1 : 0]; }

    // Texture coordinates have their origin at the lower-left corner, as textures do.
    // A quad given by its corners in order lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Vec2 pos[4], const Vec2 uv[4], const Color32 col[4], Texture* texture,
                 RenderTexture* renderTexture = nullptr);
    void AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color32 col, Texture* texture,
                 RenderTexture* renderTexture = nullptr);
    // A convex polygon drawn as a fan from its first point.
    void AddConvex(const Vec2* pos, const Vec2* uv, int count, Color32 col, Texture* texture);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    UiDrawCommand& CommandFor(Texture* texture, RenderTexture* renderTexture);

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    static constexpr int kMaxClipDepth = 16;
    Rect clips_[kMaxClipDepth];
    int clipDepth_ = 0;
    int overflowDepth_ = 0;
};

}  // namespace vantor
