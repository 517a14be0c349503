#include "platform/reader_sandbox.h"

#include <seccomp.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>

namespace reader {
namespace {

struct FilterFree {
    void operator()(void *ctx) const { seccomp_release(ctx); }
};

// Calls no reader needs: the network, other programs, changes to the file system, other processes.
const int kRefused[] = {
    SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(bind), SCMP_SYS(listen),
    SCMP_SYS(accept), SCMP_SYS(accept4), SCMP_SYS(sendto), SCMP_SYS(sendmsg), SCMP_SYS(sendmmsg),
    SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(ptrace), SCMP_SYS(process_vm_writev),
    SCMP_SYS(creat), SCMP_SYS(mkdir), SCMP_SYS(mkdirat), SCMP_SYS(mknod), SCMP_SYS(mknodat),
    SCMP_SYS(unlink), SCMP_SYS(unlinkat), SCMP_SYS(rmdir), SCMP_SYS(rename), SCMP_SYS(renameat),
    SCMP_SYS(renameat2), SCMP_SYS(link), SCMP_SYS(linkat), SCMP_SYS(symlink), SCMP_SYS(symlinkat),
    SCMP_SYS(truncate), SCMP_SYS(ftruncate), SCMP_SYS(chmod), SCMP_SYS(fchmod), SCMP_SYS(fchmodat),
    SCMP_SYS(chown), SCMP_SYS(fchown), SCMP_SYS(fchownat), SCMP_SYS(lchown), SCMP_SYS(utimensat),
    SCMP_SYS(mount), SCMP_SYS(umount2), SCMP_SYS(pivot_root), SCMP_SYS(chroot), SCMP_SYS(kill),
    SCMP_SYS(tkill), SCMP_SYS(setxattr), SCMP_SYS(lsetxattr), SCMP_SYS(fsetxattr), SCMP_SYS(removexattr),
    SCMP_SYS(lremovexattr), SCMP_SYS(fremovexattr), SCMP_SYS(openat2), SCMP_SYS(name_to_handle_at),
    SCMP_SYS(open_by_handle_at), SCMP_SYS(memfd_create), SCMP_SYS(copy_file_range), SCMP_SYS(splice),
    SCMP_SYS(tee), SCMP_SYS(vmsplice), SCMP_SYS(fallocate), SCMP_SYS(io_uring_setup),
};

// The calls that write through a descriptor: refused unless it is one of `writable`.
const int kWrites[] = {SCMP_SYS(write), SCMP_SYS(writev), SCMP_SYS(pwrite64), SCMP_SYS(pwritev), SCMP_SYS(pwritev2)};

} // namespace

bool confineToReading(std::initializer_list<int> writable)
{
    const std::unique_ptr<void, FilterFree> ctx(seccomp_init(SCMP_ACT_ALLOW));
    if (!ctx)
        return false;
    const uint32_t refuse = SCMP_ACT_ERRNO(EPERM);
    bool ok = true;
    for (const int call : kRefused)
        ok = ok && seccomp_rule_add(ctx.get(), refuse, call, 0) == 0;
    // A file is opened only to be read: write access, creating, truncating or appending is refused.
    for (const auto &[call, flagsArg] : {std::pair{SCMP_SYS(open), 1u}, std::pair{SCMP_SYS(openat), 2u}}) {
        ok = ok && seccomp_rule_add(ctx.get(), refuse, call, 1, SCMP_CMP(flagsArg, SCMP_CMP_MASKED_EQ, O_ACCMODE, O_WRONLY)) == 0;
        ok = ok && seccomp_rule_add(ctx.get(), refuse, call, 1, SCMP_CMP(flagsArg, SCMP_CMP_MASKED_EQ, O_ACCMODE, O_RDWR)) == 0;
        for (const int flag : {O_CREAT, O_TRUNC, O_APPEND})
            ok = ok && seccomp_rule_add(ctx.get(), refuse, call, 1,
                                        SCMP_CMP(flagsArg, SCMP_CMP_MASKED_EQ, scmp_datum_t(flag), scmp_datum_t(flag))) == 0;
    }
    // Writes only to the descriptors named: every descriptor above the highest of them, and each one below it
    // that is not named, is refused (one comparison a rule, as the kernel's filter takes them).
    int highest = -1;
    for (const int fd : writable)
        highest = std::max(highest, fd);
    for (const int call : kWrites) {
        ok = ok && seccomp_rule_add(ctx.get(), refuse, call, 1, SCMP_A0(SCMP_CMP_GT, scmp_datum_t(highest))) == 0;
        for (int fd = 0; fd < highest; ++fd)
            if (std::find(writable.begin(), writable.end(), fd) == writable.end())
                ok = ok && seccomp_rule_add(ctx.get(), refuse, call, 1, SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(fd))) == 0;
    }
    return ok && seccomp_load(ctx.get()) == 0;
}

} // namespace reader
