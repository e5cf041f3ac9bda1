/*
 * Puts particle systems on a test stage and reads what the recording renderer was given: number of
 * calls, quads, blend mode and vertices. The configuration uses still particles of constant size,
 * so corners can be worked out from the emitter's position. Frame counts are chosen around a rate
 * of 24 births a second.
 */
#include <gtest/gtest.h>

#include "Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"

using namespace eng;

namespace {

// Twelve particles over a life of 0.5 s give 24 a second; zero speed and equal sizes keep each
// quad where it was born.
ParticleConfig burst() {
    ParticleConfig c;
    c.maxParticles = 12;
    c.duration = 0.1f;
    c.life = 0.5f;
    c.speed = 0.f;
    c.startSize = 10.f;
    c.endSize = 10.f;
    c.additive = true;
    return c;
}

Texture2D* dot() {
    Image img;
    img.resize(2, 2);
    return Texture2D::createWithImage(img);
}

}  // namespace

TEST(ParticleSystem, DrawsOneAdditiveBatchAndRemovesItselfWhenDone) {
    Stage stage;
    ParticleSystem* ps = ParticleSystem::createWithConfig(burst());
    ps->setTexture(dot());
    ps->setAutoRemoveOnFinish(true);
    ps->setPosition(Vec2(200, 300));
    stage.scene->addChild(ps);
    // Six frames make 2.4 births, hence two particles.
    stage.frames(6);  // 24 per second: one every 2.5 frames
    ASSERT_EQ(stage.renderer.calls, 1);
    EXPECT_EQ(stage.renderer.quads, static_cast<int>(ps->getParticleCount()));
    EXPECT_EQ(ps->getParticleCount(), 2u);
    EXPECT_EQ(stage.renderer.lastBlend, BlendMode::Additive);
    // A still particle of size 10 centred on the emitter.
    const std::vector<Vertex>& q = stage.renderer.last;
    // Half the size is 5, so the left edge is at 200 - 5 and the upper edge at 300 + 5.
    EXPECT_NEAR(q[0].pos.x, 195.f, 1e-3);
    EXPECT_NEAR(q[3].pos.y, 305.f, 1e-3);
    EXPECT_EQ(q[0].uv, Vec2(0, 1));

    // Finishing takes the system out of the scene; this reference keeps it alive for the checks
    // that follow.
    RefPtr<ParticleSystem> keep(ps);
    // One second is well past the 0.1 s of emission plus the 0.5 s of life.
    stage.frames(60);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->getParent(), nullptr);
}

TEST(ParticleSystem, LiveParticlesStayWhereTheyWereEmitted) {
    Stage stage;
    ParticleConfig c = burst();
    c.duration = -1.f;
    c.additive = false;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    ps->setTexture(dot());
    ps->setPosition(Vec2(100, 100));
    stage.scene->addChild(ps);
    // Three frames make 1.2 births and the fourth 1.6, so there is a single particle both before
    // and after the move.
    stage.frames(3);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    ps->setPosition(Vec2(400, 100));
    stage.frames(1);
    ASSERT_EQ(stage.renderer.quads, 1);
    // Still 100 - 5, although the system itself now stands at x = 400.
    EXPECT_NEAR(stage.renderer.last[0].pos.x, 95.f, 1e-3);
    EXPECT_EQ(stage.renderer.lastBlend, BlendMode::Alpha);
    stage.frames(2);  // the next one is born at the new place
    ASSERT_EQ(ps->getParticleCount(), 2u);
    EXPECT_EQ(ps->emitter().particles()[1].origin, Vec2(400, 100));
}

TEST(ParticleSystem, MissingFilesGiveNothingOrAQuietSystem) {
    Stage stage;
    // A missing settings file gives null, while a missing texture below still gives a working
    // object.
    EXPECT_EQ(ParticleSystem::create("/nonexistent/sparkle.plist"), nullptr);
    ParticleConfig c = burst();
    c.texturePath = "/nonexistent/star.png";
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    ASSERT_NE(ps, nullptr);
    ps->setAutoRemoveOnFinish(true);
    stage.scene->addChild(ps);
    stage.frames(60);
    // Without a texture nothing is drawn, but time still runs, so the system finishes and leaves
    // the scene.
    EXPECT_EQ(stage.renderer.calls, 0);
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
}
