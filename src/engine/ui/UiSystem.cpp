/*
 * Runs the UI's layout, drawing and input over the object trees of the active root canvases.
 * Layout and drawing walk each tree from parent to child, while hit tests walk it backwards so
 * that what was drawn last is found first. A press looks up its handlers by climbing from the hit
 * object and keeps them in the pointer's state, which later moves and the release use. The canvas
 * list is rebuilt before each layout, draw or hit test, and drawing relies on the rectangles that
 * the last layout left.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShownPictures.h"

namespace vantor {

namespace {
constexpr float kDragThreshold = 10;  // pixels before a press becomes a drag

// Climbs from the object to the root and returns the first active component that implements H, so
// a press on a label inside a button reaches the button. A null start gives null.
template <class H>
H* FindHandler(SceneObject* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}

// Handler interfaces are separate from Component, so this casts across to the component that a Ref
// can hold. Null stays null.
template <class H>
Ref<Component> RefOf(H* h) {
    return Ref<Component>(dynamic_cast<Component*>(h));
}

// Checks a stored handler again at the time of use: one that was disabled since the press gives
// null and gets no further events.
template <class H>
H* Live(const Ref<Component>& r) {
    Component* c = r.Get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}
}  // namespace

UiSystem::UiSystem() {
    getClipboard = [this] { return clipboard_; };
    setClipboard = [this](const std::string& s) { clipboard_ = s; };
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<UiSystem>() : nullptr;
}

// Ids outside the range share the end slots: -1 uses slot 0 and 12 uses slot 9.
UiSystem::PointerState& UiSystem::Pointer(int id) { return pointers_[std::clamp(id, 0, kMaxPointers - 1)]; }

bool UiSystem::isPointerDown(int id) const { return pointers_[std::clamp(id, 0, kMaxPointers - 1)].down; }

void UiSystem::SortCanvases() {
    canvases_.clear();
    Engine* engine = Engine::Current();
    const Scene* scene = engine ? &engine->scene() : nullptr;
    for (Canvas* c : Canvas::All()) {
        if (!c->isActiveAndEnabled() || c->scene() != scene) continue;
        const SceneObject* parent = c->gameObject()->parent();
        if (parent && parent->GetComponent<RectTransform>()) continue;  // drawn by its parent canvas
        canvases_.push_back(c);
    }
    // Lowest first, which is the drawing order. The creation index settles equal sorting orders,
    // because std::sort alone may leave them in either order.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationIndex() < b->creationIndex();
    });
}

// ---------------------------------------------------------------- layout

void UiSystem::LayoutObject(SceneObject* o) {
    // Skipping an inactive object skips its whole subtree, as it does in drawing and hit testing.
    if (!o->activeSelf()) return;
    // Own rectangle first, then the grid, then the children, so each step can build on the results
    // of the one before.
    if (auto* rt = o->GetComponent<RectTransform>())
        if (rt->SyncParent()) rt->Relayout();
    if (auto* grid = o->GetComponent<GridLayout>())
        if (grid->enabled()) grid->Rebuild();
    for (SceneObject* ch : o->children()) LayoutObject(ch);
}

void UiSystem::UpdateLayout() {
    SortCanvases();
    for (Canvas* c : canvases_) {
        c->Refresh();
        LayoutObject(c->gameObject());
    }
}

// ---------------------------------------------------------------- drawing

void UiSystem::DrawObject(SceneObject* o) {
    // Graphics of the object go in before those of its children, so children appear on top.
    // RaycastObject depends on this order and must change with it.
    if (!o->activeSelf()) return;
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        const Color col = g->color;
        if (col.a * g->tint().a <= 0) continue;  // invisible (a tap catcher): nothing to draw
        if (auto* outline = o->GetComponent<Outline>(); outline && outline->enabled()) {
            RectTransform* rt = g->rectTransform();
            // The distance is scaled to screen pixels: 2 units at a pixel scale of 1.5 shift the
            // copies by 3 pixels.
            const Vec2 d = outline->effectDistance * (rt ? rt->pixelScale() : 1.0f);
            Color oc = outline->effectColor;
            // Divides out the graphic's alpha: an outline alpha of 0.4 on a graphic at 0.5 becomes
            // 0.8, and 0.8 times 0.5 is 0.4 again. The lower bound keeps the divisor away from
            // zero.
            if (!outline->useGraphicAlpha) oc.a /= std::max(col.a * g->tint().a, 1e-6f);
            // Four diagonal copies go in before the graphic itself, which then covers their middle
            // and leaves the rim.
            const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
            for (const Vec2& off : offsets) g->Populate(drawList_, off, &oc);
        }
        g->Populate(drawList_, Vec2(0), nullptr);
    }
    // The mask limits the children only; this object's own graphics are already in the list,
    // unclipped.
    RectMask* mask = o->GetComponent<RectMask>();
    const bool clip = mask && mask->enabled();
    if (clip)
        if (auto* rt = o->GetComponent<RectTransform>()) drawList_.PushClip(rt->screenRect());
    for (SceneObject* ch : o->children()) DrawObject(ch);
    if (clip) drawList_.PopClip();
}

void UiSystem::BuildDrawList() {
    drawList_.Clear();
    SortCanvases();
    // Read before the first pass, so a change made by a text during that pass shows up as a
    // difference.
    const uint64_t atlases = Font::AtlasChanges();
    for (Canvas* c : canvases_) DrawObject(c->gameObject());
    // A text that grew or cleared a glyph atlas moved the glyphs of the texts drawn before it:
    // draw them all again on the atlas as it is now.
    if (Font::AtlasChanges() != atlases) {
        drawList_.Clear();
        for (Canvas* c : canvases_) DrawObject(c->gameObject());
    }
    // Must follow the possible second pass, so that it sees the list that will really be drawn.
    ShownPictures::PaintDrawn(drawList_);
}

void UiSystem::DrawWithBackend() {
    if (backend_) backend_->Draw(drawList_, Screen::width(), Screen::height());
}

void UiSystem::FrameBegin() {
    if (readInput) ReadInputModule();
}

void UiSystem::AfterUpdate() { UpdateLayout(); }

void UiSystem::Render() {
    if (!drawInRender) return;  // drawn as an overlay of the render system instead
    BuildDrawList();
    DrawWithBackend();
}

// ---------------------------------------------------------------- hit testing

Graphic* UiSystem::RaycastObject(SceneObject* o, const Vec2& p) {
    // The reverse of DrawObject: last child first, then the object's own graphics from the last to
    // the first, so the first hit is the topmost. A point outside an enabled mask skips the
    // children but can still hit the object itself, just as the clip does in drawing.
    if (!o->activeSelf()) return nullptr;
    RectMask* mask = o->GetComponent<RectMask>();
    bool inside = true;
    if (mask && mask->enabled())
        if (auto* rt = o->GetComponent<RectTransform>()) inside = rt->ContainsScreenPoint(p);
    if (inside) {
        const auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            if (Graphic* g = RaycastObject(*it, p)) return g;
    }
    const auto& comps = o->components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (g && g->enabled() && g->raycastTarget && g->HitTest(p)) return g;
    }
    return nullptr;
}

// The same walk as RaycastObject without stopping at a hit. It only appends; RaycastAll empties
// the vector.
void UiSystem::CollectObject(SceneObject* o, const Vec2& p, std::vector<Graphic*>& out) {
    if (!o->activeSelf()) return;
    RectMask* mask = o->GetComponent<RectMask>();
    bool inside = true;
    if (mask && mask->enabled())
        if (auto* rt = o->GetComponent<RectTransform>()) inside = rt->ContainsScreenPoint(p);
    if (inside) {
        const auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) CollectObject(*it, p, out);
    }
    const auto& comps = o->components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (g && g->enabled() && g->raycastTarget && g->HitTest(p)) out.push_back(g);
    }
}

Graphic* UiSystem::RaycastTop(const Vec2& p) {
    SortCanvases();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if (Graphic* g = RaycastObject((*it)->gameObject(), p)) return g;
    return nullptr;
}

bool UiSystem::IsPointerOverControl(const Vec2& p) {
    Graphic* hit = RaycastTop(p);
    SceneObject* o = hit ? hit->gameObject() : nullptr;
    return FindHandler<IPointerDownHandler>(o) || FindHandler<IPointerClickHandler>(o) || FindHandler<IDragHandler>(o) ||
           FindHandler<IScrollHandler>(o);
}

// A Selectable that cannot be operated does not end the search, so one further up the tree can
// still make the answer true.
bool UiSystem::IsPointerOverInteractable(const Vec2& p) {
    Graphic* hit = RaycastTop(p);
    for (SceneObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
        if (const Selectable* s = o->GetComponent<Selectable>(); s && s->isActiveAndEnabled() && s->IsInteractable())
            return true;
    return false;
}

void UiSystem::RaycastAll(const Vec2& p, std::vector<Graphic*>& out) {
    out.clear();
    SortCanvases();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) CollectObject((*it)->gameObject(), p, out);
}

// ---------------------------------------------------------------- pointer input

void UiSystem::PointerDown(const Vec2& p, int id) {
    PointerState& st = Pointer(id);
    // A second press without a release first ends the old one at its last position, so its handler
    // gets its up event before the state is wiped.
    if (st.down) PointerUp(st.position, id);
    st = PointerState{};
    st.down = true;
    st.position = st.pressPosition = p;
    Graphic* hit = RaycastTop(p);
    SceneObject* hitObj = hit ? hit->gameObject() : nullptr;
    PointerEventData e;
    e.pointerId = id;
    e.position = e.pressPosition = p;
    e.hit = hitObj;
    // A press outside the focused field, or on nothing, takes its focus away. This comes before
    // the press handler runs, so another field can then take the focus.
    if (InputField* f = focused_.Get())
        if (!hitObj || !hitObj->IsChildOf(f->gameObject())) f->DeactivateInputField();
    if (auto* h = FindHandler<IPointerDownHandler>(hitObj)) {
        st.pressHandler = RefOf(h);
        h->OnPointerDown(e);
    }
    // Each event finds its own handler, so over a button in a list the click can belong to the
    // button and the drag to the list.
    st.upHandler = RefOf(FindHandler<IPointerUpHandler>(hitObj));
    st.clickHandler = RefOf(FindHandler<IPointerClickHandler>(hitObj));
    st.dragHandler = RefOf(FindHandler<IDragHandler>(hitObj));
}

void UiSystem::PointerMove(const Vec2& p, int id) {
    PointerState& st = Pointer(id);
    const Vec2 delta = p - st.position;
    // Updated for a raised pointer too, so the next delta is measured from the latest position.
    st.position = p;
    if (!st.down) return;
    IDragHandler* drag = Live<IDragHandler>(st.dragHandler);
    if (!drag) return;
    PointerEventData e;
    e.pointerId = id;
    e.position = p;
    e.pressPosition = st.pressPosition;
    e.delta = delta;
    if (!st.dragging) {
        // From a press at (100, 100), a move to (106, 107) is about 9.2 pixels and still no drag;
        // (106, 108) is exactly 10 and starts one.
        if (glm::length(p - st.pressPosition) < kDragThreshold) return;
        st.dragging = true;
        e.dragging = true;
        drag->OnBeginDrag(e);
        // A drag that belongs to something else (the list under a button) cancels the press.
        if (st.dragHandler.Get() != st.pressHandler.Get()) {
            if (auto* up = Live<IPointerUpHandler>(st.upHandler)) up->OnPointerUp(e);
            // Emptied so that the release sends neither a second up event nor a click.
            st.upHandler = nullptr;
            st.clickHandler = nullptr;
        }
    }
    e.dragging = true;
    // Looked up again because the calls above may have disabled the handler.
    if ((drag = Live<IDragHandler>(st.dragHandler))) drag->OnDrag(e);
}

void UiSystem::PointerUp(const Vec2& p, int id) {
    PointerState& st = Pointer(id);
    if (!st.down) return;
    // A release at a new place counts as a last move, which may itself start a drag, so the
    // dragging flag is read only afterwards.
    if (p != st.position) PointerMove(p, id);
    PointerEventData e;
    e.pointerId = id;
    e.position = p;
    e.pressPosition = st.pressPosition;
    e.dragging = st.dragging;
    if (st.dragging)
        if (auto* drag = Live<IDragHandler>(st.dragHandler)) drag->OnEndDrag(e);
    if (auto* up = Live<IPointerUpHandler>(st.upHandler)) up->OnPointerUp(e);
    // A click needs press and release on the same handler: pressing one button and releasing over
    // another clicks neither. A control that handles its own drag keeps its click handler, and can
    // tell the case by e.dragging.
    if (Component* click = st.clickHandler.Get()) {
        Graphic* hit = RaycastTop(p);
        e.hit = hit ? hit->gameObject() : nullptr;
        auto* now = FindHandler<IPointerClickHandler>(e.hit);
        if (now && dynamic_cast<Component*>(now) == click) now->OnPointerClick(e);
    }
    // Forgets the press but keeps the position, from which the next move takes its delta.
    st = PointerState{};
    st.position = p;
}

void UiSystem::Tap(const Vec2& p, int id) {
    PointerDown(p, id);
    PointerUp(p, id);
}

void UiSystem::Drag(const Vec2& from, const Vec2& to, int steps, int id) {
    PointerDown(from, id);
    // At least one move is sent, even for zero steps. With 8 steps over 80 pixels each move is 10,
    // so the drag begins on the first.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    PointerUp(to, id);
}

void UiSystem::Scroll(const Vec2& p, const Vec2& notches) {
    Graphic* hit = RaycastTop(p);
    PointerEventData e;
    e.position = p;
    e.scrollDelta = notches;
    e.hit = hit ? hit->gameObject() : nullptr;
    if (auto* h = FindHandler<IScrollHandler>(e.hit)) h->OnScroll(e);
}

// ---------------------------------------------------------------- keyboard

InputField* UiSystem::focused() const { return focused_.Get(); }

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    // Stored before the old field is deactivated, so code that runs during that call already sees
    // the new focus.
    focused_ = field;
    if (old && old != field) old->DeactivateInputField();
    if (field && !field->isFocused()) field->ActivateInputField();
}

void UiSystem::TextInput(const std::string& utf8) {
    if (InputField* f = focused_.Get()) f->InsertText(utf8);
}

void UiSystem::KeyDown(Key key, bool ctrl, bool shift) {
    if (InputField* f = focused_.Get()) f->KeyDown(key, ctrl, shift);
}

}  // namespace vantor
