// Copying, saving and printing a figure, on a small figure with a child widget: what lands on
// the clipboard and in files, and that a write that cannot happen leaves nothing behind.
#include "figures/FigureActions.h"
#include "widgets/PlotGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace
{
// A figure whose pixels are known: white, a red square at (10, 10), and a child label.
class SampleFigure : public QWidget
{
public:
    SampleFigure()
    {
        resize(160, 100);
        auto* label = new QLabel(QStringLiteral("child"), this);
        label->setObjectName(QStringLiteral("childLabel"));
        label->setGeometry(100, 60, 50, 30);
        label->setStyleSheet(QStringLiteral("background: blue"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(10, 10, 40, 40), Qt::red);
    }
};

struct Fixture {
    QWidget window;
    SampleFigure* figure = new SampleFigure;
    FigureActions* actions =
        FigureActions::Attach(figure, QStringLiteral("Sample figure"), QStringLiteral("sample"),
                              [] { return QStringLiteral("x = 1.50"); });
    Fixture()
    {
        figure->setParent(&window);
        window.resize(200, 140);
        window.show();
    }
};

// Runs `handle` on the modal dialog as soon as one shows; it must close it. The watch ends
// with `owner` if no dialog showed by then.
void WhenModalShows(QObject* owner, std::function<void(QWidget*)> handle)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            handle(modal);
        }
    });
    poll->start();
}

// Saves through the real dialog: the kind chosen, the name typed, then Save clicked. Returns
// the text of the warning shown afterwards, empty when none.
QString SaveThroughDialog(FigureActions* actions, const QString& typed, const QString& filter)
{
    QObject watches;
    QString warning;
    WhenModalShows(&watches, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("saveImageDialog"));
        dialog->selectNameFilter(filter);
        // The dialog leaves a name field that has focus as it is, so a name given from
        // elsewhere would be lost whenever the window system has focused it already.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(typed);
        // After the dialog, a failed write shows its warning as the next modal window.
        WhenModalShows(&watches, [&](QWidget* next) {
            auto* box = qobject_cast<QMessageBox*>(next);
            if (box && box->objectName() == QLatin1String("saveImageError"))
                warning = box->text();
            next->close();
        });
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    actions->saveAction()->trigger();
    return warning;
}
} // namespace

class FigureActionsTest : public QObject
{
    Q_OBJECT

