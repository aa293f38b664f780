// Feeds the UI from the input module: touches (each finger its own pointer), else the primary
// mouse button and wheel, and the keyboard for the focused input field. Taps that the platform
// mirrors as both a finger and the mouse reach the UI once, as the finger. Also the desktop
// clipboard.
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace vantor {

void UiSystem::UsePlatformClipboard() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    getClipboard = [] {
        std::string out;
        if (char* t = SDL_GetClipboardText()) {
            out = t;
            SDL_free(t);
        }
        return out;
    };
    setClipboard = [](const std::string& s) { SDL_SetClipboardText(s.c_str()); };
}

void UiSystem::ReadInputModule() {
    bool touching = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        touching = true;
        const int id = 1 + (t.fingerId % (kMaxPointers - 1));
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.position, id); break;
            case TouchPhase::Moved: PointerMove(t.position, id); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: PointerUp(t.position, id); break;
        }
    }
    for (int id = 1; id < kMaxPointers && !touching; ++id) touching = pointers_[id].down;
    if (!touching) {
        const Vec2 m = Input::mousePosition();
        if (Input::GetMouseButtonDown(0)) PointerDown(m, 0);
        else if (Input::GetMouseButton(0) && m != pointers_[0].position) PointerMove(m, 0);
        if (Input::GetMouseButtonUp(0) || (pointers_[0].down && !Input::GetMouseButton(0))) PointerUp(m, 0);
        const Vec2 wheel = Input::mouseScrollDelta();
        if (wheel != Vec2(0)) Scroll(m, wheel);
    }

    if (!focused_) return;
    if (const std::string& typed = Input::inputString(); !typed.empty()) TextInput(typed);
    const bool ctrl = Input::GetKey(SDLK_LCTRL) || Input::GetKey(SDLK_RCTRL);
    const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    static const struct {
        KeyCode code;
        Key key;
        bool needsCtrl;
    } kKeys[] = {
        {SDLK_BACKSPACE, Key::Backspace, false}, {SDLK_DELETE, Key::Delete, false}, {SDLK_LEFT, Key::Left, false},
        {SDLK_RIGHT, Key::Right, false},         {SDLK_HOME, Key::Home, false},     {SDLK_END, Key::End, false},
        {SDLK_RETURN, Key::Return, false},       {SDLK_KP_ENTER, Key::Return, false},
        {SDLK_ESCAPE, Key::Escape, false},       {SDLK_a, Key::A, true},            {SDLK_c, Key::C, true},
        {SDLK_v, Key::V, true},                  {SDLK_x, Key::X, true},
    };
    for (const auto& k : kKeys) {
        if (k.needsCtrl && !ctrl) continue;
        if (Input::GetKeyRepeat(k.code)) KeyDown(k.key, ctrl, shift);
        if (!focused_) return;
    }
}

}  // namespace vantor
