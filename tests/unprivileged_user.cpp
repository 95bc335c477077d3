// Running part of a test without privileges.
#include "tests/unprivileged_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// User and group id that root switches to in the child, and that give_to_unprivileged_user hands
// files to.
constexpr uid_t nobody = 65534;

}  // namespace

int as_unprivileged_user(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child < 0) return unprivileged_user_missing;
    if (child == 0) {
        // Only root drops privileges, dropping supplementary groups and the group before the user
        // because after setuid the process could no longer change them; any failure exits with
        // unprivileged_user_missing.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(unprivileged_user_missing);
        int result = 1;
        try {
            result = body();
        } catch (...) {
            result = 2;
        }
        // _exit skips the atexit handlers and stdio buffers the child shares with the parent's
        // copy.
        _exit(result);
    }
    int status = 0;
    // A failed wait or a child ended by a signal gives -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void give_to_unprivileged_user(const std::string& name)
{
    if (geteuid() != 0) return;
    [[maybe_unused]] const int ignored = chown(name.c_str(), nobody, nobody);
}
