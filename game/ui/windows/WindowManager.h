#pragma once
// WindowManager: the registry of the interface's windows. Each time it is enabled it finds
// every WindowBase of the loaded scenes (on inactive objects too, never in templates), hides
// and prepares each (CloseImmediate, Initialize) and registers it under its concrete class,
// in the order the engine lists them; then it runs OnWindowsLoaded, opens the window whose
// class is named by _initialWindow and marks itself ready. Windows of scenes loaded later
// wait for the next enabling.
//
// Code opens and closes windows by class (Open<WindowPopup>()), content by class name
// (ActionWindow, Open("WindowPopup")). The registry holds one window per class: a second
// window of a class already registered is left out, hidden, and named in an error.
//
//   if (auto* popup = WindowManager::Open<WindowPopup>()) popup->Init(data, false);

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "game/ui/windows/WindowBase.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Event.h"

namespace breakroom::game {

class WindowManager : public LazySingleton<WindowManager> {
public:
    struct Entry {
        std::type_index type;
        std::string className;  // the simple class name ("WindowPopup")
        platform::engine::Ref<WindowBase> window;
    };

    // Editor-set: the class name of the window opened after registration.
    std::string _initialWindow = "WindowMainMenu";

    // Invoked once per registration, after every window is registered and before the initial
    // window opens.
    static inline platform::engine::Event<> OnWindowsLoaded;
    // False until the first registration has finished; never reset afterwards.
    static bool IsReady() { return _isReady; }

    // The registry, in registration order.
    const std::vector<Entry>& windowsDictionary() const { return _windows; }

    // The first registered window whose simple class name is exactly `windowType`
    // (case-sensitive), or nullptr. Nothing is logged.
    static IWindow* GetWindow(std::string_view windowType);
    // The window registered under exactly `windowType`, else the first registered one;
    // nullptr (logged) with no manager or an empty registry.
    static IWindow* GetWindow(const std::type_info& windowType);
    // GetWindow(typeid(T)) as a T; nullptr (logged) when the window found is not a T.
    template <class T>
    static T* GetWindow() {
        IWindow* found = GetWindow(typeid(T));
        if (!found)
            return nullptr;
        if (T* t = dynamic_cast<T*>(found))
            return t;
        ReportInvalidCast(typeid(T), *found);
        return nullptr;
    }
    template <class T>
    static T* Open() {
        T* w = GetWindow<T>();
        if (w)
            w->Open();
        return w;
    }
    template <class T>
    static T* Close() {
        T* w = GetWindow<T>();
        if (w)
            w->Close();
        return w;
    }
    // By simple class name: the window opened or closed, or nullptr when none has that name.
    static WindowBase* Open(std::string_view windowTypeName);
    static WindowBase* Close(std::string_view windowTypeName);
    // Close() on every registered window, in registration order.
    static void CloseAllWindows();
    // Registers a window made after the registration (one of a template instantiated later),
    // hidden and prepared as the others were. Nothing when it is registered already or there
    // is no manager; a second window of a class already registered is left out with an error.
    static void Adopt(WindowBase& window);

    // The simple class name content and lookups use for a window ("WindowPopup").
    static std::string ClassNameOf(const WindowBase& window);

protected:
    void OnEnable() override;

private:
    void Register();
    void Add(WindowBase& window);
    WindowBase* FindByName(std::string_view windowType) const;
    static void ReportInvalidCast(const std::type_info& wanted, IWindow& found);

    std::vector<Entry> _windows;

    static inline bool _isReady = false;
    static inline platform::engine::ClassStateReset _resetWindows{[] {
        _isReady = false;
        OnWindowsLoaded.RemoveAll();
    }};
};

}  // namespace breakroom::game
