// One cube of a design: it leaves the level when it falls out of the play box, can be loosened
// by a blast, can come back to its place after a delay (phoenix), can catch and spread an
// infection (plague), and can itself go off as a timed bomb.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "level/DataCubo.h"
#include "level/PlayBoxWatch.h"

namespace vantor {

class SceneController;

class CuboExtra : public Component {
    VANTOR_COMPONENT(CuboExtra)
public:
    // The play box, in world units; a cube on or beyond a bound leaves the level.
    static constexpr float kBoxXZ = 40.0f;
    static constexpr float kBoxBottom = -10.0f;
    static constexpr float kBoxTop = 40.0f;
    // Seconds from Explotion() to the blast.
    static constexpr float kBombDelay = 5.0f;

    Ref<SceneController> TestRoom;
    bool broken = false;
    bool eterno = false;  // blasts leave it where it is
    bool isBomb = false;
    bool revive = false;
    bool infect = false;
    // For an infected cube, seconds between two infection steps.
    float RespwandTimer = 5;
    bool blocked = false;
    LayerMask LayerPlague = kAllLayers;  // what the neighbour search may hit

    // What few cubes ever have: the joints and cubes it is tied to, its saved place, its colour
    // record and the neighbours an infection may spread to. It lives apart from the cube and is
    // made when first written, so a design's standing cubes do not carry it.
    struct Record {
        std::vector<Ref<SceneObject>> UnionesOBJ;
        std::vector<Ref<HingeJoint>> UnionJOINT, UnionEXTRA;
        Vec3 BackupPOS{0};
        Quat BackupROT{0, 0, 0, 0};  // zero until saved
        std::optional<DataCubo> dataCubo;
        std::vector<Ref<CuboExtra>> neighbors;
    };
    std::vector<Ref<SceneObject>>& UnionesOBJ() { return record().UnionesOBJ; }
    std::vector<Ref<HingeJoint>>& UnionJOINT() { return record().UnionJOINT; }
    std::vector<Ref<HingeJoint>>& UnionEXTRA() { return record().UnionEXTRA; }
    std::optional<DataCubo>& dataCubo() { return record().dataCubo; }
    std::vector<Ref<CuboExtra>>& neighbors() { return record().neighbors; }
    Vec3 BackupPOS() const { return record_.get() ? record_.get()->BackupPOS : Vec3(0); }
    Quat BackupROT() const { return record_.get() ? record_.get()->BackupROT : Quat(0, 0, 0, 0); }

    // The play-box check; a cube standing still on the design root leaves it to the level
    // controller's PlayBoxWatch until it moves on its own.
    void Update() override;
    // Removes (or parks) the cube when it is on or beyond a bound of the play box; true then.
    bool LeavesPlayBox();
    void OnCloned(const CloneMap& map) override;

    // Removes the cube, or parks it (inactive, frozen) when it will come back. A cube already
    // back in its place whose return has run is removed like any other: parked under the design
    // root it would count for ever and the design could never be cleared.
    void DestroyCube();
    // Frees the cube and pushes it away from `Epicentro`.
    void Expulsion(float poder, const Vec3& Epicentro, float radio);
    // Schedules resurrect() after the level controller's RespwandTimer.
    void OrdenarRevivir();
    void saving_data();
    // Puts a reviving cube back in its saved place, or destroys it once the level is over.
    void resurrect();

    void InfectarCubo();
    void CheckNeighbors();
    void infection();

    // Turns the cube into a bomb that goes off kBombDelay seconds later.
    void Explotion();
    void TimerBoom();

    void NoDestroy();
    void SiDestroy() { eterno = false; }
    // Frees the cube once none of its joints holds it any more.
    void broken_false();
    void PintarCubo();
    void Inicializado(SceneController* MasterScript);

    // The glow shown on infected, loosened and revived cubes: a child made when first shown.
    SceneObject* ShowHalo();
    bool HaloShown() const { return halo_ && halo_->activeSelf(); }
    SceneObject* halo() const { return halo_.Get(); }
    // A return is scheduled and has not run yet.
    bool ReturnPending() const { return returnPending_; }

private:
    // Copies of the template take a copy of its record, if it has one.
    class RecordPtr {
    public:
        RecordPtr() = default;
        RecordPtr(const RecordPtr& o) : p_(o.p_ ? std::make_unique<Record>(*o.p_) : nullptr) {}
        RecordPtr& operator=(const RecordPtr&) = delete;
        Record* get() const { return p_.get(); }
        Record& make() {
            if (!p_) p_ = std::make_unique<Record>();
            return *p_;
        }

    private:
        std::unique_ptr<Record> p_;
    };
    Record& record() { return record_.make(); }

    RecordPtr record_;
    bool returnPending_ = false;
    Ref<SceneObject> halo_;
    void SetColor(const Color& c);
};

}  // namespace vantor
