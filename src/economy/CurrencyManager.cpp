/*
 * Keeps the player's coin balance, in memory and in the settings store, and shows its changes with
 * a running count and flying coins. The balance is stored before anything is shown, so the display
 * only catches up. AddCoinsConAnimacion sends off a group through InstanciarMonedas; its
 * CoinAnimation bursts, flies, waits a second, runs its callback and stays idle until Replay. The
 * first coin's landing calls back into the current manager, which starts the count that LateUpdate
 * advances.
 */
#include "economy/CurrencyManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsStore.h"
#include "economy/EconomySound.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Clock.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantor {

CurrencyManager* CurrencyManager::instance_ = nullptr;

// ---- CoinAnimation ----

void CoinAnimation::Awake() {
    // Records the authored layout before a burst gathers the coins at 0. Missing coins get a
    // placeholder, so that the indices stay in step with smallCoins.
    spread_.clear();
    scales_.clear();
    for (const auto& coin : smallCoins) {
        spread_.push_back(coin ? coin->gameObject()->localPosition() : Vec3(0));
        scales_.push_back(coin ? coin->gameObject()->localScale() : Vec3(1));
    }
    starts_.assign(smallCoins.size(), Vec3(0));
}

void CoinAnimation::OnCloned(const CloneMap& map) {
    // A copy has to move its own coins, not those of the object it was cloned from.
    for (auto& coin : smallCoins) coin = map.Map(coin.Get());
    destinationPoint = map.Map(destinationPoint.Get());
}

void CoinAnimation::OnEnable() { PlayBurst(); }

// The burst and the flight are stepped here rather than by tweens, so that a flight allocates
// nothing once its group exists.
void CoinAnimation::Update() {
    if (called_) return;  // idle
    const float dt = Time::deltaTime();
    // The flags lead from burstPlaying_ to flying_, landed_ and called_. phase_ counts the seconds
    // of the current stage and starts again from 0 at each change.
    if (burstPlaying_) {
        if (!started_) {
            started_ = true;  // the frame the group appears shows it gathered
            return;
        }
        phase_ += dt;
        // The eased value scales the authored local position: at e = 0.5 a coin laid out at 10,0,0
        // stands at 5,0,0.
        const float e = Evaluate(Ease::OutExpo, std::min(1.0f, phase_ / burstSeconds));
        for (size_t i = 0; i < smallCoins.size(); ++i)
            if (smallCoins[i]) smallCoins[i]->gameObject()->SetLocalPosition((i < spread_.size() ? spread_[i] : Vec3(0)) * e);
        // The burst's last moment starts the flight, as an event at the end of its animation would.
        if (phase_ >= burstSeconds) MoveCoins();
        return;
    }
    if (flying_ && !landed_) {
        phase_ += dt;
        const float t = std::min(1.0f, phase_ / delay);
        const float e = Evaluate(Ease::InOutExpo, t);
        for (size_t i = 0; i < smallCoins.size(); ++i) {
            if (!smallCoins[i]) continue;
            SceneObject* coin = smallCoins[i]->gameObject();
            const Vec3 start = i < starts_.size() ? starts_[i] : coin->position();
            // Read again each frame, so the coins follow a destination that moves. Without one
            // they shrink where they started.
            const Vec3 end = destinationPoint ? destinationPoint->position() : start;
            coin->SetPosition(start + (end - start) * e);
            // Shrinks with plain time, not the eased value: a quarter of the way through, the
            // scale is 0.75. It ends at 0, which is why Replay has to put the authored scales
            // back.
            coin->SetLocalScale(Vec3(1.0f - t));
        }
        if (t >= 1.0f) {
            landed_ = true;
            phase_ = 0;
            for (size_t i = 0; i < smallCoins.size(); ++i)
                if (smallCoins[i]) Landed(i);
        }
        return;
    }
    if (landed_ && !called_) {
        // Every coin asked for the end a second after landing; the first to come runs it.
        phase_ += dt;
        if (phase_ >= 1.0f) CallBack();
    }
}

void CoinAnimation::PlayBurst() {
    // OnEnable also fires when a parent is shown again; a group in flight or already finished must
    // not start over because of it. Only Replay clears these flags.
    if (flying_ || called_) return;
    burstPlaying_ = true;
    started_ = false;
    phase_ = 0;
    for (const auto& coin : smallCoins)
        if (coin) coin->gameObject()->SetLocalPosition(Vec3(0));
}

void CoinAnimation::MoveCoins() {
    if (flying_) return;
    // The burst no longer drives the coins.
    burstPlaying_ = false;
    flying_ = true;
    phase_ = 0;
    starts_.resize(smallCoins.size());
    // World positions, unlike the burst's local ones, because the destination lies outside the
    // group.
    for (size_t i = 0; i < smallCoins.size(); ++i)
        starts_[i] = smallCoins[i] ? smallCoins[i]->gameObject()->position() : Vec3(0);
}

