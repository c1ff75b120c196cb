#include "system/data_file_store.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "testing/scratch_directory.h"

namespace tambro {
namespace {

constexpr std::string_view kHead = "Ann\r\nWell 7\r\nDate  Tube\r\n";
constexpr std::string_view kLine = "3-7-1991     4\r\n";

enum class Privilege { AsIs, Unprivileged };

// What a child run gave: its exit code, or -1 when it was killed (a hang
// ends with the alarm).
struct ChildResult {
  int exitCode = -1;
  bool couldDropPrivileges = true;
};

constexpr int kCannotDrop = 120;

// Root passes every permission check, so tests about permissions run the
// code as nobody; when the tests already run unprivileged, as they are.
bool dropToNobody() {
  if (geteuid() != 0) return true;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return false;
  return setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
         setuid(nobody->pw_uid) == 0;
}

ChildResult runInChild(const std::function<int()>& body,
                       Privilege privilege = Privilege::AsIs) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    if (privilege == Privilege::Unprivileged && !dropToNobody())
      _exit(kCannotDrop);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  ChildResult result;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (result.exitCode == kCannotDrop) result.couldDropPrivileges = false;
  return result;
}

int storeInChild(const std::string& path) {
  return static_cast<int>(storeLine(path, kHead, kLine));
}

constexpr int kNotStored = static_cast<int>(StoreOutcome::NotStored);
constexpr int kAppended = static_cast<int>(StoreOutcome::Appended);

mode_t modeOf(const std::string& path) {
  struct stat status;
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(StoreLineTest, NewFileHoldsHeadAndLineWithThePlainCreateMode) {
  ScratchDirectory dir;
  const mode_t previous = umask(027);
  const StoreOutcome outcome = storeLine(dir / "gas.dat", kHead, kLine);
  umask(previous);
  EXPECT_EQ(outcome, StoreOutcome::Created);
  EXPECT_EQ(dir.read("gas.dat"), std::string(kHead) + std::string(kLine));
  EXPECT_EQ(modeOf(dir / "gas.dat"), 0640u);
  // The temporary file it was built in is gone.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"gas.dat"});
}

TEST(StoreLineTest, ExistingFileGetsTheLineOnly) {
  ScratchDirectory dir;
  dir.write("gas.dat", "Old\r\nNames\r\nHeader\r\n1-1-1990 x\r\n");
  EXPECT_EQ(storeLine(dir / "gas.dat", kHead, kLine), StoreOutcome::Appended);
  EXPECT_EQ(storeLine(dir / "gas.dat", kHead, "second\r\n"),
            StoreOutcome::Appended);
  EXPECT_EQ(dir.read("gas.dat"),
            "Old\r\nNames\r\nHeader\r\n1-1-1990 x\r\n3-7-1991     4\r\n"
            "second\r\n");
  // An empty file exists too: it gets no head.
  dir.write("empty.dat", "");
  EXPECT_EQ(storeLine(dir / "empty.dat", kHead, kLine), StoreOutcome::Appended);
  EXPECT_EQ(dir.read("empty.dat"), kLine);
}

TEST(StoreLineTest, NamesThatAreNoRegularFileStoreNothingAndNeverBlock) {
  ScratchDirectory dir;
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((dir / "read-fifo").c_str(), 0644), 0);
  // A FIFO that someone reads must not be written to either.
  const int reader =
      open((dir / "read-fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const std::vector<std::string> before = dir.names();

  for (const std::string& path :
       {dir / "folder", dir / "fifo", dir / "read-fifo",
        dir / "missing/gas.dat", dir / "gas.dat/", std::string(),
        dir / std::string("gas\0.dat", 8), std::string("/dev/null")}) {
    EXPECT_EQ(runInChild([&] { return storeInChild(path); }).exitCode,
              kNotStored)
        << "path " << path;
  }
  EXPECT_EQ(dir.names(), before);
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
}

// A write cut short (here by a file size limit, as a full disk would) is
// taken back, so the file never ends in part of a line.
TEST(StoreLineTest, ShortWriteLeavesTheFileAsItWas) {
  ScratchDirectory dir;
  const std::string stored = "Ann\r\nWell\r\nHeader\r\n";
  dir.write("gas.dat", stored);
  const auto withSizeLimit = [](rlim_t limit, const std::string& path) {
    return [limit, path] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit fileSize{limit, limit};
      setrlimit(RLIMIT_FSIZE, &fileSize);
      return storeInChild(path);
    };
  };
  EXPECT_EQ(
      runInChild(withSizeLimit(stored.size() + 5, dir / "gas.dat")).exitCode,
      kNotStored);
  EXPECT_EQ(dir.read("gas.dat"), stored);

  // A new file that cannot be written whole does not appear at all.
  EXPECT_EQ(runInChild(withSizeLimit(10, dir / "new.dat")).exitCode,
            kNotStored);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"gas.dat"});
}

