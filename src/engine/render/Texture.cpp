/*
 * Keeps RGBA8 images in CPU memory with a GL copy made on demand, and manages offscreen
 * framebuffers that can be read back into such images. Pixel setters only raise a dirty flag;
 * glTexture uploads the whole image when it next runs with a context. Both classes stamp their GL
 * names with the context generation. Names from an earlier generation are forgotten without a
 * delete call, because the context that owned them is gone.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <cstring>

#include "core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/ImageCodec.h"

namespace vantor {

static bool SizeAllowed(int w, int h) {
    return w > 0 && h > 0 && w <= ImageCodec::kMaxDimension && h <= ImageCodec::kMaxDimension;
}

Texture::Texture(int width, int height) { Reinitialize(width, height); }

Texture::~Texture() {
    // In a newer context the same number may name another object, so only a name of the live
    // generation is deleted.
    if (glId_ && GLContext::Current() && glGeneration_ == GLContext::Generation()) {
        GLuint id = glId_;
        glDeleteTextures(1, &id);
    }
}

std::shared_ptr<Texture> Texture::FromBytes(const std::vector<uint8_t>& bytes) {
    auto t = std::make_shared<Texture>();
    if (!t->LoadImage(bytes)) return nullptr;
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ImageCodec::ReadFile(path, bytes)) {
        Log::Warning("Cannot read image " + path);
        return nullptr;
    }
    auto t = FromBytes(bytes);
    if (t) t->name = path;
    return t;
}

bool Texture::Reinitialize(int width, int height) {
    // Checked before any member changes, so a rejected size leaves the old picture in place.
    if (!SizeAllowed(width, height)) {
        Log::Warning("Texture size " + std::to_string(width) + "x" + std::to_string(height) + " rejected");
        return false;
    }
    width_ = width;
    height_ = height;
    // The cast makes the whole product size_t, so it is not computed in int.
    pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
    dirty_ = true;
    return true;
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    // Four bytes per pixel, row after row: in a texture 10 wide, pixel (3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel32(int x, int y, const Color32& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    dirty_ = true;
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Color32(pixels_[i * 4], pixels_[i * 4 + 1], pixels_[i * 4 + 2], pixels_[i * 4 + 3]);
    return out;
}

bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
    // A wrong count is refused before anything is written, so the pixels stay as they were.
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Warning("SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " + std::to_string(width_) +
                     "x" + std::to_string(height_) + " texture");
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels_[i * 4] = pixels[i].r;
        pixels_[i * 4 + 1] = pixels[i].g;
        pixels_[i * 4 + 2] = pixels[i].b;
        pixels_[i * 4 + 3] = pixels[i].a;
    }
    dirty_ = true;
    return true;
}

void Texture::Apply() {
    // Raised even if no setter ran, because writes through data() do not raise it. Without a
    // context it stays up until glTexture can upload.
    dirty_ = true;
    if (GLContext::Current()) glTexture();
}

bool Texture::LoadImage(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // Decodes into locals, so a failure leaves size and pixels untouched.
    if (!ImageCodec::Decode(bytes.data(), bytes.size(), rgba, w, h)) return false;
    width_ = w;
    height_ = h;
    pixels_ = std::move(rgba);
    Apply();
    return true;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    if (empty()) return {};
    return ImageCodec::EncodePNG(pixels_.data(), width_, height_);
}

bool Texture::SavePNG(const std::string& path) const {
    const std::vector<uint8_t> png = EncodeToPNG();
    if (png.empty()) {
        Log::Warning("Cannot encode " + path + " as PNG");
        return false;
    }
    return ImageCodec::WriteFile(path, png);
}

uint32_t Texture::glTexture() {
    if (!GLContext::Current() || empty()) return 0;
    // A new context knows nothing of the old name: drop it and have the pixels uploaded again.
    if (glGeneration_ != GLContext::Generation()) {
        glId_ = 0;
        dirty_ = true;
    }
    if (!glId_) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glId_ = id;
        glGeneration_ = GLContext::Generation();
    }
    glBindTexture(GL_TEXTURE_2D, glId_);
    if (dirty_) {
        // Rows are tightly packed; this overrides whatever alignment other code has set.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        dirty_ = false;
    }
    // Applied on each call, so a changed filterMode takes effect without a new upload. Neither
    // filter uses mipmaps, as only level 0 is filled.
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return glId_;
}

// If either side is out of range both become 1, so 0 x 512 gives a 1 x 1 target. GL objects wait
// for the first Bind.
RenderTexture::RenderTexture(int width, int height)
    : width_(SizeAllowed(width, height) ? width : 1), height_(SizeAllowed(width, height) ? height : 1) {
    if (!SizeAllowed(width, height))
        Log::Warning("RenderTexture size " + std::to_string(width) + "x" + std::to_string(height) + " rejected");
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Release() {
    if (framebuffer_ && GLContext::Current() && glGeneration_ == GLContext::Generation()) {
        GLuint fb = framebuffer_, tex = glTexture_, rb = depth_;
        glDeleteFramebuffers(1, &fb);
        glDeleteTextures(1, &tex);
        glDeleteRenderbuffers(1, &rb);
    }
    // Cleared even when nothing could be deleted, so that the next Bind builds the target anew.
    framebuffer_ = glTexture_ = depth_ = 0;
}

bool RenderTexture::Bind() {
    if (!GLContext::Current()) return false;
    if (glGeneration_ != GLContext::Generation()) framebuffer_ = glTexture_ = depth_ = 0;
    if (!framebuffer_) {
        GLuint fb = 0, tex = 0, rb = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // The null pointer reserves storage without filling it; the contents are undefined until
        // something is drawn or cleared.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        // Depth and stencil share one buffer, which is why it goes to the combined attachment
        // point below.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glGenFramebuffers(1, &fb);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        framebuffer_ = fb;
        glTexture_ = tex;
        depth_ = rb;
        // Must be set before the check below: Release deletes the new objects only if their
        // generation is the live one.
        glGeneration_ = GLContext::Generation();
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Render target " + name + " is incomplete");
            Release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool RenderTexture::ReadPixels(Texture& into) {
    if (!framebuffer_ || !GLContext::Current() || glGeneration_ != GLContext::Generation()) return false;
    // Gives the destination exactly the width * height * 4 bytes that glReadPixels writes. Equal
    // sizes skip the needless clearing.
    if ((into.width() != width_ || into.height() != height_) && !into.Reinitialize(width_, height_)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, into.data());
    // Leaves the default framebuffer bound, not the one that was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    into.Apply();
    return true;
}

}  // namespace vantor
