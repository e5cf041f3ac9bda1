#pragma once

// How much of the asset folder is on this device yet. An installed game has all of it. The web
// page hands it over in stages: what the logo and the title show comes before the first frame,
// what the map and the first level show right after it, the rest in the background; the host
// tells the game as each stage arrives. A page change to a page whose pictures are not there yet
// waits for them behind its loading cover.
class ContentStages {
public:
    enum Stage {
        kStart = 0,  // the logo, the title, the loading cover
        kPlay = 1,   // the map, today's check-in, level 1 and its result
        kAll = 2,    // everything
    };

    // The stages there so far (kAll unless a host said otherwise).
    static int arrived();
    // The host's word: the stages up to `stage` are there (never goes back).
    static void setArrived(int stage);
    // Only for a host that hands the content over in stages: nothing past kStart yet.
    static void startWithFirstStage();
    // True once startWithFirstStage was called: the host is a browser page, whose main thread
    // also runs the page, so work ahead of need goes in smaller slices.
    static bool staged();
    // Back to an installed game's: everything there, not staged, no listener.
    static void reset();

    // The stage a page needs, by page ID; a level page's need depends on the level.
    static int neededFor(int pageID, int level, bool tenLevel);
    static bool readyFor(int pageID, int level, bool tenLevel) { return arrived() >= neededFor(pageID, level, tenLevel); }

    // Told while a page change waits for a stage (true) and when it stops waiting (false), so a host
    // can show its own progress. One listener; null removes it.
    using WaitListener = void (*)(bool waiting);
    static void setWaitListener(WaitListener listener);
    static void tellWaiting(bool waiting);
};
