/*
 * Steps a particle emitter by hand at 60 updates a second, without any stage or drawing, and
 * checks birth rate, lifetime, motion and repeatability. The expected counts follow from the
 * configuration: the rate is the maximum number of particles divided by their lifespan. An emitter
 * goes from active, to inactive with particles still alive, to finished.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleEmitter.h"

using namespace eng;

namespace {

// Lifespans fall between 0.8 and 1.2 s and speeds between 80 and 120; the bounds in the tests rest
// on these ranges.
ParticleConfig sparkle() {
    ParticleConfig c;
    c.maxParticles = 30;
    c.duration = 0.5f;
    c.life = 1.f;
    c.lifeVar = 0.2f;
    c.angle = 90.f;
    c.angleVar = 30.f;
    c.speed = 100.f;
    c.speedVar = 20.f;
    c.gravity = Vec2(0, -200);
    c.posVar = Vec2(4, 4);
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 0};
    c.startSize = 20.f;
    c.endSize = 0.f;
    return c;
}

}  // namespace

TEST(ParticleEmitter, EmitsAtTheRateThenDiesOutAndFinishes) {
    ParticleEmitter e(sparkle(), 7);
    // 30 per second of lifespan: one every 1/30 s.
    for (int i = 0; i < 6; ++i) e.update(1.f / 60.f, Vec2(100, 100));
    // Six updates are 0.1 s, which at 30 per second gives three births.
    EXPECT_EQ(e.particles().size(), 3u);
    for (const Particle& p : e.particles()) {
        // The position is measured from the origin, so it stays near zero while the origin holds
        // the emitter's place.
        EXPECT_EQ(p.origin, Vec2(100, 100));
        EXPECT_LE(std::fabs(p.pos.x), 4.f + 3.f);
        // Even the slowest launch, 80 at 60 degrees, rises at about 69, and 0.1 s of gravity takes
        // only 20 off.
        EXPECT_GT(p.velocity.y, 0.f);  // launched upwards within 60..120 degrees
        EXPECT_GE(p.timeToLive, 0.f);
    }
    // Counts the six updates already made; the limit of 600 keeps a faulty emitter from looping
    // forever.
    int frames = 6;
    while (e.isActive() && frames < 600) e.update(1.f / 60.f, Vec2(100, 100)), ++frames;
    EXPECT_EQ(frames, 30);  // emission ends with the duration
    EXPECT_LE(e.particles().size(), 30u);
    // Half a second gives about 15 births and none dies before 0.8 s; 14 leaves room for rounding.
    EXPECT_GE(e.particles().size(), 14u);
    EXPECT_FALSE(e.isFinished());
    while (!e.isFinished() && frames < 600) e.update(1.f / 60.f, Vec2(100, 100)), ++frames;
    EXPECT_TRUE(e.isFinished());
    EXPECT_LE(frames, 30 + 73);  // the last one lives at most 1.2 s
}

TEST(ParticleEmitter, NeverHoldsMoreThanMaxAndMovesUnderGravity) {
    ParticleConfig c = sparkle();
    c.duration = -1.f;
    c.maxParticles = 5;
    c.life = 10.f;
    c.lifeVar = 0.f;
    c.angleVar = 0.f;
    c.speedVar = 0.f;
    c.posVar = Vec2();
    ParticleEmitter e(c, 1);
    // 660 updates are 11 s. Births come at about 2, 4, 6, 8 and 10 s, and the first, living 10 s,
    // is still there.
    for (int i = 0; i < 660; ++i) e.update(1.f / 60.f, Vec2());  // one every 2 s
    ASSERT_EQ(e.particles().size(), 5u);
    EXPECT_TRUE(e.isActive());
    for (const Particle& p : e.particles()) {
        EXPECT_LT(p.velocity.y, 100.f);  // gravity slowed the climb
        EXPECT_NEAR(p.velocity.x, 0.f, 1e-3f);
        EXPECT_LT(p.color.a, 1.f);
        EXPECT_LT(p.size, 20.f);
    }
    e.stopSystem();
    EXPECT_FALSE(e.isActive());
    // A reset drops the living particles and starts emission again, even after a stop.
    e.resetSystem();
    EXPECT_TRUE(e.particles().empty());
    EXPECT_TRUE(e.isActive());
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleEmitter a(sparkle(), 42), b(sparkle(), 42), other(sparkle(), 43);
    for (int i = 0; i < 20; ++i) {
        a.update(1.f / 60.f, Vec2());
        b.update(1.f / 60.f, Vec2());
        other.update(1.f / 60.f, Vec2());
    }
    // The loop indexes all three lists by the size of the first. Births depend on the rate, not
    // the seed, and nothing dies within these 20 updates.
    ASSERT_EQ(a.particles().size(), b.particles().size());
    bool differs = false;
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].pos, b.particles()[i].pos);
        differs |= !(a.particles()[i].pos == other.particles()[i].pos);
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleEmitter, ZeroLifespanEmitsNothing) {
    ParticleConfig c = sparkle();
    c.life = 0.f;
    ParticleEmitter e(c);
    // 40 updates outlast the 0.5 s duration, and with no particle alive the emitter counts as
    // finished.
    for (int i = 0; i < 40; ++i) e.update(1.f / 60.f, Vec2());
    EXPECT_TRUE(e.isFinished());
}
