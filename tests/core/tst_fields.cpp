#include "Fields.h"

#include <QTest>

class TestFields : public QObject
{
    Q_OBJECT
private slots:
    void getField_data();
    void getField();
};

void TestFields::getField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("toEnd");
    QTest::addColumn<QString>("expected");
    QTest::newRow("|a||c| 0") << "|a||c|" << 0 << false << "";
    QTest::newRow("|a||c| 1") << "|a||c|" << 1 << false << "a";
}

void TestFields::getField()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(bool, toEnd);
    QFETCH(QString, expected);
    QCOMPARE(GetField(text, n, toEnd), expected);
}

QTEST_APPLESS_MAIN(TestFields)
#include "tst_fields.moc"
