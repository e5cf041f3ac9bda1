/*
 * Checks object counts around a pool drain, key order in a dictionary, and random numbers against
 * the C library.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"

using namespace eng;

TEST(Autorelease, PoolDropsCreatorReferenceAtDrain) {
    std::size_t before = Ref::liveCount();
    RefPtr<Array> kept = Array::create();
    Dictionary::create();
    // The pool alone holds the dictionary, so the drain frees it, while the array lives on through
    // kept.
    EXPECT_EQ(Ref::liveCount(), before + 2);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
    auto* d = Dictionary::create();
    d->setObject(Integer::create(1), "b");
    d->setObject(Integer::create(2), "a");
    // Replacing the value keeps b in its first slot, even though the new value has another type.
    d->setObject(String::create("x"), "b");
    ASSERT_EQ(d->allKeys().size(), 2u);
    EXPECT_EQ(d->allKeys()[0], "b");
    EXPECT_EQ(d->stringForKey("b"), "x");
    d->removeObjectForKey("b");
    EXPECT_EQ(d->allKeys()[0], "a");
    EXPECT_EQ(d->intForKey("missing", 7), 7);
    AutoreleasePool::instance().drain();
}

TEST(Random, MatchesTheCLibrary48BitGenerator) {
    for (long seed : {0L, 1L, 1798000015L, 123456789L}) {
        // Both generators carry state between draws, so both restart from the same seed.
        srand48(seed);
        Random::seed(seed);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::next(), lrand48()) << "seed " << seed;
    }
}
