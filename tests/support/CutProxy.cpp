/*
 * Stands between a database client and its server on the loopback address and cuts the connection
 * at a chosen command. One thread polls the sockets, splits the client's bytes into packets, and
 * logs and counts commands before passing them on. The cut falls either before the chosen command
 * reaches the server or once the server starts to answer it. The mutex guards the count, the log
 * and the cut settings, which other threads read or set; the sessions belong to the polling thread
 * until stop() has joined it.
 */
#include "CutProxy.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Queries and executes count towards the cut; a prepare is only logged.
constexpr unsigned char kQuery = 0x03;
constexpr unsigned char kPrepare = 0x16;
constexpr unsigned char kExecute = 0x17;
// Three bytes of length, lowest first, then the sequence number; a command's code is the first
// byte after them.
constexpr int kHeader = 4;

// send may take only part of the data, so it is repeated until all has gone. False means that the
// connection is of no more use.
bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and could end the whole
        // test program.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// Returns -1 on failure; otherwise the caller has to close the socket.
int connectToLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    // Each packet goes on at once, as it would without the proxy between.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return fd;
}

// Needs a packet with at least the command byte. Number 0 marks an uncounted command, shown as
// "-"; the third counted query begins "3 03".
QString describe(const char *packet, int size, int number)
{
    const auto command = static_cast<unsigned char>(packet[kHeader]);
    QString line = (number > 0 ? QString::number(number) : QStringLiteral("-"))
                   + QStringLiteral(" %1").arg(command, 2, 16, QLatin1Char('0'));
    const char *body = packet + kHeader + 1;
    const int bodySize = size - kHeader - 1;
    if (command == kQuery || command == kPrepare) {
        // At most 70 bytes, with line breaks folded into spaces, so a command stays on one log
        // line.
        line += QLatin1Char(' ') + QString::fromUtf8(body, qMin(bodySize, 70)).simplified();
    } else if (bodySize >= 4) {
        quint32 id = 0;
        // Copied bytewise because the body need not be aligned for a 32-bit read.
        std::memcpy(&id, body, 4);
        line += QStringLiteral(" statement %1").arg(qFromLittleEndian(id));
    }
    return line;
}

} // namespace

CutProxy::~CutProxy()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    stop();
}

bool CutProxy::start(int serverPort, QString *error)
{
    // Set before the thread starts, which then reads it without a lock.
    m_serverPort = serverPort;
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname fetches it below.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_listener < 0
        || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe(m_wake) != 0) {
        // The text is built before stop(), whose close calls could overwrite errno.
        if (error)
            *error = QStringLiteral("cut proxy: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        stop();
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Started last, when the listener and the wake pipe that it polls both exist.
    m_thread = std::thread([this] { run(); });
    return true;
}

void CutProxy::stop()
{
    // The thread sleeps in poll without a timeout, so a byte in the pipe wakes it. It must be
    // joined before the sockets are closed, as it still uses them.
    if (m_thread.joinable()) {
        const char wake = 'x';
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &wake, 1);
        m_thread.join();
    }
    for (Session &session : m_sessions)
        closeSession(session);
    m_sessions.clear();
    // Set to -1 so that a second stop() closes nothing twice.
    for (int *fd : {&m_listener, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_port = 0;
}

// Starts a fresh count and log. With k = 3 and Cut::Before, two counted commands pass and the
// third never reaches the server; k = 0 only counts and never cuts.
void CutProxy::arm(int k, Cut cut)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cutAt = k;
    m_cut = cut;
    m_counted = 0;
    m_cutDone = false;
    m_log.clear();
}

int CutProxy::counted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counted;
}

bool CutProxy::cutDone() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cutDone;
}

QStringList CutProxy::commandLog() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is made while the lock is held, so the caller can read it as the log grows.
    return m_log;
}

