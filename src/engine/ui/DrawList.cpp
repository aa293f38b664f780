/*
 * Collects quads and convex polygons as shared vertex and index arrays plus commands that each
 * cover a run of consecutive indices. A shape first asks CommandFor for a command that fits its
 * textures and the clip in force, then appends its data and lengthens that command. A clip
 * therefore has to be pushed before the shapes it masks, and shapes keep the order in which they
 * were added.
 */
#include "engine/ui/DrawList.h"

namespace vantor {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipDepth_ = 0;
    overflowDepth_ = 0;
}

void DrawList::PushClip(const Rect& r) {
    // The 17th nested push is only counted, so its pop takes back that count and the 16 stored
    // clips stay paired with their own pushes.
    if (clipDepth_ == kMaxClipDepth) {
        ++overflowDepth_;  // deeper masks keep the innermost clip that fits
        return;
    }
    clips_[clipDepth_] = clipDepth_ > 0 ? clips_[clipDepth_ - 1].Intersect(r) : r;
    ++clipDepth_;
}

void DrawList::PopClip() {
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (clipDepth_ > 0) --clipDepth_;
}

UiDrawCommand& DrawList::CommandFor(Texture* texture, RenderTexture* renderTexture) {
    const bool clip = clipDepth_ > 0;
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        // Only the last command can grow, because its indices end where the next ones begin;
        // reusing an earlier one would break its run.
        if (last.texture == texture && last.renderTexture == renderTexture && last.clipped == clip && (!clip || last.clip == currentClip())) return last;
    }
    UiDrawCommand c;
    c.texture = texture;
    c.renderTexture = renderTexture;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.clipped = clip;
    if (clip) c.clip = currentClip();
    commands_.push_back(c);
    return commands_.back();
}

void DrawList::AddQuad(const Vec2 pos[4], const Vec2 uv[4], const Color32 col[4], Texture* texture,
                       RenderTexture* renderTexture) {
    UiDrawCommand& cmd = CommandFor(texture, renderTexture);
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({pos[i], uv[i], col[i]});
    // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
    // 11.
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    cmd.indexCount += 6;
}

void DrawList::AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color32 col, Texture* texture,
                       RenderTexture* renderTexture) {
    const Color32 cols[4] = {col, col, col, col};
    AddQuad(pos, uv, cols, texture, renderTexture);
}

void DrawList::AddConvex(const Vec2* pos, const Vec2* uv, int count, Color32 col, Texture* texture) {
    if (count < 3) return;
    UiDrawCommand& cmd = CommandFor(texture, nullptr);
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back({pos[i], uv[i], col});
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, the nine indices counted below as 3 *
    // (5 - 2).
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    cmd.indexCount += static_cast<uint32_t>(3 * (count - 2));
}

}  // namespace vantor
