// The chapters as compiled into the program: each follows the conventions the reader and the
// link tests rely on, both languages carry the same sections, links and examples, and every
// number a worked example quotes from the simulation stands in its prose.

#include "theory/TheoryChapters.h"

#include <QRegularExpression>
#include <QTest>

using theory::Chapter;
using theory::Language;

namespace
{

// Builds the row tag shared by the data functions: the language code, a slash, then the chapter
// id. A failing row therefore names both the language and the chapter.
QString Describe(const QString& chapter, Language language)
{
    return theory::LanguageCode(language) + QLatin1Char('/') + chapter;
}

// The value a readout shows: what follows its last "=", or the whole text when it has none
// ("γ = cosh φ₁ = 1.1276" shows 1.1276; the name's "φ₁/2" in "area = φ₁/2 = 0.2500" is no
// value).
QStringList QuotedNumbers(const QString& readout)
{
    // With no "=", lastIndexOf gives -1 and mid(0) keeps the whole text. For "γ = cosh φ₁ =
    // 1.1276" it keeps " 1.1276", so "1.1276" is the only number checked.
    const QString value = readout.mid(readout.lastIndexOf(QLatin1Char('=')) + 1);
    // Matches an optional minus, digits, an optional fraction and an optional exponent. The
    // exponent needs a capital E and a sign, so "8.3087E-22" is one number. "1e5" would split into
    // "1" and "5".
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?(?:E[+-]\\d+)?"));
    QStringList numbers;
    // Every number in the value part is returned, and each one must appear in the prose. "119.92
    // nm" has no "=", and only "119.92" matches, because the unit has no digits.
    QRegularExpressionMatchIterator it = number.globalMatch(value);
    while (it.hasNext())
        numbers << it.next().captured();
    // Empty when the shown value has no digits. The prose test then checks nothing for that
    // readout, which is why numbersAreFoundOnlyWhole first requires at least one number.
    return numbers;
}

// Whether the prose writes `number` as a number of its own, not as a part of a longer one.
// Prose may write a minus as "−"; Dutch prose may write the decimal point as a comma.
bool ProseQuotes(const QString& prose, const QString& number, Language language)
{
    // Works on a copy, so the prose held by the caller is unchanged.
    QString text = prose;
    // The typeset minus U+2212 becomes "-", the form the regular expression in QuotedNumbers
    // captures. This lets "ct′ = −0.25" quote "-0.25".
    text.replace(QChar(0x2212), QLatin1Char('-'));
    QStringList forms{number};
    if (language == Language::Dutch)
        forms << QString(number).replace(QLatin1Char('.'), QLatin1Char(','));
    for (const QString& form : forms) {
        // The lookbehind rejects a digit, point, comma or minus before the number. So "0.00" is
        // not found inside "10.00", and "0.25" is not found inside "-0.25". The lookahead rejects
        // a following digit, or a point or comma that starts more digits. So "0.4621" is not found
        // in "0.46212", but "Prose 1.00." still counts. The escape makes the point literal.
        const QRegularExpression alone(QStringLiteral("(?<![\\d.,\\-])") +
                                       QRegularExpression::escape(form) +
                                       QStringLiteral("(?!\\d|[.,]\\d)"));
        // The first form that stands alone anywhere in the text is enough.
        if (alone.match(text).hasMatch())
            return true;
    }
    // Neither form was found alone.
    return false;
}

// One "level anchor" line per section, such as "2 moving-axes". Comparing these lists checks the
// nesting as well as the names, and link targets are looked up with a "2 " or "3 " prefix.
QStringList Anchors(const Chapter& chapter)
{
    QStringList anchors;
    // Sections are listed in document order, so the comparison between languages is
    // order-sensitive.
    for (const theory::Section& section : chapter.sections)
        anchors << QStringLiteral("%1 %2").arg(section.level).arg(section.anchor);
    return anchors;
}

// One line per worked example: anchor, link, then each readout as name[row,column]="text", where
// the brackets appear only for table cells. Equal lists across languages mean the same examples,
// the same links and identical displayed readout texts, digits included.
QStringList ExampleSignatures(const Chapter& chapter)
{
    QStringList examples;
    for (const theory::Example& example : chapter.examples) {
        QStringList readouts;
        for (const theory::Readout& readout : example.readouts)
            readouts << readout.objectName +
                            (readout.row.isEmpty()
                                 ? QString()
                                 : QStringLiteral("[%1,%2]").arg(readout.row, readout.column)) +
                            QStringLiteral("=\"") + readout.text + QLatin1Char('"');
        // Readouts keep their written order, so reordering them in one language alone makes the
        // signatures differ.
        examples << example.anchor + QLatin1Char(' ') + example.link + QLatin1Char(' ') +
                        readouts.join(QLatin1Char(' '));
    }
    return examples;
}

// Each figure as its name and its link. The two languages must draw the same figures from the same
// states, in the same order.
QStringList FigureSignatures(const Chapter& chapter)
{
    QStringList figures;
    for (const theory::Figure& figure : chapter.figures)
        figures << figure.name + QLatin1Char(' ') + figure.link;
    return figures;
}

} // namespace

