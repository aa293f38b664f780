/*
 * Plays keyframed clips on an object and its descendants, switching between named states by
 * boolean parameters. Entering a state binds each track of its clip to an object and applies the
 * pose at time 0. Advance then moves the time, samples the tracks through Evaluate and fires the
 * events that were passed. Parameter changes run CheckTransitions, which may enter another state.
 * Event listeners can switch state in the middle of an advance, so the code checks for this after
 * firing.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/scene/Colorable.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"

namespace vantor {

Vec3 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (t > b.time) continue;
        const Keyframe& a = keys[i - 1];
        // On and off cannot be blended, so the earlier key's value holds.
        if (property == AnimatedProperty::Active) return a.value;
        const float span = b.time - a.time;
        const float f = span > 0 ? (t - a.time) / span : 1;
        return a.value + (b.value - a.value) * f;
    }
    return keys.back().value;
}

AnimationClip& AnimationClip::Position(const std::string& path, std::vector<std::pair<float, Vec2>> keys) {
    AnimationTrack tr{path, AnimatedProperty::Position, {}};
    // Each kind of key is stored as a Vec3 so that one Sample serves them all; a position leaves z
    // at 0.
    for (auto& [t, v] : keys) tr.keys.push_back({t, Vec3(v, 0)});
    tracks.push_back(std::move(tr));
    return *this;
}
AnimationClip& AnimationClip::Scale(const std::string& path, std::vector<std::pair<float, Vec3>> keys) {
    AnimationTrack tr{path, AnimatedProperty::Scale, {}};
    for (auto& [t, v] : keys) tr.keys.push_back({t, v});
    tracks.push_back(std::move(tr));
    return *this;
}
AnimationClip& AnimationClip::Alpha(const std::string& path, std::vector<std::pair<float, float>> keys) {
    AnimationTrack tr{path, AnimatedProperty::Alpha, {}};
    // Alpha travels in x, where Evaluate reads it back.
    for (auto& [t, v] : keys) tr.keys.push_back({t, Vec3(v, 0, 0)});
    tracks.push_back(std::move(tr));
    return *this;
}
AnimationClip& AnimationClip::Active(const std::string& path, std::vector<std::pair<float, bool>> keys) {
    AnimationTrack tr{path, AnimatedProperty::Active, {}};
    // Stored as 1 or 0 in x; Evaluate takes 0.5 and above as active.
    for (auto& [t, v] : keys) tr.keys.push_back({t, Vec3(v ? 1.0f : 0.0f, 0, 0)});
    tracks.push_back(std::move(tr));
    return *this;
}
AnimationClip& AnimationClip::Event(float time, const std::string& n) {
    events.push_back({time, n});
    // FireEvents stops at the first event past its range, so the order matters. The stable sort
    // keeps events at the same time in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

AnimatorState& Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    states.push_back({name, std::move(clip), 1});
    // The first state added to a running animator starts at once. Later additions do not switch,
    // because current_ is then set.
    if (current_ < 0 && isActiveAndEnabled()) OnEnable();
    return states.back();
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& parameter, bool value) {
    transitions.push_back({from, to, parameter, value});
}

void Animator::AddEventListener(const std::string& eventName, std::function<void()> fn) {
    listeners_.emplace_back(eventName, std::move(fn));
}

void Animator::SetBool(const std::string& name, bool value) {
    bool found = false;
    for (auto& [n, v] : params_)
        if (n == name) {
            v = value;
            found = true;
        }
    if (!found) params_.emplace_back(name, value);
    // While inactive the value is just stored; OnEnable checks the transitions later.
    if (isActiveAndEnabled()) CheckTransitions();
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& [n, v] : params_)
        if (n == name) return v;
    // A parameter that was never set reads as false, so a transition that asks for false can fire
    // without it.
    return false;
}

const std::string& Animator::currentState() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

bool Animator::isPlaying() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return false;
    const auto& clip = states[current_].clip;
    return clip && (clip->loop || time_ < clip->length);
}

void Animator::Play(const std::string& state) {
    // An unknown name changes nothing; the name of the current state restarts it.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) {
            Enter(static_cast<int>(i));
            return;
        }
}

void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
    // Lets the next Advance include events at time 0, which would otherwise count as already
    // passed.
    firstAdvance_ = true;
    bindings_.clear();
    const auto& clip = states[state].clip;
    if (clip)
        for (const AnimationTrack& tr : clip->tracks)
            bindings_.emplace_back(tr.path.empty() ? gameObject() : gameObject()->Find(tr.path));
    Evaluate();
}

void Animator::CheckTransitions() {
    // One transition per check, so that two parameters that point at each other cannot loop.
    for (const AnimatorTransition& t : transitions) {
        const std::string& cur = currentState();
        // Without this, a transition whose condition still holds would restart its own state on
        // each check.
        if (t.to == cur) continue;
        // An empty from matches whatever state is current. Transitions are tried in the order they
        // were added, and the first match wins.
        if (!t.from.empty() && t.from != cur) continue;
        if (GetBool(t.parameter) != t.value) continue;
        Play(t.to);
        return;
    }
}

void Animator::OnEnable() {
    if (states.empty()) return;
    // Falls back to the first state if no name equals defaultState. Enabling again starts over
    // from there, then follows the parameters as they stand.
    int start = 0;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == defaultState) start = static_cast<int>(i);
    Enter(start);
    CheckTransitions();
}

void Animator::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::FireEvents(float from, float to, bool includeFrom) {
    const auto& clip = states[current_].clip;
    for (const AnimationEventKey& e : clip->events) {
        if (e.time > to) break;
        // The range excludes its start unless includeFrom is set, so an event on the border of two
        // frames fires once: at 0.2 it belongs to the step from 0 to 0.2, not to the one from 0.2
        // to 0.4.
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        onEvent.Invoke(e.name);
        for (const auto& [name, fn] : listeners_)
            if (name == e.name && fn) fn();
        // A listener may have switched state or disabled us.
        if (current_ < 0 || states[current_].clip != clip || !isActiveAndEnabled()) return;
    }
}

void Animator::Advance(float dt) {
    if (current_ < 0 && !states.empty()) OnEnable();
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
    // A copy of the shared pointer, so the clip stays alive even if a listener changes the states.
    const auto clip = states[current_].clip;
    if (!clip) return;
    const bool first = firstAdvance_;
    firstAdvance_ = false;
    // The first advance is let through so that a clip of zero length still fires its events.
    if (!first && !clip->loop && time_ >= clip->length) return;  // finished: holds its last frame
    const int state = current_;
    const float from = time_;
    float to = time_ + dt * states[current_].speed;
    // The length test matters: with zero length the loop below would never end.
    if (clip->loop && clip->length > 0) {
        float start = from;
        bool inclusive = first;
        // Fires the rest of each pass before wrapping. With length 1, going from 0.9 to 1.2 fires
        // events after 0.9 up to 1.0, then from 0 to 0.2 inclusive.
        while (to >= clip->length) {
            FireEvents(start, clip->length, inclusive);
            // A listener that switched state has already had the new time and pose set by Enter,
            // and going on would overwrite them.
            if (current_ != state || !isActiveAndEnabled()) return;
            to -= clip->length;
            start = 0;
            inclusive = true;
        }
        time_ = to;
        Evaluate();
        FireEvents(start, to, inclusive);
        return;
    }
    // Stops exactly at the end, so events placed at the clip's length still fire. Time and pose
    // are set before the events, which leaves a listener's state switch as the last word.
    time_ = std::min(to, clip->length);
    Evaluate();
    FireEvents(from, time_, first);
}

void Animator::Evaluate() {
    if (current_ < 0) return;
    const auto& clip = states[current_].clip;
    if (!clip) return;
    for (size_t i = 0; i < clip->tracks.size() && i < bindings_.size(); ++i) {
        SceneObject* o = bindings_[i].Get();
        // The bound object was not found or has been destroyed; the other tracks still play.
        if (!o) continue;
        const AnimationTrack& tr = clip->tracks[i];
        const Vec3 v = tr.Sample(time_);
        switch (tr.property) {
            case AnimatedProperty::Position:
                // Objects with a RectTransform are placed by their anchored position, others by
                // their local position.
                if (auto* rt = o->GetComponent<RectTransform>())
                    rt->SetAnchoredPosition(Vec2(v));
                else
                    o->SetLocalPosition(v);
                break;
            case AnimatedProperty::Scale:
                // Set only on a difference, so holding a value does not touch the object in each
                // frame.
                if (o->localScale() != v) o->SetLocalScale(v);
                break;
            case AnimatedProperty::Alpha:
                // Goes through the object's components, as more than one may be Colorable; the
                // colour itself is kept and just alpha replaced.
                for (const auto& c : o->components())
                    if (auto* col = dynamic_cast<Colorable*>(c.get())) {
                        Color k = col->GetColor();
                        k.a = v.x;
                        col->SetColor(k);
                    }
                break;
            case AnimatedProperty::Active:
                if (o->activeSelf() != (v.x >= 0.5f)) o->SetActive(v.x >= 0.5f);
                break;
        }
    }
}

}  // namespace vantor
