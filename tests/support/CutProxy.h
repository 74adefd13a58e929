#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <thread>
#include <vector>

// A loopback TCP proxy between the program's server connection and the test server, that
// can cut the connection at the k-th statement the client sends. It reads the client's
// side as server packets (3-byte little-endian length, 1 sequence byte); a command is a
// client packet of sequence 0, and the commands counted are those that run a statement:
// a plain query and the execution of a prepared statement. Preparing, resetting and
// closing a prepared statement pass uncounted.
class CutProxy
{
public:
    enum class Cut {
        Before, // closes both sockets instead of forwarding the k-th command
        After   // forwards it, waits for the server's first reply bytes, then closes both
    };

    CutProxy() = default;
    ~CutProxy();
    CutProxy(const CutProxy &) = delete;
    CutProxy &operator=(const CutProxy &) = delete;

    // Listens on a free loopback port and forwards each connection to serverPort.
    bool start(int serverPort, QString *error);
    void stop();
    int port() const { return m_port; }

    // From now on counts the commands from one; cuts at the k-th (k = 0: counts only).
    void arm(int k, Cut cut = Cut::Before);
    // Counted commands since the last arm().
    int counted() const;
    // Whether the armed cut has happened.
    bool cutDone() const;
    // Every command since the last arm(), counted or not, one line each: its number when
    // counted ("-" when not), its command byte in hex and the start of its text.
    QStringList commandLog() const;

private:
    struct Session
    {
        int client = -1;
        int server = -1;
        std::vector<char> fromClient; // bytes of a packet not yet whole
        bool cutPending = false;      // the cut-after command went; cut on the reply
    };

    void run();
    void accept();
    // False when the session ends (either side closed, or cut).
    bool forwardFromClient(Session &session);
    bool forwardFromServer(Session &session);
    // Decides what to do with one whole client packet: true forwards it.
    bool passPacket(Session &session, const char *packet, int size);
    static void closeSession(Session &session);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    int m_serverPort = 0;
    std::thread m_thread;
    std::vector<Session> m_sessions;

    mutable std::mutex m_mutex; // guards what follows, shared with the test's thread
    int m_cutAt = 0;
    Cut m_cut = Cut::Before;
    int m_counted = 0;
    bool m_cutDone = false;
    QStringList m_log;
};
