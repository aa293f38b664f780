/*
 * Opens a library on the first symbol request and looks names up in it, remembering both success
 * and failure for later requests.
 */
#include "engine/platform/LazyLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "core/Log.h"

namespace vantor {

void* OpenLibrary(const char* soname, std::string& why) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle) return handle;
    const char* reason = dlerror();
    why = std::string("cannot load ") + soname + ": " + (reason ? reason : "unknown reason");
    return nullptr;
}

void* FindSymbol(void* library, const char* name) { return dlsym(library, name); }

void LazyLibrary::Open() {
    handle_ = OpenLibrary(soname_, failure_);
    if (!handle_) Log::Error(failure_);
}

void* LazyLibrary::Symbol(const char* name) {
    // One mutex shared by all LazyLibrary objects, so concurrent first calls open a library once.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    // A recorded failure stops further attempts: later calls return null without another dlopen or
    // log line.
    if (!handle_ && failure_.empty()) Open();
    if (!handle_) return nullptr;
    void* fn = FindSymbol(handle_, name);
    if (!fn) Log::Error(std::string(soname_) + " has no " + name);
    return fn;
}

}  // namespace vantor
