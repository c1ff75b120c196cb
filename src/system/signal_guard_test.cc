#include "system/signal_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

namespace tambro {
namespace {

// A file that a test can watch being removed.
class TemporaryFile {
 public:
  TemporaryFile() {
    char pattern[] = "/tmp/signal_guard_test-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    path_ = pattern;
  }
  ~TemporaryFile() { unlink(path_.c_str()); }
  const char* path() const { return path_.c_str(); }
  bool exists() const { return access(path_.c_str(), F_OK) == 0; }

 private:
  std::string path_;
};

void withoutCoreDump() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

TEST(SignalGuardDeathTest, EndingSignalRemovesTheFileAndStillKills) {
  for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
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
        installSignalGuard();
        raise(SIGHUP);
        _exit(7);
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace tambro
