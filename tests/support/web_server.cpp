/*
 * Answers HTTP requests on a loopback port with bytes that the test's callback makes. The
 * constructor listens before it starts the thread, so clients can connect as soon as it returns,
 * and the thread serves one connection at a time.
 */
#include "support/web_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace qlor {

WebServer::WebServer(std::function<Answer(const std::string&)> answer)
    : mAnswer(std::move(answer)), mSocket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* general = reinterpret_cast<sockaddr*>(&address);
    if (bind(mSocket, general, size) != 0 || listen(mSocket, SOMAXCONN) != 0 ||
        getsockname(mSocket, general, &size) != 0) {
        throw Error("Can't listen on the loopback address");
    }
    // The address asked for port 0, so the system chose a free one, which getsockname wrote back
    // in network byte order.
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] {
        for (int connection = 0; (connection = accept4(mSocket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            Serve(connection);
    });
}

WebServer::~WebServer() {
    // Makes accept4 fail, which ends the thread's loop. The join must come before the closing, as
    // the thread uses mSocket and mStalled until then.
    shutdown(mSocket, SHUT_RDWR);
    mThread.join();
    close(mSocket);
    for (const int connection : mStalled) close(connection);
}

std::string WebServer::Response(int status, const std::string& body, const std::string& headers) {
    return Format("HTTP/1.1 {0} Status\r\nConnection: close\r\nContent-Length: {1}\r\n{2}\r\n", status, body.size(),
                  headers) +
           body;
}

std::string WebServer::Url(const std::string& path) const { return Format("http://127.0.0.1:{0}{1}", mPort, path); }

void WebServer::Serve(int connection) {
    std::string request;
    // Stops at the blank line after the headers or at the end of input; a request body is left
    // unread.
    for (char byte = 0; !request.ends_with("\r\n\r\n") && read(connection, &byte, 1) == 1;) request += byte;
    const Answer answer = mAnswer(request);
    send(connection, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
    if (answer.thenStalls) {
        mStalled.push_back(connection);
    } else {
        close(connection);
    }
}

}  // namespace qlor
