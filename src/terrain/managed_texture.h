#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/asset_bundle.h"
#include "engine/render/resources/texture.h"
#include "foundation/singleton.h"

namespace qlor::rendering {

/// The memory-bounded cache of the terrain's tile textures. One entry stands for one texture asset, by its path in an
/// asset bundle (or in the project's assets when there is no bundle). An immediate entry is loaded when it is made and
/// kept for the run; a lazy one is loaded when the terrain asks, at once (`LoadNow`) or by the per-frame
/// `AsyncTextureLoader` (`Load`). Loaded lazy entries sit on a recency list, and whenever the counted bytes of the
/// loaded textures pass `mMaxMemoryUsage` (256 MiB) the least recently used ones are released until they fit.
///
/// Entries are shared: the path cache and the tile database hold them, and a render record that holds an entry's
/// texture keeps that texture alive after a purge has released it from here. All state lives with the running engine
/// (each engine, so each test, starts empty). Main thread only.
class ManagedTexture : public std::enable_shared_from_this<ManagedTexture> {
public:
    using Ptr = std::shared_ptr<ManagedTexture>;
    using TexturePtr = std::shared_ptr<Texture>;
    /// The engine's synchronous load of one texture asset: the texture, or null when there is no such asset. Throws
    /// for a damaged asset. It may run on a worker thread, so it must touch no shared state.
    using Reader = std::function<TexturePtr(const AssetBundlePtr& bundle, const std::string& path)>;

    class AsyncTextureLoader;

    static constexpr std::int64_t mMaxMemoryUsage = 268435456;

    /// The cached entry for `path`, whatever its kind; else a new immediate entry, loaded now and counted.
    static Ptr LoadImmediately(const std::string& path, const AssetBundlePtr& assetBundle);
    /// The cached entry for `path`; else a new lazy entry without a texture (loaded now if `forceLoadImmediately`).
    static Ptr LoadLater(const std::string& path, const AssetBundlePtr& assetBundle);
    /// `LoadLater`, then queues the entry whether or not it is loaded or queued already.
    static Ptr LoadAsync(const std::string& path, const AssetBundlePtr& assetBundle);
    /// Releases every lazy texture, forgets every entry and sets the count to 0.
    static void Clear();

    /// Counted bytes of the loaded textures.
    static std::int64_t TotalBytes();
    /// Lazy entries from the most to the least recently used.
    static std::vector<Ptr> RecencyList();
    /// Replaces the engine's load, as a test does; null restores `ReadTexture`.
    static void SetReader(Reader reader);
    /// Decodes a PNG or JPEG asset. A file whose name starts with "elevation" holds data: linear, no mipmaps, so that
    /// its texels are decoded before they are filtered. Any other is a colour picture: sRGB with mipmaps.
    static TexturePtr ReadTexture(const AssetBundlePtr& bundle, const std::string& path);

    /// Every entry made afterwards is loaded when it is made; lazy entries stay purgeable.
    static inline bool forceLoadImmediately = false;

    ManagedTexture(std::string path, AssetBundlePtr assetBundle, bool loadImmediately);

    const std::string Path;

    /// The texture or null. Reading a loaded lazy entry makes it the most recently used.
    TexturePtr Texture2D();
    /// Bytes of the texture and all its mip levels, computed once; 0 without a texture.
    std::int64_t sizeInBytes();
    /// Queues the entry unless it holds a texture, is queued or in flight, or has failed.
    void Load();
    /// Loads the texture at once unless it holds one (or has failed), and counts it. Neither moves nor purges.
    void LoadNow();
    /// Releases the texture and uncounts it, or takes the entry out of the loader; a lazy entry leaves the list.
    void Unload();

    bool IsLoaded() const { return mTexture2D != nullptr; }
    bool IsEnqueued() const { return mIsEnqueued; }
    bool IsImmediate() const { return mDoNotPurge; }
    /// Its asset could not be made into a texture; it is not asked for again.
    bool HasFailed() const { return mFailed; }

    /// Bits per texel of `format`, mip levels summed from the full size down. Throws InvalidOperationError
    /// "Unknown TextureFormat: {0}" for a format the cache can't count.
    static std::int64_t ComputeSizeInBytes(TextureFormat format, int width, int height, int mipCount);

private:
    friend class AsyncTextureLoader;
    struct State;
    static State& Shared();

    TexturePtr ReadNow();
    /// Gives the entry `texture` and counts it once.
    void Assign(TexturePtr texture);
    void MarkFailed(const std::exception& error);
    void _moveToFront();
    void _removeFromLinkedList();
    static void _purge();

    TexturePtr mTexture2D;
    bool mDoNotPurge;
    AssetBundlePtr mAssetBundle;
    bool mIsEnqueued = false;
    bool mFailed = false;
    std::int64_t mSizeInBytes = 0;
    ManagedTexture* mNext = nullptr;  ///< Less recently used.
    ManagedTexture* mPrev = nullptr;  ///< More recently used.
};

/// Loads queued entries one at a time, in the order they were queued: each frame it takes the result of the request
/// in flight and issues the next one. A request decodes on a worker thread and is taken in the next frame, so a run
/// repeats frame for frame.
class ManagedTexture::AsyncTextureLoader : public Component {
public:
    static constexpr SingletonAttribute kSingleton{};
    static Handle<AsyncTextureLoader> SharedInstance() { return Singleton<AsyncTextureLoader>::INSTANCE(); }

    /// Appends `managedTexture` to the queue.
    void Enqueue(const Ptr& managedTexture);
    /// Takes the entry out of the queue, or has the result of its request in flight thrown away.
    void Dequeue(ManagedTexture& managedTexture);

    int QueueLength() const { return static_cast<int>(mQueue.size()); }
    const ManagedTexture* CurrentTexture() const { return mCurrentTexture.get(); }

    /// The per-frame step: takes a finished request, then issues the next.
    void Step();

protected:
    void OnUpdate() override { Step(); }

private:
    void Complete();
    void IssueNext();

    std::shared_future<TexturePtr> mCurrentRequest;
    Ptr mCurrentTexture;
    double mCurrentTime = 0;
    std::deque<Ptr> mQueue;
    int mFrame = 0;
    bool mKillCurrentTexture = false;
};

}  // namespace qlor::rendering
