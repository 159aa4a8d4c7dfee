/*
 * Shows the weekly salary, counts it up by the claimed multiplier and pays it out in flying
 * banknotes. A claim runs as a chain of tween callbacks: MoneyTweenText counts,
 * HandleMoneyDispatch splits the total, DollarBillTween flies the icons, Arrive pays each share
 * and ScheduleEnd raises the closing event. The balance changes only in Arrive, so the label's
 * count is display alone. Callbacks hold a Ref to the controller and test it before use, since the
 * controller may be gone when they run.
 */
#include "game/economy/salary/WeeklySalaryCashUIController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/CurrencyController.h"
#include "game/economy/SalaryManager.h"
#include "game/localization/LocalizationManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectUtility.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::tween::Ease;

namespace {

// Held as doubles because a double represents both ends of the 32-bit range exactly; as a float
// the upper end would round to 2147483648, which no longer fits the cast.
constexpr double kMinAmount = std::numeric_limits<std::int32_t>::min();
constexpr double kMaxAmount = std::numeric_limits<std::int32_t>::max();

// floor(value) within the 32-bit range.
std::int32_t FloorAmount(double value) {
    // Rounds towards minus infinity, so 2.9 becomes 2 and -0.5 becomes -1. The clamp has to come
    // before the cast, as casting an out-of-range double is undefined. It does not remove a NaN,
    // so callers must pass a number.
    return static_cast<std::int32_t>(std::clamp(std::floor(value), kMinAmount, kMaxAmount));
}

// The localized format of the tag; empty (the amount shown alone) when there is no tag, no
// localization service or no text for the tag, rather than the tag without its amount.
std::string FormatOf(const LocalizationTagId& key) {
    if (key.tagId.empty())
        return {};
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization || !localization->HasLocalizedEntry(key.tagId))
        return {};
    return std::string(localization->GetLocalizedEntry(key.tagId));
}

}  // namespace

void WeeklySalaryCashUIController::OnEnable() {
    InitializeMonetaryTextPopulation();
}

// PopulateMonetaryReward has to run before the label is filled, because the label reads the
// published variable. Without a SalaryManager the variable is shown with whatever it already
// holds.
void WeeklySalaryCashUIController::InitializeMonetaryTextPopulation() {
    if (SalaryManager* salary = SalaryManager::Instance())
        salary->PopulateMonetaryReward();
    InitializeRewardValues();
}

// Read afresh on each call, so the label, the count and the payout each use the variable's value
// of that moment. A failed read is logged and gives 0 instead of letting the exception escape into
// a tween callback.
float WeeklySalaryCashUIController::SalaryValue() {
    float value = 0;
    try {
        value = _salaryVariable.GetNumber(&gameObject());
    } catch (const std::exception& e) {
        world().log.Error("WeeklySalaryCashUIController on '{}': {}", gameObject().Path(),
                          e.what());
        return 0;
    }
    if (!std::isfinite(value)) {
        world().log.Error("WeeklySalaryCashUIController on '{}': the salary {} of {} reads as 0",
                          gameObject().Path(), value, _salaryVariable.Describe(&gameObject()));
        return 0;
    }
    return value;
}

// The format is a view of _Prototype, not a copy, which holds because nothing here changes
// _Prototype before the text is built. A format that cannot be filled is shown raw, so the label
// still changes and the log says why.
void WeeklySalaryCashUIController::Show(const FormatArgument& amount) {
    platform::ui::TextGraphic* label = _amountLabel.Get();
    if (!label)
        return;
    std::string text;
    std::string why;
    const std::string_view format = _Prototype.empty() ? std::string_view("{0}") : _Prototype;
    if (!CompositeFormat::TryFormat(format, {amount}, text, &why)) {
        world().log.Warning(
            "WeeklySalaryCashUIController on '{}': the format '{}' of '{}' is "
            "shown unformatted: {}",
            gameObject().Path(), _Prototype, _targetKey.tagId, why);
        text.assign(format);
    }
    label->text = std::move(text);
}

void WeeklySalaryCashUIController::InitializeRewardValues() {
    _Prototype = FormatOf(_targetKey);
    Show(FormatArgument(SalaryValue()));
}

