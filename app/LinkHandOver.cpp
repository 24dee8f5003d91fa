#include "app/LinkHandOver.h"

#include "app/ViewLinks.h"

#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace
{

// The link, then the line break that ends it.
constexpr qint64 kMaximumMessage = static_cast<qint64>(viewlink::kMaximumBytes) + 1;
// "refused " and a reason, which quotes at most a short part of the link.
constexpr qint64 kMaximumReply = 4096;
// A start that finds the socket being set up waits this long for the other to finish.
constexpr int kLockWaitMs = 500;
// How soon a sender tries again when the running program's queue of senders is full, and
// how long the receiver stops taking senders when it has no descriptors left for them.
constexpr int kConnectRetryMs = 10;
constexpr int kAcceptPauseMs = 100;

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

// Not repeated on EINTR: Linux has let the descriptor go by then, and a second close could
// hit one that another thread has just been given.
void CloseDescriptor(int descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
}

// A descriptor closed exactly once, when its holder ends.
class Descriptor
{
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() { CloseDescriptor(descriptor_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    int release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

int StreamSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// False when the path does not fit in a socket address.
bool SocketAddress(const QByteArray& file, sockaddr_un* address)
{
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    if (file.isEmpty() || static_cast<std::size_t>(file.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, file.constData(), static_cast<std::size_t>(file.size()));
    return true;
}

int ConnectTo(int descriptor, const sockaddr_un& address)
{
    int result = 0;
    do
        result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result < 0 && errno == EINTR);
    // A connect that EINTR interrupted may have gone through before the retry.
    return result == 0 || errno == EISCONN ? 0 : errno;
}

// 0 when a program listens at the address: it lets the probe in, or already has a queue of
// senders waiting; otherwise why nobody answered.
int Probe(const sockaddr_un& address)
{
    const Descriptor probe(StreamSocket());
    if (!probe.valid())
        return errno;
    const int error = ConnectTo(probe.get(), address);
    return error == EAGAIN ? 0 : error;
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// One link offered to the running program: connecting, writing the line and reading the
// answer never block; the thread's event loop runs meanwhile.
class Offer
{
public:
    Offer(const sockaddr_un& address, QByteArray message)
        : socket_(StreamSocket()), address_(address), message_(std::move(message))
    {
    }
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

    // As much of the answer as came within `timeoutMs`.
    QByteArray Answer(int timeoutMs)
    {
        if (!socket_.valid())
            return {};
        deadline_.setSingleShot(true);
        // The running program gets the whole time it was promised, not 5 % less.
        deadline_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&deadline_, &QTimer::timeout, &loop_, [this] { Finish(); });
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, &loop_, [this] { Connect(); });
        deadline_.start(timeoutMs);
        Connect();
        // A local connection is refused at once when nobody listens.
        if (!finished_)
            loop_.exec(QEventLoop::ExcludeUserInputEvents);
        // An answer that came together with the deadline still counts.
        if (connected_ && !Complete())
            Read();
        return reply_;
    }

private:
    void Connect()
    {
        const int error = ConnectTo(socket_.get(), address_);
        if (error == EAGAIN) {
            // The running program has a queue of senders waiting to be let in.
            retry_.start(kConnectRetryMs);
            return;
        }
        if (error != 0)
            return Finish();
        connected_ = true;
        readable_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read);
        QObject::connect(readable_.get(), &QSocketNotifier::activated, &loop_, [this] { Read(); });
        Write();
    }

    void Write()
    {
        while (written_ < message_.size()) {
            const ssize_t count =
                ::send(socket_.get(), message_.constData() + written_,
                       static_cast<std::size_t>(message_.size() - written_), MSG_NOSIGNAL);
            if (count >= 0) {
                written_ += count;
                continue;
            }
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!writable_) {
                    writable_ =
                        std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Write);
                    QObject::connect(writable_.get(), &QSocketNotifier::activated, &loop_,
                                     [this] { Write(); });
                }
                writable_->setEnabled(true);
                return;
            }
            // The running program went away; what it answered before that is still read.
            return Finish();
        }
        if (writable_)
            writable_->setEnabled(false);
    }

    void Read()
    {
        while (!Complete()) {
            char chunk[kMaximumReply];
            const ssize_t count = ::read(socket_.get(), chunk,
                                         static_cast<std::size_t>(kMaximumReply - reply_.size()));
            if (count > 0) {
                reply_.append(chunk, count);
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // Closed, or broken, before the answer was whole.
            break;
        }
        Finish();
    }

    bool Complete() const { return reply_.contains('\n') || reply_.size() >= kMaximumReply; }

    void Finish()
    {
        finished_ = true;
        deadline_.stop();
        retry_.stop();
        if (readable_)
            readable_->setEnabled(false);
        if (writable_)
            writable_->setEnabled(false);
        loop_.quit();
    }

    // Declared first, so closed last, after the notifiers that watch it are gone.
    Descriptor socket_;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    QEventLoop loop_;
    QTimer deadline_;
    QTimer retry_;
    const sockaddr_un address_;
    const QByteArray message_;
    qsizetype written_ = 0;
    QByteArray reply_;
    bool connected_ = false;
    bool finished_ = false;
};

} // namespace