    // The file dialog remembers the folders it showed in the user's settings, and opens in
    // the user's pictures or home folder: both are a scratch folder here.
    QTemporaryDir home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    }

    void actionsHaveTheirNamesAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("copy") << "copyImageAction" << QKeySequence(QKeySequence::Copy);
        QTest::newRow("save") << "saveImageAction" << QKeySequence(QKeySequence::Save);
        QTest::newRow("print") << "printAction" << QKeySequence(QKeySequence::Print);
    }

    void actionsHaveTheirNamesAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, shortcut);
        Fixture fixture;
        auto* action = fixture.figure->findChild<QAction*>(name);
        QVERIFY(action);
        QVERIFY(fixture.figure->actions().contains(action));
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QCOMPARE(FigureActions::Of(fixture.figure), fixture.actions);
    }

    // The menu opens for the right button on the figure or on a child, and for the menu key.
    void contextMenuOffersTheActions_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("reason");
        QTest::newRow("right button") << "" << int(QContextMenuEvent::Mouse);
        QTest::newRow("right button on a child") << "childLabel" << int(QContextMenuEvent::Mouse);
        QTest::newRow("menu key") << "" << int(QContextMenuEvent::Keyboard);
    }

    void contextMenuOffersTheActions()
    {
        QFETCH(QString, target);
        QFETCH(int, reason);
        Fixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
        QWidget* receiver =
            target.isEmpty() ? fixture.figure : fixture.figure->findChild<QWidget*>(target);
        QContextMenuEvent request(QContextMenuEvent::Reason(reason), QPoint(20, 20),
                                  receiver->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(receiver, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList names;
        for (QAction* action : menu->actions())
            names << action->objectName();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("copyImageAction"), QStringLiteral("saveImageAction"),
                              QStringLiteral("printAction")}));
        menu->close();
    }

    // Ctrl+C copies while the figure or its child has focus, not while another widget has.
    void copyShortcutFollowsFocus_data()
    {
        QTest::addColumn<bool>("onFigure");
        QTest::newRow("figure focused") << true;
        QTest::newRow("another widget focused") << false;
    }

    void copyShortcutFollowsFocus()
    {
        QFETCH(bool, onFigure);
        Fixture fixture;
        auto* other = new QLabel(&fixture.window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->show();
        fixture.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        QGuiApplication::clipboard()->clear();
        if (onFigure)
            QTest::mouseClick(fixture.figure, Qt::LeftButton, {}, QPoint(5, 5));
        else
            other->setFocus();
        QCOMPARE(fixture.figure->hasFocus(), onFigure);
        QTest::keySequence(&fixture.window, QKeySequence::Copy);
        QCOMPARE(!QGuiApplication::clipboard()->image().isNull(), onFigure);
    }

    void copyPutsTheFigureAtTwiceTheResolution()
    {
        Fixture fixture;
        fixture.actions->copyAction()->trigger();
        const QImage image = QGuiApplication::clipboard()->image();
        const qreal ratio = fixture.figure->devicePixelRatioF() * 2;
        QCOMPARE(image.size(), fixture.figure->size() * ratio);
        // The figure's own drawing and its child, where they are on screen.
        QCOMPARE(image.pixelColor(QPoint(30, 30) * ratio), QColor(Qt::red));
        QCOMPARE(image.pixelColor(QPoint(5, 5) * ratio), QColor(Qt::white));
        QCOMPARE(image.pixelColor(QPoint(102, 62) * ratio), QColor(Qt::blue));
    }

    // A plot paints its labels and its screen's lines on a layer above the widget; the copy
    // holds them, labels standing past the border included.
    void plotCopyHoldsItsLabelsAndLines()
    {
        QWidget window;
        window.resize(300, 300);
        auto* plot = new PlotGrid(&window);
        plot->setGeometry(50, 50, 200, 200);
        connect(plot, &PlotGrid::paint, plot, [](QPainter* painter, const QRectF&) {
            painter->fillRect(QRectF(20, 20, 30, 30), Qt::red);
        });
        auto* label = new PlotLabel(plot);
        label->setAutoSize(true);
        label->setText(QStringLiteral("MMM"));
        label->setColor(Qt::blue);
        label->setPosition(QPointF(195, 100));
        window.show();
        FigureActions* actions =
            FigureActions::Attach(plot, QStringLiteral("Plot"), QStringLiteral("plot"), {});
        const QRect area = actions->Area();
        QVERIFY(area.contains(plot->rect()));
        QVERIFY(area.right() > plot->width());

        const QImage image = actions->Render();
        const qreal ratio = image.devicePixelRatio();
        const auto at = [&](QPointF point) {
            return image.pixelColor(((point - area.topLeft()) * ratio).toPoint());
        };
        QCOMPARE(at(QPointF(35, 35)), QColor(Qt::red));
        bool labelPast = false;
        const QRectF box = label->BoundingRect();
        for (qreal x = plot->width() + 1; x < box.right() && !labelPast; x += 0.5)
            for (qreal y = box.top(); y < box.bottom() && !labelPast; y += 0.5)
                labelPast = at(QPointF(x, y)).blue() > 150 && at(QPointF(x, y)).red() < 100;
        QVERIFY(labelPast);
    }

    // The kind follows the typed suffix, or the chosen filter when the name has none.
    void saveWritesWhatTheNameOrFilterSays_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        const QString png = QStringLiteral("PNG image (*.png)");
        const QString svg = QStringLiteral("SVG drawing (*.svg)");
        QTest::newRow("png by suffix") << "figure.png" << png << "figure.png";
        QTest::newRow("svg by suffix") << "figure.svg" << png << "figure.svg";
        QTest::newRow("png by filter") << "figure" << png << "figure.png";
        QTest::newRow("svg by filter") << "figure" << svg << "figure.svg";
    }

    void saveWritesWhatTheNameOrFilterSays()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        Fixture fixture;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(SaveThroughDialog(fixture.actions, folder.filePath(typed), filter), QString());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
        const QString path = folder.filePath(written);
        if (written.endsWith(QLatin1String(".png"))) {
            const QImage image(path);
            QCOMPARE(image.size(),
                     fixture.figure->size() * fixture.figure->devicePixelRatioF() * 2);
            QCOMPARE(image.pixelColor(image.width() / 8, image.height() / 4), QColor(Qt::red));
        } else {
            QSvgRenderer drawing(path);
            QVERIFY(drawing.isValid());
            QCOMPARE(drawing.viewBox(), QRect(QPoint(0, 0), fixture.figure->size()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            QVERIFY(text.contains("<title>Sample figure</title>"));
            QVERIFY(text.contains("x = 1.50"));
        }
    }

    // Nothing is written where the write cannot happen, and the user reads why. Tests run as
    // root, who may write into any folder whatever its mode, so the unwritable places are
    // ones nobody can write to: a folder that is a regular file, and the kernel's /proc (whose
    // files also test that the dialog never blocks reading one). Besides, an unknown kind of
    // image and a missing SVG writer.
    void failedSaveTellsWhyAndWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("exporter");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder is a file") << "afile/figure.png"
                                          << ""
                                          // The system's words, in the test's language.
                                          << QString::fromLocal8Bit(std::strerror(ENOTDIR));
        QTest::newRow("kernel file system") << "/proc/figure.png"
                                            << ""
                                            << "/proc/figure.png";
        QTest::newRow("unknown kind") << "figure.jpg"
                                      << ""
                                      << "PNG";
        QTest::newRow("no SVG writer") << "figure.svg"
                                       << "missing/exporter.so"
                                       << "missing/exporter.so";
    }

    void failedSaveTellsWhyAndWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, exporter);
        QFETCH(QString, reason);
        Fixture fixture;
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("afile")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString defaultExporter = FigureActions::ExporterPath();
        if (!exporter.isEmpty())
            FigureActions::SetExporterPath(folder.filePath(exporter));
        const QString path = name.startsWith(QLatin1Char('/')) ? name : folder.filePath(name);
        const QString warning =
            SaveThroughDialog(fixture.actions, path, QStringLiteral("PNG image (*.png)"));
        FigureActions::SetExporterPath(defaultExporter);
        QVERIFY2(warning.contains(path) && warning.contains(reason), qPrintable(warning));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("afile")});
    }

    void printToPdfWritesAPage()
    {
        Fixture fixture;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("figure.pdf"));
        QString failure;
        QVERIFY2(fixture.actions->PrintToPdf(path, &failure), qPrintable(failure));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.contains("/Type /Page"));
        QVERIFY(!fixture.actions->PrintToPdf(folder.filePath(QStringLiteral("no/figure.pdf")),
                                             &failure));
        QVERIFY(failure.contains(QStringLiteral("no/figure.pdf")));
    }
};

QTEST_MAIN(FigureActionsTest)
#include "tst_figureactions.moc"
