// The daily reward: a panel of five day cards offered once a day has passed since the last claim
// (measured from the claim, not by calendar day). Days 1 to 4 of a cycle pay coins (twice as many
// with the doubled claim after a video), day 5 grants a bomb skin; after two cycles the reward is
// never offered again.
//
// Progress lives under "PremiosReclamados" ("cycles-day", e.g. 0-3) and the moment of the last
// claim under "LogedToday" (the 64-bit local date-time in decimal); both are flushed at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/LevelSeams.h"
#include "core/SettingsKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class CurrencyManager;
class Image;
class RawImage;
class SkinManager;
class Text;

// How far the daily reward has come: complete cycles, and the next day within the cycle (0-4).
struct PremiosReclamados {
    int vueltasReclamados = 0;
    int premiosReclamado = 0;

    PremiosReclamados() = default;
    PremiosReclamados(int vueltas, int premios) : vueltasReclamados(vueltas), premiosReclamado(premios) {}
    static PremiosReclamados DayZero() { return {}; }
    bool Equals(const PremiosReclamados& other) const {
        return vueltasReclamados == other.vueltasReclamados && premiosReclamado == other.premiosReclamado;
    }
    bool operator==(const PremiosReclamados& other) const { return Equals(other); }
    // The progress after one claim.
    PremiosReclamados SiguientePremio() const;
    // The stored form, "cycles-day".
    std::string ToString() const;
};

// The stored progress read back: two whole numbers joined by '-', cycles 0 to 2 and day 0 to 4
// (a finished reward is 2-0). Out-of-range numbers come back as the nearest sound progress with
// `mended` set; text that is not two numbers is nothing.
std::optional<PremiosReclamados> ParsePremiosReclamados(std::string_view stored, bool* mended = nullptr);

// One day card.
class DayReward : public Component {
    VANTOR_COMPONENT(DayReward)
public:
    DayReward() = default;
    DayReward(const DayReward&) = default;

    Ref<Text> textDay;
    Ref<RawImage> rawImage;  // the day-5 skin's picture
    Ref<SceneObject> SkinGRP, Padlock;
    Ref<Image> fondo, day;
    int recompensa = 150;  // coins
    std::function<void()> recompensaCallback = [] {};

    void SetColor(const Color& color_fondo, const Color& color_day, const Color& text_day);
};

class DailyReward : public Component, public LevelDailyReward {
    VANTOR_COMPONENT(DailyReward)
public:
    static DailyReward* Instance() { return instance_; }

    int ClaimEveryMinutes = 1440;
    Ref<CurrencyManager> currencyManager;
    Ref<SkinManager> skinManager;
    Ref<LevelNavigation> navigation;
    Ref<SceneObject> panelReward, panelYouWon, currentGlow;
    Ref<RawImage> imageYouWon;
    std::vector<Ref<DayReward>> buttonsRewards;  // day 1 to day 5
    Ref<SceneObject> btnClaimx2;
    Color colorEnable_1{0.20f, 0.22f, 0.42f, 1}, colorEnable_2{1.0f, 0.62f, 0.15f, 1}, colorEnable_3 = Color::white();
    Color colorDisable_1{0.13f, 0.13f, 0.18f, 1}, colorDisable_2{0.30f, 0.30f, 0.36f, 1},
        colorDisable_3{0.55f, 0.55f, 0.62f, 1};
    std::string prefPremiosReclamados = std::string(keys::prefPremiosReclamados);
    std::string prefLogedToday = std::string(keys::prefLogedToday);

    PremiosReclamados PremioReclamados() const { return premioReclamados; }

    void LogingHoy() override;
    bool NeverClaimed() const override { return premioReclamados.Equals(PremiosReclamados::DayZero()); }
    void HoyTocaReward();
    void ConfigurarPremios(int indexPremioReclamado);
    void OscurecerYaReclamados(int indexPremioReclamado);
    void Claim();
    void Claimx2();
    void IrAEquipar();
    void DarRecompensa(int index, int multiplicador);
    void DarMonedas(int monto);
    void DarObjeto(int index);

    // The stored progress; (0, 0) when absent, the nearest sound progress (with a log line) when
    // damaged.
    PremiosReclamados LoadPremiosReclamados() const;
    void SavePremiosReclamados(const PremiosReclamados& premios);
    // The moment of the last claim as an instant (ticks since 0001-01-01 UTC); nothing when no
    // claim was stored, or when the stored value holds no moment (with a log line).
    std::optional<int64_t> LoadLogingHoy() const;
    void SaveLogingHoy();
    // Minutes from the last claim to now (negative when the clock went back); nothing without a
    // claim.
    std::optional<double> MinutesSinceClaim() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static DailyReward* instance_;
    PremiosReclamados premioReclamados;
};

}  // namespace vantor
