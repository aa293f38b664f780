// A shared library opened the first time one of its functions is called, not when the program
// starts. The game's own definitions of a library's functions (LazySdl.cpp, LazyCrypto.cpp) take
// the place of the library at link time and forward each call to the library's function, so code
// that calls SDL or OpenSSL is written as usual. A run that never calls into a library (headless,
// the tools) never loads it nor the libraries it brings (for SDL some forty: X11, Wayland, the
// sound servers), which is most of the time a start takes.
#pragma once

#include <string>

namespace vantor {

void* FindSymbol(void* library, const char* name);

// Opens a shared library now (its symbols kept to itself); null, with the reason in `why`, when
// it cannot be.
void* OpenLibrary(const char* soname, std::string& why);

// Looks a function of an open library up into `into`; false when the library lacks it.
template <class F>
bool BindFunction(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(FindSymbol(library, name));
    return into != nullptr;
}

class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : soname_(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The named function of the library, opening the library on the first call; null (with one
    // log line for the library and one for each missing name) when either cannot be had.
    void* Symbol(const char* name);
    // Why the library could not be opened; empty while it is open or not yet tried.
    const std::string& failure() const { return failure_; }

private:
    void Open();

    const char* soname_;
    void* handle_ = nullptr;
    std::string failure_;
};

}  // namespace vantor

// Defines `name` with the library's signature: the call goes to the library's function, or gives
// `fallback` when it cannot be had. The function's address is looked up once.
#define VANTOR_LAZY_FUNCTION(library, ret, name, params, args, fallback) \
    extern "C" ret name params {                                        \
        static const auto fn = reinterpret_cast<decltype(&::name)>((library).Symbol(#name)); \
        if (!fn) return fallback;                                       \
        return fn args;                                                 \
    }
