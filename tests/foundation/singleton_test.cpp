/*
 * Exercises the lookup, on-demand creation and replacement of scene singletons. A lookup keeps
 * what it finds, so later steps in a test depend on the instance that earlier ones left behind.
 * Types without a singleton attribute are refused.
 */
#include "foundation/task_utils.h"
#include "foundation/tween/simple_animation_manager.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using SingletonTest = EngineTest;

struct Placed : Component {
    // Without on-demand creation, a lookup that finds nothing returns an empty handle and warns.
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
};

TEST_F(SingletonTest, CreatesOnDemandOnTheSharedObject) {
    EXPECT_FALSE(Singleton<TaskUtils>::hasInstance());
    EXPECT_EQ(TaskUtils::SharedInstance(), TaskUtils::SharedInstance());
    EXPECT_EQ(TaskUtils::SharedInstance()->Name(), "Singletons");
    EXPECT_THAT(MessageOf<Error>(Singleton<Component>::INSTANCE), testing::HasSubstr("Component is not a Singleton"));
}

TEST_F(SingletonTest, AutoCreatedInstancesShareOneTopLevelContainer) {
    // This child has the container's name but not its place: the shared object must be top-level,
    // so this one may not be reused.
    SceneObject::Create("menu").AddChild("Singletons");
    const Handle<TaskUtils> tasks = TaskUtils::SharedInstance();
    const Handle<SimpleAnimationManager> tweens = SimpleAnimationManager::Instance();
    EXPECT_EQ(&tasks->Object(), &tweens->Object());
    EXPECT_EQ(tasks->Object().Parent(), nullptr);
    EXPECT_TRUE(tasks->Object().survivesSceneLoads);
    const auto topLevel = Scene::Get().TopLevelObjects();
    EXPECT_EQ(std::ranges::count(topLevel, "Singletons", &SceneObject::name), 1);
    EXPECT_THAT(MessageOf<Error>([] { Singleton<Component>::SetINSTANCE(nullptr); }),
                testing::HasSubstr("type Component is not a Singleton (add the Singleton arrtibute"));
}

TEST_F(SingletonTest, FindsThePlacedInstanceOnceAndForAll) {
    EXPECT_FALSE(Singleton<Placed>::INSTANCE());
    EXPECT_EQ(log.Warnings("not allowed to instanciate Placed"), 1);

    // An inactive object still counts as placed.
    Placed& hidden = SceneObject::Create("hidden", {.active = false}).Add<Placed>();
    EXPECT_EQ(Singleton<Placed>::INSTANCE(), &hidden);
    EXPECT_THROW(Singleton<Placed>::SetINSTANCE(&hidden), InvalidOperationError);

    SceneObject::Create("second").Add<Placed>();
    SceneObject::Create("third").Add<Placed>();
    hidden.Destroy();
    RunFrames(1);
    // The destroyed instance is still the one remembered, so its use throws although two others
    // exist. Setting nullptr below forgets it, and the new search then finds both and refuses to
    // choose.
    EXPECT_THROW(Singleton<Placed>::INSTANCE()->Name(), NullReferenceError);

    Singleton<Placed>::SetINSTANCE(nullptr);
    EXPECT_THAT(MessageOf<InvalidOperationError>(Singleton<Placed>::INSTANCE),
                testing::StartsWith("Multiple singleton"));
}

}  // namespace
}  // namespace qlor
