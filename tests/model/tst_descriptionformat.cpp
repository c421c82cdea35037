/*
 * Pins how an event description is turned into text with clickable links. clean strips the
 * boilerplate of a Teams invitation and may write a join anchor, looksLikeHtml decides whether the
 * result must be escaped, and linkifyUrls then wraps the remaining web addresses.
 * madeLinksAreOnlyWebLinks runs these three in that order, while the other slots test one function
 * each. isOpenableLink stands apart and judges a finished URL by its scheme. The invitation
 * constants are shared between the tests of clean and the combined test.
 */
#include "model/DescriptionFormat.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The percent escapes matter where this text is used with arg(). arg() fills the lowest-numbered
// marker, %1, and leaves sequences such as %3a and %40 alone, although they look like markers 3
// and 40. A second arg() chained after it would overwrite them.
const QString kJoinUrl
    = QStringLiteral("https://teams.microsoft.com/l/meetup-join/19%3ameeting_NjQ5ZTg%40thread.v2/0"
                     "?context=%7b%22Tid%22%3a%22a1b2%22%7d");

// A plain-text invitation as calendar servers deliver it.
const QString kInvitation = QStringLiteral(
    "Hi all, agenda below.\n"
    "\n"
    "________________________________________________________________________________\n"
    "Microsoft Teams meeting\n"
    "Join on your computer, mobile app or room device\n"
    "Join the meeting now<%1>\n"
    "Meeting ID: 312 456 789 012\n"
    "Passcode: aB3cD4\n"
    "________________________________\n"
    "Need help?<https://aka.ms/JoinTeamsMeeting?omkt=en-US> | System "
    "reference<https://teams.microsoft.com/l/meetup-join/19%3ameeting_NjQ5ZTg%40thread.v2/0>\n"
    "\n"
    "Dial in by phone\n"
    "+1 555-0100,,123456789# United States, Seattle\n"
    "Find a local number<https://dialin.teams.microsoft.com/a1b2?id=123456789>\n"
    "Phone conference ID: 123 456 789#\n"
    "For organizers: Meeting options<https://teams.microsoft.com/meetingOptions/?organizerId=a1b2> "
    "| Reset dial-in PIN<https://dialin.teams.microsoft.com/usp/pstnconferencing>\n"
    "________________________________________________________________________________\n")
                                .arg(kJoinUrl);

// What clean leaves of kInvitation from the meeting ID on. The underscore lines and the whole
// "Need help?" line are gone, including the system reference on it, and so is everything from "For
// organizers:". Other links lose their angle brackets, which glues the address to the word before
// it, and the final line break is trimmed.
const QString kInvitationBody
    = QStringLiteral("Meeting ID: 312 456 789 012\n"
                     "Passcode: aB3cD4\n"
                     "\n"
                     "Dial in by phone\n"
                     "+1 555-0100,,123456789# United States, Seattle\n"
                     "Find a local number"
                     "https://dialin.teams.microsoft.com/a1b2?id=123456789\n"
                     "Phone conference ID: 123 456 789#");

// The older layout, with "Microsoft Teams" alone on its line and long runs
// of blank lines; only the text's own end is trimmed.
const QString kOlderInvitation = QStringLiteral(
    "Quarterly review   \n"
    "\n\n\n\n"
    "________________\n"
    "Microsoft Teams  \n"
    "Join the meeting now<https://teams.microsoft.com/l/meetup-join/abc>\n"
    "Learn more about Teams<https://aka.ms/JoinTeamsMeeting> | Meeting options<https://"
    "teams.microsoft.com/meetingOptions/?id=abc>\n"
    "________________\n\n\n");

} // namespace

// The table rows hold the rules; most test slots are a single comparison against the row's
// expected column.
class TestDescriptionFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clean_data();
    void clean();
    void looksLikeHtml_data();
    void looksLikeHtml();
    void linkify_data();
    void linkify();
    void madeLinksAreOnlyWebLinks_data();
    void madeLinksAreOnlyWebLinks();
    void openableLinks_data();
    void openableLinks();
};

