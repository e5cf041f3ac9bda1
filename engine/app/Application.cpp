/*
 * Holds the current application object and passes the host's calls on to its hooks, with flags
 * that stop repeated reports. Focus changes before launch are ignored.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
Application* g_app = nullptr;
}

Application::Application() {
    if (g_app) log("error : a second application object replaces the first");
    g_app = this;
}

Application::~Application() {
    // With a second object registered, destroying the first must not clear the pointer.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

bool Application::launch() {
    if (launched_) return launchResult_;
    // Set before the hook runs, so a nested launch() cannot run it twice.
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

void Application::enterBackground() {
    if (!launched_ || background_) return;
    background_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!launched_ || !background_) return;
    background_ = false;
    applicationWillEnterForeground();
}

}  // namespace eng
