/*
 * Runs a program in a forked child whose standard input, output and error are pipes, plus a fourth
 * pipe through which the child reports the errno of a failed chdir or exec. The argument and
 * environment arrays, the folder string and the file-size limit are all built before the fork, so
 * the child only redirects, sets limits and execs. The parent then loops with short polls: it
 * drains both outputs, feeds the input in nonblocking writes and checks with WNOHANG whether the
 * child ended, killing its whole process group once the deadline passes. The Environment helpers
 * treat the environment as an ordered list of name-value pairs, and set_variable keeps one entry
 * per name by replacing it in place.
 */
#include "e2e/harness/program_run.h"

#include "platform/posix_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace tarvex_test {

namespace {

// Writing into a pipe whose reader has gone must fail, not end the test
// program: SIGPIPE is ignored while a run lasts.
class IgnoreSigpipe {
public:
    // The disposition in force before is saved in saved_ and put back by the destructor, so an
    // object on the stack of run_program restores SIGPIPE on every return path.
    IgnoreSigpipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &saved_);
    }
    ~IgnoreSigpipe() { ::sigaction(SIGPIPE, &saved_, nullptr); }
    IgnoreSigpipe(const IgnoreSigpipe&) = delete;
    IgnoreSigpipe& operator=(const IgnoreSigpipe&) = delete;

private:
    // The SIGPIPE action found at construction; copying is deleted so it is restored only once.
    struct sigaction saved_ {};
};

// The existing flags are kept by or-ing O_NONBLOCK into what F_GETFL returns; neither call is
// checked for failure.
void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Appends what can be read now; false once the writer has closed the pipe.
bool drain(int fd, std::string& out) {
    // Reads in 8192-byte pieces until the pipe is empty, so one call takes everything available
    // now, however large.
    std::array<char, 8192> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            out.append(buffer.data(), static_cast<std::size_t>(n));
        } else if (n == 0) {
            return false;
        } else if (errno == EINTR) {
            continue;
        } else {
            // True means empty but still open; EAGAIN shows up only because the read ends were
            // made nonblocking first. Any other error returns false, and the caller then stops
            // reading the pipe as if it had closed.
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
}

// Maps a waitpid status to a shell-style code: exit(3) gives 3, and a kill by SIGKILL (9) gives
// 128 + 9 = 137. A status that is neither, such as a stopped child, gives -1.
int exit_code_of(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

}  // namespace

