/*
 * Keeps the list of windows and routes every request to open or close one through it. Register
 * rebuilds the list on each enabling, using Add for every window found; Adopt uses the same Add
 * for windows made later. Lookups by name and by type read the list and skip entries whose window
 * has gone. The static functions work on the current Instance, and those that look windows up by
 * name quietly do nothing without one.
 */
#include "game/ui/windows/WindowManager.h"

#include "platform/content/TypeRegistry.h"
#include "platform/engine/World.h"

namespace breakroom::game {

std::string WindowManager::ClassNameOf(const WindowBase& window) {
    // Content kinds are registered under their class names; a kind content cannot name
    // (a test's own window) falls back to its C++ class name without namespaces.
    return platform::content::TypeRegistry::Of(window.world()).DisplayName(typeid(window));
}

void WindowManager::OnEnable() {
    Register();
}

void WindowManager::Register() {
    // Starting from an empty list drops entries of unloaded windows and lets every window be
    // prepared afresh.
    _windows.clear();
    std::vector<WindowBase*> found;
    world().FindObjectsByType<WindowBase>(true, found);
    for (WindowBase* w : found)
        Add(*w);
    OnWindowsLoaded.Invoke();
    // Looked up after the event, so a window adopted by one of its handlers can still be the
    // initial one.
    if (WindowBase* initial = FindByName(_initialWindow))
        initial->Open();
    _isReady = true;
}

void WindowManager::Add(WindowBase& w) {
    const std::type_index type(typeid(w));
    const Entry* first = nullptr;
    // Entries with a dead window do not count, so a new window of the same class can take its
    // place.
    for (const Entry& e : _windows)
        if (e.type == type && e.window.Get())
            first = &e;
    if (first) {
        const WindowBase* kept = first->window.Get();
        // Adding the same window twice must leave it untouched: an open window would otherwise be
        // hidden by CloseImmediate.
        if (kept == &w)
            return;
        world().log.Error(
            "WindowManager '{}': two windows of class {}: '{}' is registered, '{}' is "
            "left out (one window per class)",
            gameObject().Path(), first->className, kept->gameObject().Path(),
            w.gameObject().Path());
        w.CloseImmediate();
        return;
    }
    // Hidden before Initialize activates its object, so the window does not become active while
    // still visible.
    w.CloseImmediate();
    w.Initialize();
    _windows.push_back(Entry{type, ClassNameOf(w), &w});
}

void WindowManager::Adopt(WindowBase& window) {
    if (WindowManager* m = Instance())
        m->Add(window);
}

// Goes on past a dead entry of the same name, since a live replacement may stand later in the
// list.
WindowBase* WindowManager::FindByName(std::string_view windowType) const {
    for (const Entry& e : _windows)
        if (e.className == windowType)
            if (WindowBase* w = e.window.Get())
                return w;
    return nullptr;
}

IWindow* WindowManager::GetWindow(std::string_view windowType) {
    WindowManager* m = Instance();
    return m ? m->FindByName(windowType) : nullptr;
}

IWindow* WindowManager::GetWindow(const std::type_info& windowType) {
    WindowManager* m = Instance();
    if (!m) {
        if (auto* world = platform::engine::World::Current())
            world->log.Error("WindowManager: no window manager in the loaded scenes (asked for {})",
                             platform::content::ShortTypeName(windowType));
        return nullptr;
    }
    WindowBase* firstLive = nullptr;
    for (const Entry& e : m->_windows) {
        WindowBase* w = e.window.Get();
        if (!w)
            continue;
        // Compares concrete classes, so a registered subclass of the requested type is not a match
        // here. It can still be returned as the first live window and then pass the cast in
        // GetWindow<T>.
        if (e.type == std::type_index(windowType))
            return w;
        if (!firstLive)
            firstLive = w;
    }
    if (!firstLive)
        m->world().log.Error("WindowManager '{}': no windows are registered (asked for {})",
                             m->gameObject().Path(), platform::content::ShortTypeName(windowType));
    return firstLive;
}

void WindowManager::ReportInvalidCast(const std::type_info& wanted, IWindow& found) {
    auto* w = dynamic_cast<WindowBase*>(&found);
    if (!w)
        return;
    w->world().log.Error(
        "WindowManager: invalid cast: no {} is registered, and the first window '{}' is a {}",
        platform::content::ShortTypeName(wanted), w->gameObject().Path(), ClassNameOf(*w));
}

WindowBase* WindowManager::Open(std::string_view windowTypeName) {
    // Lookup by name has no fallback to the first window, so a misspelt name gives nullptr and
    // opens nothing. The cast accepts that null.
    auto* w = dynamic_cast<WindowBase*>(GetWindow(windowTypeName));
    if (w)
        w->Open();
    return w;
}

WindowBase* WindowManager::Close(std::string_view windowTypeName) {
    auto* w = dynamic_cast<WindowBase*>(GetWindow(windowTypeName));
    if (w)
        w->Close();
    return w;
}

void WindowManager::CloseAllWindows() {
    WindowManager* m = Instance();
    if (!m)
        return;
    // Copied refs: a window's Close may open another window or change the registry.
    std::vector<platform::engine::Ref<WindowBase>> windows;
    windows.reserve(m->_windows.size());
    for (const Entry& e : m->_windows)
        windows.push_back(e.window);
    // Each ref is read only when its turn comes, so a window destroyed by an earlier Close is
    // skipped. Windows registered during the loop are not closed.
    for (auto& ref : windows)
        if (WindowBase* w = ref.Get())
            w->Close();
}

}  // namespace breakroom::game
