// The progression: which level is played and which comes next. Levels are (world, level) pairs
// of the standard galleries; the furthest one reached, the frontier, lives in the settings store
// under "NivelActual" and never moves back. Positions 5 and 11 of a gallery are bonus runs of the
// five designs before them. Special designs keep their own level numbers ("ProjectLevel_" + name).
#pragma once

#include <optional>
#include <queue>
#include <string>
#include <string_view>

#include "core/LevelSeams.h"
#include "core/Math.h"
#include "core/SettingsKeys.h"
#include "core/UserLevel.h"
#include "engine/scene/Component.h"

namespace vantor {

class LevelCatalogue;
class SceneController;

// The frontier as stored: the world and level in decimal joined by ','. An empty text reads as
// (0, 0); anything but two integers (blanks around them allowed) is nothing.
std::optional<UserLevel> ParseUserLevel(std::string_view stored);

class LevelCS : public Component, public LevelProgression {
    VANTOR_COMPONENT(LevelCS)
public:
    LevelCS() = default;
    LevelCS(const LevelCS& o);

    static LevelCS* Instance;

    Ref<SceneController> _gameManager;
    // The standard album's catalogue, wired by the app; it outlives this component.
    LevelCatalogue* _AlbumController = nullptr;
    std::string _prefUltimoUserLevel = std::string(keys::prefNivelActual);
    // What the start of the scene plays: the frontier, `firstLevel` instead (a replay, which
    // never moves the frontier back), or nothing (a special design is on show).
    bool playOnStart = true;
    std::optional<UserLevel> firstLevel;

    UserLevel NivelActual() const override { return _nivelActual; }
    // Plays `nivel`: loads its design and raises the frontier; the game-finished marker runs
    // the game-finished sequence instead. A level that does not exist changes nothing.
    void SetNivelActual(const UserLevel& nivel) override;
    UserLevel NivelBonus() const { return _nivelBonus; }
    // Opens one design of the bonus run; (0, 0) when it does not exist.
    void SetNivelBonus(const UserLevel& nivel);

    void CargarNivel(const UserLevel& nivel) override;
    void SiguienteNivel() override;
    void SiguienteBonus(std::queue<int>& colaBonus) override;
    void RecargarNivel() { CargarNivel(NivelActual()); }

    bool CheckSiExisteGaleriaOProyectos(const UserLevel& nivel) const;
    bool CheckSiCompletasteTodo(const UserLevel& nivel) const override;

    // The frontier. A stored value that is not a level of the catalogue reads as the furthest
    // sound level not beyond it (one log line the first time it is read).
    UserLevel GetUltimoUserLevel() const override;
    // The game-finished marker: (number of galleries, 0).
    UserLevel GetUserLevelMaximo() const;
    // Raises the frontier to `n` (an equal level is written again) and flushes the store.
    void SaveUserLevel(const UserLevel& n);
    void SaveUserLevel(const Vec2& nivel);
    // The game-finished panel's restart: the frontier back to (0, 0), the panel closed and the
    // start control shown again, and level (0, 0) played.
    void RestartGame();

    int LoadLevelProject(const std::string& name_project) const override;
    void SaveLevelProject(const std::string& name_project, int lvl) override;

    Vec2 GetNivelActualEnVector2();
    static UserLevel Vector2ToLevelUser(const Vec2& nivel);
    static Vec2 LevelUserToVector(const UserLevel& nivel);
    UserLevel GetPenultimo();
    std::string ObtenerRuta(const UserLevel& nivel) const;

    int GalleryCount() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The frontier with a damaged stored value mended, and whether it was.
    UserLevel SoundFrontier(const UserLevel& stored) const;
    std::string DesignName(const UserLevel& nivel) const;

    UserLevel _nivelActual;
    UserLevel _nivelBonus;
    mutable std::string reportedDamage_;  // the damaged stored value already reported
};

}  // namespace vantor
