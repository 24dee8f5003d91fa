#include "figures/FigureExportPlugin.h"

#include "figures/ClippingPaintDevice.h"
#include "figures/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTextDocument>
#include <algorithm>

namespace
{
constexpr QWidget::RenderFlags kWholeFigure = QWidget::DrawWindowBackground | QWidget::DrawChildren;

// The SVG writer of some Qt versions puts the title and description into the document as
// given, so a link's "&" would break the XML; others escape them. Asked once, of the writer
// itself, so neither a raw "&" nor a doubly escaped one reaches the file.
QString AsSvgText(const QString& text)
{
    static const bool writerEscapes = [] {
        QBuffer probe;
        probe.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&probe);
        generator.setSize(QSize(1, 1));
        generator.setDescription(QStringLiteral("&"));
        QPainter painter(&generator);
        painter.end();
        return probe.data().contains("&amp;");
    }();
    return writerEscapes ? text : text.toHtmlEscaped();
}
} // namespace

bool FigureExportPlugin::WriteSvg(const FigureDrawing& figure, const QString& title,
                                  const QString& description, QIODevice* device, QString* failure)
{
    QSvgGenerator generator;
    generator.setOutputDevice(device);
    generator.setSize(figure.size);
    generator.setViewBox(QRect(QPoint(0, 0), figure.size));
    // A screen pixel as a CSS pixel, so that a browser or a drawing program shows the
    // drawing at the figure's size on screen.
    generator.setResolution(96);
    generator.setTitle(AsSvgText(title));
    generator.setDescription(AsSvgText(description));
    QPainter writer;
    if (!writer.begin(&generator)) {
        *failure = QStringLiteral("The SVG drawing could not be started.");
        return false;
    }
    // The SVG writer does not clip; the figure is cut where the screen and a PNG cut it
    // before its lines reach the writer.
    {
        ClippingPaintDevice clipped(&writer);
        QPainter painter(&clipped);
        figure.paint(painter);
    }
    writer.end();
    if (auto* file = qobject_cast<QFileDevice*>(device);
        file && file->error() != QFileDevice::NoError) {
        *failure = file->errorString();
        return false;
    }
    return true;
}

bool FigureExportPlugin::Print(const FigureDrawing& figure, const QString& title,
                               const QString& caption, QWidget* dialogParent, QString* failure)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, dialogParent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return true;
    return PrintPage(printer, figure, title, caption, failure);
}

bool FigureExportPlugin::PrintToPdf(const FigureDrawing& figure, const QString& title,
                                    const QString& caption, const QString& path, QString* failure)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    return PrintPage(printer, figure, title, caption, failure);
}

bool FigureExportPlugin::PrintPage(QPrinter& printer, const FigureDrawing& figure,
                                   const QString& title, const QString& caption, QString* failure)
{
    if (figure.size.isEmpty() || !figure.paint) {
        *failure = QStringLiteral("The figure has no size to print.");
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        *failure = printer.outputFileName().isEmpty()
                       ? QStringLiteral("The printer could not be started.")
                       : QStringLiteral("%1 could not be written.").arg(printer.outputFileName());
        return false;
    }
    // The printable area, in the printer's pixels, starting at its top-left corner.
    const QRectF page(0, 0, painter.device()->width(), painter.device()->height());
    const qreal gap = printer.resolution() / 6.0; // about 4 mm

    QFont titleFont = figure.font;
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    QFont captionFont = figure.font;
    captionFont.setPointSizeF(10);
    constexpr int kTitleFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop;
    constexpr int kCaptionFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    painter.setFont(titleFont);
    const qreal titleHeight = painter.boundingRect(page, kTitleFlags, title).height();
    painter.setFont(captionFont);
    const qreal captionHeight =
        caption.isEmpty() ? 0.0 : painter.boundingRect(page, kCaptionFlags, caption).height();

    // The figure as large as the page allows beside the texts, its shape kept.
    const qreal room = std::max(page.height() - titleHeight - captionHeight - 2 * gap, gap);
    const qreal scale = std::min(page.width() / figure.size.width(), room / figure.size.height());
    const QSizeF drawn(figure.size.width() * scale, figure.size.height() * scale);
    painter.save();
    painter.translate((page.width() - drawn.width()) / 2, 0);
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), figure.size));
    figure.paint(painter);
    painter.restore();

    qreal y = drawn.height() + gap;
    painter.setFont(titleFont);
    painter.drawText(QRectF(0, y, page.width(), titleHeight), kTitleFlags, title);
    y += titleHeight + gap;
    painter.setFont(captionFont);
    painter.drawText(QRectF(0, y, page.width(), page.bottom() - y), kCaptionFlags, caption);
    if (!painter.end()) {
        *failure = QStringLiteral("The page could not be finished.");
        return false;
    }
    return true;
}

bool FigureExportPlugin::PrintDocument(const QTextDocument& document, const QString& title,
                                       QWidget* dialogParent, QString* failure)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, dialogParent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return true;
    document.print(&printer);
    // Printing a document reports nothing; a file asked for in the dialog and not there is
    // the one failure that can be seen.
    const QString file = printer.outputFileName();
    if (!file.isEmpty() && !QFileInfo::exists(file)) {
        *failure = QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(file));
        return false;
    }
    return true;
}

bool FigureExportPlugin::PrintDocumentToPdf(const QTextDocument& document, const QString& title,
                                            const QString& path, QString* failure)
{
    // The file replaces `path` only once the last page is written, so a failure halfway
    // leaves whatever was there before, and never half a document.
    return WriteWholeFile(
        path,
        [&](QSaveFile& file, QString* why) {
            {
                QPdfWriter writer(&file);
                writer.setTitle(title);
                writer.setCreator(QStringLiteral("Veltrano"));
                writer.setResolution(300);
                writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(20, 20, 20, 20),
                                                 QPageLayout::Millimeter));
                document.print(&writer);
            }
            if (file.error() == QFileDevice::NoError)
                return true;
            *why = file.errorString();
            return false;
        },
        failure);
}
