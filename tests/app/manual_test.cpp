/*
 * Checks that the manual exists, that its pages link only to files beside it, and that opening it
 * hands the right address to the browser. PathOf() reverses FileAddress(), so the tests can
 * compare real paths as well as address text. A fake opener records the address in place of a
 * browser.
 */
#include "app/manual.h"

#include <regex>

#include <gmock/gmock.h>

#include "support/fake_opener.h"
#include "support/log_capture.h"

namespace qlor {
namespace {

namespace fs = std::filesystem;

/// Undoes the escapes of a file address.
Path PathOf(std::string_view address) {
    EXPECT_TRUE(address.starts_with("file:///")) << address;
    std::string path;
    for (size_t i = std::string_view("file://").size(); i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size()) {
            path += static_cast<char>(std::stoi(std::string(address.substr(i + 1, 2)), nullptr, 16));
            // Passes the two hex digits; the loop's own step passes the percent sign. For example,
            // "%23" adds one '#' (0x23).
            i += 2;
        } else {
            path += address[i];
        }
    }
    return path;
}

TEST(Manual, TheAddressNamesTheManualThatShipsWithTheProgram) {
    const Path opened = PathOf(FileAddress(ManualPath()));
    EXPECT_TRUE(opened.is_absolute()) << opened;
    EXPECT_TRUE(fs::is_regular_file(opened)) << opened;
    EXPECT_EQ(fs::canonical(opened), fs::canonical(ManualPath()));
}

TEST(Manual, AddressesEscapeWhatABrowserWouldMisread) {
    const struct {
        const char* path;
        const char* address;
    } rows[] = {
        {"/opt/qlor/assets/manual/index.html", "file:///opt/qlor/assets/manual/index.html"},
        {"/home/a b/#1?x=%.html", "file:///home/a%20b/%231%3Fx%3D%25.html"},
        {"/srv/./games/../qlör", "file:///srv/ql%C3%B6r"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FileAddress(row.path), row.address);
        // FileAddress() also resolves "." and "..", so the original path must be normalized before
        // the two can match.
        EXPECT_EQ(PathOf(row.address), Path(row.path).lexically_normal());
    }
}

TEST(Manual, EveryPictureAndPageThatItLinksIsThere) {
    const Path folder = ManualPath().parent_path();
    const std::regex link(R"((?:src|href)="([^"]*)\")");
    int links = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".html") continue;
        const std::string page = ReadFile(entry.path());
        for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.starts_with("#")) continue;
            EXPECT_FALSE(target.find("://") != std::string::npos || target.starts_with("/"))
                << entry.path().filename() << " leaves the manual for " << target;
            // Cuts the part after '#', since only the page is a file; without a '#' the whole
            // target is kept.
            const std::string file = target.substr(0, target.find('#'));
            EXPECT_TRUE(fs::is_regular_file(folder / file)) << entry.path().filename() << " links " << target;
            ++links;
        }
    }
    // Without this, a pattern that matched nothing would let the test pass unnoticed.
    EXPECT_GT(links, 10);
}

TEST(Manual, OpensInTheBrowserOrNamesTheMissingFile) {
    const TemporaryFolder bin;
    const FakeOpener opener(bin.Get());
    LogCapture log;

    ASSERT_TRUE(OpenManual());
    EXPECT_EQ(opener.Opened(), FileAddress(ManualPath()) + "\n");

    EXPECT_FALSE(OpenManual(bin / "manual/index.html"));
    EXPECT_EQ(log.Warnings((bin / "manual/index.html").string()), 1);
    EXPECT_EQ(log.Warnings(), 1);
}

}  // namespace
}  // namespace qlor