void WeeklySalaryCashUIController::MoneyTweenText(std::int32_t multiplier) {
    // The language may have changed since the screen opened.
    std::string current = FormatOf(_targetKey);
    if (current != _Prototype)
        _Prototype = std::move(current);
    // A salary of 300 claimed with 3 counts from 300 to 900; a multiplier of 1 starts and ends on
    // the same amount but still runs the second before paying.
    const std::int32_t reward = FloorAmount(SalaryValue());
    // The product is formed in double because it can leave the 32-bit range: 2,000,000,000 x 2 is
    // clamped to 2147483647 instead of overflowing.
    const std::int32_t end = FloorAmount(static_cast<double>(reward) * multiplier);
    Ref<WeeklySalaryCashUIController> self(this);
    world()
        .Service<platform::tween::TweenRunner>()
        .Init()
        .Value<std::int32_t>(reward, end, 1.0f,
                             [self](std::int32_t v) {
                                 if (self)
                                     self->Show(FormatArgument(v));
                             })
        .SetTarget(Ref<platform::engine::Object>(this))
        .OnComplete([self, multiplier] {
            // Payment starts only once the count has completed. The salary is read again there, so
            // a change to the variable during that second affects what is paid.
            if (self)
                self->HandleMoneyDispatch(multiplier);
        });
}

// With 12 icons and a multiplier of 5, 12 / 5 gives 2 notes; a salary of 101 makes a total of 505,
// so each note carries 252 and 504 is paid. A larger multiplier therefore sends fewer notes of
// higher value.
void WeeklySalaryCashUIController::HandleMoneyDispatch(std::int32_t multiplier) {
    const std::int32_t total = FloorAmount(static_cast<double>(SalaryValue()) * multiplier);
    const auto icons = static_cast<std::int32_t>(_cashIconList.size());
    // The test keeps a multiplier of 0 from dividing. A negative one gives a count of 0 or below
    // (12 / -5 is -2), which DollarBillTween turns away.
    const std::int32_t targetNumCount = multiplier == 0 ? 0 : icons / multiplier;
    const std::int32_t moneySplit = targetNumCount == 0 ? 0 : total / targetNumCount;
    DollarBillTween(gameObject(), moneySplit, targetNumCount);
}

void WeeklySalaryCashUIController::DollarBillTween(SceneObject& rt, std::int32_t moneySplit,
                                                   std::int32_t targetNumCount) {
    // The end is still scheduled here, because no note will arrive to do it and the scene would
    // otherwise wait for its closing event.
    if (targetNumCount <= 0) {
        world().log.Warning(
            "WeeklySalaryCashUIController on '{}': the claim sends no banknote "
            "({} icons); nothing is paid and the screen ends",
            gameObject().Path(), _cashIconList.size());
        ScheduleEnd();
        return;
    }
    // Keeps the index inside the icon list when a caller asks for more notes than there are icons.
    // The share per note is not raised to make up for those left out.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(targetNumCount), _cashIconList.size());
    platform::engine::RectTransform* area = rt.rectTransform();
    const platform::engine::Rect spread = area ? area->rect() : platform::engine::Rect{};
    Ref<WeeklySalaryCashUIController> self(this);
    Ref<SceneObject> from(&rt);
    for (std::size_t i = 0; i < count; ++i) {
        // The final icon in list order carries the flag that starts the closing delay in Arrive.
        const bool last = i + 1 == count;
        SceneObject* icon = _cashIconList[i].Get();
        platform::engine::RectTransform* iconRect = icon ? icon->rectTransform() : nullptr;
        if (!iconRect) {
            // Nothing to fly: the note's share is still paid.
            Arrive(nullptr, moneySplit, last);
            continue;
        }
        // A random point inside the rectangle of `rt`, used as the icon's anchored position for
        // the first leg.
        const Vec2 point{world().random.Range(spread.x, spread.x + spread.width),
                         world().random.Range(spread.y, spread.y + spread.height)};
        icon->SetActive(true);
        // An earlier claim leaves the icon at the end of its flight, so it is put back to its
        // anchor before it spreads again.
        iconRect->SetAnchoredPosition({0, 0});
        // Each later icon takes 0.12 s longer, plus a random part, so the notes reach the counter
        // in a stream: the first spreads in 0.1 to 0.25 s, the sixth (i = 5) in 0.7 to 0.85 s.
        const float spreadSeconds =
            static_cast<float>(i) * 0.12f + world().random.Range(0.1f, 0.25f);
        platform::tween::AnchorPos(*iconRect, point, spreadSeconds)
            .SetEase(Ease::InCirc)
            .OnComplete([self, from, iconRect, moneySplit, last] {
                platform::tween::PunchScale(*iconRect, Vec3{1.2f, 1.2f, 1.2f}, 0.25f, 6, 1)
                    .SetDelay(0.1f)
                    .OnComplete([self, from, iconRect, moneySplit, last] {
                        if (!self)
                            return;
                        // Worked out when the last leg begins, not when the claim starts, so a
                        // counter that has moved meanwhile is still hit. If the target or the
                        // starting object is gone, the note flies to its own anchor.
                        const Vec2 end = self->_targetTransform && from
                                             ? SwitchToRectTransform(*self->_targetTransform, *from)
                                             : Vec2{0, 0};
                        platform::tween::AnchorPos(*iconRect, end, 0.6f)
                            .SetEase(Ease::InSine)
                            .SetDelay(0.1325f)
                            .OnComplete([self, iconRect, moneySplit, last] {
                                if (self)
                                    self->Arrive(&iconRect->gameObject(), moneySplit, last);
                            });
                    });
            });
    }
}