void TestDescriptionFormat::clean_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("conferenceUrl");
    QTest::addColumn<QString>("expected");

    // The text holds what clean would otherwise change: an underscore line, an address in angle
    // brackets, a "Need help?" line, a run of blank lines and outer spaces. Without the words
    // "Microsoft Teams" it must come back character for character.
    const QString untouched = QStringLiteral(
        "  Zoom call\n_____\nJoin <https://example.com/j/1>\nNeed help? Ask me.\n\n\n\nBye  ");
    QTest::newRow("no Teams text: unchanged") << untouched << QString() << untouched;
    // The name is matched case-sensitively, so this text is left alone as well.
    const QString lowerCase = QStringLiteral("microsoft teams\n_____\n<https://example.com>\n");
    QTest::newRow("lower-case name: unchanged") << lowerCase << QString() << lowerCase;
    QTest::newRow("empty") << QString() << QString() << QString();

    // The join line is replaced by an anchor followed by a blank line. The "Microsoft Teams
    // meeting" heading stays, unlike the lone "Microsoft Teams" line of the older layout. arg() is
    // applied before kInvitationBody is appended, so it works on the first part alone.
    QTest::newRow("invitation, own join link")
        << kInvitation << QString()
        << QStringLiteral("Hi all, agenda below.\n\nMicrosoft Teams meeting\n"
                          "Join on your computer, mobile app or room device\n"
                          "<a href=\"%1\">Join Microsoft Teams Meeting</a>\n\n")
                .arg(kJoinUrl)
            + kInvitationBody;
    // When the event already has a conference link, the join line is dropped instead of turned
    // into an anchor. The address passed in differs from the one in the text, so its presence is
    // enough and the two need not match.
    QTest::newRow("invitation, event has a conference link")
        << kInvitation << QStringLiteral("https://teams.microsoft.com/l/meetup-join/x")
        << QStringLiteral("Hi all, agenda below.\n\nMicrosoft Teams meeting\n"
                          "Join on your computer, mobile app or room device\n\n")
            + kInvitationBody;
    // The run of blank lines shrinks to one, while the spaces after "review" stay. Meeting options
    // survive here because no "For organizers:" precedes them.
    QTest::newRow("older invitation")
        << kOlderInvitation << QString()
        << QStringLiteral(
               "Quarterly review   \n\n"
               "<a href=\"https://teams.microsoft.com/l/meetup-join/abc\">Join Microsoft "
               "Teams Meeting</a>\n\n"
               "Learn more about Teamshttps://aka.ms/JoinTeamsMeeting | Meeting "
               "optionshttps://teams.microsoft.com/meetingOptions/?id=abc");
    // The Teams host name appears only in the path here. The host itself decides whether an anchor
    // is written, so this address merely loses its brackets.
    QTest::newRow("join link on another host stays a bare URL")
        << QStringLiteral(
               "Microsoft Teams\nJoin the meeting now<https://evil.example/teams.microsoft.com/x>")
        << QString()
        << QStringLiteral("Join the meeting nowhttps://evil.example/teams.microsoft.com/x");
    // The cut runs to the end of the text, across blank lines, and the line break before it is
    // trimmed.
    QTest::newRow("everything after For organizers: goes")
        << QStringLiteral("Agenda\nMicrosoft Teams meeting\nFor organizers: x\n\nmore\nlines")
        << QString() << QStringLiteral("Agenda\nMicrosoft Teams meeting");
}

void TestDescriptionFormat::clean()
{
    QFETCH(QString, text);
    QFETCH(QString, conferenceUrl);
    // QTEST fetches the named column and compares it with the result, so the column's type must
    // equal the function's return type.
    QTEST(DescriptionFormat::clean(text, conferenceUrl), "expected");
}

void TestDescriptionFormat::looksLikeHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    // The tags accepted in these rows are p, br, div, a and html, in either case, with a closing
    // slash or with a space after the bracket.
    QTest::newRow("p") << QStringLiteral("<p>Agenda</p>") << true;
    QTest::newRow("upper-case BR closed") << QStringLiteral("one<BR/>two") << true;
    QTest::newRow("space after <") << QStringLiteral("< div class=x>") << true;
    QTest::newRow("anchor") << QStringLiteral("see <a href=\"https://x.org\">x</a>") << true;
    QTest::newRow("html") << QStringLiteral("<html><body>x") << true;
    // Not every tag counts. A text with just a span is taken as plain text, so the combined test
    // would escape it and show the tag literally.
    QTest::newRow("span") << QStringLiteral("<span>x</span>") << false;
    // The tag name must match as a whole; "pre" begins with "p" but is not accepted.
    QTest::newRow("pre") << QStringLiteral("<pre>x</pre>") << false;
    QTest::newRow("lone less-than") << QStringLiteral("if a < b then") << false;
    // Mail-style bracketed addresses are common in plain text, and counting one as a tag would
    // skip the escaping.
    QTest::newRow("angle-bracket URL") << QStringLiteral("<https://x.org>") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestDescriptionFormat::looksLikeHtml()
{
    QFETCH(QString, text);
    QTEST(DescriptionFormat::looksLikeHtml(text), "html");
}

