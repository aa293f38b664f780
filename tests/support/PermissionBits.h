// Makes file permission bits bind this process, also when it runs as root: the capabilities that
// let root read, write and search past them are dropped. Call it in a forked child that tests what
// a read-only or unreadable file does, so that the test sees the same thing as root, as an
// ordinary user and under any umask (the files stay the test's own; nothing changes owner).
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vantor::test {

inline bool HonourPermissionBits() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        data[CAP_TO_INDEX(cap)].permitted &= ~CAP_TO_MASK(cap);
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace vantor::test
