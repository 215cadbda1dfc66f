#include "session/SecretStore.h"

#include <QObject>
#include <QTest>
#include <QTimer>
#include <optional>

// The desktop's own store, on a session bus that cannot be reached: every job
// fails, which is what a desktop without a store answers.
class TestSecretStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answersFromTheEventLoop_data();
    void answersFromTheEventLoop();
};

void TestSecretStore::initTestCase()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quib-no-bus");
    SetPasswordStore(nullptr);
}

void TestSecretStore::answersFromTheEventLoop_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("read") << "read";
    QTest::newRow("write") << "write";
    QTest::newRow("remove") << "remove";
}

// A wait that ran the event loop inside the call would let this timer, and
// with it every frame and timer of the program, run in the middle of the
// caller's step.
void TestSecretStore::answersFromTheEventLoop()
{
    QFETCH(QString, call);
    bool timerRan = false;
    QTimer::singleShot(0, this, [&] { timerRan = true; });
    std::optional<bool> answer;
    const auto done = [&](bool ok) { answer = ok; };
    const QString key = QStringLiteral("quibtest/nobody");
    SecretStore& store = PasswordStore();
    if (call == "read")
        store.Read(key, this,
                   [&](const std::optional<QString>& secret) { done(secret.has_value()); });
    else if (call == "write")
        store.Write(key, QStringLiteral("pw"), this, done);
    else
        store.Remove(key, this, done);
    QVERIFY(!timerRan);
    QVERIFY(!answer);
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 30000);
    QVERIFY(timerRan);
    // Without a store nothing is read or kept.
    if (call != "remove")
        QVERIFY(!*answer);
}

QTEST_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