// Each *_data slot fills the table that the slot of the same name runs once per row.
class TheoryChaptersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chaptersFollowTheConventions_data();
    void chaptersFollowTheConventions();
    void languagesAgree_data();
    void languagesAgree();
    void proseQuotesTheReadouts_data();
    void proseQuotesTheReadouts();
    void brokenChaptersAreReported_data();
    void brokenChaptersAreReported();
    void numbersAreFoundOnlyWhole_data();
    void numbersAreFoundOnlyWhole();
    void tableCellsAreNamedByRowAndColumn();
};

// One row for every chapter id in every language, such as a Dutch and an English row for
// "lorentz".
void TheoryChaptersTest::chaptersFollowTheConventions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<Language>("language");
    for (const QString& id : theory::ChapterIds())
        for (Language language : theory::Languages())
            QTest::newRow(qPrintable(Describe(id, language))) << id << language;
}

void TheoryChaptersTest::chaptersFollowTheConventions()
{
    QFETCH(QString, id);
    QFETCH(Language, language);
    // Loading gathers the rule breaches in problems instead of failing, so all of them are printed
    // together.
    const Chapter chapter = theory::LoadChapter(id, language);
    QVERIFY2(chapter.problems.isEmpty(), qPrintable(chapter.problems.join(QLatin1Char('\n'))));
    QCOMPARE(chapter.id, id);
    QVERIFY(!chapter.title.isEmpty());
    // Every chapter, in every language, needs two or more worked examples and at least one figure.
    QVERIFY2(chapter.examples.size() >= 2, "a chapter has at least two worked examples");
    QVERIFY2(!chapter.figures.isEmpty(), "a chapter has at least one figure");
    for (const theory::Example& example : chapter.examples)
        QVERIFY2(example.link.startsWith(QLatin1String("veltrano:")), qPrintable(example.anchor));
    // Links inside the theory lead to a chapter and a section that exist.
    for (const QString& link : chapter.links) {
        // Simulation links name a state of the simulation, not a chapter, so they are not resolved
        // here.
        if (link.startsWith(QLatin1String("veltrano:")))
            continue;
        // "lorentz.md#example-simultaneity" splits into the target "lorentz.md" and the anchor
        // "example-simultaneity". A link with no "#" gives an empty anchor.
        const QString target = link.section(QLatin1Char('#'), 0, 0);
        const QString anchor = link.section(QLatin1Char('#'), 1);
        QVERIFY2(target.endsWith(QLatin1String(".md")) || target.isEmpty(), qPrintable(link));
        // An empty target ("#interval") points into the same chapter. Otherwise chopped(3) strips
        // ".md" to get the chapter id.
        const QString targetId = target.isEmpty() ? id : target.chopped(3);
        // The target must load without problems in the same language, so a Dutch link cannot reach
        // a chapter that exists only in English.
        const Chapter linked = theory::LoadChapter(targetId, language);
        QVERIFY2(linked.problems.isEmpty(), qPrintable(link));
        // Only level-2 and level-3 headings can be link targets; the title's anchor is not
        // accepted.
        if (!anchor.isEmpty())
            QVERIFY2(Anchors(linked).contains(QStringLiteral("2 ") + anchor) ||
                         Anchors(linked).contains(QStringLiteral("3 ") + anchor),
                     qPrintable(link));
    }
}

