/*
 * Checks how a pool makes, hands out and takes back game objects. It gets its factory and initial
 * size before any frame has run, because the first frame is what fills it. Instances holds the
 * idle objects, while CreatedCount tells a new object from a reused one.
 */
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "fx/ObjectPool.h"

namespace {

class ObjectPoolTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        pool = world.CreateGameObject("Pool")->AddComponent<ObjectPool>();
        pool->objectTemplate = [](engine::World& w, engine::GameObject* parent) {
            return w.CreateGameObject("Item", parent);
        };
        pool->initialSize = 2;
    }
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, FirstFrameMakesTheInitialIdleObjects) {
    EXPECT_EQ(pool->CreatedCount(), 0);
    Run(0.01f);
    ASSERT_EQ(pool->instances.size(), 2u);
    for (const auto& ref : pool->instances) {
        engine::GameObject* obj = ref.Get();
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), pool->gameObject());
        ASSERT_NE(obj->GetComponent<PooledObject>(), nullptr);
        EXPECT_EQ(obj->GetComponent<PooledObject>()->pool.Get(), pool);
    }
}

TEST_F(ObjectPoolTest, GetReusesIdleObjectsAndMakesMoreOnlyWhenEmpty) {
    Run(0.01f);
    engine::GameObject* a = pool->GetObject();
    engine::GameObject* b = pool->GetObject();
    engine::GameObject* c = pool->GetObject();
    EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
    // Two objects came from the first frame and the third was made on demand, 2 + 1 = 3.
    EXPECT_EQ(pool->CreatedCount(), 3);

    pool->ReturnObject(b);
    pool->ReturnObject(b);  // a second return must not hand b out twice
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool->instances.size(), 1u);
    EXPECT_EQ(pool->GetObject(), b);
    // The pool is empty again with b handed out, so this call has to make a fourth object.
    EXPECT_NE(pool->GetObject(), b);
    EXPECT_EQ(pool->CreatedCount(), 4);
}

TEST_F(ObjectPoolTest, NoTemplateIsLoggedAndGivesNull) {
    pool->objectTemplate = nullptr;
    // No frame has run, so there is no idle object to hand out and GetObject has to turn to the
    // missing template.
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_EQ(LogCount("ObjectPool Pool: no template"), 1);
}

}  // namespace
