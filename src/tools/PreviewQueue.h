// Pictures of list entries decoded one a frame at the size they are shown, so that a long list
// opens at once, no frame decodes more than one picture, and no more than one full-size picture
// is in memory at a time.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"
#include "tools/PreviewImage.h"

namespace vantor {

class PreviewQueue {
public:
    // Reads one picture; nothing, with the reason in `error`, when it cannot.
    using Load = std::function<std::optional<Picture>(std::string& error)>;

    // `label` names the entry in the log line of a picture that cannot be read.
    void Add(Ref<RawImage> target, std::string label, Load load, bool pointFilter = false);
    void Clear() { jobs_.clear(); }
    // Reads the next picture into its entry; false when none was waiting.
    bool Step();
    size_t waiting() const { return jobs_.size(); }

private:
    struct Job {
        Ref<RawImage> target;
        std::string label;
        Load load;
        bool pointFilter = false;
    };
    std::deque<Job> jobs_;
};

}  // namespace vantor