// One row per chapter; both languages are loaded inside the test.
void TheoryChaptersTest::languagesAgree_data()
{
    QTest::addColumn<QString>("id");
    for (const QString& id : theory::ChapterIds())
        QTest::newRow(qPrintable(id)) << id;
}

void TheoryChaptersTest::languagesAgree()
{
    QFETCH(QString, id);
    const Chapter english = theory::LoadChapter(id, Language::English);
    const Chapter dutch = theory::LoadChapter(id, Language::Dutch);
    // Dutch and English must match in sections and their levels, internal links, examples with
    // their readouts, and figures, all in the same order.
    QCOMPARE(Anchors(dutch), Anchors(english));
    QCOMPARE(dutch.links, english.links);
    QCOMPARE(ExampleSignatures(dutch), ExampleSignatures(english));
    QCOMPARE(FigureSignatures(dutch), FigureSignatures(english));
    // Written for each language, not copied: no section keeps the other language's words.
    QVERIFY(dutch.markdown != english.markdown);
    // The titles must also differ, not just the body text.
    QCOMPARE_NE(dutch.title, english.title);
}

// One row per readout of every worked example, across all chapters and languages. Each row carries
// that example's prose and the readout's text.
void TheoryChaptersTest::proseQuotesTheReadouts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("prose");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    // The row name joins language/chapter, example anchor and object name, so a failure points to
    // one readout.
    for (const theory::ChapterExample& entry : theory::AllExamples())
        for (const theory::Readout& readout : entry.example.readouts)
            QTest::addRow("%s %s %s", qPrintable(Describe(entry.chapter, entry.language)),
                          qPrintable(entry.example.anchor), qPrintable(readout.objectName))
                << entry.language << entry.example.prose << readout.objectName << readout.text;
}

// Every number the readout displays must appear whole in the prose of its own example.
void TheoryChaptersTest::proseQuotesTheReadouts()
{
    QFETCH(Language, language);
    QFETCH(QString, prose);
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    for (const QString& number : QuotedNumbers(text))
        QVERIFY2(ProseQuotes(prose, number, language),
                 qPrintable(QStringLiteral("%1 shows “%2”, but the prose does not quote %3")
                                .arg(objectName, text, number)));
}

// Starting from a valid chapter, each row breaks one rule. The problem column holds a fragment the
// reported problems must contain; empty means none is expected.
void TheoryChaptersTest::brokenChaptersAreReported_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("problem");

    // The minimal valid chapter: an anchored title, an anchored section, an example with one
    // readout, prose quoting "1.00", and a closing simulation link.
    const QString good = QStringLiteral("# Title {#t}\n\n## Part {#part}\n\n"
                                        "### Example {#example-a}\n\n"
                                        "<!-- readout Edit1 \"1.00\" -->\n\nProse 1.00.\n\n"
                                        "[Open](veltrano:lorentz?v=0.6)\n");
    QTest::newRow("good") << good << QString();
    // Removing " {#part}" leaves the section heading without an anchor.
    QTest::newRow("no anchor") << QString(good).replace(QLatin1String(" {#part}"), QString())
                               << QStringLiteral("without an anchor");
    // Changing the section's anchor to "example-a" gives two headings the same anchor.
    QTest::newRow("anchor twice") << QString(good).replace(QLatin1String("{#part}"),
                                                           QLatin1String("{#example-a}"))
                                  << QStringLiteral("used twice");
    QTest::newRow("no title") << QString(good).replace(QLatin1String("# Title {#t}\n"), QString())
                              << QStringLiteral("does not begin with its title");
    QTest::newRow("no closing link")
        << QString(good).replace(QLatin1String("[Open](veltrano:lorentz?v=0.6)"),
                                 QLatin1String("Open it."))
        << QStringLiteral("does not end in a veltrano: link");
    // The example's simulation link is followed by another paragraph, so it is not the last one.
    QTest::newRow("link before the end")
        << QStringLiteral("# Title {#t}\n\n### Example {#example-a}\n\n"
                          "<!-- readout Edit1 \"1.00\" -->\n\n"
                          "[Open](veltrano:lorentz?v=0.6)\n\nMore words.\n")
        << QStringLiteral("not in its last paragraph");
    // The last link is a web address, not a simulation link.
    QTest::newRow("web link last") << QString(good).replace(QLatin1String("veltrano:lorentz?v=0.6"),
                                                            QLatin1String("https://example.org"))
                                   << QStringLiteral("does not end in a veltrano: link");
    QTest::newRow("no readout") << QString(good).replace(
                                       QLatin1String("<!-- readout Edit1 \"1.00\" -->"), QString())
                                << QStringLiteral("quotes no readout");
    // Without quotation marks the readout comment does not have the required form.
    QTest::newRow("readout without quotes")
        << QString(good).replace(QLatin1String("\"1.00\""), QLatin1String("1.00"))
        << QStringLiteral("not of the form");
    // A readout placed under the plain section rather than under the example heading.
    QTest::newRow("readout outside an example")
        << QString(good).replace(QLatin1String("## Part {#part}\n"),
                                 QLatin1String("## Part {#part}\n<!-- readout Edit2 \"2\" -->\n"))
        << QStringLiteral("outside a worked example");
    // Pictures must be figures drawn by the program; an image file is refused.
    QTest::newRow("stored picture") << good + QStringLiteral("\n![A picture](picture.png)\n")
                                    << QStringLiteral("not a figure the program draws");
    QTest::newRow("figure without a state")
        << good + QStringLiteral("\n![A figure](figure:lorentz-diagram)\n")
        << QStringLiteral("names no veltrano: state");
    // The same figure name used twice, even with different states, is refused.
    QTest::newRow("figure twice")
        << good + QStringLiteral("\n![A](figure:lorentz-diagram \"veltrano:lorentz\")\n"
                                 "![B](figure:lorentz-diagram \"veltrano:lorentz?v=0.5\")\n")
        << QStringLiteral("named twice");
}