void TestDescriptionFormat::linkify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("expected");

    // Punctuation at the end belongs to the sentence, so the full stop lands after the closing
    // tag.
    QTest::newRow("end of sentence")
        << QStringLiteral("Notes at https://example.com/doc.") << QString()
        << QStringLiteral(
               "Notes at <a href=\"https://example.com/doc\">https://example.com/doc</a>.");
    // A colour adds a style attribute; the other rows pass a null colour and get an anchor without
    // one.
    QTest::newRow("in parentheses, coloured")
        << QStringLiteral("(http://x.org/a)") << QStringLiteral("#4285F4")
        << QStringLiteral(
               "(<a href=\"http://x.org/a\" style=\"color:#4285F4;\">http://x.org/a</a>)");
    // Trailing marks are peeled off as a group: "!?)." stays outside. The question mark before
    // "q=1" is inside the address and remains part of it.
    QTest::newRow("several trailing marks")
        << QStringLiteral("https://x.org/?q=1!?).") << QString()
        << QStringLiteral("<a href=\"https://x.org/?q=1\">https://x.org/?q=1</a>!?).");
    // The scheme is recognised in any case, but the address is copied as written into both the
    // href and the text.
    QTest::newRow("upper-case scheme, at the start")
        << QStringLiteral("HTTPS://X.ORG and more") << QString()
        << QStringLiteral("<a href=\"HTTPS://X.ORG\">HTTPS://X.ORG</a> and more");
    // The input is expected to be HTML already. The escaped ampersand is therefore copied
    // unchanged, since escaping it again would give "&amp;amp;". A "<" ends the address.
    QTest::newRow("escaped ampersand, ends at <")
        << QStringLiteral("https://x.org/?a=1&amp;b=2<br/>") << QString()
        << QStringLiteral(
               "<a href=\"https://x.org/?a=1&amp;b=2\">https://x.org/?a=1&amp;b=2</a><br/>");
    QTest::newRow("two URLs") << QStringLiteral("a http://a.org b https://b.org") << QString()
                              << QStringLiteral("a <a href=\"http://a.org\">http://a.org</a> b <a "
                                                "href=\"https://b.org\">https://b.org</a>");
    // Wrapping the text of an existing anchor would nest anchors, so both quote styles of href are
    // left alone and no colour is added.
    const QString anchored
        = QStringLiteral("<p><a href=\"https://x.org/a\">https://x.org/a</a> and <a "
                         "href='https://y.org'>https://y.org</a></p>");
    QTest::newRow("existing anchors stay") << anchored << QStringLiteral("#000000") << anchored;
    // A link put into an attribute would end its value and add tags of its own.
    const QString inAttributes = QStringLiteral(
        "<img src=\"https://x.org/a.png\" alt='see https://y.org'><div title=\"a > "
        "https://z.org\" style=\"background:url(https://w.org/b)\">");
    QTest::newRow("URLs in attributes stay") << inAttributes << QString() << inAttributes;
    // Four cases in one text: an address in a class attribute stays, one in a paragraph is linked,
    // those inside an open anchor stay even within a nested tag, and a "<" followed by a space
    // opens no tag, so the address after it is linked.
    QTest::newRow("text beside tags is linked")
        << QStringLiteral("<p class=\"https://x.org\">go https://y.org</p><a href=\"#\">https://"
                          "z.org <b>https://v.org</b></a> < https://u.org")
        << QString()
        << QStringLiteral("<p class=\"https://x.org\">go <a href=\"https://y.org\">https://y.org"
                          "</a></p><a href=\"#\">https://z.org <b>https://v.org</b></a> < <a "
                          "href=\"https://u.org\">https://u.org</a>");
    const QString other = QStringLiteral("ftp://x.org file:///etc/passwd javascript:alert(1) "
                                         "mailto:a@b.org www.x.org");
    QTest::newRow("other schemes are not linked") << other << QString() << other;
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestDescriptionFormat::linkify()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    QTEST(DescriptionFormat::linkifyUrls(text, color), "expected");
}

