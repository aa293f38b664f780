// A picture to draw in the UI: a region of a Bitmap, loaded from the packaged resources one by
// one or a whole folder at a time (in name order).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Bitmap.h"
#include "engine/ui/Rect.h"

namespace vantor {

struct Sprite {
    std::string name;
    std::shared_ptr<Bitmap> texture;
    Rect rect;  // pixels of the texture, origin at its top-left corner

    // The whole of `texture`.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Bitmap> texture, std::string name = {});
    // Texture coordinates of the region (0,0 = top-left of the texture).
    Vec2 uvMin() const;
    Vec2 uvMax() const;
    Vec2 size() const { return rect.size(); }
};

namespace Sprites {
// A packaged picture by resource path ("Skins/bg_forest", extension optional); null and a log
// line when it is missing or not a picture.
std::shared_ptr<Sprite> Load(const std::string& path);
// Every PNG and JPEG picture of a resource folder, sorted by file name; sprites are named after
// their files without extension. Pictures that fail to decode are skipped with a log line.
std::vector<std::shared_ptr<Sprite>> LoadFolder(const std::string& folder);
}  // namespace Sprites

}  // namespace vantor
