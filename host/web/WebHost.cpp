/*
 * Registers the browser's answers to host methods in the shared HostMethodRegistry and keeps the
 * config that the screen size answers read. Exit and share calls go on to the page through small
 * JavaScript functions, which do nothing when the page object is absent.
 */
#include "host/web/WebHost.h"

#include <emscripten.h>

#include <memory>

#include "engine/base/Log.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostMethodRegistry.h"

// The page script (host/web/page/pairburst.js) answers these through Module.pbPage.
EM_JS(int, pb_page_can_share, (), { return Module.pbPage && Module.pbPage.canShare() ? 1 : 0; });
EM_JS(void, pb_page_share, (), { if (Module.pbPage) Module.pbPage.share(); });
EM_JS(void, pb_page_leave, (), { if (Module.pbPage) Module.pbPage.leave(); });

namespace {

std::shared_ptr<WebHostConfig> g_config;

void add(HostMethod::Id m, HostMethodRegistry::Method f) {
    HostMethodRegistry::instance().add(m.name, m.signature, std::move(f));
}

}  // namespace

void WebHost::install(WebHostConfig config) {
    uninstall();
    g_config = std::make_shared<WebHostConfig>(std::move(config));
    // The lambdas hold this raw pointer, so g_config must outlive their registration; uninstall
    // therefore clears the registry before it drops the config.
    WebHostConfig* c = g_config.get();
    add(HostMethod::GetScreenWidth, [c](const HostArgs&) { return c->screenWidth ? c->screenWidth() : 0; });
    add(HostMethod::GetScreenHeight, [c](const HostArgs&) { return c->screenHeight ? c->screenHeight() : 0; });
    add(HostMethod::GoogleExitGame, [](const HostArgs&) {
        eng::log("web: leaving the game");
        pb_page_leave();
        return 0;
    });
    // Asked once, at installation: without sharing, GoogleShare is left unregistered.
    if (pb_page_can_share()) {
        add(HostMethod::GoogleShare, [](const HostArgs&) {
            pb_page_share();
            return 0;
        });
    }
}

void WebHost::uninstall() {
    HostMethodRegistry::instance().clear();
    g_config.reset();
}
