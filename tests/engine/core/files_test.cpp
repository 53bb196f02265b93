/*
 * Checks that cleaning up after interrupted saves removes a draft only when the number in its name
 * belongs to a program that has ended.
 */
#include "engine/core/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/format.h"

namespace qlor {
namespace {

/// The number of a program that has ended.
pid_t EndedProgram() {
    const pid_t child = fork();
    // _exit skips the exit handlers and buffers inherited from the test program.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child remains as a zombie and its number still counts as
    // taken.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(Files, OnlyTheDraftsOfEndedSavesAreRemoved) {
    const TemporaryFolder folder;
    const Path file = folder / "preferences.json";
    SaveFile(file, "{}");
    const pid_t ended = EndedProgram();
    const struct {
        std::string name;
        bool kept;
    } cases[] = {{Format("preferences.json.{0}.new", ended), false},
                 {Format("preferences.json.{0}.new", getpid()), true},  // this program may be saving it now
                 {Format("other.json.{0}.new", ended), true},
                 {"preferences.json.unreadable-1", true},
                 {"preferences.json.x.new", true},
                 {"preferences.json.new", true}};
    for (const auto& draft : cases) SaveFile(folder / draft.name, "{\"cut");
    RemoveAbandonedDrafts(file);
    for (const auto& draft : cases) EXPECT_EQ(std::filesystem::exists(folder / draft.name), draft.kept) << draft.name;
    EXPECT_EQ(ReadFile(file), "{}");
}

}  // namespace
}  // namespace qlor
