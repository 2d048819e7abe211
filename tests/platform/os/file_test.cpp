/*
 * Exercises the file functions on a scratch file and on handles that name no file, then checks how
 * the scratch file itself is created and removed. Reads, writes, seeks and truncation share one
 * file position, so the calls in the first test depend on their order. TemporaryDirectory
 * redirects TMPDIR for a scope, which lets the later tests look at the directory that was used.
 */
#include "platform/os/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/bytes.h"

namespace pvword::os {
namespace {

TEST(File, ReadsFromThePositionAndWritesAndCutsThere) {
    const std::optional<ScratchFile> scratch = ScratchFile::Create();
    ASSERT_TRUE(scratch);
    const FileHandle file = scratch->Handle();
    ASSERT_TRUE(WriteBytes(file, test::Ascii("0123456789")));
    EXPECT_EQ(FileSize(file), 10u);
    EXPECT_EQ(Seek(file, 4, SeekOrigin::kStart), 4u);
    Bytes rest(10);
    // Only the bytes from 4 to 9 are left, so a buffer of 10 gets a short count, which is no
    // error. At the end of the file the count is 0, distinct from the nullopt of a failure.
    EXPECT_EQ(ReadBytes(file, rest), 6u);
    rest.resize(6);
    EXPECT_EQ(rest, test::Ascii("456789"));
    EXPECT_EQ(ReadBytes(file, rest), 0u);
    EXPECT_EQ(Seek(file, -3, SeekOrigin::kEnd), 7u);
    ASSERT_TRUE(TruncateAtPosition(file));
    EXPECT_EQ(FileSize(file), 7u);
    EXPECT_EQ(Seek(file, -1, SeekOrigin::kStart), std::nullopt);
}

TEST(File, BadHandlesFailWithoutHarm) {
    Bytes bytes(4);
    // Cut down to an int, 1 << 40 would become 0, which is standard input, so the range has to be
    // checked before the cast. 999999 fits an int but is not open.
    for (const FileHandle bad : {kNoFile, FileHandle{1} << 40, FileHandle{999999}}) {
        EXPECT_EQ(ReadBytes(bad, bytes), std::nullopt);
        EXPECT_FALSE(WriteBytes(bad, bytes));
        EXPECT_EQ(FileSize(bad), std::nullopt);
        EXPECT_EQ(Seek(bad, 0, SeekOrigin::kCurrent), std::nullopt);
        EXPECT_FALSE(TruncateAtPosition(bad));
    }
    // With nothing to write, the handle does not matter.
    EXPECT_TRUE(WriteBytes(kNoFile, {}));
}

// Runs with the temporary directory pointed elsewhere, and puts it back.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const char* directory) {
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TMPDIR")) m_old = old;
        setenv("TMPDIR", directory, 1);
    }
    ~TemporaryDirectory() {
        // An empty value is treated like an unset variable, so a TMPDIR that was set but empty
        // ends up unset.
        if (m_old.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

TEST(ScratchFile, IsOwnersOnlyAndLeavesNothingBehind) {
    // A writable array, since mkdtemp puts the name it chose in place of the Xs.
    char directory[] = "/tmp/pvword-scratch-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    {
        const TemporaryDirectory chosen(directory);
        std::optional<ScratchFile> scratch = ScratchFile::Create();
        ASSERT_TRUE(scratch);
        struct stat status {};
        ASSERT_EQ(fstat(static_cast<int>(scratch->Handle()), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_EQ(status.st_nlink, 0u);  // no name to find it by, even while it is open
        EXPECT_TRUE(std::filesystem::is_empty(directory));
        // Kept beyond the reset, so that fcntl can show the descriptor itself was closed.
        const FileHandle handle = scratch->Handle();
        scratch.reset();
        EXPECT_EQ(fcntl(static_cast<int>(handle), F_GETFD), -1);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory));
    std::filesystem::remove(directory);
}

TEST(ScratchFile, AMissingTemporaryDirectoryIsPassedOver) {
    const TemporaryDirectory chosen("/nonexistent/pvword");
    EXPECT_TRUE(ScratchFile::Create());
}

}  // namespace
}  // namespace pvword::os