void CutProxy::run()
{
    for (;;) {
        // Built anew each round, as sessions come and go: the wake pipe, the listener, then client
        // and server of each session in turn.
        std::vector<pollfd> fds;
        fds.push_back({m_wake[0], POLLIN, 0});
        fds.push_back({m_listener, POLLIN, 0});
        for (const Session &session : m_sessions) {
            fds.push_back({session.client, POLLIN, 0});
            fds.push_back({session.server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        // A session accepted now was not polled: it has no entries in fds yet.
        const size_t polled = m_sessions.size();
        if (fds[1].revents & POLLIN)
            accept();
        std::vector<Session> kept;
        for (size_t i = 0; i < m_sessions.size(); ++i) {
            Session &session = m_sessions[i];
            // Session 1 has its client at entry 4 and its server at entry 5. Hang-ups count as
            // events too; the read that follows then ends the session.
            const short fromClient = i < polled ? fds[2 + 2 * i].revents : short(0);
            const short fromServer = i < polled ? fds[3 + 2 * i].revents : short(0);
            bool alive = true;
            // The server goes first: read after a command that sets cutPending in the same round,
            // bytes of an earlier answer would pass for the answer to that command.
            if (fromServer)
                alive = forwardFromServer(session);
            if (alive && fromClient)
                alive = forwardFromClient(session);
            if (alive)
                kept.push_back(std::move(session));
            else
                closeSession(session);
        }
        m_sessions = std::move(kept);
    }
}

void CutProxy::accept()
{
    const int client = ::accept(m_listener, nullptr, nullptr);
    if (client < 0)
        return;
    // Without a server the client is closed at once, so a session always has both ends.
    const int server = connectToLoopback(m_serverPort);
    if (server < 0) {
        ::close(client);
        return;
    }
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    Session session;
    session.client = client;
    session.server = server;
    m_sessions.push_back(std::move(session));
}

bool CutProxy::forwardFromServer(Session &session)
{
    char buffer[65536];
    // Zero means that the other end closed and a negative value an error; false makes run() close
    // both ends.
    const ssize_t got = ::recv(session.server, buffer, sizeof(buffer), 0);
    if (got <= 0)
        return false;
    if (session.cutPending) {
        // The server has run the command: its answer never reaches the client.
        std::lock_guard<std::mutex> lock(m_mutex);
        // With this kind of cut, done is reported only when the answer has come in, not when the
        // command is sent.
        m_cutDone = true;
        return false;
    }
    return sendAll(session.client, buffer, size_t(got));
}

bool CutProxy::forwardFromClient(Session &session)
{
    char buffer[65536];
    const ssize_t got = ::recv(session.client, buffer, sizeof(buffer), 0);
    if (got <= 0)
        return false;
    // TCP keeps no packet borders: one read may bring half a packet or several, so a remainder
    // waits here for the next read.
    std::vector<char> &pending = session.fromClient;
    pending.insert(pending.end(), buffer, buffer + got);
    size_t used = 0;
    while (pending.size() - used >= size_t(kHeader)) {
        const auto *head = reinterpret_cast<const unsigned char *>(pending.data() + used);
        // Length bytes 5, 0, 0 make 5 + 4 = 9 bytes with the header.
        const size_t size = kHeader + (size_t(head[0]) | size_t(head[1]) << 8
                                       | size_t(head[2]) << 16);
        if (pending.size() - used < size)
            break;
        const char *packet = pending.data() + used;
        // Asked before sending, so that a command cut before the server is never forwarded.
        if (!passPacket(session, packet, int(size)))
            return false;
        if (!sendAll(session.server, packet, size))
            return false;
        used += size;
    }
    // Only whole packets that were passed on are removed; the start of an unfinished one stays.
    pending.erase(pending.begin(), pending.begin() + long(used));
    return true;
}

// False means that the session must be closed without forwarding the packet.
bool CutProxy::passPacket(Session &session, const char *packet, int size)
{
    // Only a packet of sequence 0 starts a command; the rest continue one.
    if (size <= kHeader || packet[3] != 0)
        return true;
    const auto command = static_cast<unsigned char>(packet[kHeader]);
    const bool counts = command == kQuery || command == kExecute;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!counts) {
        m_log << describe(packet, size, 0);
        return true;
    }
    ++m_counted;
    m_log << describe(packet, size, m_counted);
    // After the cut is done, later commands, such as those of a new connection, pass freely until
    // arm() is called again.
    if (m_cutAt == 0 || m_counted != m_cutAt || m_cutDone)
        return true;
    if (m_cut == Cut::Before) {
        m_cutDone = true;
        return false;
    }
    // The command still goes out; the session ends when the server's first bytes come back.
    session.cutPending = true;
    return true;
}

void CutProxy::closeSession(Session &session)
{
    // Taken by pointer so that the session's own fields become -1 and a repeated call finds
    // nothing to close.
    for (int *fd : {&session.client, &session.server}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}
