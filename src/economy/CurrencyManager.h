// The coin wallet: the player's one currency as a whole number in the settings store ("userCoins",
// flushed at every change, never below 0), the labels that show it, and the animated credit that
// flies a group of coins from where they were won to the balance and then counts the labels up.
//
// `CoinAnimation` sits on the flying-coins template: when a copy is enabled its burst spreads the
// coins, then MoveCoins flies them to the destination; the first coin to land starts the count,
// and the caller's action runs once, a second after the coins land, as the group's coins go out
// of sight. The wallet keeps the groups it has made and flies an idle one again rather than copy
// the template, so that a credit after the first allocates nothing.
// `purseAnimation` ends the victory screen's purse animation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/LevelSeams.h"
#include "core/Math.h"
#include "core/SettingsKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class RectTransform;
class Text;

// A flight path: the coins start at the origin's world position and fly to the destination,
// following it if it moves.
struct Trayecto {
    Trayecto() = default;
    Trayecto(SceneObject* origen, SceneObject* destino) : origen_(origen), destino_(destino) {}
    SceneObject* Origen() const { return origen_.Get(); }
    SceneObject* Destino() const { return destino_.Get(); }

private:
    Ref<SceneObject> origen_;
    Ref<SceneObject> destino_;
};

class CoinAnimation : public Component {
    VANTOR_COMPONENT(CoinAnimation)
public:
    CoinAnimation() = default;
    CoinAnimation(const CoinAnimation&) = default;

    std::vector<Ref<RectTransform>> smallCoins;
    Ref<SceneObject> destinationPoint;
    float delay = 0.75f;  // the flight and the shrink, seconds
    std::function<void()> callBack = [] {};
    // The burst that plays when the group is enabled: each coin spreads from the group's centre
    // to where the template placed it, then the flight starts.
    float burstSeconds = 0.3f;

    // Starts the flight; the end of the burst triggers it.
    void MoveCoins();
    // Hides the coins and runs the action, if any; the group is then idle.
    void CallBack();
    // Flies an idle group again, as a fresh copy of the template would: the coins shown at their
    // own size and gathered, then the burst.
    void Replay();

    bool Flying() const { return flying_; }
    // Done with its flight and out of sight, ready for another.
    bool Idle() const { return called_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    void PlayBurst();
    void Landed(size_t coin);

    std::vector<Vec3> spread_;  // each coin's place at the end of the burst (local)
    std::vector<Vec3> scales_;  // each coin's own size (local)
    std::vector<Vec3> starts_;  // each coin's world position when the flight began
    float phase_ = 0;           // seconds into the burst, the flight or the wait after landing
    bool started_ = false;
    bool burstPlaying_ = false;
    bool flying_ = false;
    bool landed_ = false;
    bool called_ = false;
};

class CurrencyManager : public Component, public LevelWallet {
    VANTOR_COMPONENT(CurrencyManager)
public:
    static CurrencyManager* Instance() { return instance_; }

    Ref<SceneObject> coinAnimation;  // the coin group template (carries a CoinAnimation)
    Ref<SceneObject> canvasObject;   // coin groups are made under it
    std::vector<Ref<Text>> coinsUserUI;  // labels of the balance; the first one is the count's start
    std::vector<Ref<Text>> coinsWonUI;   // labels of the latest animated credit
    std::string prefUserCoins = std::string(keys::prefUserCoins);
    // Index 0: the bonus pot and the daily reward; index 1: the ordinary victory panel.
    std::vector<Trayecto> trayectosAnimacion;
    // Every coin of a count: how many frames it takes.
    static constexpr int kCountFrames = 30;

    int UserCoins() const { return userCoins; }
    void SetUserCoins(int coins) { userCoins = coins; }

    // The stored balance: 0 when absent; a value that is not a whole number of coins, or one
    // below 0, reads as 0 with a log line (the store keeps it until the next change).
    int GetUserCoins() const;
    void UpdateUI();
    void AddCoins(int coins);
    // Takes coins away; a balance that would fall below 0 stops at 0, with a log line.
    void SusCoins(int coins);
    void AddCoinsConAnimacion(int montoGanado, int trayectoIndex, std::function<void()> callback) override;
    void UpdateCoinWonUI(int montoGanado);
    void UpdateUIConAnimacion();
    const Trayecto* ObtenerTrayectoActivo(int index) const;
    SceneObject* InstanciarMonedas(const Vec3& initPos, SceneObject* finPos, std::function<void()> callback);

    // A count is running on the balance labels.
    bool Counting() const { return count_.running; }
    // The coin groups made so far, flying or idle.
    size_t CoinGroupCount() const { return groups_.list.size(); }
    // How many animated credits have flown coins so far (the won-amount labels show the latest).
    int CoinFlights() const { return coinFlights_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Store(long long balance);
    // Starts counting the labels from montoAntes to the balance, one step a frame (LateUpdate);
    // a count started during another takes over from the value shown.
    void AnimarTexto(int montoAntes);
    void StepCount();
    void EndCount();

    static CurrencyManager* instance_;
    int userCoins = 0;
    int coinFlights_ = 0;
    // State that template copies do not inherit: the running count and the groups made.
    struct Count {
        bool running = false;
        int from = 0;
        float delta = 0, step = 0, repetir = 0;
        Count() = default;
        Count(const Count&) {}
        Count& operator=(const Count&) { return *this; }
    };
    struct Groups {
        std::vector<Ref<SceneObject>> list;
        Groups() = default;
        Groups(const Groups&) {}
        Groups& operator=(const Groups&) { return *this; }
    };
    Count count_;
    Groups groups_;
};

// On the victory screen's purse animation: its last event shows the full purse and hides the
// animation.
class purseAnimation : public Component {
    VANTOR_COMPONENT(purseAnimation)
public:
    purseAnimation() = default;
    purseAnimation(const purseAnimation&) = default;

    Ref<SceneObject> coinPurseNotEmpty;  // the level controller's full purse
    void setAnimationOff();
};

}  // namespace vantor
