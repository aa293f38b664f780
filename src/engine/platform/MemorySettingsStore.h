// A settings store that lives in memory only: tests, and the fallback before a real one exists.
#pragma once

#include <map>
#include <variant>

#include "core/SettingsStore.h"

namespace vantor {

using SettingValue = std::variant<int, float, std::string>;

// Holds each key with one value of one type. A write replaces both value and type, so after SetInt
// and then SetFloat on one key, GetInt returns its default although HasKey is still true. Nothing
// outlasts the object.
class MemorySettingsStore : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    // There is nothing to save, so it always succeeds; the count lets a caller see how often a
    // flush was asked for.
    bool Flush() override {
        ++flushCount_;
        return true;
    }

    int flushCount() const { return flushCount_; }
    // A live view, not a copy: later writes show through it.
    const std::map<std::string, SettingValue>& values() const { return values_; }

private:
    std::map<std::string, SettingValue> values_;
    int flushCount_ = 0;
};

}  // namespace vantor
