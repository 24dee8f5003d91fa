#include "app/LinkHandOver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(LinkHandOver::Delivery)

namespace
{

// Far longer than anything here takes when it works, so a slow machine never fails a test
// that waits for something to happen.
constexpr int kPatienceMs = 20000;

// A sender written by hand: it connects, writes what it is given, and keeps what comes back.
class RawSender
{
public:
    explicit RawSender(const QString& path)
    {
        // Kept as it comes: a receiver that turns the sender away may close before the rest
        // of what the sender wrote is read.
        QObject::connect(&socket, &QLocalSocket::readyRead, &socket,
                         [this] { reply += socket.readAll(); });
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(kPatienceMs));
    }
    void write(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Runs the event loop until the receiver has answered and closed, and returns the answer.
    QByteArray answer()
    {
        QElapsedTimer waited;
        waited.start();
        while (socket.state() != QLocalSocket::UnconnectedState && waited.elapsed() < kPatienceMs)
            QTest::qWait(5);
        return reply + socket.readAll();
    }
    bool closed() const { return socket.state() == QLocalSocket::UnconnectedState; }
    void close() { socket.disconnectFromServer(); }

    QLocalSocket socket;
    QByteArray reply;
};

} // namespace

class LinkHandOverTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> runtime;

    QString SocketPath() const { return LinkHandOver::SocketPath(); }

