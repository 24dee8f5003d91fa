#include "app/LinkHandOver.h"

#include "app/ViewLinks.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The link, then the line break that ends it.
constexpr qint64 kMaximumMessage = static_cast<qint64>(viewlink::kMaximumBytes) + 1;
// "refused " and a reason, which quotes at most a short part of the link.
constexpr qint64 kMaximumReply = 4096;
// A start that finds the socket being set up waits this long for the other to finish.
constexpr int kLockWaitMs = 500;

const QByteArray kAccepted = QByteArrayLiteral("accepted");
const QByteArray kRefused = QByteArrayLiteral("refused ");

// Only what a file name may safely hold: a display ":0" becomes "_0".
QString FileNamePart(const QByteArray& text)
{
    QString part;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        part += plain ? QLatin1Char(c) : QLatin1Char('_');
    }
    return part;
}

} // namespace

LinkHandOver::LinkHandOver(QObject* parent) : QObject(parent) {}

LinkHandOver::~LinkHandOver() = default;

QString LinkHandOver::SocketPath(QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return QString();
    };
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return refuse(QStringLiteral("XDG_RUNTIME_DIR is not set, so there is no folder that "
                                     "only this user can enter."));
    if (!folder.startsWith('/'))
        return refuse(QStringLiteral("XDG_RUNTIME_DIR is not an absolute path."));
    // The folder itself, not what a link there points to: the checks are about who can
    // reach the socket.
    struct stat info {
    };
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("XDG_RUNTIME_DIR is not a folder."));
    if (info.st_uid != ::geteuid())
        return refuse(QStringLiteral("XDG_RUNTIME_DIR belongs to another user."));
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return refuse(QStringLiteral("XDG_RUNTIME_DIR can be entered by other users."));

    // One receiver per display: a link clicked on one display is not to bring forward a
    // window on another where the user may not be looking.
    QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    QString name = QStringLiteral("veltrano-links");
    if (!display.isEmpty())
        name += QLatin1Char('-') + FileNamePart(display);
    return QString::fromLocal8Bit(folder) + QLatin1Char('/') + name;
}

bool LinkHandOver::listen()
{
    if (isListening())
        return true;
    const QString path = SocketPath(&problem_);
    if (path.isEmpty())
        return false;

    // Two starts at once must not both take the socket for stale and replace each other's.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        problem_ = QStringLiteral("Another start of Veltrano is setting up the hand-over.");
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(200)) {
        problem_ = QStringLiteral("Another Veltrano already receives the links.");
        return false;
    }
    probe.abort();
    // Nobody answers: what is there was left behind by a program that ended without
    // closing it.
    QLocalServer::removeServer(path);

    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setMaxPendingConnections(kMaximumConnections);
    if (!server->listen(path)) {
        problem_ = server->errorString();
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &LinkHandOver::acceptConnections);
    problem_.clear();
    return true;
}

bool LinkHandOver::isListening() const
{
    return server_ && server_->isListening();
}

void LinkHandOver::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (openConnections_ >= kMaximumConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++openConnections_;
        // Qt reads no further than this ahead of us, so a sender that never ends its line
        // cannot make the program hold more than one link's worth.
        socket->setReadBufferSize(kMaximumMessage);
        connect(socket, &QObject::destroyed, this, [this] { --openConnections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A sender that stalls is dropped, whatever it has written so far.
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        deadline->start(readTimeoutMs_);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LinkHandOver::readFrom(QLocalSocket* socket)
{
    // What has come so far waits in the socket's own buffer, which never holds more than
    // one link and its line break: beyond that the sender is refused.
    const QByteArray start = socket->peek(kMaximumMessage);
    const qsizetype end = start.indexOf('\n');
    if (end < 0) {
        if (start.size() < kMaximumMessage)
            return;
        const QString problem =
            QStringLiteral("The link is longer than 2,000 characters; a link to a view holds "
                           "at most 2,000.");
        answer(socket, kRefused + problem.toUtf8());
        Q_EMIT linkRefused(problem);
        return;
    }
    const QByteArray link = start.left(end);
    const viewlink::Reading reading =
        viewlink::ReadLink(std::string_view(link.constData(), static_cast<std::size_t>(end)));
    if (!reading.view) {
        const QString problem = QString::fromStdString(reading.problem);
        answer(socket, kRefused + problem.toUtf8());
        Q_EMIT linkRefused(problem);
        return;
    }
    answer(socket, kAccepted);
    Q_EMIT linkReceived(QString::fromUtf8(link).trimmed());
}

void LinkHandOver::answer(QLocalSocket* socket, const QByteArray& reply)
{
    // Nothing more is read from this sender.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (auto* deadline = socket->findChild<QTimer*>())
        deadline->stop();
    socket->write(reply + '\n');
    // Closes once the answer has gone out; a sender that went away is simply let go.
    socket->disconnectFromServer();
}

LinkHandOver::Result LinkHandOver::send(const QString& link, int timeoutMs)
{
    const QByteArray text = link.toUtf8();
    const viewlink::Reading reading = viewlink::ReadLink(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!reading.view)
        return {Delivery::Refused, QString::fromStdString(reading.problem)};
    QString why;
    const QString path = SocketPath(&why);
    if (path.isEmpty())
        return {Delivery::NoAnswer, why};

    QLocalSocket socket;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The running program gets the whole time it was promised, not 5 % less.
    deadline.setTimerType(Qt::PreciseTimer);
    QByteArray reply;
    bool finished = false;
    const auto finish = [&] {
        finished = true;
        loop.quit();
    };
    connect(&socket, &QLocalSocket::connected, &loop, [&] {
        // The link as the sender holds it, trimmed of the spaces the check passes over, so
        // the line break is the only one in the message.
        socket.write(link.trimmed().toUtf8() + '\n');
    });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        reply += socket.read(kMaximumReply - reply.size());
        if (reply.contains('\n') || reply.size() >= kMaximumReply)
            finish();
    });
    connect(&socket, &QLocalSocket::errorOccurred, &loop, finish);
    connect(&socket, &QLocalSocket::disconnected, &loop, finish);
    connect(&deadline, &QTimer::timeout, &loop, finish);
    deadline.start(timeoutMs);
    socket.connectToServer(path);
    // A local connection is refused at once when nobody listens.
    if (!finished && socket.state() != QLocalSocket::UnconnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (socket.bytesAvailable() > 0 && !reply.contains('\n'))
        reply += socket.read(kMaximumReply - reply.size());
    socket.abort();

    const qsizetype end = reply.indexOf('\n');
    const QByteArray line = end < 0 ? QByteArray() : reply.left(end);
    if (line == kAccepted)
        return {Delivery::HandedOver, QString()};
    if (line.startsWith(kRefused))
        return {Delivery::Refused, QString::fromUtf8(line.mid(kRefused.size()))};
    return {Delivery::NoAnswer, QStringLiteral("No running Veltrano answered at %1.").arg(path)};
}
