#include "system/signal_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "testing/scratch_directory.h"

namespace tambro {
namespace {

// A file that a test can watch being removed.
class TemporaryFile {
 public:
  TemporaryFile() : path_(directory_ / "guarded") {
    directory_.write("guarded", "");
  }
  const char* path() const { return path_.c_str(); }
  bool exists() const { return access(path_.c_str(), F_OK) == 0; }

 private:
  ScratchDirectory directory_;
  std::string path_;
};

void withoutCoreDump() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// Every signal that ends the program, from outside or by a fault, runs the
// guard first and still ends it as killed by that signal.
TEST(SignalGuardDeathTest, EndingSignalRemovesTheFileAndStillKills) {
  const int signals[] = {SIGINT,  SIGQUIT, SIGTERM, SIGHUP,   SIGUSR1,
                         SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,  SIGVTALRM,
                         SIGPROF, SIGPOLL, SIGPWR,  SIGRTMIN, SIGRTMAX,
                         SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,   SIGABRT,
                         SIGSYS,  SIGTRAP};
  for (int signalNumber : signals) {
    TemporaryFile file;
    ASSERT_TRUE(file.exists());
    EXPECT_EXIT(
        {
          withoutCoreDump();
          installSignalGuard();
          installSignalGuard();  // a second call changes nothing
          guardTemporaryFile(file.path());
          raise(signalNumber);
          _exit(0);
        },
        testing::KilledBySignal(signalNumber), "")
        << strsignal(signalNumber);
    EXPECT_FALSE(file.exists()) << strsignal(signalNumber);
  }
}

// A real fault, not a raise: the handler runs on its own stack and the
// fault still ends the program.
TEST(SignalGuardDeathTest, FaultRemovesTheFileAndStillKills) {
  TemporaryFile file;
  EXPECT_EXIT(
      {
        withoutCoreDump();
        installSignalGuard();
        guardTemporaryFile(file.path());
        // A page that may not be touched: a store there faults for real,
        // where a store through a null pointer would be caught by the
        // undefined-behaviour sanitizer before it could fault.
        void* page =
            mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
        _exit(0);
      },
      testing::KilledBySignal(SIGSEGV), "");
  EXPECT_FALSE(file.exists());
}

TEST(SignalGuardDeathTest, SignalXfszIsLeftAlone) {
  struct sigaction before {};
  sigaction(SIGXFSZ, nullptr, &before);
  EXPECT_EXIT(
      {
        installSignalGuard();
        struct sigaction after {};
        sigaction(SIGXFSZ, nullptr, &after);
        _exit(after.sa_handler == before.sa_handler ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

TEST(SignalGuardDeathTest, ReleasedFileStays) {
  TemporaryFile file;
  EXPECT_EXIT(
      {
        installSignalGuard();
        guardTemporaryFile(file.path());
        releaseTemporaryFile();
        raise(SIGTERM);
        _exit(0);
      },
      testing::KilledBySignal(SIGTERM), "");
  EXPECT_TRUE(file.exists());
}

TEST(SignalGuardDeathTest, SignalIgnoredAtStartStaysIgnored) {
  // As under nohup: the hang-up must not end the program.
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        signal(SIGUSR1, SIG_IGN);
        installSignalGuard();
        raise(SIGHUP);
        raise(SIGUSR1);
        _exit(7);
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace tambro
