// The SDL form of the platform's input events.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include "engine/input/InputSystem.h"

namespace vantor {
namespace {

// Indices run left, right, middle, while SDL numbers middle 2 and right 3, so a right click
// becomes 1 and a middle click 2. -1 marks a button without an index.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

}  // namespace

bool InputSystem::QueueSdlEvent(const SDL_Event& event) {
    InputEvent e;
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        e.type = event.type == SDL_FINGERDOWN   ? InputEventType::FingerDown
                 : event.type == SDL_FINGERUP ? InputEventType::FingerUp
                                              : InputEventType::FingerMove;
        e.finger = static_cast<int64_t>(event.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, 0 to 1, and they are queued
        // unscaled; the mouse cases queue window coordinates.
        e.x = event.tfinger.x;
        e.y = event.tfinger.y;
        break;
    case SDL_MOUSEMOTION:
        e.type = InputEventType::MouseMove;
        e.x = static_cast<float>(event.motion.x);
        e.y = static_cast<float>(event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
        e.button = ButtonIndex(event.button.button);
        // Leaves before Queue, so a press or release of an unmapped button queues nothing.
        if (e.button < 0) return false;
        e.x = static_cast<float>(event.button.x);
        e.y = static_cast<float>(event.button.y);
        break;
    case SDL_MOUSEWHEEL: {
        // SDL reports flipped ("natural") scrolling with its signs reversed; multiplying by -1
        // turns a preciseY of -1.5 back into 1.5.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.type = InputEventType::MouseWheel;
        e.x = event.wheel.preciseX * flip;
        e.y = event.wheel.preciseY * flip;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        e.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        // The sym is the key's meaning under the current keyboard layout, not its physical place.
        e.key = event.key.keysym.sym;
        // A held key sends further SDL_KEYDOWN events. They are queued as KeyDown too, and only
        // this flag tells them from the first press.
        e.repeat = event.key.repeat != 0;
        break;
    case SDL_WINDOWEVENT:
        // The ups of whatever is held go to another window now.
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
        // Counts as handled, though no event reaches the Queue call at the end.
        ReleaseAll();
        return true;
    case SDL_TEXTINPUT:
        e.type = InputEventType::Text;
        e.text = event.text.text;
        break;
    default:
        return false;
    }
    Queue(std::move(e));
    return true;
}

}  // namespace vantor
