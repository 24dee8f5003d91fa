#pragma once

#include "figures/DocumentPrinter.h"
#include "figures/FigureExporter.h"

#include <QObject>

class QPrinter;

// The plugin that carries Qt SVG and Qt Print Support, so that the program loads them only
// when a user first saves a drawing, prints a figure or prints a chapter of the theory.
class FigureExportPlugin : public QObject, public FigureExporter, public DocumentPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELTRANO_FIGURE_EXPORTER_IID)
    Q_INTERFACES(FigureExporter DocumentPrinter)

public:
    bool WriteSvg(const FigureDrawing& figure, const QString& title, const QString& description,
                  QIODevice* device, QString* failure) override;
    bool Print(const FigureDrawing& figure, const QString& title, const QString& caption,
               QWidget* dialogParent, QString* failure) override;
    bool PrintToPdf(const FigureDrawing& figure, const QString& title, const QString& caption,
                    const QString& path, QString* failure) override;

    bool PrintDocument(const QTextDocument& document, const QString& title, QWidget* dialogParent,
                       QString* failure) override;
    bool PrintDocumentToPdf(const QTextDocument& document, const QString& title,
                            const QString& path, QString* failure) override;

private:
    // The one page both the print dialog's printer and a PDF document get.
    static bool PrintPage(QPrinter& printer, const FigureDrawing& figure, const QString& title,
                          const QString& caption, QString* failure);
};
