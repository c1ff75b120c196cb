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

// What a child run gave: its outcome and reason, or an exit code of -1
// when it was killed (a hang ends with the alarm).
struct ChildResult {
  int exitCode = -1;
  std::string reason;
  bool couldDropPrivileges = true;

  bool is(StoreOutcome outcome) const {
    return exitCode == static_cast<int>(outcome);
  }
  bool notStored() const;
};

// A child's exit code for a store that stored nothing.
constexpr int kNotStored = 99;
bool ChildResult::notStored() const { return exitCode == kNotStored; }

int exitCodeOf(const Result<StoreOutcome>& stored) {
  return stored ? static_cast<int>(*stored) : kNotStored;
}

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

// Runs a store in a child, whose limits and privileges the test may change
// without touching the test process; the reason comes back on a pipe.
ChildResult runInChild(const std::function<Result<StoreOutcome>()>& body,
                       Privilege privilege = Privilege::AsIs) {
  int reasonPipe[2];
  EXPECT_EQ(pipe(reasonPipe), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(reasonPipe[0]);
    alarm(10);
    if (privilege == Privilege::Unprivileged && !dropToNobody())
      _exit(kCannotDrop);
    const Result<StoreOutcome> stored = body();
    if (!stored)
      (void)!write(reasonPipe[1], stored.failure().reason.data(),
                   stored.failure().reason.size());
    _exit(exitCodeOf(stored));
  }
  close(reasonPipe[1]);
  ChildResult result;
  char buffer[256];
  for (ssize_t n; (n = read(reasonPipe[0], buffer, sizeof buffer)) > 0;)
    result.reason.append(buffer, static_cast<std::size_t>(n));
  close(reasonPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (result.exitCode == kCannotDrop) result.couldDropPrivileges = false;
  return result;
}

// The rules of a format like the gas data file's: a closing 1Ah is written
// over, and a last line without its line end gets CR LF, or LF after a
// lone CR. The store must follow whatever the rules say.
TailRepair repairTestTail(std::string_view last) {
  TailRepair repair;
  if (!last.empty() && last.back() == '\x1A') {
    repair.replaced = 1;
    last.remove_suffix(1);
  }
  if (!last.empty() && last.back() != '\n')
    repair.before = last.back() == '\r' ? "\n" : "\r\n";
  return repair;
}
constexpr AppendRules kTestTailRules = {2, &repairTestTail};

Result<StoreOutcome> storeInto(const std::string& path) {
  return storeLine(path, kHead, kLine, kTestTailRules);
}

mode_t modeOf(const std::string& path) {
  struct stat status;
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(StoreLineTest, NewFileHoldsHeadAndLineWithThePlainCreateMode) {
  ScratchDirectory dir;
  const mode_t previous = umask(027);
  const Result<StoreOutcome> stored = storeLine(dir / "gas.dat", kHead, kLine);
  umask(previous);
  ASSERT_TRUE(stored.ok()) << stored.failure().reason;
  EXPECT_EQ(*stored, StoreOutcome::Created);
  EXPECT_EQ(dir.read("gas.dat"), std::string(kHead) + std::string(kLine));
  EXPECT_EQ(modeOf(dir / "gas.dat"), 0640u);
  // No temporary file was left behind.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"gas.dat"});
}

// The format is shown the file as the append leaves it before the record,
// repairs made, or only the first bytes of a long file; a refusal leaves
// the file as it was.
std::string shownToCheck;
const char* refuseAfterLooking(std::string_view beginning) {
  shownToCheck = std::string(beginning);
  return "Not this format";
}

TEST(StoreLineTest, AFormatCheckSeesTheBeginningAndCanRefuse) {
  const AppendRules refuse = {2, &repairTestTail, &refuseAfterLooking};
  const std::string longFile(kFormatLookLength + 1, 'x');
  const struct {
    const char* what;
    std::string before, shown;
  } cases[] = {
      {"whole lines", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"no line end", "hi", "hi\r\n"},
      {"a lone CR", "hi\r", "hi\r\n"},
      {"a closing mark", "hi\x1A", "hi\r\n"},
      {"a long file", longFile, longFile.substr(0, kFormatLookLength)},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    dir.write("gas.dat", c.before);
    shownToCheck.clear();
    const Result<StoreOutcome> stored =
        storeLine(dir / "gas.dat", kHead, kLine, refuse);
    ASSERT_FALSE(stored.ok()) << c.what;
    EXPECT_EQ(stored.failure().reason, "Not this format") << c.what;
    EXPECT_EQ(shownToCheck, c.shown) << c.what;
    EXPECT_EQ(dir.read("gas.dat"), c.before) << c.what;
  }
  // An empty file, and a new one, get their head without being looked at.
  ScratchDirectory dir;
  dir.write("empty.dat", "");
  EXPECT_EQ(exitCodeOf(storeLine(dir / "empty.dat", kHead, kLine, refuse)),
            static_cast<int>(StoreOutcome::Created));
  EXPECT_EQ(exitCodeOf(storeLine(dir / "new.dat", kHead, kLine, refuse)),
            static_cast<int>(StoreOutcome::Created));
}

// The store's clean-up takes a file under such a name for a temporary that
// a killed store left: no store may make one, new or existing, in any
// folder. Names only like them are stored as any other.
TEST(StoreLineTest, NamesOfTheStoresTemporariesAreKeptForThem) {
  ScratchDirectory dir;
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
  const std::string existing = std::string(kHead) + std::string(kLine);
  dir.write(".tambro-Ab09yZ", existing);
  for (const std::string name :
       {".tambro-Ab09yZ", ".tambro-XXXXXX", "sub/.tambro-123456"}) {
    const Result<StoreOutcome> stored = storeInto(dir / name);
    ASSERT_FALSE(stored.ok()) << name;
    EXPECT_EQ(stored.failure().reason,
              "That name is kept for TAMBRO's temporary files")
        << name;
  }
  EXPECT_EQ(dir.read(".tambro-Ab09yZ"), existing);
  EXPECT_FALSE(std::filesystem::exists(dir / ".tambro-XXXXXX"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
  for (const std::string name : {".tambro-12345", ".tambro-1234567",
                                 "x.tambro-123456", ".tambro-12.456"})
    EXPECT_EQ(exitCodeOf(storeInto(dir / name)),
              static_cast<int>(StoreOutcome::Created))
        << name;
}

TEST(StoreLineTest, NamesThatCannotTakeARecordSayWhyAndNeverBlock) {
  ScratchDirectory dir;
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((dir / "read-fifo").c_str(), 0644), 0);
  ASSERT_EQ(symlink("nowhere.dat", (dir / "dangling").c_str()), 0);
  dir.write("plain", "x\r\n");
  // A FIFO that someone reads must not be written to either.
  const int reader =
      open((dir / "read-fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const std::vector<std::string> before = dir.names();

  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir / "folder", "Not a regular file"},
      {dir / "fifo", "Not a regular file"},
      {dir / "read-fifo", "Not a regular file"},
      {"/dev/null", "Not a regular file"},
      {dir / "folder/", "Not a regular file"},
      {dir / "missing/gas.dat", "No such file or directory"},
      {dir / "plain/gas.dat", "Not a directory"},
      {dir / "dangling", "No such file or directory"},
      {std::string(), "No such file or directory"},
      {dir / std::string("gas\0.dat", 8), "Invalid argument"},
  };
  for (const auto& c : cases) {
    const ChildResult result = runInChild([&] { return storeInto(c.path); });
    EXPECT_TRUE(result.notStored()) << c.path;
    EXPECT_EQ(result.reason, c.reason) << c.path;
  }
  EXPECT_EQ(dir.names(), before);
  EXPECT_EQ(dir.read("plain"), "x\r\n");
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
}

// A write cut short (here by a file size limit, as a full disk would) is
// taken back, so the file never ends in part of a line; the write of the
// rest tells why.
TEST(StoreLineTest, ShortWriteLeavesTheFileAsItWas) {
  const std::string stored = "Ann\r\nWell\r\nHeader\r\n";
  const auto withSizeLimit = [](rlim_t limit, const std::string& path) {
    return [limit, path] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit fileSize{limit, limit};
      setrlimit(RLIMIT_FSIZE, &fileSize);
      return storeInto(path);
    };
  };
  for (const std::string& before :
       {stored, stored + "1-1-1990 x", stored + "\x1A"}) {
    ScratchDirectory dir;
    dir.write("gas.dat", before);
    const ChildResult result =
        runInChild(withSizeLimit(stored.size() + 5, dir / "gas.dat"));
    EXPECT_TRUE(result.notStored());
    EXPECT_EQ(result.reason, "File too large");
    EXPECT_EQ(dir.read("gas.dat"), before);
  }

  // A new file that cannot be written whole does not appear at all.
  ScratchDirectory dir;
  const ChildResult result = runInChild(withSizeLimit(10, dir / "new.dat"));
  EXPECT_TRUE(result.notStored());
  EXPECT_EQ(result.reason, "File too large");
  EXPECT_TRUE(dir.names().empty());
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
        (void)!read(startGate[0], &ignored, 1);  // all start when it closes
        const std::string line = "line of store " + std::to_string(n) +
                                 std::string(60, '.') + "\r\n";
        _exit(exitCodeOf(storeLine(path, kHead, line, kTestTailRules)));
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
    EXPECT_EQ(outcomes.count(static_cast<int>(StoreOutcome::Appended)),
              kStores - 1u);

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

// A file that can be written but not read is refused: its end cannot be
// looked at, and a line added blind could join a last line that lacks its
// line end, or land after a closing 1Ah where no reader finds it.
TEST(StoreLineTest, PermissionsDecideAsForAnUnprivilegedUser) {
  ScratchDirectory dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const std::string stored = "Ann\r\nWell\r\nHeader\r\n3-1-1991  1388";
  dir.write("read-only.dat", stored);
  dir.write("write-only.dat", stored);
  ASSERT_EQ(chmod((dir / "read-only.dat").c_str(), 0444), 0);
  ASSERT_EQ(chmod((dir / "write-only.dat").c_str(), 0222), 0);
  ASSERT_EQ(mkdir((dir / "closed").c_str(), 0555), 0);

  const ChildResult readOnly =
      runInChild([&] { return storeInto(dir / "read-only.dat"); },
                 Privilege::Unprivileged);
  if (!readOnly.couldDropPrivileges)
    GTEST_SKIP() << "running as root and cannot become nobody: the "
                    "permission checks would pass vacuously";
  EXPECT_TRUE(readOnly.notStored());
  EXPECT_EQ(readOnly.reason, "Permission denied");
  EXPECT_EQ(dir.read("read-only.dat"), stored);

  const ChildResult writeOnly =
      runInChild([&] { return storeInto(dir / "write-only.dat"); },
                 Privilege::Unprivileged);
  EXPECT_TRUE(writeOnly.notStored());
  EXPECT_EQ(writeOnly.reason, "Permission denied");
  ASSERT_EQ(chmod((dir / "write-only.dat").c_str(), 0644), 0);
  EXPECT_EQ(dir.read("write-only.dat"), stored);

  const ChildResult closed =
      runInChild([&] { return storeInto(dir / "closed/new.dat"); },
                 Privilege::Unprivileged);
  EXPECT_TRUE(closed.notStored());
  EXPECT_EQ(closed.reason, "Permission denied");
  EXPECT_TRUE(std::filesystem::is_empty(dir / "closed"));
}

}  // namespace
}  // namespace tambro
