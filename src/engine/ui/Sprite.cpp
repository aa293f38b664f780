/*
 * Turns packaged image bytes into sprites and tells which part of a texture a sprite covers. Load
 * and LoadFolder both go through FromResource, which reads, decodes and wraps the picture with
 * Sprite::Create, and which logs and returns null when reading or decoding fails.
 */
#include "engine/ui/Sprite.h"

#include <filesystem>

#include "core/Log.h"
#include "engine/platform/Resources.h"

namespace vantor {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size is read before the move below empties the parameter. An unnamed texture then takes
    // the sprite's name; a named one keeps its own.
    s->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    if (s->texture = std::move(texture); s->texture->name.empty()) s->texture->name = s->name;
    return s;
}

Vec2 Sprite::uvMin() const {
    // Avoids dividing by zero; together with uvMax's 1 the fallback spans the whole texture. A
    // rect starting at x 32 in a 128 pixel wide texture gives 0.25.
    if (!texture || texture->width() == 0 || texture->height() == 0) return Vec2(0);
    return rect.min() / Vec2(texture->width(), texture->height());
}

Vec2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return Vec2(1);
    return rect.max() / Vec2(texture->width(), texture->height());
}

namespace Sprites {

static std::shared_ptr<Sprite> FromResource(const std::string& resource, const std::string& name) {
    auto bytes = Resources::LoadBytes(resource);
    if (!bytes) {
        Log::Warning("Missing picture: " + resource);
        return nullptr;
    }
    auto tex = Texture::FromBytes(*bytes);
    if (!tex) {
        Log::Warning("Not a picture: " + resource);
        return nullptr;
    }
    return Sprite::Create(std::move(tex), name);
}

std::shared_ptr<Sprite> Load(const std::string& path) {
    return FromResource(path, std::filesystem::path(path).stem().string());
}

std::vector<std::shared_ptr<Sprite>> LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const std::string& file : Resources::ListFolder(folder, {".png", ".jpg", ".jpeg"})) {
        const std::filesystem::path p(file);
        // An empty folder must not add a leading slash: "a.png" stays as it is, but in "ui"
        // becomes "ui/a.png".
        const std::string resource = folder.empty() ? p.filename().string() : folder + "/" + p.filename().string();
        if (auto s = FromResource(resource, p.stem().string())) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace Sprites
}  // namespace vantor
