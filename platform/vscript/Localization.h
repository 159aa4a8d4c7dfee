#pragma once
// The scripting layer's own localization, a small one: a localizable string names a key, and
// the world's ScriptLocalization service answers the key's text in the current language
// through a lookup that the game installs (without one, the key itself), and announces
// language changes to the labels that show such strings.
//
//   auto& l10n = vscript::ScriptLocalization::Of(world);
//   l10n.SetLookup([](std::string_view key) { return std::string(key) + "!"; });
//   l10n.Localize(LocalizedString{"menu.play"});   // "menu.play!"

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/World.h"

namespace breakroom::platform::vscript {

struct LocalizedString {
    std::string content = "My Text...";
};

class ScriptLocalization : public engine::WorldService {
public:
    using Lookup = std::function<std::string(std::string_view key)>;

    explicit ScriptLocalization(engine::World&) {}
    static ScriptLocalization& Of(engine::World& world) {
        return world.Service<ScriptLocalization>();
    }
    // The service when the world has one; nullptr otherwise (it is made on first use).
    static ScriptLocalization* Find(engine::World& world) {
        return world.FindService<ScriptLocalization>();
    }

    // Installs the lookup and announces a change, since every text may now read differently.
    void SetLookup(Lookup lookup) {
        _lookup = std::move(lookup);
        languageChanged.Invoke();
    }
    std::string Localize(const LocalizedString& s) const {
        return _lookup ? _lookup(s.content) : s.content;
    }
    // Announces that the language changed.
    void NotifyLanguageChanged() { languageChanged.Invoke(); }

    engine::Event<> languageChanged;

private:
    Lookup _lookup;
};

}  // namespace breakroom::platform::vscript
