// The revival tuning of a level: the share of knocked cubes that come back and the wait before
// they do. The level controller owns one and is the only writer of its two stored values.
#pragma once

namespace vantor {

class SettingsStore;

class RespawnTuning {
public:
    int cubes() const { return cubes_; }    // percent of the cubes, "RespwandCubes"
    float timer() const { return timer_; }  // seconds, "RespwandTimer"
    void SetCubes(int percent) { cubes_ = percent; }
    void SetTimer(float seconds) { timer_ = seconds; }

    // The stored values, 0 and 5 s when absent.
    void Read(const SettingsStore& store);
    // Takes both values, writes both keys and flushes the store.
    void Store(SettingsStore& store, int percent, float seconds);

private:
    int cubes_ = 0;
    float timer_ = 5;
};

}  // namespace vantor
