#include "engine/platform/LazyLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "core/Log.h"

namespace vantor {

void LazyLibrary::Open() {
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    failure_ = std::string("cannot load ") + soname_ + ": " + (why ? why : "unknown reason");
    Log::Error(failure_);
}

void* LazyLibrary::Symbol(const char* name) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (!handle_ && failure_.empty()) Open();
    if (!handle_) return nullptr;
    void* fn = dlsym(handle_, name);
    if (!fn) Log::Error(std::string(soname_) + " has no " + name);
    return fn;
}

}  // namespace vantor
