// Copying, saving and printing a figure, on a small figure with a child widget: what lands on
// the clipboard and in files, and that a write that cannot happen leaves nothing behind.
#include "figures/FigureActions.h"
#include "tests/support/ScreenDriving.h"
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
#include <cstdlib>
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

    // Qt's SVG writer ignores clipping, so a plot's lines, shapes, texts and images that run
    // past its border would run on in the drawing; the drawing is cut where the image is,
    // its lines staying lines with their dashes and a text wholly inside staying text.
    void drawingIsCutWhereTheImageIs()
    {
        QWidget window;
        window.resize(300, 300);
        auto* plot = new PlotGrid(&window);
        plot->setGeometry(50, 50, 200, 200);
        connect(plot, &PlotGrid::paintBeneath, plot, [](QPainter* painter, const QRectF&) {
            // A curve leaving through the top on both sides.
            QPolygonF curve;
            for (int i = 0; i <= 40; ++i) {
                const double x = -100.0 + 10.0 * i;
                curve << QPointF(x, 150.0 - 0.01 * (x - 100.0) * (x - 100.0));
            }
            painter->setPen(QPen(Qt::darkGreen, 1.0));
            painter->drawPolyline(curve);
        });
        QImage magenta(60, 30, QImage::Format_RGB32);
        magenta.fill(Qt::magenta);
        connect(plot, &PlotGrid::paint, plot, [&magenta](QPainter* painter, const QRectF&) {
            painter->setPen(QPen(Qt::blue, 1.0, Qt::DashLine));
            painter->drawLine(QPointF(-80, 20), QPointF(280, 180));
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::red);
            painter->drawEllipse(QPointF(195, 190), 30, 30);
            painter->setPen(Qt::black);
            painter->drawText(QPointF(150, 100), QStringLiteral("cut by the border"));
            painter->drawText(QPointF(20, 130), QStringLiteral("inside"));
            painter->drawImage(QRectF(-20, 150, 60, 30), magenta);
        });
        auto* label = new PlotLabel(plot);
        label->setAutoSize(true);
        label->setText(QStringLiteral("MMM"));
        label->setPosition(QPointF(-30, 90));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FigureActions* actions =
            FigureActions::Attach(plot, QStringLiteral("Plot"), QStringLiteral("plot"), {});

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plot.svg"));
        QString failure;
        QVERIFY2(actions->SaveTo(path, &failure), qPrintable(failure));

        const QImage image = actions->Render().convertToFormat(QImage::Format_ARGB32);
        const qreal ratio = image.devicePixelRatio();
        QImage drawn(image.size(), QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        {
            QPainter painter(&drawn);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        const QRect area = actions->Area();
        const auto at = [&](const QImage& picture, QPointF point) {
            return picture.pixelColor(((point - area.topLeft()) * ratio).toPoint());
        };
        // Outside the border only the label stands, in both; the pixel rows along the
        // border are left to antialiasing.
        const QRectF border = QRectF(plot->rect()).adjusted(-1, -1, 1, 1);
        const QRectF labelBox = label->BoundingRect().adjusted(-1, -1, 1, 1);
        const QColor background = window.palette().color(QPalette::Window);
        int strays = 0;
        QString first;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QPointF point = area.topLeft() + QPointF(x + 0.5, y + 0.5) / ratio;
                if (border.contains(point) || labelBox.contains(point))
                    continue;
                QCOMPARE(image.pixelColor(x, y), background);
                if (drawn.pixelColor(x, y).alpha() != 0 && strays++ == 0)
                    first = QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
            }
        QVERIFY2(strays == 0, qPrintable(QStringLiteral("%1 pixels drawn past the border, "
                                                        "the first at %2")
                                             .arg(strays)
                                             .arg(first)));
        // Inside, what the image shows: the shape, the picture and the curve.
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) < 48 && std::abs(a.green() - b.green()) < 48 &&
                   std::abs(a.blue() - b.blue()) < 48;
        };
        for (const auto& [point, colour] :
             {std::pair{QPointF(185, 185), QColor(Qt::red)},
              std::pair{QPointF(20, 165), QColor(Qt::magenta)},
              std::pair{QPointF(100.5, 150.5), QColor(Qt::darkGreen)}}) {
            QVERIFY(near(at(image, point), colour));
            QVERIFY(near(at(drawn, point), colour));
        }
        // Still a drawing of lines and texts: the dashes kept, the text inside still text, the
        // one cut by the border its glyphs' outlines.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("stroke-dasharray"));
        QVERIFY(text.contains(">inside<"));
        QVERIFY(!text.contains("cut by the border"));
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
