// The per-user persistent key-value store of ints, floats and strings that every subsystem saves to.
//
// Writes are visible at once to every reader but reach storage only on Flush(). A key holds one
// type at a time; reading it as another type gives the default, as a missing key does.
#pragma once

#include <string>

namespace vantor {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write so far durable. Returns false (and logs) when storage refused it.
    virtual bool Flush() = 0;
};

// The store the game's components use; app/ installs the real one, tests an in-memory one.
// Never null: before anything is installed it is a process-wide in-memory store.
SettingsStore& Settings();
void SetSettings(SettingsStore* store);

}  // namespace vantor
