#pragma once

// The theory's chapters as their Markdown sources give them, and what the reader and the tests
// read from a source besides its text: the sections with their anchors, the worked examples
// with the link that opens each one and the readouts it quotes, the figures and every link.
//
// A chapter is one Markdown file per language, compiled into the program as a resource. Its
// conventions (chapters/README.md):
//
//   # Chapter title {#chapter-id}
//   ## Section title {#section-id}
//   ### Worked example: … {#example-…}
//   <!-- readout OBJECTNAME "TEXT AS THE SCREEN SHOWS IT" -->
//   ![Caption](figure:VIEW "veltrano:SCREEN?…")
//
// A heading's `{#id}` is its anchor; a section whose anchor starts with "example-" is a worked
// example, which lists the readouts it quotes in comments and ends with the `veltrano:` link
// that sets the simulation to its state.

#include <QList>
#include <QString>
#include <QStringList>

namespace theory
{

enum class Language { English, Dutch };

// Both languages, English first, as the language switch lists them.
QList<Language> Languages();
// "en" or "nl", as the resource folders are named.
QString LanguageCode(Language language);
// "English" or "Nederlands", as the language switch shows them.
QString LanguageName(Language language);

// The chapters in reading order, by id: "summary", "lorentz", "momentum", "doppler",
// "rotations", "worldlines", as far as the program carries them; any other chapter it
// carries follows them.
QStringList ChapterIds();

struct Section {
    int level = 0; // 1 for the chapter's title, 2 for a section, 3 below
    QString title; // without its anchor
    QString anchor;
};

// A readout as the simulation shows it: the object name of the field or label and its text.
// In a table, the cell in the row whose first cell reads `row`, under the header `column`.
struct Readout {
    QString objectName;
    QString text;
    QString row;
    QString column;
};

struct Example {
    QString anchor;
    QString title;
    QString link; // the `veltrano:` link the example ends with
    QList<Readout> readouts;
    // The example's words as a reader reads them: without comments and link addresses.
    QString prose;
};

// A figure the program draws at a simulation's state. The image reference names it after
// "figure:" as VIEW or VIEW.N: VIEW is the name the figure's own Save Image dialog proposes
// (lorentz-diagram, momentum-chart2, doppler-waves, doppler-chart, rotations-diagram,
// rotations-circle), N tells two figures of one view apart. `link` is the state it shows.
struct Figure {
    QString name;
    QString view;
    QString caption;
    QString link;
};

struct Chapter {
    QString id;
    QString title;
    QString markdown; // as the file holds it
    QList<Section> sections;
    QList<Example> examples;
    QList<Figure> figures;
    QStringList links; // every link address in the order of the text, figures' states too
    // What does not follow the conventions, one message each; empty for a good chapter.
    QStringList problems;
};

// Reads a chapter's Markdown. Never fails: what it cannot make sense of is listed in
// `problems`.
Chapter ParseChapter(const QString& markdown);

// The chapter `id` in `language` from the program's resources; an unknown chapter comes back
// with a problem and no text.
Chapter LoadChapter(const QString& id, Language language);

// A worked example with the chapter and language it comes from.
struct ChapterExample {
    QString chapter;
    Language language = Language::English;
    Example example;
};

// Every worked example of every chapter in both languages, chapter by chapter, English
// first: the link each one ends in and the readouts (object name and text) it quotes, for
// whoever follows the links and compares what the simulation shows.
QList<ChapterExample> AllExamples();

// The Markdown a text document is given: the source without its comments, which Qt's reader
// would otherwise keep as empty paragraphs, and with each heading's `{#id}` kept for the
// reader to turn into its anchor.
QString DisplayMarkdown(const QString& markdown);

// The `{#id}` a heading's text ends with, or an empty string. `title` receives the text
// without it.
QString HeadingAnchor(const QString& headingText, QString* title = nullptr);

} // namespace theory
