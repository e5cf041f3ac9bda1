#pragma once

namespace eng {

// The game's entry object. The game derives from it and answers the three hooks; the host makes
// one, calls launch() once the window (or the headless loop) is ready, and reports focus changes.
// Going to the background twice in a row (or to the foreground while already there) is reported
// once.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application of the process, or null.
    static Application* getInstance();

    // Calls applicationDidFinishLaunching once; later calls return its first answer.
    bool launch();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }
    bool isLaunched() const { return launched_; }

protected:
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    bool launched_ = false;
    bool launchResult_ = false;
    bool background_ = false;
};

}  // namespace eng
