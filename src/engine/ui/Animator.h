// Small keyframe animations for UI and scene objects, with boolean parameters that switch
// between states and named events fired at given times of a clip.
//
// A clip holds tracks (a property of the animator's object or of a descendant found by path:
// position, scale, alpha, active, rotation, colour) of timed keyframes, linearly interpolated, and events. An
// animator plays one state's clip at a time; transitions move to another state when a boolean
// parameter takes a value. It starts over from its default state each time it is enabled, so a
// panel's entrance plays every time the panel is shown.
//
//   auto clip = std::make_shared<AnimationClip>("Selected", 0.2f);
//   clip->Scale("", {{0, Vec3(1)}, {0.2f, Vec3(1.1f)}}).Active("Glow", {{0, 1}}).Event(0.2f, "Done");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Event.h"

namespace vantor {

class SceneObject;

enum class AnimatedProperty {
    Position,  // the anchored position of a UI object (x, y), the local position otherwise
    Scale,     // local scale
    Alpha,     // alpha of every colour-drawn component on the object (x)
    Active,    // shown while x >= 0.5 (steps, no blending)
    Rotation,  // local rotation about the screen's axis, degrees (x)
    Color,     // red, green and blue of every colour-drawn component; alpha is left alone
};

struct Keyframe {
    float time = 0;
    Vec3 value{0};
};

struct AnimationTrack {
    std::string path;  // "" = the animator's own object, else "Child/Grandchild"
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;  // in time order
    // The value at a time: held before the first and after the last key.
    Vec3 Sample(float t) const;
};

struct AnimationEventKey {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;

    AnimationClip() = default;
    AnimationClip(std::string n, float len, bool looping = false) : name(std::move(n)), length(len), loop(looping) {}

    AnimationClip& Position(const std::string& path, std::vector<std::pair<float, Vec2>> keys);
    AnimationClip& Scale(const std::string& path, std::vector<std::pair<float, Vec3>> keys);
    AnimationClip& Alpha(const std::string& path, std::vector<std::pair<float, float>> keys);
    AnimationClip& Active(const std::string& path, std::vector<std::pair<float, bool>> keys);
    AnimationClip& Rotation(const std::string& path, std::vector<std::pair<float, float>> keys);
    AnimationClip& Tint(const std::string& path, std::vector<std::pair<float, ::vantor::Color>> keys);
    AnimationClip& Event(float time, const std::string& name);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that animates nothing
    float speed = 1;
};

// From `from` ("" = any other state) to `to` when the parameter equals `value`.
struct AnimatorTransition {
    std::string from, to;
    std::string parameter;
    bool value = true;
};

class Animator : public Component {
    VANTOR_COMPONENT(Animator)
public:
    Animator() = default;
    Animator(const Animator& o)
        : Component(o), states(o.states), transitions(o.transitions), defaultState(o.defaultState),
          ignoreTimeScale(o.ignoreTimeScale), params_(o.params_) {}

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // the first state when empty
    bool ignoreTimeScale = false;
    // Every event of the clips, by name; AddEventListener narrows to one name.
    ::vantor::Event<const std::string&> onEvent;

    AnimatorState& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip);
    void AddTransition(const std::string& from, const std::string& to, const std::string& parameter, bool value);
    void AddEventListener(const std::string& eventName, std::function<void()> fn);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Switches to a state from its start.
    void Play(const std::string& state);
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    // True while the current clip has time left (always for a looping clip).
    bool isPlaying() const;

    // Moves the current state on by dt seconds, firing the events passed; Update calls it.
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

private:
    void Enter(int state);
    void CheckTransitions();
    void Evaluate();
    void FireEvents(float from, float to, bool includeFrom);
    SceneObject* Target(size_t track);

    std::vector<std::pair<std::string, bool>> params_;
    std::vector<std::pair<std::string, std::function<void()>>> listeners_;
    int current_ = -1;
    float time_ = 0;
    bool firstAdvance_ = true;
    std::vector<Ref<SceneObject>> bindings_;
};

}  // namespace vantor
