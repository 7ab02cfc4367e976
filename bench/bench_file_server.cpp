// Serves files on a loopback port at /drive/v3/files/<id> until stopped, the way a static web
// server or a CDN does, for the installation benchmarks: the launcher and its peer fetch the same
// files from this same server. One range a request is answered (206, or 416 past the end), with
// ETag, Last-Modified and If-Range; several ranges get the whole file.
// Usage: bench_file_server [OPTIONS] FILE ID [FILE ID ...] PORT_FILE
//   --rate-per-connection RATE  at most RATE bytes a second on each connection (8M = 8,000,000)
//   --delay-ms D                answer as across a link of D ms each way: a connection's first
//                               answer starts 4·D after the request came (handshake and round
//                               trip), later ones 2·D (for kernels without netem)
//   --cut-once-at FRACTION      the first response of the first FILE that would pass this share
//                               of it closes its connection there
//   --sent-file PATH            on SIGTERM or SIGINT, write "ID BODY_BYTES_SENT SIZE" a file there
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <pthread.h>
#include <string>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Served {
    std::string id, path, etag, lastModified;
    long long size = 0;
    long long cutAt = -1;
    std::atomic<bool> cut{false};
    std::atomic<long long> sent{0};
};

struct Options {
    double rate = 0; // bytes a second a connection; 0: no cap
    int delayMs = 0;
    double cutOnceAt = 0;
    std::string sentFile;
};

Options options;
std::map<std::string, std::unique_ptr<Served>> served; // by path; filled before the first connection

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string httpDate(time_t when) {
    char text[64];
    tm parts{};
    gmtime_r(&when, &parts);
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return text;
}

