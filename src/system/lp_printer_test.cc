#include "system/lp_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scratch_directory.h"

namespace tambro {
namespace {

namespace fs = std::filesystem;

// Records each job it is given: its arguments, LPDEST, where its output
// goes, and the bytes of its standard input.
constexpr char kRecordingLp[] = R"sh(#!/bin/sh
out=$(readlink /proc/$$/fd/1)
err=$(readlink /proc/$$/fd/2)
n=0
while [ -e "$LP_RECORD_DIR/job$n" ]; do n=$((n+1)); done
{
  printf 'argc=%s\n' "$#"
  for a in "$@"; do printf 'arg=%s\n' "$a"; done
  printf 'LPDEST=%s\n' "$LPDEST"
  printf 'stdout=%s\nstderr=%s\n' "$out" "$err"
} > "$LP_RECORD_DIR/about$n"
cat > "$LP_RECORD_DIR/job$n"
)sh";

// Talks on both its streams, reads nothing and fails.
constexpr char kFailingLp[] = R"sh(#!/bin/sh
echo "lp: The printer or class does not exist."
echo "lp: error - no default destination available." >&2
exit 1
)sh";

constexpr char kTitle[] = "TAMBRO results Well 01-02-2026";

// The "[inode]" of a "stderr=pipe:[inode]" line, brackets included.
std::string pipeNumber(const std::string& about) {
  const std::size_t at = about.find("stderr=pipe:");
  if (at == std::string::npos) return "(no pipe)";
  const std::size_t start = at + 12;
  return about.substr(start, about.find('\n', start) - start);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What this process writes to its standard output and error while
// `action` runs, so anything lp would let through is seen.
std::string ownOutputDuring(const std::function<void()>& action) {
  std::fflush(stdout);
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  const int savedOut = dup(STDOUT_FILENO);
  const int savedErr = dup(STDERR_FILENO);
  dup2(fileno(capture), STDOUT_FILENO);
  dup2(fileno(capture), STDERR_FILENO);
  action();
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  std::rewind(capture);
  std::string captured;
  for (int c; (c = std::fgetc(capture)) != EOF;)
    captured += static_cast<char>(c);
  std::fclose(capture);
  return captured;
}

class LpPrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = scratch_.path();
    fs::create_directory(root_ / "bin");
    fs::create_directory(root_ / "jobs");
    fs::create_directory(root_ / "tmp");
    saveVariable("PATH");
    saveVariable("LP_RECORD_DIR");
    saveVariable("LPDEST");
    saveVariable("TMPDIR");
    setenv("LP_RECORD_DIR", (root_ / "jobs").c_str(), 1);
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    // Only the fake lp is on PATH; the scripts name their tools in full
    // where they need more than the shell.
    setenv("PATH", (root_ / "bin").c_str(), 1);
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

  void installLp(const char* script) {
    const fs::path lp = root_ / "bin" / "lp";
    std::ofstream(lp) << script;
    fs::permissions(lp, fs::perms::owner_all);
    setenv("PATH", ((root_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  }

  std::vector<std::string> jobs() const {
    std::vector<std::string> found;
    for (int n = 0; fs::exists(root_ / "jobs" / ("job" + std::to_string(n)));
         ++n) {
      found.push_back(readFile(root_ / "jobs" / ("job" + std::to_string(n))));
    }
    return found;
  }

  std::string about(int job) const {
    return readFile(root_ / "jobs" / ("about" + std::to_string(job)));
  }

  ScratchDirectory scratch_;
  fs::path root_;

 private:
  void saveVariable(const std::string& name) {
    const char* value = getenv(name.c_str());
    saved_.emplace_back(
        name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LpPrinterTest, HandsEachEndedJobToLpExactly) {
  installLp(kRecordingLp);
  setenv("LPDEST", "office", 1);
  LpPrinter printer;
  const std::string sheet = "\n\n\n\n\n\n     Flow rate = 1234\n\x0c";
  printer.write(sheet.substr(0, 10));
  printer.write(sheet.substr(10));
  // Gathered in a file without a name: nothing shows in the temp folder.
  EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
  EXPECT_TRUE(printer.endJob("TAMBRO results Well 7 03-07-1991").ok());
  printer.write("second\n\x0c");
  // The title is one argument, whatever it holds: no shell sees it.
  EXPECT_TRUE(printer.endJob("TAMBRO listing $(x) 'a b';* 00-0000").ok());

  ASSERT_EQ(jobs(), (std::vector<std::string>{sheet, "second\n\x0c"}));
  // lp's errors come back through a pipe, for the outcome.
  EXPECT_EQ(about(0),
            "argc=3\narg=-s\narg=-t\narg=TAMBRO results Well 7 03-07-1991\n"
            "LPDEST=office\nstdout=/dev/null\nstderr=pipe:" +
                pipeNumber(about(0)) + "\n");
  EXPECT_EQ(about(1),
            "argc=3\narg=-s\narg=-t\narg=TAMBRO listing $(x) 'a b';* 00-0000\n"
            "LPDEST=office\nstdout=/dev/null\nstderr=pipe:" +
                pipeNumber(about(1)) + "\n");
}

TEST_F(LpPrinterTest, EndWithoutWritesMakesNoJob) {
  installLp(kRecordingLp);
  LpPrinter printer;
  EXPECT_TRUE(printer.endJob(kTitle).ok());
  printer.write("");
  EXPECT_TRUE(printer.endJob(kTitle).ok());
  printer.write("one\n");
  EXPECT_TRUE(printer.endJob(kTitle).ok());
  EXPECT_TRUE(printer.endJob(kTitle).ok());
  EXPECT_EQ(jobs(), (std::vector<std::string>{"one\n"}));
}

TEST_F(LpPrinterTest, JobNeverEndedIsNeverPrinted) {
  installLp(kRecordingLp);
  {
    LpPrinter printer;
    printer.write("abandoned half-way\n");
  }
  EXPECT_TRUE(jobs().empty());
}

TEST_F(LpPrinterTest, LargeJobKeepsEveryByte) {
  installLp(kRecordingLp);
  std::string big;
  for (int i = 0; i < 3 * 1024 * 1024; ++i)
    big += static_cast<char>((i * 7) & 0xFF);
  LpPrinter printer;
  printer.write(big);
  EXPECT_TRUE(printer.endJob(kTitle).ok());
  const std::vector<std::string> printed = jobs();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(printed[0] == big);
}

TEST_F(LpPrinterTest, AFailingLpIsReportedAndTheProgramGoesOn) {
  LpPrinter printer;
  Status outcome;
  // PATH holds no lp at all; nothing of it reaches the program's streams.
  EXPECT_EQ(ownOutputDuring([&] {
              printer.write("nobody takes this\n");
              outcome = printer.endJob(kTitle);
            }),
            "");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.failure().reason,
            "lp could not be started: No such file or directory");

  const struct {
    const char* script;
    std::string reason;
  } cases[] = {
      {kFailingLp, "lp: error - no default destination available."},
      {"#!/bin/sh\nexit 3\n", "lp ended with status 3"},
      {"#!/bin/sh\nkill -TERM $$\n", "lp ended by signal 15"},
      // Only the first line, whole; the bytes stay as lp wrote them, the
      // page shows control bytes as '?'.
      {"#!/bin/sh\nprintf 'lp:\\tno\\r\\nsecond\\n' >&2\nexit 1\n", "lp:\tno"},
      {"#!/bin/sh\nprintf '%0100d\\n' 0 >&2\nexit 1\n", std::string(100, '0')},
      // More than the pipe holds: lp is never left blocked on it, and the
      // first 4 KiB are kept.
      {"#!/bin/sh\n/usr/bin/head -c 300000 /dev/zero | /usr/bin/tr '\\0' x "
       ">&2\nexit 1\n",
       std::string(4096, 'x')},
  };
  for (const auto& c : cases) {
    installLp(c.script);
    EXPECT_EQ(ownOutputDuring([&] {
                printer.write(std::string(1 << 20, 'x'));  // lp reads none
                outcome = printer.endJob(kTitle);
              }),
              "");
    ASSERT_FALSE(outcome.ok()) << c.script;
    EXPECT_EQ(outcome.failure().reason, c.reason) << c.script;
  }
  installLp(kRecordingLp);
  printer.write("after\n");
  outcome = printer.endJob(kTitle);
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(jobs(), (std::vector<std::string>{"after\n"}));
}

TEST_F(LpPrinterTest, JobIsDroppedWhenItsFileCannotBeMade) {
  installLp(kRecordingLp);
  setenv("TMPDIR", (root_ / "no such folder").c_str(), 1);
  LpPrinter printer;
  printer.write("lost\n");
  const Status outcome = printer.endJob(kTitle);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.failure().reason,
            "the job file could not be made: No such file or directory");
  EXPECT_TRUE(jobs().empty());
}

TEST_F(LpPrinterTest, JobIsDroppedWhenAWriteFails) {
  installLp(kRecordingLp);
  LpPrinter printer;
  // A file size limit makes the job's file refuse bytes as a full disk
  // would.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  printer.write(std::string(600, 'a'));
  printer.write(std::string(600, 'b'));
  printer.write("the rest\n");
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  const Status outcome = printer.endJob(kTitle);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.failure().reason,
            "the job file could not be made: File too large");
  EXPECT_TRUE(jobs().empty());
  // The next request is a fresh job.
  printer.write("next\n");
  EXPECT_TRUE(printer.endJob(kTitle).ok());
  EXPECT_EQ(jobs(), (std::vector<std::string>{"next\n"}));
}

}  // namespace
}  // namespace tambro
