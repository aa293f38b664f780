/*
 * Holds back the painting of textures until they are needed. PaintLater hands out an empty texture
 * and files its paint function under the texture's address; PaintIfWaiting takes the entry out and
 * runs it, at most once. SpriteLater and DecodeLater build sprites on top of this, and PaintDrawn
 * goes through the textures of a draw list.
 */
#include "engine/ui/ShownPictures.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

#include "core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/DrawList.h"

namespace vantor::ShownPictures {

namespace {

struct Waiting {
    // Weak, so a waiting entry does not keep alive a texture that its users have dropped.
    std::weak_ptr<Texture> texture;
    std::function<void(Texture&)> paint;
};

// Keyed by address; an entry whose texture has gone is dropped when met (its address may have
// been given to another texture since).
std::unordered_map<const Texture*, Waiting>& Pictures() {
    static std::unordered_map<const Texture*, Waiting> waiting;
    return waiting;
}

}  // namespace

std::shared_ptr<Texture> PaintLater(std::function<void(Texture&)> paint) {
    auto& waiting = Pictures();
    // Entries of textures that went without being shown are swept out now and then.
    static size_t sweepAt = 64;
    if (waiting.size() >= sweepAt) {
        for (auto it = waiting.begin(); it != waiting.end();)
            it = it->second.texture.expired() ? waiting.erase(it) : std::next(it);
        // The next sweep waits until the map has doubled: 50 survivors set it at 100, 10 leave it
        // at 64. This keeps sweeps rare when many textures really are waiting.
        sweepAt = std::max<size_t>(64, waiting.size() * 2);
    }
    auto texture = std::make_shared<Texture>();
    // Assignment also replaces a stale entry left by an earlier texture at the same address.
    waiting[texture.get()] = {texture, std::move(paint)};
    return texture;
}

std::shared_ptr<Sprite> SpriteLater(int width, int height, std::function<void(Texture&)> paint, const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    // Set from the given size at once, so the sprite can be measured while its texture is still
    // empty.
    sprite->rect = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    sprite->texture = PaintLater(std::move(paint));
    sprite->texture->name = name;
    return sprite;
}

std::shared_ptr<Sprite> DecodeLater(std::vector<uint8_t> bytes, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    // The length is checked first because stb_image takes it as an int. Only the picture's header
    // is read here, for its size.
    const bool known = bytes.size() <= static_cast<size_t>(INT_MAX) &&
                       stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels);
    if (!known || w <= 0 || h <= 0 || w > ImageCodec::kMaxDimension || h > ImageCodec::kMaxDimension) return nullptr;
    return SpriteLater(
        w, h,
        [bytes = std::move(bytes), w, h, name](Texture& t) {
            // The sprite's rectangle already has the header's size, so a picture that decodes to
            // another size counts as failed and is replaced by a blank one of w x h.
            if (t.LoadImage(bytes) && t.width() == w && t.height() == h) return;
            Log::Warning("Picture " + name + " does not decode; it shows as nothing");
            t.Reinitialize(w, h);
            t.Apply();
        },
        name);
}

bool IsWaiting(const Texture* texture) {
    const auto& waiting = Pictures();
    const auto it = texture ? waiting.find(texture) : waiting.end();
    return it != waiting.end() && !it->second.texture.expired();
}

bool PaintIfWaiting(const Texture* texture) {
    auto& waiting = Pictures();
    const auto it = texture ? waiting.find(texture) : waiting.end();
    if (it == waiting.end()) return false;
    Waiting job = std::move(it->second);
    // Removed before painting, so a paint function that adds pictures or asks for this one again
    // meets a consistent map and does not run twice.
    waiting.erase(it);
    // The shared pointer keeps the texture alive while it is painted.
    const std::shared_ptr<Texture> live = job.texture.lock();
    if (!live) return false;
    job.paint(*live);
    return true;
}

bool AnyWaiting() { return !Pictures().empty(); }

void PaintDrawn(const DrawList& list) {
    if (!AnyWaiting()) return;
    // A texture used by several commands is painted at the first; later ones find no entry, and a
    // null texture is passed over.
    for (const UiDrawCommand& c : list.commands()) PaintIfWaiting(c.texture);
}

}  // namespace vantor::ShownPictures
