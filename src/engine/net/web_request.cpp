/*
 * Runs an HTTP transfer with libcurl on a worker thread and lets the owner poll for its outcome.
 * Send fills in a Transfer and starts its Run, which configures curl, pumps the transfer, reads
 * the status and headers and finally moves a downloaded file into place. The worker alone writes
 * the response until it sets isDone; the accessors show an empty response before that. Progress
 * travels separately, through atomic counters. Cancelling and destroying both stop the worker and
 * wait for it.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <thread>

#include <curl/curl.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

constexpr long kMostRedirects = 10;
// The longest sleep between two looks at the timeout; a stop request cuts it short.
constexpr int kPollMilliseconds = 50;

template <auto Release>
struct Releaser {
    void operator()(auto* resource) const { Release(resource); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A local static is initialised once even if several threads arrive together, and curl wants this
// done before its other calls.
void StartLibraryOnce() { [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT); }

}  // namespace

struct WebRequest::Response {
    Result result = Result::InProgress;
    int statusCode = 0;
    std::string errorText;
    std::string body;
    std::map<std::string, std::string> headers;  ///< By lower-case name.
};

/// Between `Send` and `isDone` the worker owns everything here but the atomics.
struct WebRequest::Transfer {
    using Clock = std::chrono::steady_clock;

    std::string url;
    bool wantsBody = true;
    std::filesystem::path destination;
    std::chrono::milliseconds timeout{};

    // Curl does not copy the list, so it has to outlive the easy handle. Members are destroyed in
    // reverse order, which frees easy first, then multi, then these lines.
    std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>> headerLines;
    std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>> multi;
    std::unique_ptr<CURL, Releaser<curl_easy_cleanup>> easy;
    std::array<char, CURL_ERROR_SIZE> curlError{};
    std::unique_ptr<std::FILE, FileCloser> partFile;
    Clock::time_point lastArrival;
    Response response;

    std::atomic<std::uint64_t> receivedBytes = 0;
    std::atomic<std::int64_t> expectedBytes = 0;
    std::atomic<bool> isDone = false;
    std::jthread worker;  ///< Last, so that it is joined before the rest goes.

    // The worker's whole life. The status is read before the file is finished, because an answer
    // such as 404 must count as a failure before FinishPartFile decides whether to replace the
    // destination.
    void Run(const std::stop_token& stop) {
        if (OpenPartFile()) {
            Configure();
            curl_multi_add_handle(multi.get(), easy.get());
            Pump(stop);
            ReadStatusAndHeaders();
            curl_multi_remove_handle(multi.get(), easy.get());
            FinishPartFile();
        }
        if (response.result == Result::InProgress) response.result = Result::Success;
        // Comes last: once this is set, the main thread may read the response, so the worker must
        // not touch it again.
        isDone = true;
    }

    /// The first failure is the one reported.
    void Fail(Result result, std::string text) {
        if (response.result != Result::InProgress) return;
        response.result = result;
        response.errorText = std::move(text);
    }

    // The default argument is evaluated at the call, so a call without one must directly follow
    // the operation that set errno.
    void FailWriting(std::error_code error = {errno, std::generic_category()}) {
        Fail(Result::FileError, Format("Can't write {0}: {1}", destination.string(), error.message()));
    }

    std::filesystem::path PartPath() const { return destination.string() + ".part"; }

    bool OpenPartFile() {
        if (destination.empty()) return true;
        // The "e" closes the file in any program this process launches, so a child does not
        // inherit it.
        partFile.reset(std::fopen(PartPath().c_str(), "wbe"));
        if (!partFile) FailWriting();
        return partFile != nullptr;
    }

    // Moves the finished download to its destination, or discards it if anything failed before.
    // The data is flushed to disk ahead of the rename, so that a crash can't leave the new name on
    // incomplete contents.
    void FinishPartFile() {
        if (!partFile) return;
        if (std::fflush(partFile.get()) != 0 || fsync(fileno(partFile.get())) != 0) FailWriting();
        partFile.reset();
        std::error_code error;
        if (response.result == Result::InProgress) std::filesystem::rename(PartPath(), destination, error);
        if (error) FailWriting(error);
        // After a successful rename there is nothing left to remove, and the error code is
        // ignored.
        std::filesystem::remove(PartPath(), error);
    }

    void Configure() {
        CURL* curl = easy.get();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOBODY, wantsBody ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerLines.get());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
        // A redirect must not lead from a checked connection to an open one.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                         LowerCase(url).starts_with("https:") ? "https" : "http,https");
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Curl runs off the main thread here, where its use of signals for timeouts would not be
        // thread-safe.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError.data());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        // The plus sign turns the lambda into a plain function pointer, which a variadic call
        // needs. Returning fewer bytes than were offered makes curl abort the transfer.
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char* bytes, std::size_t /*one*/, std::size_t count, void* transfer) {
                return static_cast<Transfer*>(transfer)->Receive({bytes, count}) ? count : 0;
            });
    }

    bool Receive(std::string_view bytes) {
        curl_off_t length = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // Curl gives -1 when the length is unknown, which Progress treats like 0.
        expectedBytes = length;
        receivedBytes += bytes.size();
        lastArrival = Clock::now();
        if (!partFile) {
            response.body += bytes;
        } else if (std::fwrite(bytes.data(), 1, bytes.size(), partFile.get()) != bytes.size()) {
            // Curl will then report a write error of its own, but this failure was recorded first
            // and stays.
            FailWriting();
            return false;
        }
        return true;
    }

    // Drives the transfer until curl has nothing running, the request is stopped or no body bytes
    // arrive within the timeout. The clock starts here, so connecting and waiting for the first
    // bytes count too.
    void Pump(const std::stop_token& stop) {
        // Wakes a sleeping poll at once when a stop is requested. Its destructor waits for a
        // callback in progress, so none outlives this function.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi.get()); });
        lastArrival = Clock::now();
        int running = 0;
        while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
            if (stop.stop_requested()) return Fail(Result::Cancelled, "The request was cancelled");
            if (Clock::now() - lastArrival > timeout) return Fail(Result::NetworkError, "The request timed out");
            curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        int waiting = 0;
        const CURLMsg* message = curl_multi_info_read(multi.get(), &waiting);
        // No message means that the loop ended on an error of the multi handle itself.
        const CURLcode code = message ? message->data.result : CURLE_FAILED_INIT;
        // The buffer starts zeroed, so an empty one means curl left no details and the general
        // text has to do.
        if (code != CURLE_OK) Fail(Result::NetworkError, curlError[0] ? curlError.data() : curl_easy_strerror(code));
    }

    void ReadStatusAndHeaders() {
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.statusCode = static_cast<int>(status);
        // A transfer that never got an answer has status 0 and lands here as well, but its earlier
        // failure is kept. 204 passes, while 304 counts as an error.
        if (status / 100 != 2) Fail(Result::HttpError, Format("The server answered with HTTP status {0}", status));

        constexpr int kAfterRedirects = -1;
        curl_header* header = nullptr;
        while ((header = curl_easy_nextheader(easy.get(), CURLH_HEADER, kAfterRedirects, header))) {
            // When a header is repeated, the last value replaces the earlier ones.
            response.headers[LowerCase(header->name)] = header->value;
        }
    }
};

