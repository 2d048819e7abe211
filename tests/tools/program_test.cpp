#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pvword::test {
namespace {

namespace fs = std::filesystem;

// The program stands beside the tests in the build's bin folder.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "pvword"; }

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Program())) GTEST_SKIP() << "the program is built with the filter";
        char folder[] = "/tmp/pvword-program-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
    }
    void TearDown() override {
        if (!m_folder.empty()) fs::remove_all(m_folder);
    }

    Outcome Run(const std::string& arguments) const {
        const std::string command = Program().string() + " " + arguments + " >" + (m_folder / "out").string() + " 2>" +
                                    (m_folder / "err").string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(m_folder / "out"), Read(m_folder / "err")};
    }

    fs::path m_folder;
};

TEST_F(ProgramTest, AFailedConversionLeavesTheOutputAsItWas) {
    Write(m_folder / "notes.doc", "These are plain notes, not a Word document.");
    Write(m_folder / "kept.doc", "the earlier output");
    const Outcome outcome =
        Run("convert " + (m_folder / "notes.doc").string() + " " + (m_folder / "kept.doc").string() + " --no-title");
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(outcome.err.rfind("pvword: ", 0), 0u) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
    EXPECT_EQ(Read(m_folder / "kept.doc"), "the earlier output");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder)) ++files;
    EXPECT_EQ(files, 4u);  // the two documents and what the program printed: no file left half written
}

TEST_F(ProgramTest, AnUnreadableFileIsAReadError) {
    const Outcome outcome = Run("text " + (m_folder / "missing.doc").string());
    EXPECT_EQ(outcome.status, 4);
    EXPECT_EQ(outcome.err,
              "pvword: " + (m_folder / "missing.doc").string() + ": No such file or directory (error 4)\n");
}

TEST_F(ProgramTest, TheFilterDescribesItselfAndTheHelpTheCommands) {
    const Outcome info = Run("info");
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("import version 1800"), std::string::npos) << info.out;
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"info", "text", "dump", "convert", "--link-base", "exit status"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace pvword::test
