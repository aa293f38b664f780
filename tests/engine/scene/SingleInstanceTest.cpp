// Registering the running instance of a component: each rule with a second one coming in, and
// the field cleared when the registered one goes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/SingleInstance.h"

namespace vantor {
namespace {

class Single : public Component {
    VANTOR_COMPONENT(Single)
public:
    static Single* instance;
    static InstanceRule rule;
    void Awake() override { RegisterInstance(instance, *this, rule); }
    void OnDestroy() override { ReleaseInstance(instance, *this); }
};
Single* Single::instance = nullptr;
InstanceRule Single::rule = InstanceRule::Latest;

TEST(SingleInstance, EachRuleWithASecondInstance) {
    struct Row {
        InstanceRule rule;
        bool secondRegistered, secondComponentStays, secondObjectStays;
    };
    const Row rows[] = {
        {InstanceRule::Latest, true, true, true},
        {InstanceRule::FirstStays, false, true, true},
        {InstanceRule::FirstWins, false, false, true},
        {InstanceRule::FirstWinsObjectGoes, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.rule));
        Single::rule = r.rule;
        {
            Engine e;
            Single* first = e.scene().CreateObject("First")->AddComponent<Single>();
            SceneObject* secondObj = e.scene().CreateObject("Second");
            Ref<SceneObject> second(secondObj);
            Ref<Single> secondComp(secondObj->AddComponent<Single>());
            e.Step(0.02f);
            EXPECT_EQ(Single::instance, r.secondRegistered ? secondComp.Get() : first);
            EXPECT_EQ(static_cast<bool>(secondComp), r.secondComponentStays);
            EXPECT_EQ(static_cast<bool>(second), r.secondObjectStays);

            // The registered one going clears the field; nobody takes it over.
            e.scene().Destroy(Single::instance->gameObject());
            e.Step(0.02f);
            EXPECT_EQ(Single::instance, nullptr);
        }
        EXPECT_EQ(Single::instance, nullptr);
    }
}

}  // namespace
}  // namespace vantor
