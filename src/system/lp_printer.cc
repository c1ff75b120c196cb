#include "system/lp_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "system/posix_io.h"
#include "system/signal_guard.h"

extern char** environ;

namespace tambro {
namespace {

constexpr char kTemporaryDirectory[] = "/tmp";

// The usual place for temporary files: TMPDIR when it names a directory
// by an absolute path, else /tmp.
std::string temporaryDirectory() {
  const char* fromEnvironment = std::getenv("TMPDIR");
  if (fromEnvironment != nullptr && fromEnvironment[0] == '/')
    return fromEnvironment;
  return kTemporaryDirectory;
}

// A named file that is unlinked at once, for filesystems without
// O_TMPFILE. The ending signals wait meanwhile, so Ctrl-C cannot leave the
// name behind.
FileDescriptor openUnlinkedFile(const std::string& directory) {
  std::string path = directory + "/tambro-print-XXXXXX";
  EndingSignalsHeld held;
  FileDescriptor fd(mkostemp(path.data(), O_CLOEXEC));
  if (fd.isOpen()) unlink(path.c_str());
  return fd;
}

// The job's file has no name, so it takes no memory whatever its size and
// is gone with the program if the job is never ended.
FileDescriptor openJobFile() {
  const std::string directory = temporaryDirectory();
  FileDescriptor fd(
      open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd.isOpen()) return fd;
  return openUnlinkedFile(directory);
}

// Of what lp writes on its standard error, this much is kept; the rest is
// read and thrown away, so lp never blocks on a full pipe.
constexpr std::size_t kKeptErrorBytes = 4096;

// lp ran and did not take the job.
SystemFailure lpRefused(std::string reason) {
  return refusedBecause("lp", std::move(reason));
}

// A call on the way to lp failed: the reason says which step it stopped.
SystemFailure stepFailed(const char* call, int error, std::string_view step) {
  SystemFailure failure = callFailed(call, error);
  failure.reason = std::string(step) + ": " + failure.reason;
  return failure;
}

constexpr std::string_view kNotStarted = "lp could not be started";
constexpr std::string_view kNoJobFile = "the job file could not be made";

// Everything lp writes on the pipe until it closes it, the first bytes kept.
std::string drainPipe(int fd) {
  std::string kept;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return kept;
    const std::size_t room = kKeptErrorBytes - kept.size();
    kept.append(buffer, std::min(room, static_cast<std::size_t>(n)));
  }
}

int waitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// lp's first line of complaint, whole: the page that shows it breaks it
// onto its rows.
std::string firstLine(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return std::string(text);
}

// lp took the job when it exits with status 0. Otherwise its own first
// line of complaint says best why; without one, how it ended.
[[nodiscard]] Status outcomeOf(int status, const std::string& complaint) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  const std::string line = firstLine(complaint);
  if (!line.empty()) return lpRefused(line);
  if (WIFSIGNALED(status))
    return lpRefused("lp ended by signal " + std::to_string(WTERMSIG(status)));
  return lpRefused("lp ended with status " +
                   std::to_string(WEXITSTATUS(status)));
}

// Runs `lp -s` with the job file as its standard input, its output on
// /dev/null and its errors through a pipe, and waits until it has taken or
// refused the job. No shell: the argument list is fixed but for the title,
// which is one argument whatever it holds.
[[nodiscard]] Status submitJob(int jobFd, std::string_view title) {
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0)
    return stepFailed("pipe2", errno, kNotStarted);
  FileDescriptor errorsRead(errors[0]);
  FileDescriptor errorsWrite(errors[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, jobFd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errorsWrite.get(), STDERR_FILENO);

  // lp starts with no signal held back and SIGPIPE and SIGXFSZ at their
  // defaults, whatever the program itself runs with.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char program[] = "lp";
  char silent[] = "-s";
  char titled[] = "-t";
  std::string titleArgument(title);
  char* arguments[] = {program, silent, titled, titleArgument.data(), nullptr};
  pid_t child = 0;
  const int failed =
      posix_spawnp(&child, program, &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return stepFailed("posix_spawnp", failed, kNotStarted);
  // Only lp holds the writing end now, so the pipe ends when lp does.
  errorsWrite.reset();
  const std::string complaint = drainPipe(errorsRead.get());
  return outcomeOf(waitForChild(child), complaint);
}

}  // namespace

LpPrinter::LpPrinter() = default;

LpPrinter::~LpPrinter() { dropJob(); }

void LpPrinter::write(std::string_view bytes) {
  if (bytes.empty() || !jobStatus_) return;
  if (!job_.isOpen()) job_ = openJobFile();
  // A print-out with a gap in it would look like a good one: the whole job
  // is dropped instead, and its end reports why.
  const char* failedCall = !job_.isOpen()                 ? "open"
                           : !writeAll(job_.get(), bytes) ? "write"
                                                          : nullptr;
  if (failedCall != nullptr) {
    jobStatus_ = stepFailed(failedCall, errno != 0 ? errno : EIO, kNoJobFile);
    dropJob();
  }
}

Status LpPrinter::endJob(std::string_view title) {
  Status outcome = jobStatus_;
  if (outcome && job_.isOpen()) {
    outcome = lseek(job_.get(), 0, SEEK_SET) == 0
                  ? submitJob(job_.get(), title)
                  : stepFailed("lseek", errno, kNoJobFile);
  }
  dropJob();
  jobStatus_ = Status();
  return outcome;
}

void LpPrinter::dropJob() { job_.reset(); }

}  // namespace tambro
