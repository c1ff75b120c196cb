#include "system/lp_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

void waitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// Runs `lp -s` with the job file as its standard input and its output and
// errors on /dev/null, and waits until it has taken the job. No shell: the
// argument list is fixed but for the title, which is one argument whatever
// it holds. Whatever lp makes of it is lp's affair.
void submitJob(int jobFd, std::string_view title) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, jobFd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  // lp starts with no signal held back and SIGPIPE at its default,
  // whatever the program itself was started with.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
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
  if (failed == 0) waitForChild(child);
}

}  // namespace

LpPrinter::LpPrinter() = default;

LpPrinter::~LpPrinter() { dropJob(); }

void LpPrinter::write(std::string_view bytes) {
  if (bytes.empty() || jobFailed_) return;
  if (!job_.isOpen()) job_ = openJobFile();
  // A print-out with a gap in it would look like a good one: the whole job
  // is dropped instead.
  if (!job_.isOpen() || !writeAll(job_.get(), bytes)) {
    dropJob();
    jobFailed_ = true;
  }
}

void LpPrinter::endJob(std::string_view title) {
  if (job_.isOpen() && lseek(job_.get(), 0, SEEK_SET) == 0)
    submitJob(job_.get(), title);
  dropJob();
  jobFailed_ = false;
}

void LpPrinter::dropJob() { job_.reset(); }

}  // namespace tambro