private Q_SLOTS:
    void init()
    {
        // A runtime folder of the test's own, private as the desktop makes the real one.
        runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(runtime->isValid());
        QVERIFY(QFile::setPermissions(runtime->path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        qputenv("DISPLAY", ":7");
        qunsetenv("WAYLAND_DISPLAY");
    }

    void cleanup() { runtime.reset(); }

    void socketLivesInTheRuntimeFolder()
    {
        QCOMPARE(SocketPath(), runtime->path() + QStringLiteral("/veltrano-links-_7"));
        qputenv("WAYLAND_DISPLAY", "wayland-1");
        QCOMPARE(SocketPath(), runtime->path() + QStringLiteral("/veltrano-links-wayland-1"));

        LinkHandOver receiver;
        QVERIFY2(receiver.listen(), qPrintable(receiver.problem()));
        // Only this user may connect.
        const QFileInfo socket(SocketPath());
        QVERIFY(socket.exists());
        QCOMPARE(socket.ownerId(), ::geteuid());
        QCOMPARE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
    }

    // Without a folder only this user can enter, nothing listens and nothing is sent.
    void noPrivateRuntimeFolder_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<int>("permissions");
        QTest::addColumn<QString>("why");
        QTest::newRow("unset") << QByteArray() << 0700
                               << QStringLiteral("XDG_RUNTIME_DIR is not set, so there is no "
                                                 "folder that only this user can enter.");
        QTest::newRow("relative") << QByteArray("run/user") << 0700
                                  << QStringLiteral("XDG_RUNTIME_DIR is not an absolute path.");
        QTest::newRow("missing") << QByteArray("/nonexistent/veltrano-runtime") << 0700
                                 << QStringLiteral("XDG_RUNTIME_DIR is not a folder.");
        QTest::newRow("others may enter") << QByteArray("*") << 0755
                                          << QStringLiteral("XDG_RUNTIME_DIR can be entered by "
                                                            "other users.");
        QTest::newRow("others may write") << QByteArray("*") << 0703
                                          << QStringLiteral("XDG_RUNTIME_DIR can be entered by "
                                                            "other users.");
        QTest::newRow("shared /tmp") << QByteArray("/tmp") << -1
                                     << QStringLiteral("XDG_RUNTIME_DIR belongs to another user.");
    }

    void noPrivateRuntimeFolder()
    {
        QFETCH(QByteArray, folder);
        QFETCH(int, permissions);
        QFETCH(QString, why);
        if (folder == "*") {
            folder = QFile::encodeName(runtime->path());
            QCOMPARE(::chmod(folder.constData(), static_cast<mode_t>(permissions)), 0);
        }
        if (folder == "/tmp" && ::geteuid() == 0)
            why = QStringLiteral("XDG_RUNTIME_DIR can be entered by other users.");
        if (folder.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", folder);

        QString reason;
        QCOMPARE(LinkHandOver::SocketPath(&reason), QString());
        QCOMPARE(reason, why);
        LinkHandOver receiver;
        QVERIFY(!receiver.listen());
        QCOMPARE(receiver.problem(), why);
        const LinkHandOver::Result sent = LinkHandOver::send(QStringLiteral("veltrano:lorentz"));
        QCOMPARE(sent.delivery, LinkHandOver::Delivery::NoAnswer);
        QCOMPARE(sent.problem, why);
    }

    void handsTheLinkOver()
    {
        LinkHandOver receiver;
        QVERIFY2(receiver.listen(), qPrintable(receiver.problem()));
        QSignalSpy received(&receiver, &LinkHandOver::linkReceived);
        QSignalSpy refused(&receiver, &LinkHandOver::linkRefused);
        const QString link = QStringLiteral("veltrano:lorentz?v=0.6&P=1,1&aids=simultaneity");
        const LinkHandOver::Result sent =
            LinkHandOver::send(QStringLiteral("  ") + link + QLatin1Char('\n'));
        QCOMPARE(sent.delivery, LinkHandOver::Delivery::HandedOver);
        QCOMPARE(sent.problem, QString());
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), link);
        QCOMPARE(refused.count(), 0);

        // The receiver goes on receiving.
        QCOMPARE(LinkHandOver::send(QStringLiteral("veltrano:home")).delivery,
                 LinkHandOver::Delivery::HandedOver);
        QCOMPARE(received.count(), 2);
    }

    // The sender checks first: a link it refuses never reaches the running program.
    void refusedLinkIsNotSent()
    {
        LinkHandOver receiver;
        QVERIFY(receiver.listen());
        QSignalSpy received(&receiver, &LinkHandOver::linkReceived);
        QSignalSpy refused(&receiver, &LinkHandOver::linkRefused);
        const LinkHandOver::Result sent =
            LinkHandOver::send(QStringLiteral("veltrano:lorentz?v=1.5"));
        QCOMPARE(sent.delivery, LinkHandOver::Delivery::Refused);
        QCOMPARE(sent.problem,
                 QStringLiteral("“v=1.5”: the velocity of S′ lies between −0.99 and 0.99."));
        QTest::qWait(50);
        QCOMPARE(received.count(), 0);
        QCOMPARE(refused.count(), 0);
    }

    // Whatever another process of the user writes there is checked again; what is not a
    // good link is answered with the reason and reported, and changes nothing.
    void receiverChecksAgain_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("problem");
        QTest::newRow("refused link")
            << QByteArray("veltrano:lorentz?v=1.5\n")
            << QStringLiteral("“v=1.5”: the velocity of S′ lies between −0.99 and 0.99.");
        QTest::newRow("garbage") << QByteArray("\x01\x02\xff garbage\n")
                                 << QString::fromUtf8("“%01%02\xff garbage”: a link to a view "
                                                      "starts with “veltrano:”.");
        QTest::newRow("empty line") << QByteArray("\n")
                                    << QStringLiteral("There is no link: a link to a view starts "
                                                      "with “veltrano:”.");
        QTest::newRow("over-long line")
            << "veltrano:lorentz?aids=" + QByteArray(2100, 'g') + "\n"
            << QStringLiteral("The link is 2122 characters long; a link to a view holds at most "
                              "2,000.");
        QTest::newRow("no line break in 64 KiB")
            << QByteArray(64 * 1024, 'v')
            << QStringLiteral("The link is longer than 2,000 characters; a link to a view holds "
                              "at most 2,000.");
    }

    void receiverChecksAgain()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, problem);
        LinkHandOver receiver;
        QVERIFY(receiver.listen());
        QSignalSpy received(&receiver, &LinkHandOver::linkReceived);
        QSignalSpy refused(&receiver, &LinkHandOver::linkRefused);
        RawSender sender(SocketPath());
        sender.write(message);
        const QByteArray answer = sender.answer();
        QVERIFY(sender.closed());
        QCOMPARE(QString::fromUtf8(answer),
                 QStringLiteral("refused ") + problem + QLatin1Char('\n'));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), problem);
        QCOMPARE(received.count(), 0);
    }

    // A sender that stalls is dropped after the receiver's time-out and holds nobody up
    // meanwhile; neither does one that connects and says nothing.
    void slowSendersBlockNobody()
    {
        LinkHandOver receiver;
        receiver.setReadTimeout(300);
        QVERIFY(receiver.listen());
        QSignalSpy received(&receiver, &LinkHandOver::linkReceived);
        QSignalSpy refused(&receiver, &LinkHandOver::linkRefused);
        RawSender stalled(SocketPath());
        stalled.write("veltrano:lorentz?v=0.");
        RawSender silent(SocketPath());

        const LinkHandOver::Result sent =
            LinkHandOver::send(QStringLiteral("veltrano:doppler?v=0.3"), kPatienceMs);
        QCOMPARE(sent.delivery, LinkHandOver::Delivery::HandedOver);
        QCOMPARE(received.count(), 1);

        QCOMPARE(stalled.answer(), QByteArray());
        QCOMPARE(silent.answer(), QByteArray());
        QVERIFY(stalled.closed() && silent.closed());
        QCOMPARE(received.count(), 1);
        QCOMPARE(refused.count(), 0);
    }

    // More senders at once than the receiver serves: the extra ones are turned away, the
    // receiver serves the next once the others are gone.
    void turnsAwayACrowd()
    {
        LinkHandOver receiver;
        receiver.setReadTimeout(300);
        QVERIFY(receiver.listen());
        std::vector<std::unique_ptr<RawSender>> crowd;
        for (int i = 0; i < LinkHandOver::kMaximumConnections + 4; ++i)
            crowd.push_back(std::make_unique<RawSender>(SocketPath()));
        for (auto& sender : crowd)
            sender->answer();
        QSignalSpy received(&receiver, &LinkHandOver::linkReceived);
        QCOMPARE(LinkHandOver::send(QStringLiteral("veltrano:home"), kPatienceMs).delivery,
                 LinkHandOver::Delivery::HandedOver);
        QCOMPARE(received.count(), 1);
    }

    // Senders that go away early free their place at once, not only at the time-out, and
    // take no half-written link with them; one that leaves before the answer does not end
    // the running program.
    void sendersThatLeaveEarly_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("linksEach");
        QTest::newRow("closes at once") << QByteArray() << 0;
        QTest::newRow("closes mid-link") << QByteArray("veltrano:lorentz?v=0.") << 0;
        QTest::newRow("closes after its link") << QByteArray("veltrano:home\n") << 1;
    }

    void sendersThatLeaveEarly()
    {
        QFETCH(QByteArray, written);
        QFETCH(int, linksEach);
        LinkHandOver receiver;
        // Only a freed place lets the later senders in.
        receiver.setReadTimeout(kPatienceMs);
        QVERIFY(receiver.listen());
        QSignalSpy received(&receiver, &LinkHandOver::linkReceived);
        QSignalSpy refused(&receiver, &LinkHandOver::linkRefused);
        // The test process ignores SIGPIPE; the program does not, and must not be ended by
        // an answer to a sender that left.
        struct sigaction fatal {
        };
        struct sigaction before {
        };
        fatal.sa_handler = SIG_DFL;
        QCOMPARE(::sigaction(SIGPIPE, &fatal, &before), 0);
        const auto restore = qScopeGuard([&before] { ::sigaction(SIGPIPE, &before, nullptr); });
        const int rounds = 2 * LinkHandOver::kMaximumConnections;
        for (int round = 0; round < rounds; ++round) {
            RawSender leaving(SocketPath());
            if (!written.isEmpty())
                leaving.write(written);
            leaving.close();
            QVERIFY(leaving.closed());
            const LinkHandOver::Result sent =
                LinkHandOver::send(QStringLiteral("veltrano:doppler?v=0.3"), kPatienceMs);
            QVERIFY2(sent.delivery == LinkHandOver::Delivery::HandedOver,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(sent.problem)));
        }
        QTRY_COMPARE(received.count(), rounds * (1 + linksEach));
        QCOMPARE(refused.count(), 0);
    }

    // Where the socket cannot be made, the receiver says where and why, and leaves alone
    // whatever holds its name; a sender finds nobody there.
    void cannotListen_data()
    {
        QTest::addColumn<bool>("longPath");
        QTest::addColumn<QString>("reason");
        // The system's own words, in the user's language.
        QTest::newRow("name taken by a file")
            << false << QString::fromLocal8Bit(std::strerror(EADDRINUSE));
        QTest::newRow("path too long for a socket")
            << true << QStringLiteral("the path is too long for a local socket");
    }

    void cannotListen()
    {
        QFETCH(bool, longPath);
        QFETCH(QString, reason);
        QFile taken(SocketPath());
        if (longPath) {
            const QString deep = runtime->filePath(QString(100, QLatin1Char('r')));
            QVERIFY(QDir().mkdir(deep));
            QVERIFY(QFile::setPermissions(deep,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
        } else {
            QVERIFY(taken.open(QIODevice::WriteOnly));
            QCOMPARE(taken.write("the user's own notes"), 20);
            taken.close();
        }

        LinkHandOver receiver;
        QVERIFY(!receiver.listen());
        QVERIFY(!receiver.isListening());
        QCOMPARE(receiver.problem(),
                 QStringLiteral("Cannot receive links at %1: %2.").arg(SocketPath(), reason));
        const LinkHandOver::Result sent = LinkHandOver::send(QStringLiteral("veltrano:home"));
        QCOMPARE(sent.delivery, LinkHandOver::Delivery::NoAnswer);
        QCOMPARE(sent.problem,
                 QStringLiteral("No running Veltrano answered at %1.").arg(SocketPath()));
        if (!longPath) {
            QVERIFY(taken.open(QIODevice::ReadOnly));
            QCOMPARE(taken.readAll(), QByteArray("the user's own notes"));
        }
    }

    // A running program that does not answer in time, or none at all: the sender starts a
    // window of its own.
    void noAnswerFallsBack()
    {
        QCOMPARE(LinkHandOver::send(QStringLiteral("veltrano:home")).delivery,
                 LinkHandOver::Delivery::NoAnswer);

        QLocalServer mute;
        QVERIFY(mute.listen(SocketPath()));
        QElapsedTimer waited;
        waited.start();
        const LinkHandOver::Result sent = LinkHandOver::send(QStringLiteral("veltrano:home"), 200);
        QCOMPARE(sent.delivery, LinkHandOver::Delivery::NoAnswer);
        QVERIFY2(waited.elapsed() >= 200, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(sent.problem.startsWith(QStringLiteral("No running Veltrano answered")));
    }

    // A program that already receives keeps the socket; one that ended without closing it
    // left a socket nobody answers on, which the next program takes over.
    void oneReceiverAtATime()
    {
        LinkHandOver first;
        QVERIFY(first.listen());
        LinkHandOver second;
        QVERIFY(!second.listen());
        QCOMPARE(second.problem(), QStringLiteral("Another Veltrano already receives the links."));
        QSignalSpy received(&first, &LinkHandOver::linkReceived);
        QCOMPARE(LinkHandOver::send(QStringLiteral("veltrano:rotations")).delivery,
                 LinkHandOver::Delivery::HandedOver);
        QCOMPARE(received.count(), 1);
    }

    void replacesAStaleSocket()
    {
        // A socket bound and left behind, as by a program that crashed.
        const QByteArray path = QFile::encodeName(SocketPath());
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(descriptor >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(descriptor);
        QVERIFY(QFileInfo::exists(SocketPath()));

        LinkHandOver receiver;
        QVERIFY2(receiver.listen(), qPrintable(receiver.problem()));
        QSignalSpy received(&receiver, &LinkHandOver::linkReceived);
        QCOMPARE(LinkHandOver::send(QStringLiteral("veltrano:momentum?object=sun")).delivery,
                 LinkHandOver::Delivery::HandedOver);
        QCOMPARE(received.count(), 1);
    }

    // The running program that ends takes its socket with it.
    void closingRemovesTheSocket()
    {
        {
            LinkHandOver receiver;
            QVERIFY(receiver.listen());
            QVERIFY(QFileInfo::exists(SocketPath()));
        }
        QVERIFY(!QFileInfo::exists(SocketPath()));
        QCOMPARE(LinkHandOver::send(QStringLiteral("veltrano:home")).delivery,
                 LinkHandOver::Delivery::NoAnswer);
    }
};

QTEST_GUILESS_MAIN(LinkHandOverTest)
#include "tst_linkhandover.moc"
