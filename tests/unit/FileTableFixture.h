#pragma once
// A running table whose working folder is a fresh temporary folder, so that "option.vnk" and
// every other options file of a test live and die with the test.
#include "TableFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

class TempFolder {
  public:
    TempFolder() : FOld(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vbj-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
        std::filesystem::current_path(FPath);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::current_path(FOld, ignored);
        std::filesystem::remove_all(FPath, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::filesystem::path &Path() const { return FPath; }

  private:
    std::filesystem::path FOld, FPath;
};

inline void WriteFile(const std::string &name, const std::string &bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The options file of the worked example: 6 decks, surrender on, surrender against an ace off,
// jokers on, double on 9-10-11, flashing prompt on, English, teal on navy. 108 bytes.
inline const std::string kExampleOptions = "Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\n"
                                           "Flash=1\r\nlng=1\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n";

class FileTableTest : public TableTest {
  protected:
    std::unique_ptr<TempFolder> folder;

    void SetUp() override {
        folder = std::make_unique<TempFolder>();
        TableTest::SetUp();
    }
    void TearDown() override {
        TableTest::TearDown();
        app.reset();
        folder.reset();
    }

    // Starts the program again with this "option.vnk" in the working folder.
    void RestartWith(const std::string &optionFile) {
        WriteFile("option.vnk", optionFile);
        host.messages.clear();
        Start();
    }

    TOptionsForm &Options() { return app->OptionsForm; }
    TEditForm &Edit() { return app->EditForm; }
    TAboutForm &About() { return app->AboutForm; }
};
