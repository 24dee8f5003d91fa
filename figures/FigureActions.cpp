#include "figures/FigureActions.h"

#include "figures/FigureExporter.h"
#include "figures/ViewSource.h"
#include "figures/WholeFile.h"
#include "widgets/PlotGrid.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPainter>
#include <QPluginLoader>
#include <QSaveFile>
#include <QShortcutEvent>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace
{
const char kPngFilter[] = "PNG image (*.png)";
const char kSvgFilter[] = "SVG drawing (*.svg)";

QString& ConfiguredExporterPath()
{
    static QString path;
    return path;
}

// The plugin is loaded once and stays loaded; a loader's instance is shared by every loader
// of the same file.
FigureExporter* LoadExporter(QString* failure)
{
    const QString path = FigureActions::ExporterPath();
    QPluginLoader loader(path);
    // Every symbol bound at once: a plugin that does not fit the program is refused here,
    // with a reason, rather than ending the program at its first call.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto* exporter = qobject_cast<FigureExporter*>(loader.instance());
    if (!exporter)
        *failure = QStringLiteral("Veltrano's module for writing drawings and printing could "
                                  "not be loaded.\n") +
                   QDir::toNativeSeparators(path) + QStringLiteral(": ") + loader.errorString();
    return exporter;
}

// Where the save dialog opens: the user's pictures folder when there is one.
QString DefaultFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

// The save dialog's file types told from the names alone. By default the dialog reads the
// start of every file it lists to tell its type, in the window's thread, and a special file
// (a device, a kernel interface such as /proc/kmsg) can block that read for good, freezing
// the program with the dialog open.
class FileTypesByName : public QFileIconProvider
{
public:
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }
};

QString SuffixOf(const QString& nameFilter)
{
    return nameFilter == QLatin1String(kSvgFilter) ? QStringLiteral("svg") : QStringLiteral("png");
}
// The screen a figure lies on, whose view it shows.
const ViewSource* FrameOf(const QWidget* figure)
{
    for (const QWidget* widget = figure; widget; widget = widget->parentWidget())
        if (const auto* frame = dynamic_cast<const ViewSource*>(widget))
            return frame;
    return nullptr;
}

} // namespace

FigureActions* FigureActions::Attach(QWidget* figure, const QString& title, const QString& fileName,
                                     Caption caption)
{
    return new FigureActions(figure, title, fileName, std::move(caption));
}

FigureActions* FigureActions::Of(const QWidget* figure)
{
    return figure->findChild<FigureActions*>(QString(), Qt::FindDirectChildrenOnly);
}

FigureActions::FigureActions(QWidget* figure, const QString& title, const QString& fileName,
                             Caption caption)
    : QObject(figure), figure_(figure), title_(title), fileName_(fileName),
      caption_(std::move(caption))
{
    const auto makeAction = [this](const char* name, const QString& text,
                                   QKeySequence::StandardKey key) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        // Active while the figure or one of its children (a draggable point) has focus, so
        // Ctrl+C on a figure never takes the place of Ctrl+C in a text field.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        figure_->addAction(action);
        // Its shortcut goes where shortcuts go, which need not be this figure.
        action->installEventFilter(this);
        return action;
    };
    copy_ = makeAction("copyImageAction", QStringLiteral("Copy Image"), QKeySequence::Copy);
    save_ = makeAction("saveImageAction", QStringLiteral("Save Image…"), QKeySequence::Save);
    print_ = makeAction("printAction", QStringLiteral("Print…"), QKeySequence::Print);
    connect(copy_, &QAction::triggered, this, &FigureActions::copyImage);
    connect(save_, &QAction::triggered, this, &FigureActions::saveImage);
    connect(print_, &QAction::triggered, this, &FigureActions::print);

    // A click gives the figure focus; Tab keeps its order through the screen's controls,
    // and the diagrams' draggable points, reached by Tab, carry the shortcuts for their
    // diagram.
    figure_->setFocusPolicy(static_cast<Qt::FocusPolicy>(figure_->focusPolicy() | Qt::ClickFocus));
    // A chart view's menu requests arrive at its drawing area, not at the view itself.
    figure_->installEventFilter(this);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(figure_))
        view->viewport()->installEventFilter(this);
}

QString FigureActions::ExporterPath()
{
    if (!ConfiguredExporterPath().isEmpty())
        return ConfiguredExporterPath();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QLatin1String(VELTRANO_PLUGIN_DIRECTORY) + QStringLiteral("/veltrano_figure_export.so");
}

void FigureActions::SetExporterPath(const QString& path)
{
    ConfiguredExporterPath() = path;
}

