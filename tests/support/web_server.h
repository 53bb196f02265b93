#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qlor {

/// A web server on the loopback address, for as long as this exists.
class WebServer {
public:
    struct Answer {
        std::string bytes;        ///< Sent as they are.
        bool thenStalls = false;  ///< Keeps the connection open and silent instead of closing it.
    };

    /// `answer` gets the request line and the headers. It is called on the server's thread.
    explicit WebServer(std::function<Answer(const std::string& request)> answer);
    ~WebServer();

    /// A whole response. Each of `headers` ends in "\r\n".
    static std::string Response(int status, const std::string& body, const std::string& headers = "");

    std::string Url(const std::string& path) const;

private:
    void Serve(int connection);

    std::function<Answer(const std::string&)> mAnswer;
    int mSocket;
    int mPort = 0;
    std::vector<int> mStalled;
    std::thread mThread;
};

}  // namespace qlor
