/*
 * Runs web requests against a local server whose answers are chosen by path, including broken and
 * stalled ones. Await wraps a request in a task, which also sends it, and then runs frames until
 * the task is done, because completion is delivered by a frame. Headers and timeouts must
 * therefore be set before Await. The last tests cover TLS, cancelling, and handing an address to
 * the desktop's opener.
 */
#include "engine/net/web_request.h"

#include "engine/net/browser.h"
#include "foundation/task_utils.h"
#include "support/engine_test.h"
#include "support/environment.h"
#include "support/web_server.h"

namespace qlor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Result = WebRequest::Result;

// The zero bytes would cut the body short wherever it was handled as a C string; the text at the
// end shows that the tail arrived.
const std::string kArchive = std::string(300'000, '\0') + "end";

WebServer::Answer Answer(const std::string& request) {
    // The spaces on both sides match the whole path in the request line, as in "GET /cut
    // HTTP/1.1", and not a mere prefix.
    const auto asks = [&](const std::string& path) { return request.find(" " + path + " ") != std::string::npos; };
    const std::string whole = WebServer::Response(200, kArchive, "Last-Modified: Mon, 10 Jun 2024\r\n");
    // Only the body is cut: 150,001 of its 300,003 bytes go, while the headers still announce the
    // full length.
    const std::string half = whole.substr(0, whole.size() - kArchive.size() / 2);
    if (asks("/archive")) return {whole};
    if (asks("/moved")) return {WebServer::Response(302, "", "Location: /archive\r\nX-Old: 1\r\n")};
    if (asks("/escape")) return {WebServer::Response(302, "", "Location: file:///etc/hostname\r\n")};
    if (asks("/echo")) return {WebServer::Response(200, request)};
    if (asks("/cut")) return {half};
    if (asks("/stalled")) return {half, true};
    if (asks("/silent")) return {"", true};
    return {WebServer::Response(404, "No such thing")};
}

class Web : public EngineTest {
protected:
    /// Runs frames until `condition` holds, for ten seconds at most.
    bool Soon(const std::function<bool()>& condition) {
        // The sleep gives the server and the transfer real time between frames, which would
        // otherwise race through the limit.
        for (int frame = 0; frame < 10'000 && !condition(); ++frame) {
            std::this_thread::sleep_for(1ms);
            RunFrames(1);
        }
        return condition();
    }

    WebRequestPtr Await(const WebRequestPtr& request) {
        const Task<WebRequestPtr> task = TaskUtils::WrapWebRequest(request);
        EXPECT_TRUE(Soon([&] { return task.IsDone(); }));
        return task.Result();
    }

    // Keeps a proxy set in the environment from receiving the requests meant for the local server.
    ScopedVariable noProxy{"no_proxy", "127.0.0.1"};
    WebServer server{Answer};
    const Path file = data / "archive.zip";
};

TEST_F(Web, FetchesHeadersAndBodies) {
    const auto head = Await(WebRequest::Head(server.Url("/archive")));
    EXPECT_TRUE(head->Succeeded());
    EXPECT_EQ(head->ResponseHeader("last-MODIFIED"), "Mon, 10 Jun 2024");
    EXPECT_EQ(head->Body(), "");

    const auto get = Await(WebRequest::Get(server.Url("/moved")));
    EXPECT_TRUE(get->Body() == kArchive);
    EXPECT_EQ(get->DownloadedBytes(), kArchive.size());
    EXPECT_EQ(get->Progress(), 1);
    // Headers of the redirecting answer must not linger among those of the final one.
    EXPECT_EQ(get->ResponseHeader("X-Old"), std::nullopt);
    // A request can be sent once, and Await has already done so.
    EXPECT_THROW(get->Send(), InvalidOperationError);

    EXPECT_TRUE(Await(WebRequest::GetToFile(server.Url("/archive"), file))->Succeeded());
    EXPECT_TRUE(ReadFile(file) == kArchive);

    const auto echo = WebRequest::Get(server.Url("/echo"));
    echo->requestHeaders = {{"X-Pilot", "Ada"}};
    EXPECT_THAT(Await(echo)->Body(), HasSubstr("\r\nX-Pilot: Ada\r\n"));
}

TEST_F(Web, AFailureCompletesTheTaskAndKeepsTheOldFile) {
    // Each case gives the address, the expected outcome and a piece of the error text. The server
    // made for "/gone" is a temporary, destroyed before the loop starts, so nothing listens on its
    // port any more. A file address must be refused both directly and as the target of a redirect.
    const struct {
        std::string url;
        Result result;
        const char* text;
    } failures[] = {
        {server.Url("/missing"), Result::HttpError, "404"},
        {server.Url("/cut"), Result::NetworkError, "remaining"},
        {server.Url("/silent"), Result::NetworkError, "timed out"},
        {server.Url("/stalled"), Result::NetworkError, "timed out"},
        {WebServer(Answer).Url("/gone"), Result::NetworkError, "connect"},
        {"file:///etc/hostname", Result::NetworkError, "file"},
        {server.Url("/escape"), Result::NetworkError, "file"},
    };
    SaveFile(file, "old");
    for (const auto& [url, result, text] : failures) {
        const auto request = WebRequest::GetToFile(url, file);
        // Only the cases that wait for a timeout get a short one, so a slow machine cannot turn
        // the others into timeouts. The string_view makes this a comparison of text, not of
        // pointers.
        if (text == std::string_view("timed out")) request->timeout = 100ms;
        EXPECT_EQ(Await(request)->Outcome(), result) << url;
        EXPECT_THAT(request->ErrorText(), HasSubstr(text)) << url;
        EXPECT_EQ(ReadFile(file), "old") << url;
        // The partial download must be gone too, not just kept away from the old file.
        EXPECT_FALSE(exists(data / "archive.zip.part")) << url;
    }
    const auto unwritable = Await(WebRequest::GetToFile(server.Url("/archive"), data / "no/folder.zip"));
    EXPECT_EQ(unwritable->Outcome(), Result::FileError);
    EXPECT_THAT(unwritable->ErrorText(), HasSubstr("folder.zip"));
}

TEST_F(Web, RefusesACertificateThatNobodyVouchesFor) {
    // Port 0 lets the system pick a free port. The server leaves after one connection, or after
    // ten seconds if none comes, so pclose, which waits for it, cannot hang.
    const std::string command =
        "cd '" + data.Get().string() +
        "' && openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -keyout key -out cert"
        " && timeout 10 openssl s_server -accept 127.0.0.1:0 -naccept 1 -www -key key -cert cert";
    std::FILE* tlsServer = popen(("(" + command + ") 2>/dev/null").c_str(), "r");
    int port = 0;
    char line[100];
    while (port == 0 && std::fgets(line, sizeof line, tlsServer)) std::sscanf(line, "ACCEPT 127.0.0.1:%d", &port);

    const auto request = Await(WebRequest::Get(Format("https://127.0.0.1:{0}/", port)));
    pclose(tlsServer);
    EXPECT_EQ(request->Outcome(), Result::NetworkError);
    EXPECT_THAT(request->ErrorText(), HasSubstr("self-signed certificate"));
}

TEST_F(Web, ShowsProgressAndCanBeCancelled) {
    const auto request = WebRequest::Get(server.Url("/stalled"));
    const Task<WebRequestPtr> task = TaskUtils::WrapWebRequest(request);
    // The server stops after 150,002 of 300,003 body bytes, so progress settles at a half and the
    // request stays open.
    ASSERT_TRUE(Soon([&] { return request->Progress() >= 0.5f; }));
    EXPECT_NEAR(request->Progress(), 0.5f, 1e-3f);
    EXPECT_EQ(request->Outcome(), Result::InProgress);

    request->Cancel();
    EXPECT_EQ(request->Outcome(), Result::Cancelled);
    EXPECT_FALSE(task.IsDone()) << "only a frame completes it";
    RunFrames(1);
    EXPECT_TRUE(task.IsDone());
}

TEST_F(Web, TheBrowserGetsTheAddressUntouchedByAShell) {
    SaveFile(data / "xdg-open", "#!/bin/sh\necho \"$#:$1\" > \"$0.log\"\n");
    permissions(data / "xdg-open", std::filesystem::perms::owner_all);
    const ScopedVariable path("PATH", data.Get());
    // A shell would run the substitution and split at the space and the semicolon; the log must
    // show one unchanged argument.
    const std::string url = "https://example.org/manual/?a=$(false) b;c";
    ASSERT_TRUE(OpenInBrowser(url));
    const Path opened = data / "xdg-open.log";
    EXPECT_TRUE(Soon([&] { return exists(opened) && ReadFile(opened) == "1:" + url + "\n"; }));

    EXPECT_FALSE(OpenInBrowser("/etc/hostname"));
    // This folder is never made, so no opener can be found.
    const ScopedVariable noOpener("PATH", data / "empty");
    EXPECT_FALSE(OpenInBrowser(url));
    EXPECT_EQ(log.Warnings(), 2);
}

}  // namespace
}  // namespace qlor