// On a failed pipe or fork, started stays false and error holds the reason; otherwise started is
// true and exit_code, out, err and timed_out describe the run.
RunOutcome run_program(const ProgramRun& run) {
    RunOutcome outcome;
    // Lives until the function returns, covering both the writes to standard input and the final
    // drains.
    const IgnoreSigpipe ignore_sigpipe;

    // Everything the child needs is made before the fork.
    const std::string program = run.program.string();
    // argv[0] is the program path. argv and envp point into the buffers of strings and
    // env_strings, so neither vector may be changed after the pointers are taken.
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    // envp is built from run.environment only, and execve receives nothing else, so the tests' own
    // environment is not inherited.
    std::vector<std::string> env_strings;
    for (const auto& [name, value] : run.environment) {
        env_strings.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& s : env_strings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    const std::string folder = run.folder.string();
    struct rlimit file_size {};
    // The soft and hard limits are set to the same value, but they are applied in the child only
    // when the limit is above zero.
    file_size.rlim_cur = file_size.rlim_max = static_cast<rlim_t>(run.file_size_limit);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of the signal ending
    // the program.
    struct sigaction ignore_xfsz {};
    ignore_xfsz.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore_xfsz.sa_mask);

    Pipe in;
    Pipe out;
    Pipe err;
    Pipe exec_error;  // carries errno when the exec fails; a successful exec closes it
    if (!in.open() || !out.open() || !err.open() || !exec_error.open()) {
        outcome.error = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }

    const pid_t pid = ::fork();
    if (pid < 0) {
        outcome.error = std::string("fork: ") + std::strerror(errno);
        return outcome;
    }
    // The child side. It never returns: the exec either replaces it, or it reports errno and exits
    // with 127.
    if (pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        ::setpgid(0, 0);  // its own group, so that a timeout ends what it started as well
        ::dup2(in.read_end.get(), STDIN_FILENO);
        ::dup2(out.write_end.get(), STDOUT_FILENO);
        ::dup2((run.errors_into_output ? out : err).write_end.get(), STDERR_FILENO);
        if (run.file_size_limit > 0) {
            ::sigaction(SIGXFSZ, &ignore_xfsz, nullptr);
            ::setrlimit(RLIMIT_FSIZE, &file_size);
        }
        // If chdir fails, the exec is not tried and chdir's errno is the one reported.
        int error = 0;
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            error = errno;
        } else {
            ::execve(program.c_str(), argv.data(), envp.data());
            error = errno;
        }
        [[maybe_unused]] const ssize_t written = ::write(exec_error.write_end.get(), &error, sizeof error);
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // also from this side, whichever runs first

    // The parent drops its copies of the child's ends. Without closing out's and err's write ends,
    // the parent would itself keep a writer, and drain would never see end of file.
    in.read_end.close();
    out.write_end.close();
    err.write_end.close();
    exec_error.write_end.close();

    // This blocks until the child either writes an errno (got > 0) or the pipe closes with nothing
    // written (got == 0), which is taken to mean the exec succeeded.
    int exec_errno = 0;
    ssize_t got = 0;
    do {
        got = ::read(exec_error.read_end.get(), &exec_errno, sizeof exec_errno);
    } while (got < 0 && errno == EINTR);
    // The exec failed and the child has exited with 127, so it is reaped here and the run reported
    // as not started.
    if (got > 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        outcome.error = "cannot run " + program + " in " + folder + ": " + std::strerror(exec_errno);
        return outcome;
    }
    outcome.started = true;

    set_nonblocking(in.write_end.get());
    set_nonblocking(out.read_end.get());
    set_nonblocking(err.read_end.get());
    // The number of input bytes already taken by the child, advanced after each partial write.
    std::size_t written = 0;
    // With no input, the write end is closed at once, so the program reads end of file at its
    // first read.
    if (run.input.empty()) {
        in.write_end.close();
    }

    const auto deadline = std::chrono::steady_clock::now() + run.timeout;
    bool out_open = true;
    bool err_open = true;
    int status = 0;
    bool exited = false;
    while (!exited) {
        // Only the descriptors still open are polled, so count ranges from 0 to 3. The poll result
        // is ignored, because every open descriptor is tried after it anyway.
        std::array<pollfd, 3> fds{};
        nfds_t count = 0;
        if (out_open) {
            fds[count++] = {out.read_end.get(), POLLIN, 0};
        }
        if (err_open) {
            fds[count++] = {err.read_end.get(), POLLIN, 0};
        }
        if (in.write_end.get() >= 0) {
            fds[count++] = {in.write_end.get(), POLLOUT, 0};
        }
        // A short wait, so that the end of the program is seen even when a
        // process it started keeps its output open, and the timeout is kept
        // to the millisecond.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        ::poll(fds.data(), count, static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 50)));

        if (out_open) {
            out_open = drain(out.read_end.get(), outcome.out);
        }
        if (err_open) {
            err_open = drain(err.read_end.get(), outcome.err);
        }
        if (in.write_end.get() >= 0) {
            // Writes only the part not yet taken. A full pipe gives EAGAIN, and the write is
            // retried on a later pass.
            const ssize_t n = ::write(in.write_end.get(), run.input.data() + written, run.input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            // An error other than EAGAIN or EINTR, such as EPIPE once the program has closed its
            // input (returned rather than signalled, since SIGPIPE is ignored), ends the input
            // just as sending the last byte does.
            if (written == run.input.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                in.write_end.close();  // the end of the input, or a program that stopped reading
            }
        }

        // The child's end is detected by waitpid, not by end of file on the pipes, which
        // descendants may still hold open.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            exited = true;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The negative pid kills the whole group made by setpgid, then the child is reaped;
            // its status usually gives exit code 137.
            outcome.timed_out = true;
            exited = true;
        }
    }
    // What the program wrote just before it ended.
    if (out_open) {
        // A last nonblocking read picks up bytes written between the previous drain and the exit.
        drain(out.read_end.get(), outcome.out);
    }
    if (err_open) {
        drain(err.read_end.get(), outcome.err);
    }
    outcome.exit_code = exit_code_of(status);
    return outcome;
}

// A linear search. An existing name keeps its position and gets the new value; a new name is
// appended at the end.
void set_variable(Environment& environment, const std::string& name, const std::string& value) {
    const auto it = std::find_if(environment.begin(), environment.end(),
                                 [&name](const auto& entry) { return entry.first == name; });
    if (it == environment.end()) {
        environment.emplace_back(name, value);
    } else {
        it->second = value;
    }
}

void remove_variable(Environment& environment, const std::string& name) {
    // Removes every entry with that name, duplicates included.
    std::erase_if(environment, [&name](const auto& entry) { return entry.first == name; });
}

std::string variable(const Environment& environment, const std::string& name) {
    const auto it = std::find_if(environment.begin(), environment.end(),
                                 [&name](const auto& entry) { return entry.first == name; });
    // Returns a copy. A missing variable and one set to an empty value both give an empty string.
    return it == environment.end() ? std::string() : it->second;
}

}  // namespace tarvex_test
