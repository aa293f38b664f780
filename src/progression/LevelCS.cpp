/*
 * Decides which design is played and remembers the furthest level reached, the frontier. Start,
 * SiguienteNivel and RestartGame pick a level and hand it to SetNivelActual, which checks it,
 * loads it through CargarNivel and saves it unless it is behind the frontier. The frontier is
 * stored as "gallery,level" text and judged against the catalogue when read. Level 0 of the
 * gallery after the last one is no design but the mark that all is completed. At a bonus position
 * CargarNivel starts a run fed by the scene controller's queue.
 */
#include "progression/LevelCS.h"

#include <algorithm>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"
#include "progression/LevelCatalogue.h"
#include "tools/Funciones.h"

namespace vantor {

LevelCS* LevelCS::Instance = nullptr;

namespace {

std::string Joined(const UserLevel& n) { return std::to_string(n.WorldId()) + "," + std::to_string(n.LevelId()); }

bool IsBonusPosition(int l) { return l == SceneController::Bonus1 || l == SceneController::Bonus2; }

}  // namespace

// Empty text means nothing was stored yet and gives (0,0); "2,5" gives gallery 2, level 5. Text
// without a comma or with a part that is no integer gives nullopt, so the caller can tell damage
// from a first start.
std::optional<UserLevel> ParseUserLevel(std::string_view stored) {
    if (stored.empty()) return UserLevel(0, 0);
    const size_t comma = stored.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto world = NumberFormat::ParseInt(stored.substr(0, comma));
    const auto level = NumberFormat::ParseInt(stored.substr(comma + 1));
    if (!world || !level) return std::nullopt;
    return UserLevel(*world, *level);
}

LevelCS::LevelCS(const LevelCS& o)
    : Component(o), _gameManager(o._gameManager), _AlbumController(o._AlbumController),
      _prefUltimoUserLevel(o._prefUltimoUserLevel), playOnStart(o.playOnStart), firstLevel(o.firstLevel) {}

// ---------------------------------------------------------------- lifecycle

void LevelCS::Awake() {
    if (!RegisterInstance(Instance, *this, InstanceRule::FirstWins)) Log::Warning("A second progression removes itself");
}

void LevelCS::OnDestroy() { ReleaseInstance(Instance, *this); }

void LevelCS::Start() {
    if (Instance != this) return;
    if (_AlbumController) _AlbumController->InitAlbum();
    if (!playOnStart) return;
    // The configured first level is used only when it is no further than the frontier, exists, and
    // is not the completed mark; otherwise play resumes at the frontier.
    if (firstLevel && firstLevel->Modulo() <= GetUltimoUserLevel().Modulo() &&
        CheckSiExisteGaleriaOProyectos(*firstLevel) && !CheckSiCompletasteTodo(*firstLevel)) {
        SetNivelActual(*firstLevel);
        return;
    }
    if (firstLevel) Log::Warning("Level " + Joined(*firstLevel) + " is not a level reached; playing on from the furthest reached");
    SetNivelActual(GetUltimoUserLevel());
}

// ---------------------------------------------------------------- catalogue

int LevelCS::GalleryCount() const { return _AlbumController ? _AlbumController->GalleryCount() : 0; }

std::string LevelCS::DesignName(const UserLevel& nivel) const {
    return _AlbumController ? _AlbumController->DesignName(nivel) : std::string();
}

bool LevelCS::CheckSiExisteGaleriaOProyectos(const UserLevel& nivel) const {
    // The frontier passes without a look at the catalogue. This lets the completed mark through:
    // with 3 galleries it is (3,0), which names no gallery and would fail below, yet
    // SetNivelActual has to accept it to show the ending.
    if (nivel.Modulo() == GetUltimoUserLevel().Modulo()) return true;
    const int w = nivel.WorldId();
    if (w < GalleryCount()) {
        const int designs = _AlbumController->DesignCount(w);
        if (designs < 1) {
            Log::Info("No hay proyectos en esta galeria[" + std::to_string(w) + "]");
            return false;
        }
        // A level past the gallery's list has no design to open.
        if (nivel.LevelId() < 0 || nivel.LevelId() >= designs) {
            Log::Info("No level [" + std::to_string(nivel.LevelId()) + "] in gallery [" + std::to_string(w) + "]");
            return false;
        }
        return true;
    }
    Log::Info("No existe esta galeria[" + std::to_string(w) + "]");
    return false;
}

bool LevelCS::CheckSiCompletasteTodo(const UserLevel& nivel) const {
    return nivel.Modulo() == GetUserLevelMaximo().Modulo();
}

UserLevel LevelCS::GetUserLevelMaximo() const { return UserLevel(GalleryCount(), 0); }

// ---------------------------------------------------------------- frontier

UserLevel LevelCS::SoundFrontier(const UserLevel& stored) const {
    // With 3 galleries, a stored "7,2" becomes the mark (3,0). A level too high is cut to the last
    // design: (1,9) with 5 designs gives (1,4). An empty gallery or a negative level falls back to
    // the last design of the nearest earlier gallery that has any; if there is none, the result is
    // (0,0).
    const int galleries = GalleryCount();
    if (stored.WorldId() >= galleries) return GetUserLevelMaximo();
    for (int w = stored.WorldId(); w >= 0; --w) {
        const int designs = _AlbumController->DesignCount(w);
        if (designs < 1) continue;
        if (w < stored.WorldId()) return UserLevel(w, designs - 1);
        if (stored.LevelId() >= 0) return UserLevel(w, std::min(stored.LevelId(), designs - 1));
    }
    return UserLevel(0, 0);
}

UserLevel LevelCS::GetUltimoUserLevel() const {
    const std::string stored = Settings().GetString(_prefUltimoUserLevel, "");
    const std::optional<UserLevel> parsed = ParseUserLevel(stored);
    // Without a catalogue there is nothing to judge a stored level by.
    if (!_AlbumController) return parsed.value_or(UserLevel(0, 0));
    const UserLevel sound = SoundFrontier(parsed.value_or(UserLevel(0, 0)));
    // Remembers the text last reported, so that repeated reads do not repeat the warning. The
    // stored text itself is left as it is here.
    if ((!parsed || !(sound == *parsed)) && reportedDamage_ != stored) {
        reportedDamage_ = stored;
        Log::Warning("The stored frontier \"" + stored + "\" is not a level of the catalogue; playing on from " +
                     Joined(sound));
    }
    return sound;
}

void LevelCS::SaveUserLevel(const UserLevel& n) {
    // Replaying an older level must not move the frontier back. An equal level is still written,
    // which also replaces damaged text with the corrected form.
    if (n.Modulo() < GetUltimoUserLevel().Modulo()) return;
    Settings().SetString(_prefUltimoUserLevel, Joined(n));
    Settings().Flush();
}

void LevelCS::SaveUserLevel(const Vec2& nivel) {
    Settings().SetString(_prefUltimoUserLevel, NumberFormat::Float(nivel.x) + "," + NumberFormat::Float(nivel.y));
    Settings().Flush();
}

void LevelCS::RestartGame() {
    if (SceneController* sc = _gameManager.Get()) {
        if (sc->tapToStartBTN) sc->tapToStartBTN->SetActive(true);
        if (sc->juegoTerminadoPanel) sc->juegoTerminadoPanel->SetActive(false);
    }
    // Written directly because SaveUserLevel would refuse a level behind the frontier.
    Settings().SetString(_prefUltimoUserLevel, "0,0");
    Settings().Flush();
    Log::Info("nivel actual despues de restart: " + Settings().GetString(_prefUltimoUserLevel, ""));
    if (_AlbumController) _AlbumController->InitAlbum();
    SetNivelActual(GetUltimoUserLevel());
}

// ---------------------------------------------------------------- playing

void LevelCS::SetNivelActual(const UserLevel& nivel) {
    // Without a catalogue (a level controller on its own) there is no design to load: the level
    // is only recorded.
    if (!_AlbumController) {
        _nivelActual = nivel;
        return;
    }
    if (GalleryCount() == 0) {
        Log::Warning("The catalogue has no galleries: no level to play");
        return;
    }
    if (!CheckSiExisteGaleriaOProyectos(nivel)) {
        Log::Info(" No existe proyecto");
        return;
    }
    SceneController* sc = _gameManager.Get();
    if (CheckSiCompletasteTodo(nivel)) {
        Log::Info(" UserLevel Maximo, iniciando secuencia de juego terminado");
        if (sc) sc->SecuenciaJuegoTerminado();
        return;
    }
    // This and the next line come before CargarNivel: it starts a bonus run only while the bonus
    // flag is off, and SiguienteBonus takes the gallery from _nivelActual.
    if (sc) sc->SetIsBonus(false);
    _nivelActual = nivel;
    CargarNivel(nivel);
    SaveUserLevel(nivel);
}

void LevelCS::CargarNivel(const UserLevel& nivel) {
    SceneController* sc = _gameManager.Get();
    const std::string name = CheckSiExisteGaleriaOProyectos(nivel) ? DesignName(nivel) : std::string();
    if (name.empty() || !sc) {
        Log::Info("No se encontro Proyecto");
        return;
    }
    sc->nombreArchivo = name;
    if (!sc->IsBonus()) {
        if (IsBonusPosition(nivel.LevelId())) {
            // The run's first design is opened by its first step; building it a second time
            // would show the same thing.
            sc->SetIsBonus(true);
            // This comes back to CargarNivel through SetNivelBonus with the bonus flag set, so the
            // nested call replaces nombreArchivo with the queued design and goes straight to
            // OpenFile.
            SiguienteBonus(sc->colaLevels);
            return;
        }
        sc->SetIsBonus(false);
        sc->SetIsNormal(true);
    }
    sc->OpenFile();
}

// Each call takes one queued level of the current gallery: in gallery 1 a queue of 2, 5 gives
// (1,2), then (1,5). The call that finds the queue empty stops the timer and opens nothing.
void LevelCS::SiguienteBonus(std::queue<int>& colaBonus) {
    if (colaBonus.empty()) {
        if (_gameManager && _gameManager->Timer) _gameManager->Timer->Stop();
        return;
    }
    const int next = colaBonus.front();
    colaBonus.pop();
    SetNivelBonus(UserLevel(_nivelActual.WorldId(), next));
}

void LevelCS::SetNivelBonus(const UserLevel& nivel) {
    if (!_AlbumController) {
        _nivelBonus = nivel;
        return;
    }
    if (CheckSiExisteGaleriaOProyectos(nivel)) {
        _nivelBonus = nivel;
        CargarNivel(nivel);
        return;
    }
    Log::Info("Error NivelBonus 0");
    if (nivel == UserLevel(0, 0)) return;  // gallery 0 has no designs either: nothing to fall back on
    SetNivelBonus(UserLevel(0, 0));
}

void LevelCS::SiguienteNivel() {
    SceneController* sc = _gameManager.Get();
    if (sc) sc->SetIsBonus(false);
    const UserLevel frontier = GetUltimoUserLevel();
    UserLevel next = frontier;
    // Only the frontier level leads on to a new one; after a replayed older level, play returns to
    // the frontier itself.
    if (NivelActual().Modulo() == frontier.Modulo()) {
        const int w = frontier.WorldId(), l = frontier.LevelId();
        const int galleries = GalleryCount();
        // DesignCount is a count and l an index: with 5 designs, level 3 leads to 4, and level 4
        // leads to the next gallery or, in the last one, to the ending.
        if (l < (_AlbumController ? _AlbumController->DesignCount(w) : 0) - 1) {
            next = UserLevel(w, l + 1);
        } else if (w >= galleries - 1) {
            // The mark is saved here rather than through SetNivelActual, which would reject it
            // while the frontier is still lower. A later start that resumes at the frontier then
            // reaches the ending again.
            SaveUserLevel(UserLevel(galleries, 0));
            if (sc) sc->SecuenciaJuegoTerminado();
            Log::Info("ya no hay mas niveles, maximo = [" + std::to_string(galleries) + "][0]");
            return;
        } else {
            next = UserLevel(w + 1, 0);
        }
    }
    SetNivelActual(next);
}

// ---------------------------------------------------------------- special designs

int LevelCS::LoadLevelProject(const std::string& name_project) const {
    return Settings().GetInt(keys::ProjectLevelKey(name_project), 1);
}

void LevelCS::SaveLevelProject(const std::string& name_project, int lvl) {
    Settings().SetInt(keys::ProjectLevelKey(name_project), lvl);
    Settings().Flush();
}

// ---------------------------------------------------------------- conversions

Vec2 LevelCS::GetNivelActualEnVector2() { return LevelUserToVector(GetUltimoUserLevel()); }

UserLevel LevelCS::Vector2ToLevelUser(const Vec2& nivel) {
    return UserLevel(static_cast<int>(nivel.x), static_cast<int>(nivel.y));
}

Vec2 LevelCS::LevelUserToVector(const UserLevel& nivel) {
    return Vec2(static_cast<float>(nivel.WorldId()), static_cast<float>(nivel.LevelId()));
}

// Not the level just before the frontier but the last design of the gallery before it: frontier
// (2,3) with 5 designs in gallery 1 gives (1,4).
UserLevel LevelCS::GetPenultimo() {
    const int w = GetUltimoUserLevel().WorldId() - 1;
    return UserLevel(w, (_AlbumController ? _AlbumController->DesignCount(w) : 0) - 1);
}

std::string LevelCS::ObtenerRuta(const UserLevel& nivel) const { return Funciones::NormalPath(DesignName(nivel)) + ".vxd"; }

}  // namespace vantor