TEST(StoreLineTest, StoresRunningAtOnceLeaveOneHeadAndWholeLines) {
  constexpr int kStores = 8;
  for (int round = 0; round < 10; ++round) {
    ScratchDirectory dir;
    const std::string path = dir / "gas.dat";
    int startGate[2];
    ASSERT_EQ(pipe(startGate), 0);
    std::vector<pid_t> children;
    for (int n = 0; n < kStores; ++n) {
      const pid_t child = fork();
      if (child == 0) {
        close(startGate[1]);
        char ignored;
        (void)read(startGate[0], &ignored, 1);  // all start when it closes
        const std::string line = "line of store " + std::to_string(n) +
                                 std::string(60, '.') + "\r\n";
        _exit(static_cast<int>(storeLine(path, kHead, line)));
      }
      children.push_back(child);
    }
    close(startGate[0]);
    close(startGate[1]);
    std::multiset<int> outcomes;
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      outcomes.insert(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    EXPECT_EQ(outcomes.count(static_cast<int>(StoreOutcome::Created)), 1u);
    EXPECT_EQ(outcomes.count(kAppended), kStores - 1u);

    const std::string contents = dir.read("gas.dat");
    ASSERT_EQ(contents.substr(0, kHead.size()), kHead);
    std::multiset<std::string> lines;
    std::size_t start = kHead.size();
    while (start < contents.size()) {
      const std::size_t end = contents.find("\r\n", start);
      ASSERT_NE(end, std::string::npos) << "a line without its end";
      lines.insert(contents.substr(start, end - start));
      start = end + 2;
    }
    std::multiset<std::string> expected;
    for (int n = 0; n < kStores; ++n)
      expected.insert("line of store " + std::to_string(n) +
                      std::string(60, '.'));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"gas.dat"});
  }
}

// The store decides by trying to append, not by trying to read: a file
// that cannot be read is still only added to.
TEST(StoreLineTest, PermissionsDecideAsForAnUnprivilegedUser) {
  ScratchDirectory dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const std::string stored = "Ann\r\nWell\r\nHeader\r\n";
  dir.write("read-only.dat", stored);
  dir.write("write-only.dat", stored);
  ASSERT_EQ(chmod((dir / "read-only.dat").c_str(), 0444), 0);
  ASSERT_EQ(chmod((dir / "write-only.dat").c_str(), 0222), 0);
  ASSERT_EQ(mkdir((dir / "closed").c_str(), 0555), 0);

  const ChildResult readOnly =
      runInChild([&] { return storeInChild(dir / "read-only.dat"); },
                 Privilege::Unprivileged);
  if (!readOnly.couldDropPrivileges)
    GTEST_SKIP() << "running as root and cannot become nobody: the "
                    "permission checks would pass vacuously";
  EXPECT_EQ(readOnly.exitCode, kNotStored);
  EXPECT_EQ(dir.read("read-only.dat"), stored);

  EXPECT_EQ(runInChild([&] { return storeInChild(dir / "write-only.dat"); },
                       Privilege::Unprivileged)
                .exitCode,
            kAppended);
  EXPECT_EQ(dir.read("write-only.dat"), stored + std::string(kLine));

  EXPECT_EQ(runInChild([&] { return storeInChild(dir / "closed/new.dat"); },
                       Privilege::Unprivileged)
                .exitCode,
            kNotStored);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "closed"));
}

}  // namespace
}  // namespace tambro
