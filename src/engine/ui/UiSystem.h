// The UI's frame work and its input: each frame it refits canvases to the screen, runs the
// layouts, and builds the draw list of every canvas (in canvas order, then sibling order) that
// the drawing backend plays after the 3D pass. Pointer and keyboard input arrive either from the
// input module (FrameBegin) or through the injection calls below, which tests and tools use
// headless; both take screen points in pixels with the origin at the lower-left corner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"

namespace vantor {

class Canvas;
class Graphic;

// Plays a draw list; the OpenGL one is UiRendererGL.
class UiDrawBackend {
public:
    virtual ~UiDrawBackend() = default;
    virtual void Draw(const DrawList& list, int screenWidth, int screenHeight) = 0;
};

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The UI system of the running engine, or null.
    static UiSystem* Current();

    // ---- injected input ----
    void PointerDown(const Vec2& screenPoint, int pointerId = 0);
    void PointerMove(const Vec2& screenPoint, int pointerId = 0);
    void PointerUp(const Vec2& screenPoint, int pointerId = 0);
    // Down then up at one point: a tap.
    void Tap(const Vec2& screenPoint, int pointerId = 0);
    // Down at `from`, moves in `steps` even steps to `to`, up there.
    void Drag(const Vec2& from, const Vec2& to, int steps = 8, int pointerId = 0);
    void Scroll(const Vec2& screenPoint, const Vec2& notches);
    void TextInput(const std::string& utf8);
    void KeyDown(Key key, bool ctrl = false, bool shift = false);
    bool isPointerDown(int pointerId = 0) const;

    // Whether the input module feeds the UI each frame (off in tests that inject).
    bool readInput = true;

    // ---- queries ----
    // The topmost graphic under a screen point that catches pointer events, or null.
    Graphic* RaycastTop(const Vec2& screenPoint);
    // Every graphic under the point that catches pointer events, topmost first.
    void RaycastAll(const Vec2& screenPoint, std::vector<Graphic*>& out);
    bool IsPointerOverUi(const Vec2& screenPoint) { return RaycastTop(screenPoint) != nullptr; }
    // Whether a press there would reach a control (a button, slider, list, catcher...), not
    // just a picture: what game input that reads taps directly should leave alone.
    bool IsPointerOverControl(const Vec2& screenPoint);
    // Whether the point is on a control the player can operate now: a shown, interactable
    // button, slider or field (a display such as a locked slider does not count).
    bool IsPointerOverInteractable(const Vec2& screenPoint);

    // ---- focus and clipboard ----
    InputField* focused() const;
    void SetFocus(InputField* field);
    // The clipboard; an in-memory one unless the app sets these or calls UsePlatformClipboard.
    std::function<std::string()> getClipboard;
    std::function<void(const std::string&)> setClipboard;
    // The desktop's clipboard through SDL (needs SDL's video to be up).
    void UsePlatformClipboard();

    // ---- frame ----
    // Refits canvases and runs layouts (AfterUpdate calls it).
    void UpdateLayout();
    // Builds the draw list of every canvas (Render calls it, then the backend), and paints the
    // textures it uses that wait for their first show (ShownPictures).
    void BuildDrawList();
    const DrawList& drawList() const { return drawList_; }
    void SetBackend(UiDrawBackend* backend) { backend_ = backend; }
    // Draws the last draw list with the backend; the render system's overlay hook calls it
    // after the 3D pass. Without one, Render draws at once.
    void DrawWithBackend();
    bool drawInRender = true;

    void FrameBegin() override;
    void AfterUpdate() override;
    void Render() override;

private:
    struct PointerState {
        bool down = false;
        Vec2 position{0}, pressPosition{0};
        Ref<Component> pressHandler, upHandler, clickHandler, dragHandler;
        bool dragging = false;
    };
    static constexpr int kMaxPointers = 10;
    PointerState& Pointer(int id);
    void SortCanvases();
    void DrawObject(SceneObject* o);
    Graphic* RaycastObject(SceneObject* o, const Vec2& p);
    void CollectObject(SceneObject* o, const Vec2& p, std::vector<Graphic*>& out);
    void LayoutObject(SceneObject* o);
    void ReadInputModule();

    DrawList drawList_;
    std::vector<Canvas*> canvases_;
    UiDrawBackend* backend_ = nullptr;
    PointerState pointers_[kMaxPointers];
    Ref<InputField> focused_;
    std::string clipboard_;
    bool mouseWasDown_ = false;
};

}  // namespace vantor
