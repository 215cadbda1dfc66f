/*
 * Runs the same random insertions, removals and lookups on OrderedKeys and on a plain QList and
 * compares the two after each step, then checks partitionPoint on a sorted list. The seeds are
 * fixed, so a failing run can be repeated exactly. Keys have to be unique here, because positions
 * are compared with the list's indexOf, which finds the first match.
 */
#include "model/OrderedKeys.h"

#include <QRandomGenerator>
#include <QTest>

// The ordered keys against a plain list that does every step the slow way.
class TestOrderedKeys : public QObject
{
    Q_OBJECT
private slots:
    void randomSteps_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("startSize");
        QTest::newRow("empty start") << 1u << 0;
        QTest::newRow("built from a list") << 2u << 300;
        QTest::newRow("one key") << 3u << 1;
    }

    void randomSteps()
    {
        QFETCH(quint32, seed);
        QFETCH(int, startSize);
        QRandomGenerator random(seed);
        QList<int> plain;
        for (int i = 0; i < startSize; ++i)
            plain << i * 2;
        OrderedKeys<int> keys;
        keys.assign(plain);
        // The start keys are even numbers up to 598, so counting from 100000 gives each insertion
        // a key that was never used before.
        int next = 100000;
        for (int step = 0; step < 3000; ++step) {
            const int kind = random.bounded(4);
            // With an empty list kind 0 goes on to the insertion below, as kinds 2 and 3 do.
            if (kind == 0 && !plain.isEmpty()) {
                const int key = plain.at(random.bounded(int(plain.size())));
                // remove returns the position the key had, so it must be compared before the key
                // leaves the plain list.
                QCOMPARE(keys.remove(key), int(plain.indexOf(key)));
                plain.removeOne(key);
            } else if (kind == 1) {
                QCOMPARE(keys.remove(-5), -1);
            } else {
                // bounded excludes its upper limit; the + 1 lets a key go in after the last one.
                const int at = random.bounded(int(plain.size()) + 1);
                keys.insert(at, next);
                plain.insert(at, next++);
            }
            QCOMPARE(keys.size(), int(plain.size()));
            if (!plain.isEmpty()) {
                const int at = random.bounded(int(plain.size()));
                QCOMPARE(keys.at(at), plain.at(at));
                QCOMPARE(keys.indexOf(plain.at(at)), at);
                QVERIFY(keys.contains(plain.at(at)));
            }
            if (step % 100 == 0)
                QCOMPARE(keys.toList(), plain);
        }
        QCOMPARE(keys.toList(), plain);
    }

    // The search finds where the keys stop answering true.
    void partitionPoint_data()
    {
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("position");
        QTest::newRow("before all") << -1 << 0;
        // Of the keys 0, 2 and so on to 98, those up to 41 are 0 to 40, which makes 21. Bound 40
        // gives 21 too, as the test uses <=.
        QTest::newRow("inside") << 41 << 21;
        QTest::newRow("on a key") << 40 << 21;
        QTest::newRow("after all") << 1000 << 50;
    }

    void partitionPoint()
    {
        QFETCH(int, bound);
        QFETCH(int, position);
        QList<int> sorted;
        for (int i = 0; i < 50; ++i)
            sorted << i * 2;
        OrderedKeys<int> keys;
        keys.assign(sorted);
        QCOMPARE(keys.partitionPoint([&](int key) { return key <= bound; }), position);
    }
};

QTEST_GUILESS_MAIN(TestOrderedKeys)
#include "tst_orderedkeys.moc"
