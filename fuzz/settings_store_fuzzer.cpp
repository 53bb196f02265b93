// The settings store, preferences.json in the player's data folder, as a damaged disk or a hand edit may leave it. The
// game starts on it (the engine opens the store, the settings tree loads every setting from it), and quits, which
// saves. A store that can't be read at all is set aside as it was, never overwritten; whatever was read, the store
// that the game leaves behind reads back as a JSON object.

#include <nlohmann/json.hpp>

#include "app/settings/settings_manager.h"
#include "engine/engine.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "fuzz_support.h"

namespace {

bool IsObject(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    namespace fs = std::filesystem;
    const std::string_view input = fuzz::Text(data, size);
    const fuzz::Scratch& scratch = fuzz::FreshScratch();
    const Path store = scratch / "preferences.json", aside = scratch / "preferences.json.unreadable-1";
    SaveFile(store, input);
    {
        Engine engine({.dataFolder = scratch.Get()});
        SceneObject::Create("World").Add<FixedReferenceFrame>();
        SceneObject::Create("Settings").Add<SettingsManager>();
        engine.RunFrame();
    }
    if (!IsObject(input) && (!fs::exists(aside) || ReadFile(aside) != input)) {
        fuzz::Fail("an unreadable store is not kept as it was");
    }
    if (!IsObject(ReadFile(store))) fuzz::Fail("the saved store is no JSON object");
    return 0;
}
