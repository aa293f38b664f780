// A picture to draw in the UI: a region of a Texture (CPU pixels the renderer uploads at first
// use), loaded from the packaged resources one by one or a whole folder at a time (name order).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace vantor {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels of the texture, origin at its lower-left corner

    // The whole of `texture`.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
    // Texture coordinates of the region's lower-left and upper-right corners.
    Vec2 uvMin() const;
    Vec2 uvMax() const;
    Vec2 size() const { return rect.size(); }
};
using SpritePtr = std::shared_ptr<const Sprite>;

namespace Sprites {
// A packaged picture by resource path ("Skins/bg_forest", extension optional); null and a log
// line when it is missing or not a picture.
std::shared_ptr<Sprite> Load(const std::string& path);
// Every PNG and JPEG picture of a resource folder, sorted by file name; sprites are named after
// their files without extension. Pictures that fail to decode are skipped with a log line.
std::vector<std::shared_ptr<Sprite>> LoadFolder(const std::string& folder);
}  // namespace Sprites

}  // namespace vantor
