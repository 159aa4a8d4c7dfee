/*
 * Awake and OnEnable both refresh the text and subscribe to language changes; OnDisable and
 * OnDestroy both unsubscribe. _listening makes the second call of either pair do nothing, so the
 * label holds at most one subscription.
 */
#include "game/localization/TextLocalized.h"

namespace breakroom::game {

namespace vs = platform::vscript;

void TextLocalized::UpdateText() {
    if (locString.content.empty())
        return;
    text = vs::ScriptLocalization::Of(world()).Localize(locString);
}

void TextLocalized::ChangeKey(std::string textKey) {
    locString.content = std::move(textKey);
    // With an empty key UpdateText returns early and the label keeps its former text.
    UpdateText();
}

void TextLocalized::Listen() {
    if (_listening)
        return;
    // The callback captures this, so it has to be removed before the label is gone.
    _token = vs::ScriptLocalization::Of(world()).languageChanged.Add([this] { UpdateText(); });
    _listening = true;
}

void TextLocalized::StopListening() {
    if (!_listening)
        return;
    _listening = false;
    exitingApplication = world().application.isQuitting;
    // While the application quits, or once the layer's service is gone, there is nothing to
    // leave.
    if (exitingApplication)
        return;
    if (auto* service = vs::ScriptLocalization::Find(world()))
        service->languageChanged.Remove(_token);
}

void TextLocalized::Awake() {
    TextLabel::Awake();
    UpdateText();
    Listen();
}

void TextLocalized::OnEnable() {
    TextLabel::OnEnable();
    UpdateText();
    Listen();
}

void TextLocalized::OnDisable() {
    StopListening();
    TextLabel::OnDisable();
}

void TextLocalized::OnDestroy() {
    StopListening();
    TextLabel::OnDestroy();
}

}  // namespace breakroom::game