void CoinAnimation::Landed(size_t coin) {
    // One coin speaks for the group, or the count and its sound would start again for each coin
    // that lands.
    if (coin == 0 && CurrencyManager::Instance()) CurrencyManager::Instance()->UpdateUIConAnimacion();
}

void CoinAnimation::CallBack() {
    if (called_) return;
    called_ = true;
    // The group goes out of sight and is idle before the action runs, so that an action which
    // credits again may fly this very group.
    for (const auto& coin : smallCoins)
        if (coin) coin->gameObject()->SetActive(false);
    // Taken out of the member before it runs: the action may give this group a new callBack, and
    // that would otherwise replace the function while it is executing.
    std::function<void()> action = std::move(callBack);
    callBack = [] {};
    if (action) action();
}

void CoinAnimation::Replay() {
    // The flags must be cleared first, since PlayBurst returns at once while flying_ or called_ is
    // set.
    flying_ = false;
    landed_ = false;
    called_ = false;
    burstPlaying_ = false;
    for (size_t i = 0; i < smallCoins.size(); ++i) {
        if (!smallCoins[i]) continue;
        SceneObject* coin = smallCoins[i]->gameObject();
        if (i < scales_.size()) coin->SetLocalScale(scales_[i]);
        coin->SetActive(true);
    }
    // An inactive group is left alone here; its burst starts from OnEnable when it is shown.
    if (gameObject()->activeInHierarchy()) PlayBurst();
}

// ---- CurrencyManager ----

void CurrencyManager::Awake() { RegisterInstance(instance_, *this, InstanceRule::Latest); }

void CurrencyManager::OnDestroy() {
    ReleaseInstance(instance_, *this);
}

void CurrencyManager::Start() {
    userCoins = GetUserCoins();
    UpdateUI();
}

int CurrencyManager::GetUserCoins() const {
    SettingsStore& s = Settings();
    if (!s.HasKey(prefUserCoins)) return 0;
    // A key that holds another type reads as the default whatever default is asked for.
    const int a = s.GetInt(prefUserCoins, 0), b = s.GetInt(prefUserCoins, 1);
    // A stored 5 gives 5 twice. A value of another type gives 0 and then 1, and the difference
    // gives it away.
    if (a != b) {
        Log::Warning("Stored coins are not a whole number; the balance reads as 0");
        return 0;
    }
    if (a < 0) {
        Log::Warning("Stored coins are below 0; the balance reads as 0");
        return 0;
    }
    return a;
}

void CurrencyManager::Store(long long balance) {
    // Callers add and subtract in long long, so the sum arrives here without int overflow and is
    // then brought into range: 5 less 8 is stored as 0, and INT_MAX plus 1 stays INT_MAX.
    if (balance < 0) {
        Log::Warning("The balance cannot go below 0; it stays at 0");
        balance = 0;
    }
    if (balance > INT_MAX) balance = INT_MAX;
    userCoins = static_cast<int>(balance);
    Settings().SetInt(prefUserCoins, userCoins);
    Settings().Flush();
}

void CurrencyManager::UpdateUI() {
    const std::string text = std::to_string(userCoins);
    for (const auto& label : coinsUserUI)
        if (label) label->SetText(text);
}

void CurrencyManager::AddCoins(int coins) {
    Store(static_cast<long long>(userCoins) + coins);
    UpdateUIConAnimacion();
}

void CurrencyManager::SusCoins(int coins) {
    Store(static_cast<long long>(userCoins) - coins);
    UpdateUIConAnimacion();
}

void CurrencyManager::AddCoinsConAnimacion(int montoGanado, int trayectoIndex, std::function<void()> callback) {
    // Stored before any coin flies, so the gain does not depend on the animation finishing.
    Store(static_cast<long long>(userCoins) + montoGanado);
    const Trayecto* path = ObtenerTrayectoActivo(trayectoIndex);
    UpdateCoinWonUI(montoGanado);
    // The callback belongs to the flight: with an amount of 0 or no usable path nothing flies, and
    // it is not called.
    if (montoGanado != 0 && path && path->Origen() &&
        InstanciarMonedas(path->Origen()->position(), path->Destino(), std::move(callback)))
        ++coinFlights_;
}

void CurrencyManager::UpdateCoinWonUI(int montoGanado) {
    const std::string text = std::to_string(montoGanado);
    for (const auto& label : coinsWonUI)
        if (label) label->SetText(text);
}

