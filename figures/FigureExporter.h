#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QtPlugin>
#include <functional>

class QIODevice;
class QPainter;
class QWidget;

// A figure as the exporter draws it: its size in screen pixels, and how to paint it with its
// top-left corner at (0, 0).
struct FigureDrawing {
    QSize size;
    std::function<void(QPainter&)> paint;
    // The figure's own text font, which the printed caption takes after.
    QFont font;
};

// Writes a figure where only large libraries can: as an SVG drawing (Qt SVG) or on paper
// (Qt Print Support). It lives in a plugin that FigureActions loads the first time a user
// saves a drawing or prints, so that neither library is loaded when the program starts.
class FigureExporter
{
public:
    virtual ~FigureExporter() = default;

    // Draws the figure as vectors into an SVG document written to `device`, with the title
    // and description a drawing program shows. False, with the reason, when it could not.
    virtual bool WriteSvg(const FigureDrawing& figure, const QString& title,
                          const QString& description, QIODevice* device, QString* failure) = 0;

    // Lets the user choose a printer in the print dialog, then prints the figure scaled to
    // the page with the title and caption under it. False, with the reason, when printing
    // failed; a cancelled dialog is no failure and prints nothing.
    virtual bool Print(const FigureDrawing& figure, const QString& title, const QString& caption,
                       QWidget* dialogParent, QString* failure) = 0;

    // The same page as Print, written as a PDF document to `path` without a dialog.
    virtual bool PrintToPdf(const FigureDrawing& figure, const QString& title,
                            const QString& caption, const QString& path, QString* failure) = 0;
};

#define VELTRANO_FIGURE_EXPORTER_IID "example.veltrano.FigureExporter/1"
Q_DECLARE_INTERFACE(FigureExporter, VELTRANO_FIGURE_EXPORTER_IID)