WebRequest::WebRequest(std::string url, bool wantsBody, std::filesystem::path file)
    : mTransfer(std::make_unique<Transfer>()) {
    mTransfer->url = std::move(url);
    mTransfer->wantsBody = wantsBody;
    mTransfer->destination = std::move(file);
}

// Defined here because Transfer is incomplete in the header. Its worker is destroyed first, which
// requests a stop and joins, so this can block briefly.
WebRequest::~WebRequest() = default;

WebRequestPtr WebRequest::Head(std::string url) { return WebRequestPtr(new WebRequest(std::move(url), false, {})); }

WebRequestPtr WebRequest::Get(std::string url) { return GetToFile(std::move(url), {}); }

WebRequestPtr WebRequest::GetToFile(std::string url, std::filesystem::path file) {
    return WebRequestPtr(new WebRequest(std::move(url), true, std::move(file)));
}

void WebRequest::Send() {
    Transfer& transfer = *mTransfer;
    // The easy handle doubles as the mark that Send has run.
    if (transfer.easy) throw InvalidOperationError("The request for {0} was already sent", transfer.url);
    StartLibraryOnce();
    transfer.multi.reset(curl_multi_init());
    transfer.easy.reset(curl_easy_init());
    transfer.timeout = timeout;
    for (const auto& [name, value] : requestHeaders) {
        const std::string line = Format("{0}: {1}", name, value);
        // A line break would let one value add further header lines to the request.
        if (line.find_first_of("\r\n") != std::string::npos)
            throw ArgumentError("The header {0} holds a line break", name);
        // Appending returns the head of the list, so ownership is given up for the call and taken
        // back afterwards.
        transfer.headerLines.reset(curl_slist_append(transfer.headerLines.release(), line.c_str()));
    }
    transfer.worker = std::jthread([&transfer](const std::stop_token& stop) { transfer.Run(stop); });
}

// Assigning an empty jthread requests a stop and joins the old thread. Before Send, or after an
// earlier Cancel, there is nothing to join and this does nothing.
void WebRequest::Cancel() { mTransfer->worker = {}; }

bool WebRequest::IsDone() const { return mTransfer->isDone; }

float WebRequest::Progress() const {
    if (Succeeded()) return 1;
    const auto expected = static_cast<float>(mTransfer->expectedBytes);
    // With 50 of 200 bytes this gives 0.25.
    return expected > 0 ? std::min(static_cast<float>(DownloadedBytes()) / expected, 1.0f) : 0;
}

std::uint64_t WebRequest::DownloadedBytes() const { return mTransfer->receivedBytes; }

const WebRequest::Response& WebRequest::FinishedResponse() const {
    static const Response kNoneYet;
    return IsDone() ? mTransfer->response : kNoneYet;
}

WebRequest::Result WebRequest::Outcome() const { return FinishedResponse().result; }

int WebRequest::StatusCode() const { return FinishedResponse().statusCode; }

const std::string& WebRequest::ErrorText() const { return FinishedResponse().errorText; }

const std::string& WebRequest::Body() const { return FinishedResponse().body; }

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    const auto& headers = FinishedResponse().headers;
    const auto found = headers.find(LowerCase(name));
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace qlor
