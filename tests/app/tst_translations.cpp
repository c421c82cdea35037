/*
 * Compares the committed translation sources with the compiled translations in the program's
 * resources. A small reader turns a .ts file into a list of messages, and the test looks up each
 * message by context, source and comment in the loaded .qm file. A second test looks at the
 * English source file alone, which must hold nothing but counted texts.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    bool unfinished = false;
    QStringList forms; // one text, or the plural forms in the language's order
};

// Returns an empty list if the file can't be opened. A parse error also ends the loop, since
// atEnd() then turns true, and the messages completed so far are returned.
QList<Message> readTs(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"message") {
            // A message is complete at its end tag, when its source, comment and translation have
            // been read.
            messages.append(message);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"name") {
            // The name stands once at the head of a context, so it is kept for the messages that
            // follow until the next one.
            context = xml.readElementText();
        } else if (name == u"message") {
            // Start afresh, or the comment and the plural forms of the previous message would
            // carry over.
            message = Message();
            message.context = context;
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.comment = xml.readElementText();
        } else if (name == u"translation") {
            message.unfinished = xml.attributes().value(QLatin1String("type")) == u"unfinished";
            // A counted translation holds child elements, on which readElementText() would raise
            // an error. Its texts are gathered by the numerusform branch instead.
            if (!message.numerus)
                message.forms = QStringList { xml.readElementText() };
        } else if (name == u"numerusform") {
            message.forms.append(xml.readElementText());
        }
    }
    return messages;
}

QString tsPath(const QString& language)
{
    return qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
        + QStringLiteral("/../resources/i18n/calendar_%1.ts").arg(language);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languages_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : { "de", "en", "es", "fr", "ja" })
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    // Every text in the committed file is translated, and the program's resource gives it back:
    // for counted texts the singular at 1 and the last plural form at 5.
    void languages()
    {
        QFETCH(QString, language);
        const QList<Message> messages = readTs(tsPath(language));
        QVERIFY2(!messages.isEmpty(), qPrintable(tsPath(language)));

        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/calendar_%1.qm").arg(language)));
        // The file's language may carry a country, as in "de_DE", so two letters are compared.
        QCOMPARE(translator.language().left(2), language);

        for (const Message& m : messages) {
            const QString where = m.context + QStringLiteral(": ") + m.source;
            QVERIFY2(!m.unfinished, qPrintable(QStringLiteral("unfinished: ") + where));
            // An empty QString equals a null one, so contains() finds both kinds of missing text.
            QVERIFY2(!m.forms.isEmpty() && !m.forms.contains(QString()),
                qPrintable(QStringLiteral("empty: ") + where));
            const QByteArray context = m.context.toUtf8();
            const QByteArray source = m.source.toUtf8();
            const QByteArray comment = m.comment.toUtf8();
            // A message without a comment is looked up with no disambiguation at all.
            const char* disambiguation = m.comment.isEmpty() ? nullptr : comment.constData();
            if (m.numerus) {
                // With two forms, as in German, 1 gives the first and 5 the second. Japanese has a
                // single form, so both lookups expect the same text.
                QCOMPARE(translator.translate(context, source, disambiguation, 1), m.forms.first());
                QCOMPARE(translator.translate(context, source, disambiguation, 5), m.forms.last());
            } else {
                QCOMPARE(translator.translate(context, source, disambiguation), m.forms.first());
            }
        }
    }

    // English has only the plural forms, so the source texts' "(s)" never shows.
    void englishPlurals()
    {
        const QList<Message> messages = readTs(tsPath(QStringLiteral("en")));
        for (const Message& m : messages) {
            // A plain text in the English file fails here: English wording belongs in the source
            // code unless it depends on a count.
            QVERIFY2(m.numerus, qPrintable(m.source));
            for (const QString& form : m.forms)
                QVERIFY2(!form.contains(QLatin1String("(s)")), qPrintable(form));
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