// Pays one note's share. `icon` is null for a missing icon, whose share is added without a flight.
void WeeklySalaryCashUIController::Arrive(SceneObject* icon, std::int32_t moneySplit, bool last) {
    if (CurrencyController* cash = CurrencyController::Instance()) {
        cash->Add(moneySplit, false);
    } else {
        world().log.Error(
            "WeeklySalaryCashUIController on '{}': a banknote of {} goes nowhere: "
            "there is no CurrencyController in the scene",
            gameObject().Path(), moneySplit);
    }
    // Runs whether or not the share could be added, so a scene without a CurrencyController still
    // gets its closing event.
    if (last)
        ScheduleEnd();
    if (icon)
        icon->SetActive(false);
}

// closeDelay is read now, but shouldSkip only when the delay has run out, so a SetSkippableState
// call in between still decides which event is raised. Unscaled time lets the screen end while the
// game's time scale is 0.
void WeeklySalaryCashUIController::ScheduleEnd() {
    Ref<WeeklySalaryCashUIController> self(this);
    world()
        .Service<platform::tween::TweenRunner>()
        .Init()
        .DelayedCall(
            closeDelay,
            [self] {
                if (!self)
                    return;
                if (self->shouldSkip)
                    self->onMoneyDispatchLvlSkip.Invoke();
                else
                    self->onMoneyDispatchLvlComplete.Invoke();
            },
            /*unscaled=*/true)
        .SetTarget(Ref<platform::engine::Object>(this));
}

// Goes from the world position to the screen and from there into the rectangle of `to`; adding the
// anchored position of `to` turns that local point into an anchored one. A local point of (30,
// -10) with `to` anchored at (100, 50) gives (130, 40). Without a rectangle on `to` the result is
// (0, 0).
Vec2 WeeklySalaryCashUIController::SwitchToRectTransform(const SceneObject& from,
                                                         const SceneObject& to) {
    const platform::engine::RectTransform* toRect = to.rectTransform();
    if (!toRect)
        return {0, 0};
    const Vec2 screen = platform::ui::RectUtility::WorldToScreenPoint(from.transform().position());
    Vec2 local{0, 0};
    platform::ui::RectUtility::ScreenPointToLocalPointInRectangle(*toRect, screen, local);
    return local + toRect->anchoredPosition();
}

// Returns true on every path, so a missing controller or a bad multiplier does not hold up the
// action list.
bool ActionSetWeeklySalaryMultiplier::InstantExecute(SceneObject*,
                                                     platform::vscript::ActionList& actions, int) {
    WeeklySalaryCashUIController* controller = weeklySalaryCashUIController.Get();
    if (!controller) {
        actions.world().log.Error(
            "ActionSetWeeklySalaryMultiplier: no WeeklySalaryCashUIController is set; nothing "
            "is claimed");
        return true;
    }
    std::int32_t whole = 0;
    // Infinity has to be caught here, since FloorAmount would clamp it to the largest amount and
    // claim with that; it claims with 0 instead.
    if (std::isfinite(multiplier)) {
        whole = FloorAmount(multiplier);
    } else {
        actions.world().log.Error(
            "ActionSetWeeklySalaryMultiplier: the multiplier {} claims with 0", multiplier);
    }
    controller->MoneyTweenText(whole);
    return true;
}

}  // namespace breakroom::game
