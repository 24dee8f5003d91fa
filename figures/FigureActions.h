#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class FigureExporter;
struct FigureDrawing;
class QAction;
class QKeySequence;
class QMenu;
class QPoint;
class QWidget;

// What a user can do with a figure (a diagram, a picture, a chart) beyond looking at it:
// copy it to the clipboard, save it as a PNG image or an SVG drawing, print it. The figure
// gets the three actions with their standard shortcuts and shows them as its context menu
// (right button or menu key).
//
// A shortcut acts on the figure under the pointer, else on the one holding focus, else on
// the screen's main figure. The figure's own shortcuts are active while it or one of its
// children has focus; pressed then, they act on the figure under the pointer if there is
// one. Elsewhere on a screen its frame takes the keys (see SimulationFrame), so that a
// shortcut never has two owners at once, which would make Qt run neither.
//
// Saving and printing are the program's only file writes, and happen only where the user
// chooses in a dialog. A file is written whole or not at all: a failed write leaves no file
// and tells the user the reason. The SVG writer and the printer come from a plugin loaded on
// their first use (see FigureExporter), never at start-up.
class FigureActions : public QObject
{
    Q_OBJECT

public:
    // The figure's values in words, asked each time a caption is needed.
    using Caption = std::function<QString()>;

    // Gives `figure` its actions; they live as long as the figure. `title` names the figure
    // with its screen; `fileName` is the name the save dialog proposes, without suffix.
    static FigureActions* Attach(QWidget* figure, const QString& title, const QString& fileName,
                                 Caption caption);
    // The actions attached to `figure`, or null.
    static FigureActions* Of(const QWidget* figure);

    // The name the save dialog proposes for the figure, without suffix ("lorentz-diagram").
    QString fileName() const { return fileName_; }

    QAction* copyAction() const { return copy_; }
    QAction* saveAction() const { return save_; }
    QAction* printAction() const { return print_; }

    // The figure a shortcut pressed on `screen` acts on: the one under the pointer, else the
    // one holding focus, else `fallback`'s; null when there is none.
    static FigureActions* ShortcutTarget(const QWidget* screen, const QWidget* fallback);
    // The action whose shortcut `key` is, or null.
    QAction* ActionFor(const QKeySequence& key) const;

    // What a copy, a file or a print shows, in the figure's pixels: the figure with its
    // children, and for a plot also the labels standing past its border.
    QRect Area() const;
    // The figure with its children as on screen, at twice the screen's resolution.
    QImage Render() const;
    // The figure drawn to fit `size` (device-independent pixels) at `pixelRatio`, its shape
    // kept and centred, on the window's colour: for a page that shows it smaller or larger
    // than the screen does.
    QImage RenderToFit(const QSize& size, qreal pixelRatio) const;

    // Writes the figure to `path`: a PNG image or an SVG drawing, as the name's suffix
    // says. Writes nothing and says why in `failure` when it cannot.
    bool SaveTo(const QString& path, QString* failure) const;
    // Prints the page the print action prints into a PDF document at `path`.
    bool PrintToPdf(const QString& path, QString* failure) const;

    // The link to the view the figure shows (that of the screen it lies on), which a saved
    // image, a drawing and a printed page carry; empty outside a screen with links.
    QString ViewLink() const;
    // The key of the PNG text chunk that holds the link.
    static constexpr char kLinkKey[] = "veltrano-link";

    // The plugin file the SVG writer and the printer are taken from; by default the one
    // beside the screen plugins. A program that knows better may point elsewhere.
    static QString ExporterPath();
    static void SetExporterPath(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FigureActions(QWidget* figure, const QString& title, const QString& fileName, Caption caption);

    void copyImage();
    void saveImage();
    void print();
    FigureDrawing Drawing() const;
    void ShowFailure(const char* objectName, const QString& title, const QString& text) const;
    // Whether the pointer at `pointer` (global) is over the figure itself, not over another
    // widget or window covering it.
    bool UnderPointer(const QPoint& pointer) const;
    QMenu* Menu();
    // The caption with the view's link on a line of its own under it.
    QString CaptionWithLink() const;

    QWidget* figure_;
    QString title_;
    QString fileName_;
    Caption caption_;
    QAction* copy_;
    QAction* save_;
    QAction* print_;
    QPointer<QMenu> menu_;
};
