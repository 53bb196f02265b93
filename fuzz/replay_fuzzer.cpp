// A stored replay, as gzip-compressed JSON or as plain JSON (taken as gzip when it starts with gzip's magic). A damaged
// one is an Error that says so; one that is read writes itself out again and reads back the same.

#include "engine/core/error.h"
#include "flight/replay/serializable_replay.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    const std::string_view bytes = fuzz::Text(data, size);
    const bool gzip = bytes.starts_with("\x1f\x8b");
    SerializableReplay replay;
    try {
        replay = gzip ? SerializableReplay::DeserializeFromGZippedJson(bytes)
                      : SerializableReplay::DeserializeFromJson(bytes);
    } catch (const Error& error) {
        const std::string_view message = error.what();
        if (!message.starts_with("The replay is damaged") && !message.starts_with("The gzip data")) {
            fuzz::Fail(Format("the error \"{0}\" does not say that the replay is damaged", message));
        }
        return 0;
    }
    if (SerializableReplay::DeserializeFromJson(replay.SerializeToJson()) != replay) {
        fuzz::Fail("the replay does not read back as it was written");
    }
    return 0;
}