const Trayecto* CurrencyManager::ObtenerTrayectoActivo(int index) const {
    // Null means "no path", which the caller takes as "no flight". The pointer is into the vector,
    // so it must not be kept across a change to the list.
    if (index < 0 || index >= static_cast<int>(trayectosAnimacion.size())) return nullptr;
    return &trayectosAnimacion[static_cast<size_t>(index)];
}

SceneObject* CurrencyManager::InstanciarMonedas(const Vec3& initPos, SceneObject* finPos, std::function<void()> callback) {
    if (!coinAnimation || !scene()) {
        Log::Warning("No coin group to fly");
        return nullptr;
    }
    // An idle group flies again; a new copy of the template is made only when every group is in
    // flight.
    SceneObject* group = nullptr;
    CoinAnimation* anim = nullptr;
    for (const auto& g : groups_.list) {
        CoinAnimation* a = g ? g->GetComponent<CoinAnimation>() : nullptr;
        if (a && a->Idle() && !g->isDestroying()) {
            group = g.Get();
            anim = a;
            break;
        }
    }
    if (!group) {
        // Made inactive so that the group knows where to fly before its burst starts.
        const bool templateActive = coinAnimation->activeSelf();
        // The copy takes over the inactive state; the template gets its own state back right
        // afterwards.
        coinAnimation->SetActive(false);
        group = scene()->Instantiate(coinAnimation.Get(), canvasObject.Get(), false);
        coinAnimation->SetActive(templateActive);
        anim = group->GetComponent<CoinAnimation>();
        // Drops groups that are gone or going before adding the new one, so the list does not fill
        // up with dead references.
        std::erase_if(groups_.list, [](const Ref<SceneObject>& g) { return !g || g->isDestroying(); });
        groups_.list.emplace_back(group);
    }
    group->SetPosition(initPos);
    group->SetLocalRotation(math::Identity());
    if (anim) {
        anim->destinationPoint = finPos;
        // Set before the group is activated or replayed, because both start the burst.
        anim->callBack = callback ? std::move(callback) : std::function<void()>([] {});
    }
    // A finished group is itself still active, as CallBack hides only its coins, so OnEnable would
    // not fire and Replay is needed. A new copy is inactive, and activating it starts the burst.
    if (group->activeSelf()) {
        if (anim) anim->Replay();
    } else {
        group->SetActive(true);
    }
    return group;
}

void CurrencyManager::UpdateUIConAnimacion() {
    EconomySound::PlayCoins();
    int montoAntes = 0;
    // Counts from the number on the first label, not from the previous balance, so a change during
    // a running count goes on from what the player sees. Text that is not a number counts as 0.
    if (!coinsUserUI.empty() && coinsUserUI[0]) {
        if (const auto shown = NumberFormat::ParseInteger(coinsUserUI[0]->text()))
            montoAntes = static_cast<int>(std::clamp<int64_t>(*shown, INT_MIN, INT_MAX));
    }
    AnimarTexto(montoAntes);
}

// The count shows montoAntes, then a thirtieth of the change more each frame, until the whole
// change is shown; its last frame shows the balance as it is then.
void CurrencyManager::AnimarTexto(int montoAntes) {
    count_.running = true;
    count_.from = montoAntes;
    // From 100 to a balance of 160 the change is 60 and the step 2: the frames show 100, 102 and
    // so on, and the last ends on 160. There is one count_, so a new count replaces a running one.
    count_.delta = static_cast<float>(userCoins) - static_cast<float>(montoAntes);
    count_.step = count_.delta / static_cast<float>(kCountFrames);
    count_.repetir = 0;
    // With no change to show the count ends at once. Comparing magnitudes lets the same test serve
    // falling balances.
    if (!(std::fabs(count_.repetir) < std::fabs(count_.delta))) EndCount();
}

void CurrencyManager::LateUpdate() {
    if (count_.running) StepCount();
}

void CurrencyManager::StepCount() {
    const std::string shown = NumberFormat::Fixed(static_cast<float>(count_.from) + count_.repetir, 0);
    for (const auto& label : coinsUserUI)
        if (label) label->SetText(shown);
    // Advanced after showing, so the first frame still shows the starting number.
    count_.repetir += count_.step;
    if (!(std::fabs(count_.repetir) < std::fabs(count_.delta))) EndCount();
}

void CurrencyManager::EndCount() {
    count_.running = false;
    // Writes the integer balance, so float rounding during the count, which sets in above
    // 16777216, does not stay on the labels.
    UpdateUI();
    EconomySound::StopEffects();
}

// ---- purseAnimation ----

void purseAnimation::setAnimationOff() {
    // The replacement is shown before this object hides itself, so the two swap within one call.
    if (coinPurseNotEmpty) coinPurseNotEmpty->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace vantor
