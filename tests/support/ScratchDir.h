// A fresh folder of this test's own under the temporary folder ($TMPDIR or /tmp), made with
// mkdtemp so that no other run (another user, another checkout, the same test in parallel) can
// own or share it, and removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vantor::test {

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "vantor-test") {
        std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder from " + templ);
        path_ = templ;
    }
    ~ScratchDir() {
        if (keep_) return;
        // Tests may leave folders they made read-only; give them back first so all of it goes.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Leaves the folder in place for a look at what a failed test left (screenshots, logs).
    void Keep() const { keep_ = true; }

private:
    std::filesystem::path path_;
    mutable bool keep_ = false;
};

}  // namespace vantor::test