FigureActions* FigureActions::ShortcutTarget(const QWidget* screen, const QWidget* fallback)
{
    const QList<FigureActions*> figures = screen->findChildren<FigureActions*>();
    const QPoint pointer = QCursor::pos();
    for (FigureActions* figure : figures)
        if (figure->UnderPointer(pointer))
            return figure;
    for (const QWidget* focused = QApplication::focusWidget(); focused;
         focused = focused->parentWidget())
        if (FigureActions* figure = Of(focused); figure && figures.contains(figure))
            return figure;
    return fallback ? Of(fallback) : nullptr;
}

bool FigureActions::UnderPointer(const QPoint& pointer) const
{
    if (!figure_->isVisible())
        return false;
    QWidget* window = figure_->window();
    QWidget* hit = window->childAt(window->mapFromGlobal(pointer));
    if (hit != figure_ && !figure_->isAncestorOf(hit))
        return false;
    // Not under another of the program's windows: a dialog, a menu, a tool tip. (Where
    // the pointer is over no window the program knows, it cannot tell.)
    const QWidget* top = QApplication::topLevelAt(pointer);
    if (!top || top == window)
        return true;
    // A window shown scaled in a graphics view lies in the view's window.
    if (const QGraphicsProxyWidget* proxy = window->graphicsProxyWidget(); proxy && proxy->scene())
        for (const QGraphicsView* view : proxy->scene()->views())
            if (view->window() == top)
                return true;
    return false;
}

QAction* FigureActions::ActionFor(const QKeySequence& key) const
{
    for (QAction* action : {copy_, save_, print_})
        if (action->isEnabled() && action->shortcuts().contains(key))
            return action;
    return nullptr;
}

bool FigureActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // Pressed while this figure has focus: the figure under the pointer comes first.
        auto* action = qobject_cast<QAction*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        const FigureActions* target = action && !shortcut->isAmbiguous()
                                          ? ShortcutTarget(figure_->window(), figure_)
                                          : nullptr;
        QAction* chosen = target ? target->ActionFor(shortcut->key()) : nullptr;
        if (!chosen)
            return QObject::eventFilter(watched, event);
        chosen->trigger();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        Menu()->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QMenu* FigureActions::Menu()
{
    // Made on first use and owned by the figure, so it goes with the figure's screen.
    if (!menu_) {
        menu_ = new QMenu(figure_);
        menu_->setObjectName(QStringLiteral("figureMenu"));
        menu_->addActions({copy_, save_, print_});
        if (const ViewSource* frame = FrameOf(figure_)) {
            menu_->addSeparator();
            menu_->addAction(frame->copyLinkAction());
        }
    }
    return menu_;
}

QRect FigureActions::Area() const
{
    if (auto* plot = qobject_cast<PlotGrid*>(figure_))
        return plot->FigureRect();
    return figure_->rect();
}

