#include "engine/render/MeshRenderer.h"

namespace vantor {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return Registry(); }

MeshRenderer::~MeshRenderer() { OnDisable(); }

void MeshRenderer::OnEnable() {
    if (activeIndex_ != SIZE_MAX) return;
    auto& list = Registry();
    activeIndex_ = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (activeIndex_ == SIZE_MAX) return;
    auto& list = Registry();
    MeshRenderer* last = list.back();
    list[activeIndex_] = last;
    last->activeIndex_ = activeIndex_;
    list.pop_back();
    activeIndex_ = SIZE_MAX;
}

}  // namespace vantor
