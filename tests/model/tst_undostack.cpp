/*
 * Drives the undo stack through its public calls and signals. An action is a summary plus a revert
 * function that returns whether it managed to restore; undo() takes the newest one, runs its
 * revert and reports the summary through undone or undoFailed, with changed sent in both cases.
 * Spies and capturing lambdas record what ran and in which order. Each test builds its own stack,
 * so the tests share no state.
 */
#include "model/UndoStack.h"

#include <QSignalSpy>
#include <QTest>

class TestUndoStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void undoRunsNewestRevertThenSignals();
    void keepsNewestTwenty();
    void ignoresActionWithoutRevert();
    void emptyStackIsQuiet();
    void clearDropsEverything();
    void failedRevertIsReportedAsFailed();
};

// A revert that could not restore says so: no "undone", and the step is gone.
void TestUndoStack::failedRevertIsReportedAsFailed()
{
    UndoStack stack;
    stack.push({ QStringLiteral("Moved \"A\""), [] { return false; } });
    QSignalSpy undone(&stack, &UndoStack::undone);
    QSignalSpy failed(&stack, &UndoStack::undoFailed);
    QSignalSpy changed(&stack, &UndoStack::changed);
    // The spies are attached after the push, so the counts below belong to undo() alone.
    stack.undo();
    QCOMPARE(undone.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Moved \"A\""));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!stack.canUndo());
}

void TestUndoStack::undoRunsNewestRevertThenSignals()
{
    UndoStack stack;
    QStringList log;
    stack.push({ QStringLiteral("Deleted \"A\""), [&] {
                    log << QStringLiteral("revert A");
                    return true;
                } });
    stack.push({ QStringLiteral("Moved \"B\""), [&] {
                    log << QStringLiteral("revert B");
                    return true;
                } });
    QCOMPARE(stack.topSummary(), QStringLiteral("Moved \"B\""));

    // The revert has run by the time either signal arrives.
    connect(&stack, &UndoStack::changed, this, [&] { log << QStringLiteral("changed"); });
    connect(&stack, &UndoStack::undone, this,
        [&](const QString& summary) { log << QStringLiteral("undone ") + summary; });

    stack.undo();
    // Comparing the whole log checks order as well as content: the revert runs first, then
    // changed, then undone with the summary of the action just reverted.
    QCOMPARE(log,
        QStringList({ QStringLiteral("revert B"), QStringLiteral("changed"),
            QStringLiteral("undone Moved \"B\"") }));
    QVERIFY(stack.canUndo());
    QCOMPARE(stack.topSummary(), QStringLiteral("Deleted \"A\""));

    log.clear();
    stack.undo();
    QCOMPARE(log.first(), QStringLiteral("revert A"));
    QVERIFY(!stack.canUndo());
    QCOMPARE(stack.topSummary(), QString());
}

void TestUndoStack::keepsNewestTwenty()
{
    UndoStack stack;
    QList<int> reverted;
    // One push more than the stack holds: of 1 to 21, action 1 falls out at the old end, so
    // undoing runs 21 down to 2. The number is captured by value because the loop variable is gone
    // when the reverts run.
    for (int i = 1; i <= 21; ++i)
        stack.push({ QString::number(i), [&reverted, i] {
                        reverted << i;
                        return true;
                    } });
    // Ends only because undo() removes one action per call.
    while (stack.canUndo())
        stack.undo();
    QCOMPARE(reverted.size(), 20);
    QCOMPARE(reverted.first(), 21);
    QCOMPARE(reverted.last(), 2);
}

void TestUndoStack::ignoresActionWithoutRevert()
{
    UndoStack stack;
    QSignalSpy changed(&stack, &UndoStack::changed);
    // The empty braces make a revert function that holds no target, so push() drops the action
    // without a signal.
    stack.push({ QStringLiteral("nothing to revert"), {} });
    QCOMPARE(changed.count(), 0);
    QVERIFY(!stack.canUndo());
    QCOMPARE(stack.topSummary(), QString());
}

void TestUndoStack::emptyStackIsQuiet()
{
    UndoStack stack;
    QSignalSpy changed(&stack, &UndoStack::changed);
    QSignalSpy undone(&stack, &UndoStack::undone);
    stack.undo();
    stack.clear();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(undone.count(), 0);
}

void TestUndoStack::clearDropsEverything()
{
    UndoStack stack;
    bool ran = false;
    stack.push({ QStringLiteral("a"), [&] {
                    ran = true;
                    return true;
                } });
    stack.push({ QStringLiteral("b"), [&] {
                    ran = true;
                    return true;
                } });
    QSignalSpy changed(&stack, &UndoStack::changed);
    stack.clear();
    // One signal for the whole clear, although two actions went.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!stack.canUndo());
    stack.undo();
    QVERIFY(!ran);
}

QTEST_GUILESS_MAIN(TestUndoStack)
#include "tst_undostack.moc"