// A sender being read from, then answered.
struct LinkHandOver::Sender {
    explicit Sender(int descriptor) : socket(descriptor) {}

    // Declared first, so closed last, after the notifiers that watch it are gone.
    Descriptor socket;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    QTimer deadline;
    // At most kMaximumMessage bytes: a sender that never ends its line cannot make the
    // program hold more than one link's worth.
    QByteArray received;
    QByteArray reply;
    qsizetype sent = 0;
};

LinkHandOver::LinkHandOver(QObject* parent) : QObject(parent) {}

LinkHandOver::~LinkHandOver()
{
    senders_.clear();
    stopListening();
}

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
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    if (!SocketAddress(file, &address)) {
        problem_ = QStringLiteral("Cannot receive links at %1: the path is too long for a "
                                  "local socket.")
                       .arg(path);
        return false;
    }

    // Two starts at once must not both take the socket for stale and replace each other's.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        problem_ = QStringLiteral("Another start of Veltrano is setting up the hand-over.");
        return false;
    }
    const int probed = Probe(address);
    if (probed == 0) {
        problem_ = QStringLiteral("Another Veltrano already receives the links.");
        return false;
    }
    // Nobody answers: a socket there was left behind by a program that ended without
    // closing it. Anything else there is not this program's to remove; binding then says so.
    struct stat found {
    };
    if (probed == ECONNREFUSED && ::lstat(file.constData(), &found) == 0 && S_ISSOCK(found.st_mode))
        ::unlink(file.constData());

    const auto fail = [this, &path](int error) {
        problem_ = QStringLiteral("Cannot receive links at %1: %2.").arg(path, Reason(error));
        return false;
    };
    Descriptor listener(StreamSocket());
    if (!listener.valid())
        return fail(errno);
    // The runtime folder is private already, yet the socket itself is for this user alone:
    // Linux gives the file the socket's own mode as it makes it, and the chmod after binding
    // makes sure of it wherever the mode is not carried over.
    ::fchmod(listener.get(), S_IRUSR | S_IWUSR);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail(errno);
    struct stat bound {
    };
    if (::chmod(file.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::lstat(file.constData(), &bound) != 0 || ::listen(listener.get(), SOMAXCONN) != 0) {
        const int error = errno;
        ::unlink(file.constData());
        return fail(error);
    }
    listener_ = listener.release();
    socketFile_ = file;
    socketDevice_ = bound.st_dev;
    socketInode_ = bound.st_ino;
    incoming_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    connect(incoming_.get(), &QSocketNotifier::activated, this, &LinkHandOver::acceptConnections);
    problem_.clear();
    return true;
}

bool LinkHandOver::isListening() const
{
    return listener_ >= 0;
}

void LinkHandOver::stopListening()
{
    incoming_.reset();
    // Only the file this program bound: after it was removed by hand, another program may
    // have taken the name.
    struct stat info {
    };
    if (!socketFile_.isEmpty() && ::lstat(socketFile_.constData(), &info) == 0 &&
        info.st_dev == socketDevice_ && info.st_ino == socketInode_)
        ::unlink(socketFile_.constData());
    socketFile_.clear();
    CloseDescriptor(std::exchange(listener_, -1));
}

