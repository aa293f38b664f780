/*
 * Moves the revival share and wait between memory and the settings store under the same two keys;
 * Store updates the members first and writes from them, so both hold one pair.
 */
#include "level/RespawnTuning.h"

#include <string>

#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"

namespace vantor {

void RespawnTuning::Read(const SettingsStore& store) {
    cubes_ = store.GetInt(std::string(keys::prefRespwandCubes), 0);
    timer_ = store.GetFloat(std::string(keys::prefRespwandTimer), 5.0f);
}

void RespawnTuning::Store(SettingsStore& store, int percent, float seconds) {
    cubes_ = percent;
    timer_ = seconds;
    store.SetInt(std::string(keys::prefRespwandCubes), cubes_);
    store.SetFloat(std::string(keys::prefRespwandTimer), timer_);
    store.Flush();
}

}  // namespace vantor