// Parses the markdown text directly, without the chapters built into the program.
void TheoryChaptersTest::brokenChaptersAreReported()
{
    QFETCH(QString, markdown);
    QFETCH(QString, problem);
    const Chapter chapter = theory::ParseChapter(markdown);
    if (problem.isEmpty()) {
        QVERIFY2(chapter.problems.isEmpty(), qPrintable(chapter.problems.join(QLatin1Char('\n'))));
        // The valid chapter yields exactly its one example, with its link, readout name and quoted
        // text taken apart.
        QCOMPARE(chapter.examples.size(), 1);
        QCOMPARE(chapter.examples[0].link, QStringLiteral("veltrano:lorentz?v=0.6"));
        QCOMPARE(chapter.examples[0].readouts.size(), 1);
        QCOMPARE(chapter.examples[0].readouts[0].objectName, QStringLiteral("Edit1"));
        QCOMPARE(chapter.examples[0].readouts[0].text, QStringLiteral("1.00"));
        // The prose is what a reader reads: neither comments nor link addresses.
        QVERIFY(!chapter.examples[0].prose.contains(QLatin1String("readout")));
        QVERIFY(!chapter.examples[0].prose.contains(QLatin1String("veltrano:")));
        return;
    }
    // Matched with contains on the joined list, so other problems reported alongside the expected
    // one do not fail the row.
    QVERIFY2(chapter.problems.join(QLatin1Char('\n')).contains(problem),
             qPrintable(chapter.problems.join(QLatin1Char('\n'))));
}

