#include "theory/TheoryChapters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

// The chapters live in a static library: its resources are registered by name, and only when
// someone asks for a chapter, so nothing of them is set up while the program starts.
static void RegisterChapterResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(theory_chapters);
        return true;
    }();
    (void)registered;
}

namespace theory
{

namespace
{

const QLatin1String kExamplePrefix("example-");
const QLatin1String kFigureScheme("figure:");
const QLatin1String kViewScheme("veltrano:");

const QRegularExpression& HeadingLine()
{
    static const QRegularExpression pattern(QStringLiteral("^(#{1,6})\\s+(.*?)\\s*$"));
    return pattern;
}

const QRegularExpression& FenceLine()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(```|~~~)"));
    return pattern;
}

const QRegularExpression& Comment()
{
    static const QRegularExpression pattern(QStringLiteral("<!--(.*?)-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// `readout NAME "TEXT"` or, for a cell of a table, `readout NAME[ROW,COLUMN] "TEXT"`: the text
// runs from the first to the last quotation mark, so it may hold anything a readout shows,
// leading and inner spaces included.
const QRegularExpression& ReadoutComment()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*readout\\s+([A-Za-z_][A-Za-z0-9_]*)(?:\\[([^,\\]\"]+),([^\\]\"]+)\\])?"
                       "\\s+\"(.*)\"\\s*$"));
    return pattern;
}

// An inline link or image: `[text](address "title")` or `![alt](address "title")`. The text
// may hold one level of brackets, so that a linked image is read as one link around one image.
const QRegularExpression& LinkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(!?)\\[((?:[^\\[\\]]|\\[[^\\]]*\\])*)\\]\\(\\s*<?([^\\s)>]+)>?(?:\\s+\"([^"
                       "\"]*)\")?\\s*\\)"));
    return pattern;
}

struct Heading {
    int line = 0;
    Section section;
};

// The lines of a source outside fenced code, with the comments that open and close on them
// kept: a comment is read where it stands.
QStringList Lines(const QString& markdown)
{
    QString text = markdown;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}

QString WithoutComments(const QString& text)
{
    QString result = text;
    result.remove(Comment());
    return result;
}

// Link texts without their addresses, images without theirs: what a reader reads.
QString ReadableText(const QString& text)
{
    QString result = WithoutComments(text);
    // An image inside a link first, then what is left.
    for (int pass = 0; pass < 2; ++pass) {
        QString next;
        qsizetype from = 0;
        QRegularExpressionMatchIterator it = LinkPattern().globalMatch(result);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            next += result.mid(from, match.capturedStart() - from);
            next += match.captured(2);
            from = match.capturedEnd();
        }
        next += result.mid(from);
        result = next;
    }
    return result;
}

// Every link and image of a piece of text, in the order they start, linked images inside out.
struct LinkMatch {
    bool image = false;
    QString text;
    QString address;
    QString title;
};

void CollectLinks(const QString& text, QList<LinkMatch>& links)
{
    QRegularExpressionMatchIterator it = LinkPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        LinkMatch link{!match.captured(1).isEmpty(), match.captured(2), match.captured(3),
                       match.captured(4)};
        if (!link.image)
            CollectLinks(link.text, links);
        links.append(link);
    }
}

} // namespace

QList<Language> Languages()
{
    return {Language::English, Language::Dutch};
}

QString LanguageCode(Language language)
{
    return language == Language::Dutch ? QStringLiteral("nl") : QStringLiteral("en");
}

QString LanguageName(Language language)
{
    return language == Language::Dutch ? QStringLiteral("Nederlands") : QStringLiteral("English");
}

QStringList ChapterIds()
{
    // The course's order for the chapters it knows; a chapter added to the resources
    // without a place here still opens, after them, so a new screen's chapter is never
    // refused for want of an entry in this list.
    static const QStringList kReadingOrder = {
        QStringLiteral("summary"), QStringLiteral("lorentz"),   QStringLiteral("momentum"),
        QStringLiteral("doppler"), QStringLiteral("rotations"), QStringLiteral("worldlines")};
    RegisterChapterResources();
    QStringList present;
    const QStringList files =
        QDir(QStringLiteral(":/theory/%1").arg(LanguageCode(Language::English)))
            .entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        present << file.chopped(3);
    QStringList ids;
    for (const QString& id : kReadingOrder)
        if (present.contains(id))
            ids << id;
    for (const QString& id : present)
        if (!ids.contains(id))
            ids << id;
    return ids;
}

QString HeadingAnchor(const QString& headingText, QString* title)
{
    static const QRegularExpression anchor(QStringLiteral("\\s*\\{#([A-Za-z0-9_-]+)\\}\\s*$"));
    const QRegularExpressionMatch match = anchor.match(headingText);
    if (title)
        *title = match.hasMatch() ? headingText.left(match.capturedStart()).trimmed()
                                  : headingText.trimmed();
    return match.hasMatch() ? match.captured(1) : QString();
}

QString DisplayMarkdown(const QString& markdown)
{
    return WithoutComments(markdown);
}

Chapter ParseChapter(const QString& markdown)
{
    Chapter chapter;
    chapter.markdown = markdown;
    const QStringList lines = Lines(markdown);

    // Headings first: they cut the text into sections, and examples are sections.
    QList<Heading> headings;
    QList<bool> inCode(lines.size(), false);
    bool fenced = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (FenceLine().match(lines[i]).hasMatch()) {
            fenced = !fenced;
            inCode[i] = true;
            continue;
        }
        inCode[i] = fenced;
        if (fenced)
            continue;
        const QRegularExpressionMatch match = HeadingLine().match(lines[i]);
        if (!match.hasMatch())
            continue;
        Heading heading;
        heading.line = static_cast<int>(i);
        heading.section.level = static_cast<int>(match.captured(1).size());
        heading.section.anchor = HeadingAnchor(match.captured(2), &heading.section.title);
        headings.append(heading);
    }

    QSet<QString> anchors;
    for (const Heading& heading : headings) {
        const QString where =
            QStringLiteral("line %1 (“%2”)").arg(heading.line + 1).arg(heading.section.title);
        if (heading.section.anchor.isEmpty())
            chapter.problems << where + QStringLiteral(": a heading without an anchor {#…}");
        else if (anchors.contains(heading.section.anchor))
            chapter.problems << where + QStringLiteral(": the anchor “%1” is used twice")
                                            .arg(heading.section.anchor);
        anchors.insert(heading.section.anchor);
        chapter.sections.append(heading.section);
    }
    if (headings.isEmpty() || headings.first().section.level != 1)
        chapter.problems << QStringLiteral("the chapter does not begin with its title (#)");
    else {
        chapter.title = headings.first().section.title;
        chapter.id = headings.first().section.anchor;
    }
    for (qsizetype i = 1; i < headings.size(); ++i)
        if (headings[i].section.level == 1)
            chapter.problems
                << QStringLiteral("line %1: a second chapter title").arg(headings[i].line + 1);

    // Links and figures in the order of the text; comments hold none.
    QString body;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!inCode[i])
            body += lines[i] + QLatin1Char('\n');
    QList<LinkMatch> links;
    CollectLinks(WithoutComments(body), links);
    for (const LinkMatch& link : links) {
        if (!link.image) {
            chapter.links << link.address;
            continue;
        }
        if (!link.address.startsWith(kFigureScheme)) {
            chapter.problems << QStringLiteral("the image “%1” is not a figure the program draws")
                                    .arg(link.address);
            continue;
        }
        const QString name = link.address.mid(kFigureScheme.size());
        const Figure figure{name, name.section(QLatin1Char('.'), 0, 0), link.text.trimmed(),
                            link.title};
        if (!figure.link.startsWith(kViewScheme))
            chapter.problems
                << QStringLiteral("the figure “%1” names no veltrano: state").arg(figure.name);
        if (std::any_of(chapter.figures.cbegin(), chapter.figures.cend(),
                        [&name](const Figure& f) { return f.name == name; }))
            chapter.problems << QStringLiteral("the figure “%1” is named twice").arg(name);
        chapter.figures.append(figure);
        chapter.links << figure.link;
    }

    // Readouts: each belongs to the example whose section holds it.
    for (qsizetype h = 0; h < headings.size(); ++h) {
        const int first = headings[h].line + 1;
        const int end =
            h + 1 < headings.size() ? headings[h + 1].line : static_cast<int>(lines.size());
        const bool isExample = headings[h].section.anchor.startsWith(kExamplePrefix);
        QString text;
        for (int i = first; i < end; ++i)
            if (!inCode[i])
                text += lines[i] + QLatin1Char('\n');

        Example example;
        example.anchor = headings[h].section.anchor;
        example.title = headings[h].section.title;
        QRegularExpressionMatchIterator comments = Comment().globalMatch(text);
        while (comments.hasNext()) {
            const QString content = comments.next().captured(1);
            if (!content.trimmed().startsWith(QLatin1String("readout")))
                continue;
            const QRegularExpressionMatch readout = ReadoutComment().match(content);
            if (!readout.hasMatch()) {
                chapter.problems << QStringLiteral("“%1”: a readout comment is not of the form "
                                                   "readout NAME \"TEXT\": %2")
                                        .arg(example.anchor, content.trimmed());
                continue;
            }
            if (!isExample) {
                chapter.problems << QStringLiteral("“%1”: a readout outside a worked example")
                                        .arg(example.anchor);
                continue;
            }
            example.readouts.append({readout.captured(1), readout.captured(4),
                                     readout.captured(2).trimmed(), readout.captured(3).trimmed()});
        }
        if (!isExample)
            continue;

        QList<LinkMatch> exampleLinks;
        CollectLinks(WithoutComments(text), exampleLinks);
        QString lastLink;
        for (const LinkMatch& link : exampleLinks)
            if (!link.image)
                lastLink = link.address;
        // The link closes the example: it stands in its last paragraph.
        QString lastParagraph;
        const QStringList paragraphs =
            WithoutComments(text).trimmed().split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
        if (!paragraphs.isEmpty())
            lastParagraph = paragraphs.last();
        if (!lastLink.startsWith(kViewScheme))
            chapter.problems << QStringLiteral("“%1”: the example does not end in a veltrano: link")
                                    .arg(example.anchor);
        else if (!lastParagraph.contains(lastLink))
            chapter.problems << QStringLiteral("“%1”: the example's link is not in its last "
                                               "paragraph")
                                    .arg(example.anchor);
        if (example.readouts.isEmpty())
            chapter.problems
                << QStringLiteral("“%1”: the example quotes no readout").arg(example.anchor);
        example.link = lastLink;
        example.prose = ReadableText(text);
        chapter.examples.append(example);
    }
    return chapter;
}

Chapter LoadChapter(const QString& id, Language language)
{
    RegisterChapterResources();
    if (!ChapterIds().contains(id)) {
        Chapter unknown;
        unknown.id = id;
        unknown.problems << QStringLiteral("there is no chapter “%1”").arg(id);
        return unknown;
    }
    QFile file(QStringLiteral(":/theory/%1/%2.md").arg(LanguageCode(language), id));
    if (!file.open(QIODevice::ReadOnly)) {
        Chapter missing;
        missing.id = id;
        missing.problems << QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return missing;
    }
    Chapter chapter = ParseChapter(QString::fromUtf8(file.readAll()));
    if (chapter.id != id)
        chapter.problems << QStringLiteral("the chapter's title carries the anchor “%1”, not “%2”")
                                .arg(chapter.id, id);
    return chapter;
}

QList<ChapterExample> AllExamples()
{
    QList<ChapterExample> examples;
    for (const QString& id : ChapterIds())
        for (Language language : Languages())
            for (const Example& example : LoadChapter(id, language).examples)
                examples.append({id, language, example});
    return examples;
}

} // namespace theory
