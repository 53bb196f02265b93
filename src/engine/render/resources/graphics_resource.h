#pragma once

#include <memory>
#include <string>

namespace qlor {

/// What a back end keeps on the graphics device for one resource.
class DeviceCopy {
public:
    virtual ~DeviceCopy() = default;
};

/// Base of textures, meshes and buffers. A resource is plain data that can be made and dropped on any thread, with or
/// without a graphics context; the back end uploads it when it is first drawn. Resources are held by `shared_ptr`,
/// and a queued draw shares them, so dropping one in mid-frame is safe.
class GraphicsResource {
public:
    GraphicsResource() = default;
    GraphicsResource(const GraphicsResource&) = delete;
    GraphicsResource& operator=(const GraphicsResource&) = delete;
    virtual ~GraphicsResource() = default;

    std::string name;

    /// Counts changes of the content, so that the back end knows when its copy is stale.
    unsigned Version() const { return mVersion; }

    /// The back end's own slot.
    mutable std::unique_ptr<DeviceCopy> deviceCopy;

protected:
    void MarkChanged() { ++mVersion; }

private:
    unsigned mVersion = 1;
};

}  // namespace qlor
