/*
 * Holds picture loads in the order they were added and, at each Step, runs the first whose target
 * still exists and puts the result on that target as a texture.
 */
#include "tools/PreviewQueue.h"

#include "core/Log.h"
#include "engine/render/Texture.h"

namespace vantor {

void PreviewQueue::Add(Ref<RawImage> target, std::string label, Load load, bool pointFilter) {
    jobs_.push_back({target, std::move(label), std::move(load), pointFilter});
}

bool PreviewQueue::Step() {
    while (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Skipping costs nothing, so the same step goes on to the next job.
        if (!job.target) continue;  // the entry went before its picture came
        std::string error;
        const auto picture = job.load(error);
        if (!picture) {
            // The job has already left the queue, so a failed picture is logged once and not tried
            // again.
            Log::Warning("Imagen no valida " + job.label + ": " + error);
            return true;
        }
        auto texture = PreviewImage::ToTexture(*picture);
        if (job.pointFilter) texture->filterMode = FilterMode::Point;
        job.target->texture = std::move(texture);
        return true;
    }
    return false;
}

}  // namespace vantor