void TestDescriptionFormat::madeLinksAreOnlyWebLinks_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("links");

    // One anchor comes from the join line and one from the dial-in address. The latter follows
    // "number" without a space, so linkifyUrls must also find addresses in the middle of a word.
    QTest::newRow("invitation") << kInvitation << 2;
    // The join anchor plus the two addresses on the last line, "Learn more" and "Meeting options".
    QTest::newRow("older invitation") << kOlderInvitation << 3;
    // A quote in the meeting URL must not end the href and smuggle in an
    // attribute or a second link target.
    QTest::newRow("quote in meeting URL")
        << QStringLiteral("Microsoft Teams\nJoin the meeting now<https://teams.microsoft.com/x\" "
                          "href=\"file:///etc/passwd\" onclick=\"x>")
        << 1;
    // clean leaves this text alone and it has no known tag, so it is escaped first. Each link
    // starts at http or https, and the scheme in front remains plain text.
    QTest::newRow("URL glued to other schemes")
        << QStringLiteral("javascript:https://x.org data:text/html,http://y.org \"https://z.org\"")
        << 3;
}

void TestDescriptionFormat::madeLinksAreOnlyWebLinks()
{
    // The description goes through clean and linkify the way the details
    // popover combines them; every anchor in the result has exactly the
    // form linkify and clean write.
    QFETCH(QString, description);
    QFETCH(int, links);

    // clean has to run before the HTML check, because the anchor it may write turns a plain text
    // into HTML. Checked earlier, that text would be escaped and the anchor shown as characters.
    const QString cleaned = DescriptionFormat::clean(description, QString());
    // Plain text is escaped before linking; escaping afterwards would also escape the new anchors.
    const QString shown = DescriptionFormat::looksLikeHtml(cleaned)
        ? DescriptionFormat::linkifyUrls(cleaned, QStringLiteral("#4285F4"))
        : DescriptionFormat::linkifyUrls(cleaned.toHtmlEscaped(), QStringLiteral("#4285F4"));

    // This pattern is deliberately loose and catches an opening anchor with whatever attributes it
    // has, so that the strict one below can reject a malformed one.
    static const QRegularExpression kAnchor(QStringLiteral(R"(<a\b[^>]*>)"));
    // The style part is optional because anchors from clean have none, while those from
    // linkifyUrls carry the colour. With both ends anchored, an extra attribute or another scheme
    // fails the match.
    static const QRegularExpression kExpected(
        QStringLiteral("^<a href=\"https?://[^\"]*\"( style=\"color:#4285F4;\")?>$"));
    int count = 0;
    // next() in the body advances the iterator, so the loop header only counts. A failed check
    // leaves the slot at once and prints the tag.
    for (auto it = kAnchor.globalMatch(shown); it.hasNext(); ++count) {
        const QString tag = it.next().captured();
        QVERIFY2(kExpected.match(tag).hasMatch(), qPrintable(tag));
    }
    // Without the count, a result with no anchors at all would pass, since the loop would check
    // nothing.
    QCOMPARE(count, links);
}

void TestDescriptionFormat::openableLinks_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("openable");
    // The scheme alone decides, and QUrl lower-cases it when parsing, so upper-case input passes
    // too.
    QTest::newRow("http") << QStringLiteral("http://x.org") << true;
    QTest::newRow("https upper case") << QStringLiteral("HTTPS://x.org/a?b=c") << true;
    // mailto may be opened although linkifyUrls makes no such link; one can still come from an
    // anchor already in the description.
    QTest::newRow("mailto") << QStringLiteral("mailto:someone@example.com") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("smb") << QStringLiteral("smb://host/share") << false;
    // A relative or empty URL has no scheme and is refused.
    QTest::newRow("relative") << QStringLiteral("notes.html") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestDescriptionFormat::openableLinks()
{
    QFETCH(QString, url);
    QTEST(DescriptionFormat::isOpenableLink(QUrl(url)), "openable");
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it supplies the meta-object code for the Q_OBJECT class defined in this source.
QTEST_GUILESS_MAIN(TestDescriptionFormat)
#include "tst_descriptionformat.moc"
