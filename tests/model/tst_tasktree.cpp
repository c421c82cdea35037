#include "model/TaskTree.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// "name[=uid][>parent][*|~][#order]": the uid defaults to the name, "*" marks a
// completed task and "~" a cancelled one, "#n" sets sort_order. The name goes
// into id and title.
Task task(const QString& spec)
{
    static const QRegularExpression kSpec(
        QStringLiteral(R"(^(\w+)(?:=(\w+))?(?:>(\w+))?([*~])?(?:#(\d+))?$)"));
    const QRegularExpressionMatch m = kSpec.match(spec);
    Q_ASSERT(m.hasMatch());
    Task t;
    t.id = t.title = m.captured(1);
    t.uid = m.hasCaptured(2) ? m.captured(2) : t.id;
    t.parent_task_uid = m.captured(3);
    if (m.captured(4) == u"*")
        t.status = QLatin1String(TaskStatus::Completed);
    else if (m.captured(4) == u"~")
        t.status = QLatin1String(TaskStatus::Cancelled);
    t.sort_order = m.captured(5).toInt();
    return t;
}

QList<Task> tasks(const QStringList& specs)
{
    QList<Task> list;
    for (const QString& s : specs)
        list.append(task(s));
    return list;
}

QStringList rows(const QList<TreeTask>& tree)
{
    QStringList out;
    for (const TreeTask& t : tree)
        out.append(QStringLiteral("%1:%2").arg(t.task.title).arg(t.depth));
    return out;
}

bool byTitle(const Task& a, const Task& b)
{
    return a.title < b.title;
}

} // namespace

class TestTaskTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flatten_data();
    void flatten();
    void manualSortOrder();
    void everyTaskOnceWhateverTheLinks();
    void deepChainDoesNotRecurse();
    void completedKept_data();
    void completedKept();
};

void TestTaskTree::flatten_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QStringList() << QStringList();
    QTest::newRow("nesting") << QStringList { "A", "B>A", "C>B", "D" }
                             << QStringList { "A:0", "B:1", "C:2", "D:0" };
    QTest::newRow("subtree before next sibling")
        << QStringList { "A", "B>A", "C>A", "D>B" } << QStringList { "A:0", "B:1", "D:2", "C:1" };
    QTest::newRow("child listed before parent")
        << QStringList { "C>B", "B>A", "A" } << QStringList { "A:0", "B:1", "C:2" };
    QTest::newRow("unknown parent is a root")
        << QStringList { "A>gone", "B>A" } << QStringList { "A:0", "B:1" };
    // Loops that no root reaches are entered where the parent chain first
    // repeats, so each of their tasks still shows, once.
    QTest::newRow("two tasks naming each other")
        << QStringList { "R", "A>B", "B>A" } << QStringList { "R:0", "A:0", "B:1" };
    QTest::newRow("task naming itself") << QStringList { "A>A" } << QStringList { "A:0" };
    QTest::newRow("task hanging below a loop")
        << QStringList { "D>A", "A>B", "B>A" } << QStringList { "A:0", "D:1", "B:1" };
    // Repeated uids: both tasks of uid U get U's children, but each task is
    // listed once, and the loop through the second U is cut.
    QTest::newRow("repeated uid closes a loop")
        << QStringList { "R=U", "C>U", "S=U>C" } << QStringList { "R:0", "C:1", "S:2" };
    QTest::newRow("repeated uid shares children")
        << QStringList { "P=U", "Q=U", "C>U" } << QStringList { "P:0", "C:1", "Q:0" };
}

void TestTaskTree::flatten()
{
    QFETCH(QStringList, input);
    QTEST(rows(TaskTree::flatten(tasks(input), {})), "expected");
}

void TestTaskTree::manualSortOrder()
{
    const auto order = TaskTree::withManualSortOrder(byTitle);
    // Children of P placed by hand (3, 1) come first by sort_order, the
    // unplaced ones (0) after them by title; roots sort the same way.
    const QList<Task> input = tasks({ "Z", "P#2", "c>P#3", "b>P", "d>P#1", "a>P", "Y#1" });
    QCOMPARE(rows(TaskTree::flatten(input, order)),
        QStringList({ "Y:0", "P:0", "d:1", "c:1", "a:1", "b:1", "Z:0" }));

    const auto noFallback = TaskTree::withManualSortOrder({});
    QVERIFY(!noFallback(task("a"), task("b")));
    QVERIFY(!noFallback(task("b"), task("a")));
    QVERIFY(noFallback(task("b#5"), task("a")));
}

void TestTaskTree::everyTaskOnceWhateverTheLinks()
{
    // Random forests with repeated uids and arbitrary parent links (loops
    // included): the walk ends, lists each task once, and never jumps deeper
    // than one level at a time.
    QRandomGenerator rng(8);
    for (int round = 0; round < 20; ++round) {
        QList<Task> input;
        const int n = 300;
        for (int i = 0; i < n; ++i) {
            Task t;
            t.id = QString::number(i);
            t.uid = QString::number(rng.bounded(n * 3 / 4));
            if (rng.bounded(4) != 0)
                t.parent_task_uid = QString::number(rng.bounded(n));
            input.append(t);
        }
        const QList<TreeTask> tree = TaskTree::flatten(input, {});
        QCOMPARE(tree.size(), input.size());
        QSet<QString> ids;
        for (qsizetype i = 0; i < tree.size(); ++i) {
            ids.insert(tree[i].task.id);
            QVERIFY(tree[i].depth <= (i == 0 ? 0 : tree[i - 1].depth + 1));
        }
        QCOMPARE(ids.size(), input.size());
    }
}

void TestTaskTree::deepChainDoesNotRecurse()
{
    QList<Task> chain;
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) {
        Task t;
        t.uid = QString::number(i);
        if (i > 0)
            t.parent_task_uid = QString::number(i - 1);
        chain.append(t);
    }
    const QList<TreeTask> tree = TaskTree::flatten(chain, {});
    QCOMPARE(tree.size(), depth);
    QCOMPARE(tree.last().depth, depth - 1);
}

void TestTaskTree::completedKept_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QStringList() << QStringList();
    QTest::newRow("completed root, open child")
        << QStringList { "A*", "B>A" } << QStringList { "A" };
    QTest::newRow("all completed") << QStringList { "A*", "B>A*" } << QStringList();
    QTest::newRow("open root, completed children")
        << QStringList { "A", "B>A*", "C>A*" } << QStringList { "B", "C" };
    QTest::newRow("open grandchild keeps the whole tree")
        << QStringList { "A*", "B>A*", "C>B", "D>A*", "E*" } << QStringList { "A", "B", "D" };
    QTest::newRow("cancelled is not completed")
        << QStringList { "A*", "B>A~" } << QStringList { "A" };
    QTest::newRow("completed task alone") << QStringList { "A*", "B" } << QStringList();
    QTest::newRow("loop counts as a tree") << QStringList { "A>B*", "B>A" } << QStringList { "A" };
}

void TestTaskTree::completedKept()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, expected);
    const QSet<QString> kept = TaskTree::completedKeptByActiveTree(tasks(input));
    QCOMPARE(kept, QSet<QString>(expected.begin(), expected.end()));
}

QTEST_GUILESS_MAIN(TestTaskTree)
#include "tst_tasktree.moc"
