/*
 * Decides when the daily reward panel opens, dresses its cards and pays the claim. Start goes
 * through LogingHoy, which weighs the time since the last claim against ClaimEveryMinutes and
 * hands over to HoyTocaReward to reload the progress and set up the panel. The claim methods work
 * on the progress last loaded. They store the next step but leave the member at the day just
 * claimed, and IrAEquipar relies on that to find the skin of the same cycle.
 */
#include "economy/DailyReward.h"

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsStore.h"
#include "economy/CurrencyManager.h"
#include "economy/SkinManager.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "localisation/ControladorIdioma.h"

namespace vantor {

namespace {
// Day indexes run from 0 to kDays - 1, and the last one is the skin day, which the card code
// treats apart.
constexpr int kDays = 5;
// HoyTocaReward tests for more than 1 cycle with a literal, so a change here has to be made there
// too.
constexpr int kCycles = 2;
}  // namespace

// Steps through the days and carries into the cycle count: 0-3 gives 0-4, 0-4 gives 1-0, and 1-4
// gives 2-0, which is the finished state.
PremiosReclamados PremiosReclamados::SiguientePremio() const {
    if (premiosReclamado + 1 < kDays) return {vueltasReclamados, premiosReclamado + 1};
    return {vueltasReclamados + 1, 0};
}

std::string PremiosReclamados::ToString() const {
    return std::to_string(vueltasReclamados) + "-" + std::to_string(premiosReclamado);
}

// Each number is clamped on its own: "0-7" becomes 0-4 and "-1-3" becomes 0-3, both with `mended`
// set. The search for the dash starts at the second character, so in "-1-3" it finds the one at
// position 2 and not the sign.
std::optional<PremiosReclamados> ParsePremiosReclamados(std::string_view stored, bool* mended) {
    if (mended) *mended = false;
    const size_t dash = stored.find('-', stored.empty() ? 0 : 1);  // a leading '-' is a sign
    if (dash == std::string_view::npos) return std::nullopt;
    const auto v = NumberFormat::ParseInteger(stored.substr(0, dash));
    const auto p = NumberFormat::ParseInteger(stored.substr(dash + 1));
    if (!v || !p) return std::nullopt;
    PremiosReclamados r;
    // Any day is dropped once the cycles are complete, so "5-3" comes back as 2-0.
    if (*v >= kCycles) {
        r = {kCycles, 0};  // finished: nothing more is owed
    } else {
        r.vueltasReclamados = *v < 0 ? 0 : static_cast<int>(*v);
        r.premiosReclamado = *p < 0 ? 0 : (*p >= kDays ? kDays - 1 : static_cast<int>(*p));
    }
    // Compares with the parsed numbers before clamping, so "2-0" is not reported as mended
    // although it takes the finished branch.
    if (mended) *mended = r.vueltasReclamados != *v || r.premiosReclamado != *p;
    return r;
}

void DayReward::SetColor(const Color& color_fondo, const Color& color_day, const Color& text_day) {
    if (fondo) fondo->color = color_fondo;
    if (day) day->color = color_day;
    if (textDay) textDay->color = text_day;
}

DailyReward* DailyReward::instance_ = nullptr;

void DailyReward::Awake() {
    if (!instance_) instance_ = this;
}

// Only the registered instance clears the pointer; destroying a second one leaves the first in
// place.
void DailyReward::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DailyReward::Start() {
    if (!currencyManager) currencyManager = CurrencyManager::Instance();
    if (!skinManager) skinManager = SkinManager::instance;
    premioReclamados = LoadPremiosReclamados();
    // Progress of 0-0 skips the offer here, so a new player sees the panel only when LogingHoy is
    // called from elsewhere. Unreadable progress also loads as 0-0 and is treated the same way.
    if (!NeverClaimed()) LogingHoy();
}

std::optional<double> DailyReward::MinutesSinceClaim() const {
    const std::optional<int64_t> last = LoadLogingHoy();
    if (!last) return std::nullopt;
    // The ticks are subtracted as integers first, so the large absolute values lose no precision
    // in the conversion to double.
    return static_cast<double>(LocalClock::NowTicks() - *last) / static_cast<double>(LocalClock::kTicksPerMinute);
}

void DailyReward::LogingHoy() {
    if (const std::optional<double> minutes = MinutesSinceClaim()) {
        if (*minutes < ClaimEveryMinutes) return;
        Log::Info("Hoy toca reward");
    }
    HoyTocaReward();
}

void DailyReward::HoyTocaReward() {
    premioReclamados = LoadPremiosReclamados();
    if (premioReclamados.vueltasReclamados > 1) {
        Log::Info("Ya se reclamaron todos los premios");
        return;
    }
    if (panelReward) panelReward->SetActive(true);
    ConfigurarPremios(premioReclamados.premiosReclamado);
    OscurecerYaReclamados(premioReclamados.premiosReclamado);
    // The doubled claim pays coins only and never runs the skin callback, so its button is hidden
    // on the skin day.
    if (btnClaimx2) btnClaimx2->SetActive(premioReclamados.premiosReclamado != kDays - 1);
}

// Day numbers go on across cycles: with v = 1 the first card reads 1 * 5 + 0 + 1 = 6 and the last
// reads 10. The skin shown and given is at list position v + 1, so position 0 is not handed out
// here: the first cycle gives 1, the second 2.
void DailyReward::ConfigurarPremios(int indexPremioReclamado) {
    const int v = LoadPremiosReclamados().vueltasReclamados;
    const std::string dayText = ControladorIdioma::ObtenerTexto("Day", "Day");
    for (size_t i = 0; i < buttonsRewards.size(); ++i) {
        DayReward* card = buttonsRewards[i].Get();
        if (!card) continue;
        const int n = static_cast<int>(i);
        if (n != kDays - 1) {
            card->recompensa = 150;
            if (card->textDay) card->textDay->SetText(dayText + " " + std::to_string(v * kDays + n + 1));
            continue;
        }
        const bool today = indexPremioReclamado == kDays - 1;
        if (card->Padlock) card->Padlock->SetActive(!today);
        if (card->SkinGRP) card->SkinGRP->SetActive(today);
        if (skinManager && card->rawImage) {
            const auto bombs = skinManager->BombCards();
            if (v + 1 < static_cast<int>(bombs.size())) card->rawImage->texture = bombs[v + 1]->prevSkinRawImage;
        }
        Ref<DailyReward> self(this);
        // v is captured by value because Claim stores the next progress before it runs this;
        // reading the progress again at that point would give the following cycle's skin.
        card->recompensaCallback = [self, v] {
            if (self) self->DarObjeto(v + 1);
        };
        if (card->textDay) card->textDay->SetText(dayText + " " + std::to_string(v * kDays + kDays));
    }
}

// With index 2, cards 0 and 1 are dimmed while 2 and 3 get the enabled colours. The last card
// keeps its own look, since ConfigurarPremios shows its state with the padlock and the skin group.
void DailyReward::OscurecerYaReclamados(int indexPremioReclamado) {
    for (size_t i = 0; i < buttonsRewards.size(); ++i) {
        DayReward* card = buttonsRewards[i].Get();
        if (!card || static_cast<int>(i) == kDays - 1) continue;
        if (static_cast<int>(i) < indexPremioReclamado)
            card->SetColor(colorDisable_1, colorDisable_2, colorDisable_3);
        else
            card->SetColor(colorEnable_1, colorEnable_2, colorEnable_3);
    }
    if (currentGlow && indexPremioReclamado >= 0 && indexPremioReclamado < static_cast<int>(buttonsRewards.size()) &&
        buttonsRewards[indexPremioReclamado]) {
        currentGlow->SetParent(buttonsRewards[indexPremioReclamado]->gameObject(), false);
        // Zeroed after the change of parent, so the glow sits at the new card's origin and not at
        // an offset left from the previous one.
        currentGlow->SetLocalPosition(Vec3(0));
    }
}

// The index is taken once at the top and used throughout. On the skin day the reward panel stays
// open, the won panel is shown and the card's callback hands over the skin.
void DailyReward::Claim() {
    const int index = premioReclamados.premiosReclamado;
    SaveLogingHoy();
    DarRecompensa(index, 1);
    SavePremiosReclamados(premioReclamados.SiguientePremio());
    if (index != kDays - 1) {
        if (panelReward) panelReward->SetActive(false);
        return;
    }
    if (panelYouWon) panelYouWon->SetActive(true);
    if (index < static_cast<int>(buttonsRewards.size()) && buttonsRewards[index] && buttonsRewards[index]->recompensaCallback)
        buttonsRewards[index]->recompensaCallback();
}

void DailyReward::Claimx2() {
    const int index = premioReclamados.premiosReclamado;
    SaveLogingHoy();
    DarRecompensa(index, 2);
    SavePremiosReclamados(premioReclamados.SiguientePremio());
    if (panelReward) panelReward->SetActive(false);
}

void DailyReward::IrAEquipar() {
    if (navigation) navigation->GoToMain();
    if (!skinManager) return;
    const auto bombs = skinManager->BombCards();
    // Still the cycle of the claim, because Claim does not advance the member; this is the same v
    // + 1 position that the card's callback gave.
    const int index = premioReclamados.vueltasReclamados + 1;
    if (index < static_cast<int>(bombs.size())) bombs[index]->PickSkin(true);
    skinManager->BulletSkinStoreInit();
}

void DailyReward::DarRecompensa(int index, int multiplicador) {
    if (index < 0 || index >= static_cast<int>(buttonsRewards.size()) || !buttonsRewards[index]) return;
    DarMonedas(buttonsRewards[index]->recompensa * multiplicador);
}

void DailyReward::DarMonedas(int monto) {
    Log::Info("daily reward pays " + std::to_string(monto) + " coins");
    // Path 0 is the one shared with the bonus pot, and the null action means nothing more runs
    // after the coins land.
    if (currencyManager) currencyManager->AddCoinsConAnimacion(monto, 0, nullptr);
}

// An index outside the list gives no skin and logs a warning, so a shorter list of bombs does no
// harm.
void DailyReward::DarObjeto(int index) {
    if (skinManager) {
        const auto bombs = skinManager->BombCards();
        if (index >= 0 && index < static_cast<int>(bombs.size())) {
            if (imageYouWon) imageYouWon->texture = bombs[index]->prevSkinRawImage;
            skinManager->RegalarSkin(bombs[index]);
            skinManager->BulletSkinStoreInit();
        } else {
            Log::Warning("No bomb skin at list position " + std::to_string(index) + " to give");
        }
    }
    Log::Info("Regalo objeto " + std::to_string(index));
}

PremiosReclamados DailyReward::LoadPremiosReclamados() const {
    SettingsStore& s = Settings();
    // A missing key is the normal state of a new player and returns without a warning; only text
    // that is present but damaged is logged.
    if (!s.HasKey(prefPremiosReclamados)) return PremiosReclamados::DayZero();
    const std::string stored = s.GetString(prefPremiosReclamados, "");
    bool mended = false;
    const std::optional<PremiosReclamados> p = ParsePremiosReclamados(stored, &mended);
    if (!p) {
        Log::Warning("Stored daily reward progress \"" + stored + "\" is not cycles-day; read as 0-0");
        return PremiosReclamados::DayZero();
    }
    if (mended) Log::Warning("Stored daily reward progress \"" + stored + "\" is out of range; read as " + p->ToString());
    return *p;
}

void DailyReward::SavePremiosReclamados(const PremiosReclamados& premios) {
    Settings().SetString(prefPremiosReclamados, premios.ToString());
    Settings().Flush();
}

// Text that is not a number and a number that is no date-time both end as no claim, which makes
// LogingHoy offer the reward at once.
std::optional<int64_t> DailyReward::LoadLogingHoy() const {
    SettingsStore& s = Settings();
    if (!s.HasKey(prefLogedToday)) return std::nullopt;
    const std::string stored = s.GetString(prefLogedToday, "");
    const std::optional<int64_t> binary = NumberFormat::ParseInteger(stored);
    const std::optional<int64_t> ticks = binary ? LocalClock::FromBinary(*binary) : std::nullopt;
    if (!ticks) Log::Warning("Stored last claim \"" + stored + "\" holds no date-time; read as no claim");
    return ticks;
}

void DailyReward::SaveLogingHoy() {
    // Must stay the inverse of LoadLogingHoy: ticks to the binary form, then to decimal text.
    Settings().SetString(prefLogedToday, std::to_string(LocalClock::ToBinary(LocalClock::NowTicks())));
    Settings().Flush();
}

}  // namespace vantor
