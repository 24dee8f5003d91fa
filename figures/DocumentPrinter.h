#pragma once

#include <QString>
#include <QtPlugin>

class QTextDocument;
class QWidget;

// What the reader asks of the module that prints figures (FigureExporter) to put a chapter on
// paper: a document flowed over as many pages as it needs, rather than a figure on one page.
// The module is loaded the first time a user prints, never at start-up.
class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;

    // Lets the user choose a printer, then prints `document` with `title` as the printed
    // document's name. False, with the reason, when printing failed; a cancelled dialog is no
    // failure and prints nothing.
    virtual bool PrintDocument(const QTextDocument& document, const QString& title,
                               QWidget* dialogParent, QString* failure) = 0;

    // The same pages as a PDF document at `path`, without a dialog; written whole or not at
    // all.
    virtual bool PrintDocumentToPdf(const QTextDocument& document, const QString& title,
                                    const QString& path, QString* failure) = 0;
};

#define VELTRANO_DOCUMENT_PRINTER_IID "example.veltrano.DocumentPrinter/1"
Q_DECLARE_INTERFACE(DocumentPrinter, VELTRANO_DOCUMENT_PRINTER_IID)
