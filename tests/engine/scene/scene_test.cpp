/*
 * Tests how the scene graph poses, parents, copies and destroys objects, and when components get
 * their callbacks. The tests build a small hierarchy, change it, run frames with engine.Step where
 * time matters, and compare poses, handles or recorded events. Recorder writes its callbacks as
 * strings to the list that g_events points to, which the fixture sets before a test and clears
 * after it. Destroy is deferred: an object stays readable until the end of the frame, so checks
 * for its absence come after a Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Engine.h"

using namespace vantor;

namespace {

// Compares by component with an absolute tolerance, since rotations leave small errors, such as a
// cosine of 90 degrees that is not quite 0.
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Where recorders write. It is global because AddComponent can run Awake before the test holds a
// pointer through which it could set a list.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
    VANTOR_COMPONENT(Recorder)
public:
    // Prefix that tells recorders apart. On an active object Awake and OnEnable run inside
    // AddComponent, so they are logged with r even if the test sets another tag right after.
    std::string tag = "r";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        if (g_events) g_events->push_back(tag + ":" + what);
    }
};

class Linked : public Component {
    VANTOR_COMPONENT(Linked)
public:
    SceneObject* target = nullptr;
    int value = 0;
    // The copied pointer still names the template's object. Map turns it into the matching object
    // of the copy, or returns it unchanged if it lies outside the copied tree.
    void OnCloned(const CloneMap& map) override { target = map.Map(target); }
};

// An interface that a component implements, as the level's collaborators do.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual int Say() const = 0;
};

// Speaker is the second base, so a Speaker pointer to a Talker differs in address from its
// Component pointer; the handle test relies on that.
class Talker : public Recorder, public Speaker {
    VANTOR_COMPONENT(Talker)
public:
    int Say() const override { return 7; }
};

// The single-instance pattern: the first copy registers, a second destroys itself.
class Unique : public Component {
    VANTOR_COMPONENT(Unique)
public:
    static inline Unique* Instance = nullptr;
    void Awake() override {
        if (Instance && Instance != this) {
            // Destroy takes effect at the end of the frame, so it is the return that keeps the
            // second copy from registering itself.
            scene()->Destroy(gameObject());
            return;
        }
        Instance = this;
    }
    void OnDestroy() override {
        // The second copy gets OnDestroy too; without this condition it would clear the
        // registration of the first.
        if (Instance == this) Instance = nullptr;
    }
};

struct SceneTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<std::string> events;
    void SetUp() override { g_events = &events; }
    // Runs before the members are destroyed. As events goes before engine, a recorder called back
    // while the engine shuts down would otherwise write to a list that no longer exists.
    void TearDown() override { g_events = nullptr; }
};

}  // namespace

TEST_F(SceneTest, WorldPoseUnderNestedParents) {
    SceneObject* a = scene.CreateObject("a");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalRotation(math::Euler(0, 90, 0));
    a->SetLocalScale({2, 1, 3});
    SceneObject* b = scene.CreateObject("b", a);
    b->SetLocalPosition({1, 2, 3});
    b->SetLocalRotation(math::Euler(0, 0, 90));
    SceneObject* c = scene.CreateObject("c", b);
    c->SetLocalPosition({1, 0, 0});

    // b: scale (2,1,3) -> (2,2,9), then yaw 90: (x,y,z) -> (z,y,-x), then + (10,0,0).
    ExpectVec(b->position(), {19, 2, -2});
    // c's offset (1,0,0) is rolled to (0,1,0) by b, scaled to (0,1,0), yawed to (0,1,0).
    ExpectVec(c->position(), {19, 3, -2});
    // The lossy scale is the plain product of the scales down the chain; the roll of b does not
    // swap x and y in it.
    ExpectVec(c->lossyScale(), {2, 1, 3});
    const Vec3 fwd = c->forward();
    // Forward is +z: the roll about z leaves it alone and the yaw of 90 turns it to +x.
    ExpectVec(fwd, {1, 0, 0});
    // Backwards through a: less (10, 0, 0) it is (9, 3, -2), with the yaw undone (2, 3, 9), and
    // divided by (2, 1, 3) it is (1, 3, 3).
    ExpectVec(a->InverseTransformPoint(c->position()), {1, 3, 3});

    // Moving the root moves every descendant.
    a->SetPosition({0, 0, 0});
    ExpectVec(c->position(), {9, 3, -2});
    // Setting a world position under a parent solves for the local one.
    c->SetPosition({0, 0, 0});
    ExpectVec(c->position(), {0, 0, 0});
}

// World matrices are kept between reads: every read after a change anywhere above must see it.
TEST_F(SceneTest, KeptWorldMatricesFollowEveryChangeAbove) {
    SceneObject* old = scene.CreateObject("old");  // posed before anything else, never moved
    old->SetLocalPosition({0, 100, 0});
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b", a);
    SceneObject* c = scene.CreateObject("c", b);
    c->SetLocalPosition({1, 0, 0});
    // Maps the local origin to the world, so a kept matrix that is out of date shows up at once.
    const auto at = [](const SceneObject* o) { return o->TransformPoint(Vec3(0)); };
    ExpectVec(at(c), {1, 0, 0});
    uint64_t stamp = c->worldPoseStamp();

    a->SetLocalRotation(math::Euler(0, 90, 0));  // the root turns
    // Yaw 90 takes (x, y, z) to (z, y, -x), so (1, 0, 0) becomes (0, 0, -1). c itself was not
    // touched; it has to notice a change two levels up.
    ExpectVec(at(c), {0, 0, -1});
    EXPECT_NE(c->worldPoseStamp(), stamp);
    stamp = c->worldPoseStamp();
    ExpectVec(at(c), {0, 0, -1});
    EXPECT_EQ(c->worldPoseStamp(), stamp);  // reading changes nothing

    b->SetLocalScale({3, 3, 3});  // the middle one, after c's matrix was kept
    // The offset of 1 is tripled by b before a turns it.
    ExpectVec(at(c), {0, 0, -3});
    // Local poses stay, so the turn of a no longer applies: 3 times 1 along x plus the height of
    // old is (3, 100, 0). Asking only whether the parent was posed more recently would not reveal
    // this change.
    b->SetParent(old, false);  // under a parent whose own pose is older than everything below
    ExpectVec(at(c), {3, 100, 0});
    EXPECT_NE(c->worldPoseStamp(), stamp);
    old->SetLocalPosition({0, 50, 0});
    ExpectVec(at(b), {0, 50, 0});
    // b was read just before, so its matrix is already renewed; c must still see that its own is
    // out of date.
    ExpectVec(at(c), {3, 50, 0});
    ExpectVec(c->position(), {3, 50, 0});
}

TEST_F(SceneTest, ReparentKeepsWorldPoseOrLocalPose) {
    SceneObject* p = scene.CreateObject("p");
    p->SetLocalPosition({5, 5, 5});
    p->SetLocalRotation(math::Euler(0, 45, 0));
    p->SetLocalScale({2, 2, 2});
    SceneObject* o = scene.CreateObject("o");
    o->SetLocalPosition({1, 2, 3});
    o->SetLocalRotation(math::Euler(10, 0, 0));

    o->SetParent(p, true);
    ExpectVec(o->position(), {1, 2, 3});
    // q and -q are the same rotation, so the dot product is compared by its absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(o->rotation(), math::Euler(10, 0, 0))), 1.0f, 1e-5);
    // World scale 1 under a parent scaled by 2 means that the local scale was solved to 0.5.
    ExpectVec(o->lossyScale(), {1, 1, 1});
    EXPECT_EQ(p->childCount(), 1);
    // p alone is left: gaining a parent takes o off the list of roots.
    EXPECT_EQ(scene.roots().size(), 1u);

    o->SetParent(nullptr, true);  // detach to the root keeps the world pose
    ExpectVec(o->position(), {1, 2, 3});
    o->SetParent(p, false);  // the local values stay, the world pose moves
    ExpectVec(o->localPosition(), {1, 2, 3});
    // The local (1, 2, 3) is now doubled, turned by 45 degrees and moved by (5, 5, 5), well away
    // from where it was.
    EXPECT_GT(glm::length(o->position() - Vec3(1, 2, 3)), 1.0f);

    LogCapture cap;
    // o is a child of p at this point, so p under o would close a loop. The call logs and leaves p
    // a root.
    p->SetParent(o);  // a cycle is refused
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(cap.Contains("own descendant"));
}

TEST_F(SceneTest, ChildOrderAndSiblingMoves) {
    SceneObject* p = scene.CreateObject("p");
    SceneObject* a = scene.CreateObject("a", p);
    SceneObject* b = scene.CreateObject("b", p);
    SceneObject* c = scene.CreateObject("c", p);
    // The order goes from a, b, c to b, c, a and then, once c moves to the front, to c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->Find("b"), b);
    EXPECT_EQ(scene.Find("p/a"), a);
    LogCapture cap;
    // Three children have the indices 0 to 2, so index 3 gives null and a log line.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_TRUE(cap.Contains("out of range"));
}

TEST_F(SceneTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    SceneObject* root = scene.CreateObject("root");
    for (int i = 0; i < 5; ++i) scene.CreateObject("cube", root)->AddComponent<Recorder>();
    // Lets the recorders start, so that the frames measured below are ordinary ones.
    engine.Step(0.01f);
    Ref<SceneObject> doomed(root->GetChild(1));

    struct Counter : Component {
        VANTOR_COMPONENT(Counter)
    public:
        SceneObject* watched = nullptr;
        // The counts start at -1, which no real child count can be, so a phase that did not run
        // would show.
        int seenInUpdate = -1, seenInLate = -1;
        void Update() override {
            seenInUpdate = watched->childCount();
        }
        void LateUpdate() override { seenInLate = watched->childCount(); }
    };
    auto* counter = scene.CreateObject("counter")->AddComponent<Counter>();
    counter->watched = root;
    engine.Step(0.01f);

    struct Killer : Component {
        VANTOR_COMPONENT(Killer)
    public:
        SceneObject* victim = nullptr;
        void Update() override {
            if (victim) scene()->Destroy(victim);
            // Cleared so that the killer acts once and holds no pointer to an object that is gone
            // in the next frame.
            victim = nullptr;
        }
    };
    // The killer runs after the counter in Update, so both counts of this frame see 5.
    scene.CreateObject("killer")->AddComponent<Killer>()->victim = doomed.Get();
    engine.Step(0.01f);  // the killer starts and destroys in its first Update
    EXPECT_EQ(counter->seenInUpdate, 5);
    // LateUpdate comes after the Destroy call of the same frame, so 5 here shows that the child is
    // still attached.
    EXPECT_EQ(counter->seenInLate, 5);
    EXPECT_FALSE(doomed);  // gone after the frame
    EXPECT_EQ(root->childCount(), 4);
    engine.Step(0.01f);
    EXPECT_EQ(counter->seenInUpdate, 4);
}

// Handles are made on demand and share one anchor: every way of passing one around must read
// null once the object is gone, and copies that outlive it must stay safe to read and drop.
TEST_F(SceneTest, HandlesOfEveryKindReadNullOnceTheObjectIsGone) {
    SceneObject* o = scene.CreateObject("o");
    auto* rec = o->AddComponent<Recorder>();
    Ref<SceneObject> made(o);
    Ref<SceneObject> copied(made);
    // Built from a temporary handle that dies at the end of the line; the new one must keep
    // working without it.
    Ref<SceneObject> moved(std::move(Ref<SceneObject>(o)));
    Ref<SceneObject> assigned;
    assigned = copied;
    // A handle to a derived type converts to one for its base and must still follow the same
    // object.
    Ref<Component> widened = Ref<Recorder>(rec);
    auto* talker = o->AddComponent<Talker>();
    Ref<Speaker> spoken(talker);  // the Speaker side sits apart from the component's own
    Ref<Speaker> spokenCopy = Ref<Talker>(talker);
    std::vector<Ref<SceneObject>> grown;
    for (int i = 0; i < 40; ++i) grown.push_back(made);  // copies and moves as the vector grows
    Ref<SceneObject> reassigned(o);
    // Emptying one handle must not touch the others: made is still expected to give o below.
    reassigned = nullptr;
    EXPECT_EQ(made.Get(), o);
    EXPECT_EQ(moved.Get(), o);
    EXPECT_EQ(widened.Get(), rec);
    // The handle must give back the address of the Speaker part, not that of the component.
    EXPECT_EQ(spoken.Get(), static_cast<Speaker*>(talker));
    EXPECT_EQ(spokenCopy->Say(), 7);
    EXPECT_FALSE(reassigned);

    scene.Destroy(o);
    EXPECT_TRUE(made);  // until the end of the frame
    engine.Step(0.01f);
    for (const Ref<SceneObject>* r : {&made, &copied, &moved, &assigned, &grown.front(), &grown.back()})
        EXPECT_FALSE(*r);
    EXPECT_FALSE(widened);
    EXPECT_FALSE(spoken);
    EXPECT_FALSE(spokenCopy);
    // Copied from a handle that already reads null. Then grown is emptied and made is reset, and
    // the copy must not depend on either.
    Ref<SceneObject> late = grown.back();
    grown.clear();
    made = Ref<SceneObject>();
    EXPECT_FALSE(late);
}

TEST_F(SceneTest, DestroyingAParentTakesItsSubtreeWithCallbacks) {
    SceneObject* p = scene.CreateObject("p");
    auto* r1 = p->AddComponent<Recorder>();
    r1->tag = "p";
    auto* r2 = scene.CreateObject("c", p)->AddComponent<Recorder>();
    r2->tag = "c";
    const size_t before = scene.objectCount();
    scene.Destroy(p);
    // Nothing is removed yet: both objects count until the frame ends.
    EXPECT_EQ(scene.objectCount(), before);
    // Drops what was logged so far, so the OnDisable and OnDestroy found below must have come
    // during the Step and not from the Destroy call.
    events.clear();
    engine.Step(0.01f);
    EXPECT_EQ(scene.objectCount(), before - 2);
    EXPECT_NE(std::find(events.begin(), events.end(), "c:OnDestroy"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "p:OnDisable"), events.end());
}

TEST_F(SceneTest, LifecycleOrder) {
    SceneObject* o = scene.CreateObject("o");
    o->AddComponent<Recorder>();
    // Both run inside AddComponent, while Start waits for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    events.clear();
    engine.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(events, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    events.clear();
    o->SetActive(false);
    engine.Step(0.02f);
    // The Step adds nothing: an inactive object gets no FixedUpdate, Update or LateUpdate.
    EXPECT_EQ(events, (std::vector<std::string>{"r:OnDisable"}));
    events.clear();
    o->SetActive(true);
    // Coming back brings OnEnable but no second Awake or Start. Disabling the component before the
    // Step then keeps its updates from running.
    o->GetComponent<Recorder>()->SetEnabled(false);
    engine.Step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"r:OnEnable", "r:OnDisable"}));
}

TEST_F(SceneTest, InactiveObjectsWakeOnFirstActivation) {
    SceneObject* tmpl = scene.CreateObject("template");
    tmpl->SetActive(false);
    tmpl->AddComponent<Recorder>();
    // Awake is held back along with OnEnable until the object first becomes active.
    EXPECT_TRUE(events.empty());
    // The child was not switched off itself; it is inactive through its parent and follows it when
    // the parent is activated.
    SceneObject* child = scene.CreateObject("child", tmpl);
    EXPECT_FALSE(child->activeInHierarchy());
    tmpl->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SceneTest, TemplateCopiesAreDeepAndIndependent) {
    SceneObject* tmpl = scene.CreateObject("Cube");
    tmpl->SetActive(false);
    tmpl->SetLocalScale({2, 2, 2});
    tmpl->SetTag("Cube");
    SceneObject* halo = scene.CreateObject("Halo", tmpl);
    auto* link = tmpl->AddComponent<Linked>();
    // This link leads into the template's tree and the one on halo leads out of it, so both
    // outcomes of the mapping in OnCloned are covered.
    link->target = halo;
    link->value = 7;
    SceneObject* outside = scene.CreateObject("outside");
    halo->AddComponent<Linked>()->target = outside;

    SceneObject* holder = scene.CreateObject("holder");
    SceneObject* copy = scene.Instantiate(tmpl, holder);
    copy->SetActive(true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Cube(Clone)");
    EXPECT_EQ(copy->tag(), "Cube");
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->childCount(), 1);
    auto* copyLink = copy->GetComponent<Linked>();
    ASSERT_NE(copyLink, link);
    EXPECT_EQ(copyLink->value, 7);
    EXPECT_EQ(copyLink->target, copy->GetChild(0));  // into the copy, not the template
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Linked>()->target, outside);  // outside stays
    // Changes the copy and then checks the template, which must keep its value 7, its child's name
    // and its child count.
    copyLink->value = 9;
    copy->GetChild(0)->SetName("changed");
    EXPECT_EQ(link->value, 7);
    EXPECT_EQ(halo->name(), "Halo");
    EXPECT_EQ(tmpl->childCount(), 1);
    ExpectVec(copy->localScale(), {2, 2, 2});
    // Copies share their name until one is renamed; a renamed template names its next copies.
    SceneObject* second = scene.Instantiate(tmpl, holder);
    copy->SetName("first");
    EXPECT_EQ(second->name(), "Cube(Clone)");
    EXPECT_EQ(second->GetChild(0)->name(), "Halo");
    tmpl->SetName("Box");
    EXPECT_EQ(scene.Instantiate(tmpl, holder)->name(), "Box(Clone)");
}

TEST_F(SceneTest, SingleInstanceSecondCopyDestroysItself) {
    scene.CreateObject("first")->AddComponent<Unique>();
    Unique* first = Unique::Instance;
    SceneObject* second = scene.CreateObject("second");
    second->AddComponent<Unique>();
    // Awake of the second copy already ran in AddComponent; this frame carries out the Destroy it
    // asked for.
    engine.Step(0.01f);
    EXPECT_EQ(Unique::Instance, first);
    EXPECT_EQ(scene.Find("second"), nullptr);
    // Clear destroys the first object, and its OnDestroy resets the static field without a Step.
    scene.Clear();
    EXPECT_EQ(Unique::Instance, nullptr);  // reset for the next scene
}

TEST_F(SceneTest, ComponentLookupOnObjectAndChildren) {
    SceneObject* p = scene.CreateObject("p");
    SceneObject* c = scene.CreateObject("c", p);
    auto* r = c->AddComponent<Recorder>();
    // GetComponent looks at the object alone, the children version goes down the tree, and the
    // parent version begins with the object it is called on.
    EXPECT_EQ(p->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), r);
    c->SetActive(false);
    // Inactive objects are passed over unless the argument is true.
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
}

// A paused Update comes back with the object's own move (pose, parent), not with an ancestor's;
// other callbacks go on; disabling keeps the pause; copies update.
TEST_F(SceneTest, PausedUpdatesComeBackWhenTheObjectItselfMoves) {
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* other = scene.CreateObject("other");
    // Runs one frame and counts the Updates of all recorders, which share the tag r. That is why
    // each row destroys its objects and steps once more: leftovers would add to the next count.
    const auto updates = [&] {
        events.clear();
        engine.Step(0.02f);
        return std::count(events.begin(), events.end(), "r:Update");
    };
    struct Row {
        const char* what;
        std::function<void(SceneObject*, Recorder*)> act;
        // Whether Update runs again in the frame after act.
        bool resumes;
    };
    const Row rows[] = {
        {"parent moves", [&](SceneObject*, Recorder*) { parent->SetLocalPosition({1, 2, 3}); }, false},
        {"parent turns", [&](SceneObject*, Recorder*) { parent->SetLocalEulerAngles({0, 30, 0}); }, false},
        {"disabled and enabled", [](SceneObject*, Recorder* r) {
             r->SetEnabled(false);
             r->SetEnabled(true);
         }, false},
        {"moves", [](SceneObject* o, Recorder*) { o->SetLocalPosition({0, 1, 0}); }, true},
        {"turns", [](SceneObject* o, Recorder*) { o->SetRotation(math::Euler(10, 0, 0)); }, true},
        {"re-parented", [&](SceneObject* o, Recorder*) { o->SetParent(other, true); }, true},
        {"resumed", [](SceneObject*, Recorder* r) { r->ResumeUpdate(); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SceneObject* o = scene.CreateObject("o", parent);
        auto* r = o->AddComponent<Recorder>();
        EXPECT_EQ(updates(), 1);
        r->PauseUpdateUntilMoved();
        EXPECT_EQ(updates(), 0);
        EXPECT_NE(std::find(events.begin(), events.end(), "r:LateUpdate"), events.end());
        row.act(o, r);
        EXPECT_EQ(updates(), row.resumes ? 1 : 0);
        EXPECT_EQ(r->updatePaused(), !row.resumes);
        if (!row.resumes) {
            // The original is still paused, so a count of 1 has to come from the copy, which does
            // not take over the pause.
            SceneObject* copy = scene.Instantiate(o);
            EXPECT_EQ(updates(), 1);  // the copy
            scene.Destroy(copy);
        }
        scene.Destroy(o);
        engine.Step(0.02f);
    }
}

// A component added after the frame's starts (as a contact adds a joint) whose object or itself
// is destroyed in that frame leaves the start queue with it: the next frame starts nothing freed.
TEST_F(SceneTest, ComponentsDestroyedBeforeTheirStartLeaveTheStartQueue) {
    class AddsInLateUpdate : public Component {
        VANTOR_COMPONENT(AddsInLateUpdate)
    public:
        SceneObject* target = nullptr;
        bool alone = false;
        // Runs after the starts of the frame, so the new recorder is still waiting for its Start
        // when it or its object is destroyed.
        void LateUpdate() override {
            if (!target) return;
            auto* r = target->AddComponent<Recorder>();
            if (alone)
                scene()->Destroy(r);
            else
                scene()->Destroy(target);
            // Limits this to one frame; the pointer may lead to a destroyed object in the next.
            target = nullptr;
        }
    };
    // Tries both ways out of the queue: first together with the object, then alone while the
    // object lives on.
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "component destroyed" : "object destroyed");
        auto* adder = scene.CreateObject("adder")->AddComponent<AddsInLateUpdate>();
        adder->target = scene.CreateObject("target");
        adder->alone = alone;
        engine.Step(0.02f);
        // The step before added and destroyed the recorder, so an entry left in the start queue
        // would show up as r:Start in the next one.
        events.clear();
        engine.Step(0.02f);
        EXPECT_EQ(std::count(events.begin(), events.end(), "r:Start"), 0);
        scene.Destroy(adder->gameObject());
        engine.Step(0.02f);
    }
}
