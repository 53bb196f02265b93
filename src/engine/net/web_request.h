#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qlor {

/// One HTTP or HTTPS exchange. It follows redirects and checks certificates. The transfer runs on a thread of its own
/// and calls nothing back: the main thread polls `IsDone`, or awaits `TaskUtils::WrapWebRequest`. Destroying a request
/// cancels it.
class WebRequest {
public:
    enum class Result {
        InProgress,
        Success,
        NetworkError,  ///< No whole answer came: unreachable, cut off, timed out or untrusted.
        HttpError,     ///< The server answered with a status other than success.
        FileError,
        Cancelled,
    };

    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// `file` is replaced only once the whole body has arrived.
    static std::shared_ptr<WebRequest> GetToFile(std::string url, std::filesystem::path file);

    ~WebRequest();

    /// Starts the transfer, with the fields below as they are now. Throws when called twice.
    void Send();
    /// Ends a transfer that is under way; it is done when this returns.
    void Cancel();

    bool IsDone() const;
    /// 0..1; it stays 0 until the end if the server does not tell the length.
    float Progress() const;
    std::uint64_t DownloadedBytes() const;

    // These are empty until the request is done.
    Result Outcome() const;
    bool Succeeded() const { return Outcome() == Result::Success; }
    int StatusCode() const;
    const std::string& ErrorText() const;
    const std::string& Body() const;
    /// The case of `name` does not matter.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    std::vector<std::pair<std::string, std::string>> requestHeaders;
    /// The transfer fails when nothing arrives for this long. A slow download that keeps moving never times out.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);

private:
    struct Transfer;
    struct Response;

    WebRequest(std::string url, bool wantsBody, std::filesystem::path file);
    const Response& FinishedResponse() const;

    std::unique_ptr<Transfer> mTransfer;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace qlor