bool sendAll(int socket, const std::string& text) {
    return send(socket, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

// Body bytes [first, end) of the file, paced to the cap from the response's start; false when
// the connection broke or was cut.
bool sendBody(int socket, Served& file, long long first, long long end) {
    const int fd = open(file.path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const long long stop = (file.cutAt >= first && file.cutAt < end && !file.cut.exchange(true)) ? file.cutAt : end;
    const auto start = std::chrono::steady_clock::now();
    off_t offset = first;
    bool whole = true;
    while (offset < stop) {
        const long long piece = std::min<long long>(stop - offset, options.rate > 0 ? 64 * 1024 : 1 << 20);
        const ssize_t sent = sendfile(socket, fd, &offset, piece);
        if (sent <= 0) {
            whole = false;
            break;
        }
        file.sent += sent;
        if (options.rate > 0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>((offset - first) / options.rate));
    }
    close(fd);
    return whole && stop == end;
}

struct Request {
    std::string method, path, version;
    std::map<std::string, std::string> headers; // names in lower case
};

// Reads one request head; false at the end of the connection.
bool readRequest(int socket, std::string& buffer, Request& request) {
    size_t end;
    while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
        char chunk[4096];
        const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0 || buffer.size() > 65536)
            return false;
        buffer.append(chunk, size_t(got));
    }
    const std::string head = buffer.substr(0, end);
    buffer.erase(0, end + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t space1 = first.find(' '), space2 = first.rfind(' ');
    if (space1 == std::string::npos || space2 == space1)
        return false;
    request = {first.substr(0, space1), first.substr(space1 + 1, space2 - space1 - 1), first.substr(space2 + 1), {}};
    request.path = request.path.substr(0, request.path.find('?'));
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line =
            head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const size_t colon = line.find(':'), value = line.find_first_not_of(' ', colon + 1);
        if (colon != std::string::npos && value != std::string::npos)
            request.headers[lower(line.substr(0, colon))] = line.substr(value);
        lineEnd = next;
    }
    return true;
}

std::string header(const Request& request, const std::string& name) {
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
}

// One range "bytes=A-B", "bytes=A-" or "bytes=-N" of a file of `size` bytes: [first, end).
// Returns false when the header is absent or not one range (then the whole file is sent).
bool parseRange(const std::string& header, long long size, long long& first, long long& end) {
    if (header.rfind("bytes=", 0) != 0 || header.find(',') != std::string::npos)
        return false;
    const std::string spec = header.substr(6);
    const size_t dash = spec.find('-');
    if (dash == std::string::npos)
        return false;
    const std::string a = spec.substr(0, dash), b = spec.substr(dash + 1);
    if (a.empty() && b.empty())
        return false;
    if (a.empty()) { // the last N bytes
        first = std::max(0LL, size - std::atoll(b.c_str()));
        end = size;
        return true;
    }
    first = std::atoll(a.c_str());
    end = b.empty() ? size : std::min(size, std::atoll(b.c_str()) + 1);
    return b.empty() || end > first || first >= size;
}

// Answers one request; false when the connection is to close.
bool answer(int socket, const Request& request) {
    const bool keepAlive = request.version == "HTTP/1.1" && lower(header(request, "connection")) != "close";
    const std::string connection = keepAlive ? "" : "Connection: close\r\n";
    const auto found = served.find(request.path);
    if (found == served.end() || (request.method != "GET" && request.method != "HEAD"))
        return sendAll(socket,
                       std::string(found == served.end() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 405 Not Allowed") +
                           "\r\nContent-Length: 0\r\n" + connection + "\r\n") &&
               keepAlive;
    Served& file = *found->second;
    long long first = 0, end = file.size;
    const std::string ifRange = header(request, "if-range");
    const bool validatorHolds = ifRange.empty() || ifRange == file.etag || ifRange == file.lastModified;
    const bool ranged = validatorHolds && parseRange(header(request, "range"), file.size, first, end);
    std::string head = "HTTP/1.1 200 OK\r\n";
    if (ranged && first >= file.size)
        return sendAll(socket, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" +
                                   std::to_string(file.size) + "\r\nContent-Length: 0\r\n" + connection + "\r\n") &&
               keepAlive;
    if (ranged)
        head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(first) + "-" +
               std::to_string(end - 1) + "/" + std::to_string(file.size) + "\r\n";
    head += "Content-Type: application/zip\r\nAccept-Ranges: bytes\r\nETag: " + file.etag +
            "\r\nLast-Modified: " + file.lastModified + "\r\nContent-Length: " + std::to_string(end - first) + "\r\n" +
            connection + "\r\n";
    if (!sendAll(socket, head))
        return false;
    return (request.method == "HEAD" || sendBody(socket, file, first, end)) && keepAlive;
}

void serveConnection(int socket) {
    std::string buffer;
    Request request;
    for (int answered = 0; readRequest(socket, buffer, request); ++answered) {
        if (options.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs * (answered == 0 ? 4 : 2)));
        if (!answer(socket, request))
            break;
    }
    close(socket);
}

void writeSent() {
    if (options.sentFile.empty())
        return;
    if (std::FILE* out = std::fopen(options.sentFile.c_str(), "w")) {
        for (const auto& [path, file] : served)
            std::fprintf(out, "%s %lld %lld\n", file->id.c_str(), file->sent.load(), file->size);
        std::fclose(out);
    }
}

int usage() {
    std::fprintf(stderr, "usage: bench_file_server [--rate-per-connection RATE] [--delay-ms D] [--cut-once-at FRACTION]"
                         " [--sent-file PATH] FILE ID [FILE ID ...] PORT_FILE\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t at = 0;
    for (; at + 1 < args.size() && args[at].rfind("--", 0) == 0; at += 2) {
        const std::string& value = args[at + 1];
        if (args[at] == "--rate-per-connection")
            options.rate = std::atof(value.c_str()) * (value.back() == 'M' ? 1e6 : value.back() == 'K' ? 1e3 : 1);
        else if (args[at] == "--delay-ms")
            options.delayMs = std::atoi(value.c_str());
        else if (args[at] == "--cut-once-at")
            options.cutOnceAt = std::atof(value.c_str());
        else if (args[at] == "--sent-file")
            options.sentFile = value;
        else
            return usage();
    }
    if ((args.size() - at) % 2 != 1 || args.size() - at < 3)
        return usage();
    for (; at + 1 < args.size(); at += 2) {
        struct stat info {};
        if (stat(args[at].c_str(), &info) != 0) {
            std::perror(args[at].c_str());
            return 1;
        }
        auto file = std::make_unique<Served>();
        file->id = args[at + 1];
        file->path = args[at];
        file->size = info.st_size;
        char etag[64];
        std::snprintf(etag, sizeof etag, "\"%lld-%lld\"", (long long)info.st_size, (long long)info.st_mtim.tv_sec);
        file->etag = etag;
        file->lastModified = httpDate(info.st_mtim.tv_sec);
        if (options.cutOnceAt > 0 && served.empty())
            file->cutAt = (long long)(double(info.st_size) * options.cutOnceAt);
        served["/drive/v3/files/" + file->id] = std::move(file);
    }

    // Every thread inherits the blocked stop signals; one thread waits for them and writes the counts.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    std::signal(SIGPIPE, SIG_IGN); // sendfile to a connection the client closed
    std::thread([stops] {
        int signal = 0;
        sigwait(&stops, &signal);
        writeSent();
        std::_Exit(0);
    }).detach();

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("bench_file_server");
        return 1;
    }
    std::FILE* portFile = std::fopen(args.back().c_str(), "w");
    if (!portFile || std::fprintf(portFile, "%d", ntohs(address.sin_port)) <= 0 || std::fclose(portFile) != 0)
        return 1;
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection >= 0)
            std::thread(serveConnection, connection).detach();
    }
}
