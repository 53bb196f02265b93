/*
 * Holds textures by path and keeps their counted bytes near a limit. A request finds or makes an
 * entry, and its texture arrives at once through LoadNow or in a later frame through the loader's
 * queue; both ways end in Assign, which does the counting. Reading a lazy entry or completing a
 * request moves the entry to the front of a linked list, and _purge releases entries from the
 * back. The cache, list, byte count and reader sit in one State per engine, while the worker gets
 * copies.
 */
#include "terrain/managed_texture.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/names.h"
#include "engine/core/per_engine.h"
#include "engine/render/image.h"
#include "engine/time/time.h"

namespace qlor::rendering {

// The list links are raw pointers: the path cache owns the entries, so an entry has to leave the
// list before the cache lets it go.
struct ManagedTexture::State {
    std::unordered_map<std::string, Ptr> mTextureCache;
    std::int64_t mTotalBytes = 0;
    ManagedTexture* mFirst = nullptr;  ///< Most recently used.
    ManagedTexture* mLast = nullptr;   ///< Least recently used: purged first.
    Reader reader;
};

ManagedTexture::State& ManagedTexture::Shared() { return PerEngine<State>(); }

namespace {

bool IsElevation(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    // Compares just the nine characters after the last slash: "a/b/elevation_3.png" is tested from
    // index 4 and matches, while "elevation/red.png" is tested from "red.png" and does not.
    return path.compare(slash == std::string::npos ? 0 : slash + 1, 9, "elevation") == 0;
}

}  // namespace

ManagedTexture::TexturePtr ManagedTexture::ReadTexture(const AssetBundlePtr& bundle, const std::string& path) {
    const bool data = IsElevation(path);
    // The collider reads the elevation; the colours are only drawn, and need not stay beside the device's copy.
    const TextureOptions options{.format = data ? TextureFormat::Rgba8 : TextureFormat::Srgba8,
                                 .mipmaps = !data,
                                 .sampling = {.filter = data ? TextureFilter::Bilinear : TextureFilter::Trilinear},
                                 .readable = data};
    if (!bundle) {
        const qlor::Path file = AssetPath(path);
        if (!exists(file)) return nullptr;
        return LoadTexture(file, options);
    }
    if (!bundle->Contains(path)) return nullptr;
    auto texture = std::make_shared<Texture>(LoadImage(*bundle, path), options);
    texture->name = path;
    return texture;
}

std::int64_t ManagedTexture::ComputeSizeInBytes(TextureFormat format, int width, int height, int mipCount) {
    float bitsPerPixel = 0;
    switch (format) {
        case TextureFormat::R8: bitsPerPixel = 8; break;
        case TextureFormat::Rgba8:
        case TextureFormat::Srgba8: bitsPerPixel = 32; break;
        case TextureFormat::RgbaHalf: bitsPerPixel = 64; break;
        case TextureFormat::RgbaFloat: bitsPerPixel = 128; break;
        default: throw InvalidOperationError("Unknown TextureFormat: {0}", EnumName(format));
    }
    double sum = 0;
    // A 256 × 256 Rgba8 texture with 9 levels gives 262144 + 65536 + … + 4 = 349524 bytes. A mip
    // count of 0 still counts the full-size level.
    for (int level = 0; level < std::max(1, mipCount); ++level) {
        sum += double(bitsPerPixel * float(width * height) * 0.125f);
        width /= 2;
        height /= 2;
    }
    return static_cast<std::int64_t>(sum);
}

// Creation and the path cache.

ManagedTexture::ManagedTexture(std::string path, AssetBundlePtr assetBundle, bool loadImmediately)
    : Path(std::move(path)), mDoNotPurge(loadImmediately), mAssetBundle(std::move(assetBundle)) {}

ManagedTexture::Ptr ManagedTexture::LoadImmediately(const std::string& path, const AssetBundlePtr& assetBundle) {
    auto& cache = Shared().mTextureCache;
    if (const auto found = cache.find(path); found != cache.end()) return found->second;
    auto entry = std::make_shared<ManagedTexture>(path, assetBundle, true);
    // Stored before the load, so that a missing or damaged asset keeps its entry and a later call
    // returns it without another read. The path alone is the key: on a hit `assetBundle` is
    // ignored.
    cache.emplace(path, entry);
    entry->LoadNow();
    _purge();
    return entry;
}

ManagedTexture::Ptr ManagedTexture::LoadLater(const std::string& path, const AssetBundlePtr& assetBundle) {
    auto& cache = Shared().mTextureCache;
    if (const auto found = cache.find(path); found != cache.end()) return found->second;
    auto entry = std::make_shared<ManagedTexture>(path, assetBundle, false);
    cache.emplace(path, entry);
    if (forceLoadImmediately) {
        entry->LoadNow();
        _purge();
    }
    return entry;
}

ManagedTexture::Ptr ManagedTexture::LoadAsync(const std::string& path, const AssetBundlePtr& assetBundle) {
    Ptr entry = LoadLater(path, assetBundle);
    AsyncTextureLoader::SharedInstance()->Enqueue(entry);
    return entry;
}

void ManagedTexture::Clear() {
    State& state = Shared();
    while (state.mFirst) state.mFirst->Unload();
    // Comes after the loop, which still follows raw pointers to entries that this map may be the
    // last to own.
    state.mTextureCache.clear();
    state.mTotalBytes = 0;
}

std::int64_t ManagedTexture::TotalBytes() { return Shared().mTotalBytes; }

std::vector<ManagedTexture::Ptr> ManagedTexture::RecencyList() {
    std::vector<Ptr> list;
    for (ManagedTexture* entry = Shared().mFirst; entry; entry = entry->mNext)
        list.push_back(entry->shared_from_this());
    return list;
}

void ManagedTexture::SetReader(Reader reader) { Shared().reader = std::move(reader); }

// Loading and releasing one entry.

ManagedTexture::TexturePtr ManagedTexture::ReadNow() {
    const Reader& reader = Shared().reader;
    return reader ? reader(mAssetBundle, Path) : ReadTexture(mAssetBundle, Path);
}

ManagedTexture::TexturePtr ManagedTexture::Texture2D() {
    if (mTexture2D && !mDoNotPurge) _moveToFront();
    return mTexture2D;
}

std::int64_t ManagedTexture::sizeInBytes() {
    if (mSizeInBytes != 0 || !mTexture2D) return mSizeInBytes;
    mSizeInBytes =
        ComputeSizeInBytes(mTexture2D->Format(), mTexture2D->Width(), mTexture2D->Height(), mTexture2D->MipCount());
    return mSizeInBytes;
}

void ManagedTexture::Assign(TexturePtr texture) {
    mTexture2D = std::move(texture);
    // A format that can't be counted throws from sizeInBytes before the sum changes, so dropping
    // the texture leaves the entry as it was, without texture or bytes.
    try {
        Shared().mTotalBytes += sizeInBytes();
    } catch (...) {
        mTexture2D.reset();
        throw;
    }
}

void ManagedTexture::MarkFailed(const std::exception& error) {
    mFailed = true;
    LogError("[ManagedTexture] {0} is not used: {1}", Path, error);
}

void ManagedTexture::Load() {
    if (mTexture2D || mIsEnqueued || mFailed) return;
    AsyncTextureLoader::SharedInstance()->Enqueue(shared_from_this());
}

void ManagedTexture::LoadNow() {
    if (mTexture2D || mFailed) return;
    try {
        // A null result means no such asset and is not marked as a failure, so a later Load or
        // LoadNow tries again.
        if (TexturePtr texture = ReadNow()) Assign(std::move(texture));
    } catch (const std::exception& error) {
        MarkFailed(error);
    }
}

void ManagedTexture::Unload() {
    if (mTexture2D) {
        Shared().mTotalBytes -= sizeInBytes();
        mSizeInBytes = 0;
        mTexture2D.reset();
    } else if (mIsEnqueued) {
        AsyncTextureLoader::SharedInstance()->Dequeue(*this);
    }
    if (!mDoNotPurge) _removeFromLinkedList();
}

// The recency list.

void ManagedTexture::_moveToFront() {
    State& state = Shared();
    if (state.mFirst == this) return;
    _removeFromLinkedList();
    mNext = state.mFirst;
    if (state.mFirst) state.mFirst->mPrev = this;
    state.mFirst = this;
    if (!state.mLast) state.mLast = this;
}

// Does nothing to an entry that is not on the list: both links are null and neither end points at
// it.
void ManagedTexture::_removeFromLinkedList() {
    State& state = Shared();
    if (mPrev) mPrev->mNext = mNext;
    if (mNext) mNext->mPrev = mPrev;
    if (state.mFirst == this) state.mFirst = mNext;
    if (state.mLast == this) state.mLast = mPrev;
    mNext = mPrev = nullptr;
}

// Stops when the list is empty even if the total is still above the limit: immediate entries and
// lazy ones loaded but not yet read are counted without being listed.
void ManagedTexture::_purge() {
    State& state = Shared();
    while (state.mTotalBytes > mMaxMemoryUsage && state.mLast) state.mLast->Unload();
}

// The loader.

void ManagedTexture::AsyncTextureLoader::Enqueue(const Ptr& managedTexture) {
    mQueue.push_back(managedTexture);
    managedTexture->mIsEnqueued = true;
}

void ManagedTexture::AsyncTextureLoader::Dequeue(ManagedTexture& managedTexture) {
    // A running request can't be called off, so its result is marked for dropping. mIsEnqueued
    // stays true until Complete runs, so a Load before then queues nothing.
    if (mCurrentTexture.get() == &managedTexture) {
        mKillCurrentTexture = true;
        return;
    }
    // Removes every copy, as LoadAsync can queue one entry several times.
    std::erase_if(mQueue, [&](const Ptr& queued) { return queued.get() == &managedTexture; });
    managedTexture.mIsEnqueued = false;
}

void ManagedTexture::AsyncTextureLoader::Step() {
    ++mFrame;
    if (mCurrentTexture) Complete();
    IssueNext();
}

// A failed completion is logged once and its entry marked, so that the loader goes on with the next request.
void ManagedTexture::AsyncTextureLoader::Complete() {
    const Ptr entry = std::exchange(mCurrentTexture, nullptr);
    const auto request = std::exchange(mCurrentRequest, {});
    entry->mIsEnqueued = false;
    // Even a dropped request is waited for: the last future of a std::async call blocks in its
    // destructor until the worker ends.
    if (std::exchange(mKillCurrentTexture, false)) return;
    try {
        // Waits if the worker is still decoding, and rethrows here whatever the reader threw
        // there.
        TexturePtr texture = request.get();
        if (!texture || entry->mTexture2D) return;
        entry->Assign(std::move(texture));
        entry->_moveToFront();
        _purge();
    } catch (const std::exception& error) {
        entry->MarkFailed(error);
    }
}

void ManagedTexture::AsyncTextureLoader::IssueNext() {
    if (mQueue.empty()) return;
    mCurrentTexture = mQueue.front();
    mQueue.pop_front();
    Reader reader = Shared().reader;
    if (!reader) reader = &ManagedTexture::ReadTexture;
    // The worker gets its own copies of the reader, bundle and path, so a SetReader on the main
    // thread can't change what it is using.
    mCurrentRequest =
        std::async(std::launch::async, [reader, bundle = mCurrentTexture->mAssetBundle, path = mCurrentTexture->Path] {
            return reader(bundle, path);
        }).share();
    mCurrentTime = Time::Now();
}

}  // namespace qlor::rendering
