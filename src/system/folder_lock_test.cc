#include "system/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "testing/scratch_directory.h"

namespace tambro {
namespace {

// Whether another open of the folder could take the lock now.
bool lockIsFree(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

TEST(FolderLockTest, HeldUntilDestroyedAndSaysWhyWhenItCannotBeHad) {
  ScratchDirectory dir;
  {
    const FolderLock lock(dir.path());
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(lockIsFree(dir.path()));
  }
  EXPECT_TRUE(lockIsFree(dir.path()));

  const FolderLock missing(dir / "missing");
  EXPECT_FALSE(missing.held());
  EXPECT_STREQ(missing.failedCall(), "open");
  EXPECT_EQ(missing.error(), ENOENT);
}

bool startsWithOwnMark(std::string_view beginning) {
  return beginning.starts_with("own");
}

// Only regular files whose names mkstemp could have made from the pattern
// go, and of them only the empty ones and those the holders' own check
// takes for theirs (shown their first bytes); names alike but not made
// from it, folders, symlinks and files of someone else's stay.
TEST(FolderLockTest, RemovesOnlyTheHoldersOwnFilesMadeFromThePattern) {
  ScratchDirectory dir;
  const std::vector<std::string> left = {".tambro-Ab09yZ", ".tambro-XXXXXX"};
  const std::vector<std::string> kept = {
      ".tambro-",        ".tambro-abcde",  ".tambro-abcdefg", ".tambro-ab.cd!",
      "x.tambro-abcdef", ".TAMBRO-abcdef", "gas.dat"};
  for (const std::string& name : left) dir.write(name, "own and long");
  for (const std::string& name : kept) dir.write(name, "own");
  dir.write(".tambro-empty0", "");
  dir.write(".tambro-users0", "the user's");
  ASSERT_EQ(mkdir((dir / ".tambro-folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("gas.dat", (dir / ".tambro-linked").c_str()), 0);

  FolderLock(dir.path())
      .removeLeftTemporaries(".tambro-XXXXXX", 3, &startsWithOwnMark);

  std::vector<std::string> expected = kept;
  expected.push_back(".tambro-folder");
  expected.push_back(".tambro-linked");
  expected.push_back(".tambro-users0");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.names(), expected);
  EXPECT_EQ(dir.read("gas.dat"), "own");

  // Without a check of their own, only the empty ones go.
  dir.write(".tambro-empty1", "");
  FolderLock(dir.path()).removeLeftTemporaries(".tambro-XXXXXX", 3, nullptr);
  EXPECT_EQ(dir.names(), expected);
}

}  // namespace
}  // namespace tambro
