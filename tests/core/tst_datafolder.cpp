/*
 * Checks where the client keeps its files: in the program folder while that can be written,
 * otherwise in a per-user folder. Two temporary folders, made anew before each test row, play
 * these parts, and setProgramFolder points ProgramDir at the case wanted. The path functions are
 * compared with DataFolder::Path, and the last test runs the writing code itself and looks at
 * which folder received files. Site name, user folder and the process's current folder outlive a
 * test, so they are put back afterwards.
 */
#include "../TestClientState.h"
#include "Sites.h"
#include "records/GameRecordText.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/FrameLog.h"
#include "system/StartUp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// A file's path for the program folder given.
using PathOf = std::function<QString(const QString& programDir)>;
// A data column stores its values by meta type, so std::function has to be declared as one before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(PathOf)

class TestDataFolder : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    // Qt Test calls init and cleanup around each data row, not once per test function, so no row
    // sees the folders of another.
    void init();
    void cleanup();
    void chosenFolder_data();
    void chosenFolder();
    void everyFileFollowsIt_data();
    void everyFileFollowsIt();
    void nothingInTheCurrentFolder();

private:
    // Points ProgramDir at a writable, missing, unknown or read-only folder;
    // false when the case can't be made here.
    bool setProgramFolder(const QString& kind);

    // Held by pointer so that init can replace them; the replaced QTemporaryDir deletes its folder
    // from disk.
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_user;
};

void TestDataFolder::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_user = std::make_unique<QTemporaryDir>();
    QVERIFY(m_program->isValid() && m_user->isValid());
    // Only names a folder inside the temporary one and doesn't make it, so chosenFolder can tell
    // whether the code under test made it.
    DataFolder::SetUserFolder(m_user->filePath("per-user"));
    SiteName = "quibeng";
    m_state.MyInfo = TMyInfo();
}

void TestDataFolder::cleanup()
{
    // The read-only case takes the write permission away; without it the folder's content could
    // not be removed when the QTemporaryDir goes.
    QFile::setPermissions(m_program->path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_state.ProgramDir.clear();
    SiteName.clear();
    m_state.MyInfo = TMyInfo();
    DataFolder::SetUserFolder({});
}

// A kind other than the first three falls into the last branch and makes the folder read-only.
// Only that branch can return false.
bool TestDataFolder::setProgramFolder(const QString& kind)
{
    if (kind == "writable") {
        // ProgramDir ends in a slash because file names are appended to it directly.
        m_state.ProgramDir = m_program->path() + '/';
    } else if (kind == "missing") {
        m_state.ProgramDir = m_program->filePath("gone") + '/';
    } else if (kind == "unknown") {
        m_state.ProgramDir.clear();
    } else {
        m_state.ProgramDir = m_program->path() + '/';
        // Reading and entering stay allowed, so the folder exists and can be listed but takes no
        // new files.
        QFile::setPermissions(m_program->path(), QFile::ReadOwner | QFile::ExeOwner);
        // The superuser writes anywhere, so the folder stays writable for it.
        return !QFileInfo(m_program->path()).isWritable();
    }
    return true;
}

void TestDataFolder::chosenFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("inProgramFolder");
    QTest::newRow("writable program folder") << "writable" << true;
    QTest::newRow("missing program folder") << "missing" << false;
    QTest::newRow("program folder unknown") << "unknown" << false;
    QTest::newRow("read-only program folder") << "read-only" << false;
}

void TestDataFolder::chosenFolder()
{
    QFETCH(QString, program);
    QFETCH(bool, inProgramFolder);
    if (!setProgramFolder(program))
        QSKIP("a read-only folder is writable for this user");
    const QString user = m_user->filePath("per-user") + '/';
    // For "missing" the expected value is the per-user folder with its slash; only the "writable"
    // row expects ProgramDir itself.
    QCOMPARE(DataFolder::Path(m_state.ProgramDir), inProgramFolder ? m_state.ProgramDir : user);
    QCOMPARE(DataFolder::FilePath(m_state.ProgramDir, "User.ini"),
             DataFolder::Path(m_state.ProgramDir) + "User.ini");
    // The per-user folder is made when it is first needed.
    QCOMPARE(QFileInfo(user).isDir(), !inProgramFolder);
}

// Each row pairs a path function with what must follow the data folder: "kim" gives "kim.ini". An
// empty text means the data folder itself.
void TestDataFolder::everyFileFollowsIt_data()
{
    QTest::addColumn<PathOf>("pathOf");
    QTest::addColumn<QString>("relative");
    QTest::newRow("User.ini") << PathOf(MemberSettings::UserIniPath) << "User.ini";
    QTest::newRow("member's file") << PathOf([](const QString& programDir) {
        return MemberSettings::MemberFilePath(programDir, "kim");
    }) << "kim.ini";
    QTest::newRow("frame log") << PathOf(FrameLog::LogFilePath) << "aidata.txt";
    // RecordFolder and AutoSaveFolder take the data folder, not the program folder, so these rows
    // resolve it first.
    QTest::newRow("record folder") << PathOf([](const QString& programDir) {
        return RecordFolder(DataFolder::Path(programDir));
    }) << "data/";
    QTest::newRow("automatic save") << PathOf([](const QString& programDir) {
        return AutoSaveFolder(DataFolder::Path(programDir));
    }) << "";
}

void TestDataFolder::everyFileFollowsIt()
{
    QFETCH(PathOf, pathOf);
    QFETCH(QString, relative);
    // "missing" has to come last: the comparison after the loop relies on ProgramDir still naming
    // the folder that isn't there.
    for (const char* program : {"writable", "missing"}) {
        setProgramFolder(program);
        QCOMPARE(pathOf(m_state.ProgramDir), DataFolder::Path(m_state.ProgramDir) + relative);
    }
    // Spells the folder out instead of asking DataFolder::Path, so a wrong answer from that
    // function can't hide on both sides of the comparison.
    QCOMPARE(pathOf(m_state.ProgramDir), m_user->filePath("per-user") + '/' + relative);
}

// Runs the writers with an empty current folder and a missing program folder. A path built without
// a folder in front would leave its file in the current folder.
void TestDataFolder::nothingInTheCurrentFolder()
{
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    setProgramFolder("missing");
    MemberSettings::SaveWindowPlacement(m_state.ProgramDir, 1, 2, 800, 630, false);
    m_state.MyInfo.UserId = "kim";
    MemberSettings::SaveUserOptions(m_state.ProgramDir, m_state.MyInfo);
    StartUp::CreateOperatorFiles(m_state.ProgramDir, "adminu");
    // The frame log is written under an engine edition's site name, set only now so that the
    // earlier writers run under the first one.
    SiteName = "quibai";
    FrameLog(m_state.MyInfo, m_state.ProgramDir).LogSentFrame("\x1b\t0/0/2/1/1/\x1b\n");
    // Put back before the comparisons, because a failed one returns at once and would leave the
    // process in a folder about to be deleted.
    QDir::setCurrent(before);

    QCOMPARE(QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    // The writers must not create the missing program folder either.
    QVERIFY(!QFileInfo::exists(m_state.ProgramDir));
    // The expected list follows this sort order, which is case-sensitive: "User.ini" comes before
    // "aidata.txt".
    const QStringList kept = QDir(m_user->filePath("per-user")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(kept, (QStringList{"TotalBang.txt", "TotalBang1.txt", "TotalUser.txt", "User.ini",
                                "aidata.txt", "judgment.txt", "kim.ini"}));
}

QTEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
