#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;

// Hands a link to a view from a second start of the program to the one already running for
// the same user on the same display, so a link clicked in a browser opens in the window the
// user has, which then comes forward.
//
// The socket lives in the user's runtime folder ($XDG_RUNTIME_DIR), which only that user can
// enter; a fixed name in a shared folder such as /tmp could be taken first by another user,
// who would then receive the links or answer in the program's name. Without a private
// runtime folder there is no hand-over: the receiver does not listen and a sender starts a
// window of its own.
//
// A sender writes the link and a line break; the receiver reads it asynchronously, at most
// viewlink::kMaximumBytes and the line break, drops a sender that has not finished within a
// time-out, checks the link again, and answers "accepted" or "refused" and the reason.
class LinkHandOver : public QObject
{
    Q_OBJECT

public:
    // How long a sender waits for the running program's answer before it starts a window of
    // its own, and how long the receiver waits for a sender to finish its link.
    static constexpr int kAnswerTimeoutMs = 1000;
    static constexpr int kReadTimeoutMs = 2000;
    // Senders served at once; more are turned away until one is done.
    static constexpr int kMaximumConnections = 8;

    explicit LinkHandOver(QObject* parent = nullptr);
    ~LinkHandOver() override;

    // The socket's path in the runtime folder, or empty when the folder is missing or other
    // users could enter it; `why` then says which.
    static QString SocketPath(QString* why = nullptr);

    // Starts receiving links. False, with problem() saying why, when there is no private
    // runtime folder or another running program already receives them there; a socket left
    // behind by a program that ended without closing it is replaced.
    bool listen();
    bool isListening() const;
    QString problem() const { return problem_; }
    // Shorter in tests, so a stalled sender is dropped within the test's patience.
    void setReadTimeout(int milliseconds) { readTimeoutMs_ = milliseconds; }

    enum class Delivery {
        HandedOver, // the running program took the link and shows its view
        Refused,    // the link was refused, by this program's check or the running one's
        NoAnswer,   // no program answered in time, or there is no private runtime folder
    };
    struct Result {
        Delivery delivery = Delivery::NoAnswer;
        QString problem; // why, for Refused and NoAnswer
    };
    // Checks the link, then offers it to the running program and waits at most `timeoutMs`
    // for its answer, running the thread's event loop meanwhile (without user input). Needs a
    // QCoreApplication. A link this program would refuse is never sent.
    static Result send(const QString& link, int timeoutMs = kAnswerTimeoutMs);

Q_SIGNALS:
    // A link from another start, checked: the window opens its view and comes forward.
    void linkReceived(const QString& link);
    // A link from another start that the check refused (or that was too long to be one),
    // with the reason to show.
    void linkRefused(const QString& problem);

private:
    struct Sender;

    void acceptConnections();
    void readFrom(Sender* sender);
    void answer(Sender* sender, const QByteArray& reply);
    void writeAnswer(Sender* sender);
    void drop(Sender* sender);
    void stopListening();

    // The listening socket, the notifier that watches it for senders, and the socket file
    // with its identity, so that only this program's own file is removed at the end.
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> incoming_;
    QByteArray socketFile_;
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    std::vector<std::unique_ptr<Sender>> senders_;
    QString problem_;
    int readTimeoutMs_ = kReadTimeoutMs;
};