FigureDrawing FigureActions::Drawing() const
{
    FigureDrawing drawing;
    const QRect area = Area();
    drawing.size = area.size();
    drawing.font = figure_->font();
    QWidget* figure = figure_;
    drawing.paint = [figure, area](QPainter& painter) {
        painter.save();
        painter.translate(-area.topLeft());
        // A plot's labels and lines are painted by the plot over its children, on a layer
        // of the window that rendering the plot widget alone would miss.
        if (auto* plot = qobject_cast<PlotGrid*>(figure))
            plot->PaintFigure(painter);
        else
            figure->render(&painter, QPoint(), QRegion(),
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    };
    return drawing;
}

QImage FigureActions::Render() const
{
    // Twice the screen's resolution, so a copy pasted into a document or enlarged on a
    // projector stays sharp.
    const qreal ratio = figure_->devicePixelRatioF() * 2;
    const FigureDrawing drawing = Drawing();
    const QSize size(static_cast<int>(std::ceil(drawing.size.width() * ratio)),
                     static_cast<int>(std::ceil(drawing.size.height() * ratio)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Outside the plot's border, where only its labels stand, the window's colour.
    image.fill(figure_->palette().color(QPalette::Window));
    QPainter painter(&image);
    drawing.paint(painter);
    painter.end();
    return image;
}

QImage FigureActions::RenderToFit(const QSize& size, qreal pixelRatio) const
{
    const FigureDrawing drawing = Drawing();
    if (size.isEmpty() || drawing.size.isEmpty())
        return {};
    const qreal ratio = std::max<qreal>(pixelRatio, 1.0);
    const qreal scale = std::min(size.width() / qreal(drawing.size.width()),
                                 size.height() / qreal(drawing.size.height()));
    // Drawn at no less than the figure's own resolution and then scaled down smoothly: a
    // chart's curve drawn straight at a fraction of a pixel would break into dashes.
    const qreal drawScale = std::max<qreal>(scale * ratio, 1.0);
    QImage full(QSize(static_cast<int>(std::ceil(drawing.size.width() * drawScale)),
                      static_cast<int>(std::ceil(drawing.size.height() * drawScale))),
                QImage::Format_ARGB32_Premultiplied);
    full.setDevicePixelRatio(drawScale);
    full.fill(figure_->palette().color(QPalette::Window));
    {
        QPainter painter(&full);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        drawing.paint(painter);
    }
    const QSize fitted(static_cast<int>(std::round(drawing.size.width() * scale * ratio)),
                       static_cast<int>(std::round(drawing.size.height() * scale * ratio)));
    full.setDevicePixelRatio(1.0);
    const QImage scaled = full.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage image(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(figure_->palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        painter.drawImage(
            QPoint((image.width() - scaled.width()) / 2, (image.height() - scaled.height()) / 2),
            scaled);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void FigureActions::copyImage()
{
    QGuiApplication::clipboard()->setImage(Render());
}

bool FigureActions::SaveTo(const QString& path, QString* failure) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool svg = suffix == QLatin1String("svg");
    if (!svg && suffix != QLatin1String("png")) {
        *failure = QStringLiteral("Images are saved as PNG (a name ending in .png) or as SVG "
                                  "(a name ending in .svg).");
        return false;
    }
    FigureExporter* exporter = nullptr;
    if (svg && !(exporter = LoadExporter(failure)))
        return false;

    return WriteWholeFile(
        path,
        [&](QSaveFile& file, QString* why) {
            if (svg)
                return exporter->WriteSvg(Drawing(), title_, CaptionWithLink(), &file, why);
            QImage image = Render();
            // A saved figure can be opened again as the view it shows.
            const QString link = ViewLink();
            if (!link.isEmpty())
                image.setText(QLatin1String(kLinkKey), link);
            if (image.save(&file, "PNG"))
                return true;
            *why = file.error() != QFileDevice::NoError
                       ? file.errorString()
                       : QStringLiteral("The image could not be encoded as PNG.");
            return false;
        },
        failure);
}

bool FigureActions::PrintToPdf(const QString& path, QString* failure) const
{
    FigureExporter* exporter = LoadExporter(failure);
    return exporter && exporter->PrintToPdf(Drawing(), title_, CaptionWithLink(), path, failure);
}

void FigureActions::saveImage()
{
    QFileDialog dialog(figure_->window(), QStringLiteral("Save Image"));
    dialog.setObjectName(QStringLiteral("saveImageDialog"));
    // The same dialog everywhere, and one that tests and the accessibility tree can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QLatin1String(kPngFilter), QLatin1String(kSvgFilter)});
    FileTypesByName fileTypes;
    dialog.setIconProvider(&fileTypes);
    dialog.setDirectory(DefaultFolder());
    dialog.selectFile(fileName_ + QStringLiteral(".png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    // A name typed without a suffix gets the chosen kind's. The dialog asked about replacing
    // only the name as typed, so a file that the suffix makes it meet is asked about here.
    QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + SuffixOf(dialog.selectedNameFilter());
        if (QFileInfo::exists(path)) {
            QMessageBox question(QMessageBox::Question, QStringLiteral("Save Image"),
                                 QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(QDir::toNativeSeparators(path)),
                                 QMessageBox::Yes | QMessageBox::No, figure_->window());
            question.setObjectName(QStringLiteral("replaceImageQuestion"));
            question.setDefaultButton(QMessageBox::No);
            if (question.exec() != QMessageBox::Yes)
                return;
        }
    }
    QString failure;
    if (!SaveTo(path, &failure))
        ShowFailure("saveImageError", QStringLiteral("Save Image"),
                    QStringLiteral("The image could not be saved as %1.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), failure));
}

void FigureActions::print()
{
    QString failure;
    FigureExporter* exporter = LoadExporter(&failure);
    if (!exporter ||
        !exporter->Print(Drawing(), title_, CaptionWithLink(), figure_->window(), &failure))
        ShowFailure("printError", QStringLiteral("Print"),
                    QStringLiteral("The figure could not be printed.\n\n") + failure);
}

void FigureActions::ShowFailure(const char* objectName, const QString& title,
                                const QString& text) const
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, figure_->window());
    box.setObjectName(QLatin1String(objectName));
    box.exec();
}

QString FigureActions::ViewLink() const
{
    const ViewSource* frame = FrameOf(figure_);
    return frame ? frame->link() : QString();
}

QString FigureActions::CaptionWithLink() const
{
    const QString caption = caption_ ? caption_() : QString();
    const QString link = ViewLink();
    if (link.isEmpty())
        return caption;
    return caption.isEmpty() ? link : caption + QLatin1Char('\n') + link;
}