void LinkHandOver::acceptConnections()
{
    for (;;) {
        const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting sender stays in the queue, which would wake this up again at
                // once: wait a little for descriptors to come free instead.
                incoming_->setEnabled(false);
                QTimer::singleShot(kAcceptPauseMs, this, [this] {
                    if (incoming_)
                        incoming_->setEnabled(true);
                });
            }
            return;
        }
        if (senders_.size() >= static_cast<std::size_t>(kMaximumConnections)) {
            CloseDescriptor(descriptor);
            continue;
        }
        auto sender = std::make_unique<Sender>(descriptor);
        Sender* const held = sender.get();
        held->readable = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        connect(held->readable.get(), &QSocketNotifier::activated, this,
                [this, held] { readFrom(held); });
        // A sender that stalls is dropped, whatever it has written so far.
        held->deadline.setSingleShot(true);
        connect(&held->deadline, &QTimer::timeout, this, [this, held] { drop(held); });
        held->deadline.start(readTimeoutMs_);
        senders_.push_back(std::move(sender));
    }
}

void LinkHandOver::readFrom(Sender* sender)
{
    QByteArray& received = sender->received;
    qsizetype end = -1;
    while (end < 0 && received.size() < kMaximumMessage) {
        char chunk[4096];
        const std::size_t room =
            std::min(sizeof chunk, static_cast<std::size_t>(kMaximumMessage - received.size()));
        const ssize_t count = ::read(sender->socket.get(), chunk, room);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            // Gone, or broken, before it ended its line: there is nothing to answer.
            drop(sender);
            return;
        }
        const qsizetype before = received.size();
        received.append(chunk, count);
        end = received.indexOf('\n', before);
    }
    if (end < 0) {
        const QString problem =
            QStringLiteral("The link is longer than 2,000 characters; a link to a view holds "
                           "at most 2,000.");
        answer(sender, kRefused + problem.toUtf8());
        Q_EMIT linkRefused(problem);
        return;
    }
    const QByteArray link = received.left(end);
    const viewlink::Reading reading =
        viewlink::ReadLink(std::string_view(link.constData(), static_cast<std::size_t>(end)));
    if (!reading.view) {
        const QString problem = QString::fromStdString(reading.problem);
        answer(sender, kRefused + problem.toUtf8());
        Q_EMIT linkRefused(problem);
        return;
    }
    answer(sender, kAccepted);
    Q_EMIT linkReceived(QString::fromUtf8(link).trimmed());
}

void LinkHandOver::answer(Sender* sender, const QByteArray& reply)
{
    // Nothing more is read from this sender; it gets the same time again to take the answer.
    sender->readable->setEnabled(false);
    sender->reply = reply + '\n';
    sender->deadline.start(readTimeoutMs_);
    writeAnswer(sender);
}

void LinkHandOver::writeAnswer(Sender* sender)
{
    while (sender->sent < sender->reply.size()) {
        const ssize_t count =
            ::send(sender->socket.get(), sender->reply.constData() + sender->sent,
                   static_cast<std::size_t>(sender->reply.size() - sender->sent), MSG_NOSIGNAL);
        if (count >= 0) {
            sender->sent += count;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!sender->writable) {
                sender->writable =
                    std::make_unique<QSocketNotifier>(sender->socket.get(), QSocketNotifier::Write);
                connect(sender->writable.get(), &QSocketNotifier::activated, this,
                        [this, sender] { writeAnswer(sender); });
            }
            return;
        }
        // A sender that went away is simply let go.
        break;
    }
    // What was sent has reached the sender's side already; closing loses none of it.
    drop(sender);
}

void LinkHandOver::drop(Sender* sender)
{
    const auto held = std::find_if(senders_.begin(), senders_.end(),
                                   [sender](const auto& each) { return each.get() == sender; });
    if (held != senders_.end())
        senders_.erase(held);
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

    QByteArray reply;
    sockaddr_un address{};
    if (SocketAddress(QFile::encodeName(path), &address)) {
        // The link as the sender holds it, trimmed of the spaces the check passes over, so
        // the line break is the only one in the message.
        Offer offer(address, link.trimmed().toUtf8() + '\n');
        reply = offer.Answer(timeoutMs);
    }
    const qsizetype end = reply.indexOf('\n');
    const QByteArray line = end < 0 ? QByteArray() : reply.left(end);
    if (line == kAccepted)
        return {Delivery::HandedOver, QString()};
    if (line.startsWith(kRefused))
        return {Delivery::Refused, QString::fromUtf8(line.mid(kRefused.size()))};
    return {Delivery::NoAnswer, QStringLiteral("No running Veltrano answered at %1.").arg(path)};
}
