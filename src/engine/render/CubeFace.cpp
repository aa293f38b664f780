/*
 * Paints an opaque white 32 by 32 texture with a grey rim two pixels wide.
 */
#include "engine/render/CubeFace.h"

#include <algorithm>

namespace vantor {

std::shared_ptr<Texture> MakeCubeFaceTexture() {
    constexpr int kSize = 32, kRim = 2;
    auto tex = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance to the nearest side: (1, 10) gives 1, rim; (2, 10) gives 2, white.
            const int edge = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
            const float v = edge < kRim ? 0.68f : 1.0f;
            tex->SetPixel(x, y, Color(v, v, v, 1));
        }
    tex->Apply();
    return tex;
}

}  // namespace vantor