// Each row gives prose, a readout, a language and whether every number of the readout counts as
// quoted.
void TheoryChaptersTest::numbersAreFoundOnlyWhole_data()
{
    QTest::addColumn<QString>("prose");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("quoted");
    QTest::newRow("same") << QStringLiteral("γ = 1.25 here") << QStringLiteral("γ = 1.25")
                          << Language::English << true;
    QTest::newRow("typeset minus")
        << QStringLiteral("ct′ = −0.25") << QStringLiteral("-0.25") << Language::English << true;
    QTest::newRow("sign missing") << QStringLiteral("x′ = 0.25") << QStringLiteral("-0.25")
                                  << Language::English << false;
    QTest::newRow("sign too many")
        << QStringLiteral("x′ = −0.25") << QStringLiteral("0.25") << Language::English << false;
    // "0.00" sits inside "10.00"; the digit before it makes it part of the longer number.
    QTest::newRow("longer number")
        << QStringLiteral("ct = 10.00") << QStringLiteral("0.00") << Language::English << false;
    // "0.46212" and "0.462" are both refused for "0.4621": the match must be exact in length, not
    // approximate.
    QTest::newRow("more digits") << QStringLiteral("β = 0.46212") << QStringLiteral("0.4621")
                                 << Language::English << false;
    QTest::newRow("fewer digits") << QStringLiteral("β = 0.462") << QStringLiteral("0.4621")
                                  << Language::English << false;
    QTest::newRow("exponent") << QStringLiteral("p = 8.3087E-22 kg·m/s")
                              << QStringLiteral("8.3087E-22") << Language::English << true;
    // The exponent is part of the number, so "E-21" does not quote "E-22".
    QTest::newRow("other exponent") << QStringLiteral("p = 8.3087E-21")
                                    << QStringLiteral("8.3087E-22") << Language::English << false;
    QTest::newRow("Dutch comma") << QStringLiteral("γ = 1,25") << QStringLiteral("γ = 1.25")
                                 << Language::Dutch << true;
    QTest::newRow("Dutch point") << QStringLiteral("(scherm: 1.25)") << QStringLiteral("γ = 1.25")
                                 << Language::Dutch << true;
    QTest::newRow("English comma")
        << QStringLiteral("γ = 1,25") << QStringLiteral("γ = 1.25") << Language::English << false;
    // Only the part after the last "=" is read. Otherwise the "2" of "φ₁/2" would be a number, and
    // "area 0.2500" would not quote it.
    QTest::newRow("value after the name")
        << QStringLiteral("area 0.2500") << QStringLiteral("area = φ₁/2 = 0.2500")
        << Language::English << true;
    // No "=": the whole text is read and the unit contributes nothing.
    QTest::newRow("unit after the value")
        << QStringLiteral("λ = 119.92 nm") << QStringLiteral("119.92     nm") << Language::English
        << true;
}

// Runs the same two functions as proseQuotesTheReadouts, so the table pins down their rules.
void TheoryChaptersTest::numbersAreFoundOnlyWhole()
{
    QFETCH(QString, prose);
    QFETCH(QString, readout);
    QFETCH(Language, language);
    QFETCH(bool, quoted);
    const QStringList numbers = QuotedNumbers(readout);
    // With no numbers, "all quoted" would be true whatever the prose says.
    QVERIFY(!numbers.isEmpty());
    bool all = true;
    for (const QString& number : numbers)
        all = all && ProseQuotes(prose, number, language);
    QCOMPARE(all, quoted);
}

// A readout name with brackets refers to a table cell: the object, then row and column split at
// the comma, with the space after the comma dropped from the column.
void TheoryChaptersTest::tableCellsAreNamedByRowAndColumn()
{
    const Chapter chapter = theory::ParseChapter(
        QStringLiteral("# Title {#t}\n\n### Example {#example-a}\n\n"
                       "<!-- readout objectTable[Clock B, clock τ (y)] \"4.00\" -->\n"
                       "<!-- readout timeText \"t = 5.00 y\" -->\n\nProse 4.00 and 5.00.\n\n"
                       "[Open](veltrano:worldlines?t=5)\n"));
    QVERIFY2(chapter.problems.isEmpty(), qPrintable(chapter.problems.join(QLatin1Char('\n'))));
    QCOMPARE(chapter.examples.size(), 1);
    // Readouts are kept in the order written under the example.
    const QList<theory::Readout>& readouts = chapter.examples[0].readouts;
    QCOMPARE(readouts.size(), 2);
    QCOMPARE(readouts[0].objectName, QStringLiteral("objectTable"));
    QCOMPARE(readouts[0].row, QStringLiteral("Clock B"));
    QCOMPARE(readouts[0].column, QStringLiteral("clock τ (y)"));
    QCOMPARE(readouts[0].text, QStringLiteral("4.00"));
    QCOMPARE(readouts[1].objectName, QStringLiteral("timeText"));
    // A plain readout leaves the row empty, which is how ExampleSignatures tells the two kinds
    // apart.
    QVERIFY(readouts[1].row.isEmpty());
    QCOMPARE(readouts[1].text, QStringLiteral("t = 5.00 y"));
}

// Only markdown is parsed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TheoryChaptersTest)
#include "tst_theorychapters.moc"
