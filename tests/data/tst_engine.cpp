#include "AbsentServer.h"
#include "TestApp.h"
#include "TestMain.h"
#include "data/LibraryLocation.h"
#include "data/Schema.h"
#include "data/SharedDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace lendora;
using lendora::testkit::AbsentServer;
using lendora::testkit::TestApp;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList tablesOf(QSqlDatabase db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec("select name from sqlite_master where type = 'table' and name <> 'version'"
           " order by name");
    while (q.next())
        names << q.value(0).toString();
    return names;
}

}  // namespace

// Where the library is, the schema's steps on both engines, and a server that stays away.
class EngineTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheLibrary_data();
    void findsTheLibrary();
    void upgradeTakesEachStepInATransaction_data();
    void upgradeTakesEachStepInATransaction();
    void upgradeTellsTheClerkWhileItRuns_data();
    void upgradeTellsTheClerkWhileItRuns();
    void aServerThatStaysAway_data();
    void aServerThatStaysAway();
};

void EngineTest::findsTheLibrary_data()
{
    QTest::addColumn<QString>("setting");   // Database= in the folder's setting.ini
    QTest::addColumn<QString>("database");  // --database
    QTest::addColumn<int>("use");
    QTest::addColumn<QString>("file");  // the folder's file: none, library, text
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("where");  // the location, or words of the problem

    const int desk = int(LibraryLocation::Use::Desk);
    const int tool = int(LibraryLocation::Use::Tool);
    const int none = int(LibraryLocation::Fault::None);
    QTest::newRow("the desk makes the folder's file") << ""
                                                      << "" << desk << "none" << none << "FILE";
    QTest::newRow("a tool finds the folder's file") << ""
                                                    << "" << tool << "library" << none << "FILE";
    QTest::newRow("a tool never makes one")
        << ""
        << "" << tool << "none" << int(LibraryLocation::Fault::Missing) << "";
    QTest::newRow("a tool refuses another program's file")
        << ""
        << "" << tool << "text" << int(LibraryLocation::Fault::NotLibrary) << "不是数据库文件";
    QTest::newRow("setting.ini names a server")
        << "postgresql://clerk@db.example:5433/library"
        << "" << desk << "library" << none << "postgresql://clerk@db.example:5433/library";
    QTest::newRow("--database before setting.ini")
        << "postgresql://clerk@db.example/old"
        << "postgresql://clerk@db.example/new" << tool << "none" << none
        << "postgresql://clerk@db.example/new";
    QTest::newRow("a password in the address")
        << ""
        << "postgresql://clerk:secret@db.example/library" << tool << "library"
        << int(LibraryLocation::Fault::BadAddress) << "PGPASSWORD";
    QTest::newRow("setting.ini names what is no address")
        << "mysql://db.example/library"
        << "" << desk << "library" << int(LibraryLocation::Fault::BadAddress)
        << "mysql://db.example/library";
}

void EngineTest::findsTheLibrary()
{
    QFETCH(QString, setting);
    QFETCH(QString, database);
    QFETCH(int, use);
    QFETCH(QString, file);
    QFETCH(int, fault);
    QFETCH(QString, where);
    QTemporaryDir dir;
    const QString path = LibraryLocation::fileIn(dir.path());
    QCOMPARE(path, dir.filePath("mdb/Lendora.mdb"));
    if (!setting.isEmpty())
        writeFile(dir.filePath("setting.ini"),
                  "LibraryName=分馆\r\nDatabase=" + setting.toUtf8() + "\r\n");
    if (file == "library") {
        SharedDatabase made("made-for-finding");
        QString problem;
        QVERIFY2(made.open(path, &problem), qPrintable(problem));
        made.close();
    } else if (file == "text") {
        writeFile(path, "this is not a library\n");
    }

    LibraryLocation located =
        LibraryLocation::find(dir.path(), database, LibraryLocation::Use(use));
    QCOMPARE(int(located.fault()), fault);
    QCOMPARE(located.found(), fault == int(LibraryLocation::Fault::None));
    if (!located.found()) {
        QVERIFY(!located.take());
        QVERIFY2(located.problem().contains(where), qPrintable(located.problem()));
        if (located.fault() != LibraryLocation::Fault::BadAddress)
            QCOMPARE(located.filePath(), path);
        return;
    }
    const bool server = where.startsWith("postgresql://");
    QCOMPARE(located.isServer(), server);
    const std::unique_ptr<Backend> backend = located.take();
    QVERIFY(backend);
    QVERIFY(!located.take());  // taken once
    QCOMPARE(backend->location(), server ? where : QDir::toNativeSeparators(path));
    // Found, not opened: nothing was made or changed.
    QCOMPARE(QFileInfo::exists(path), file != "none");
}

void EngineTest::upgradeTakesEachStepInATransaction_data()
{
    QTest::addColumn<QString>("third");  // what the step to version 3 does
    QTest::addColumn<int>("stored");     // the version as another desk may have left it
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("version");         // afterwards
    QTest::addColumn<QStringList>("tables");  // what the steps built
    QTest::addColumn<QString>("notice");

    QTest::newRow("every step") << "builds" << 1 << true << 4 << QStringList{"four", "three", "two"}
                                << "";
    QTest::newRow("a step the engine refuses: the steps before it stay")
        << "fails" << 1 << false << 2 << QStringList{"two"} << "";
    QTest::newRow("a step held back: the later ones wait")
        << "held back" << 1 << true << 2 << QStringList{"two"} << "held back";
    QTest::newRow("steps another desk took meanwhile are not taken again")
        << "builds" << 3 << true << 4 << QStringList{"four"} << "";
}

void EngineTest::upgradeTakesEachStepInATransaction()
{
    QFETCH(QString, third);
    QFETCH(int, stored);
    QFETCH(bool, ok);
    QFETCH(int, version);
    QFETCH(QStringList, tables);
    QFETCH(QString, notice);
    const QString name = "schema-steps";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        QSqlQuery setUp(db);
        QVERIFY(setUp.exec("create table version (n integer)"));
        QVERIFY(setUp.exec(QString("insert into version values (%1)").arg(stored)));
        const auto build = [](const QString &table) {
            return [table](QSqlQuery &query, QString *, QString *error) {
                if (query.exec("create table " + table + " (x)"))
                    return Schema::Taken::Yes;
                *error = query.lastError().text();
                return Schema::Taken::Failed;
            };
        };
        const QList<Schema::Step> steps = {
            {2, build("two")},
            {3,
             [&](QSqlQuery &query, QString *told, QString *error) {
                 if (third == "held back") {
                     *told = "held back";
                     return Schema::Taken::HeldBack;
                 }
                 // Half built when the engine refuses: the transaction takes it back.
                 const Schema::Taken made = build("three")(query, told, error);
                 return third == "fails" ? build("two")(query, told, error) : made;
             }},
            {4, build("four")},
        };
        const Schema::Versioning versioning = {
            [](QSqlQuery &query, QString *) -> std::optional<int> {
                if (!query.exec("select n from version") || !query.next())
                    return std::nullopt;
                return query.value(0).toInt();
            },
            [](QSqlQuery &query, int to, QString *) {
                return query.exec(QString("update version set n = %1").arg(to));
            },
        };
        QString told;
        QString error;
        QCOMPARE(Schema::upgrade(db, 1, steps, versioning, &told, &error), ok);
        QCOMPARE(error.isEmpty(), ok);
        QCOMPARE(told, notice);
        QVERIFY(setUp.exec("select n from version") && setUp.next());
        QCOMPARE(setUp.value(0).toInt(), version);
        QCOMPARE(tablesOf(db), tables);
        setUp.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void EngineTest::upgradeTellsTheClerkWhileItRuns_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("the file") << false;
    QTest::newRow("a server") << true;
}

void EngineTest::upgradeTellsTheClerkWhileItRuns()
{
    QFETCH(bool, server);
    if (server != TestApp::onServer())
        QSKIP(server ? "a library on a server" : "the file's steps");
    TestApp t;
    t.exec("insert into readerInfo (读者编号, 读者姓名) values ('R1', '张伟')");
    t.exec("insert into bookInfo (书籍编号, 书籍名称, 类别代码, 出版社, 书籍价格, 书籍页码)"
           " values ('B1', '围城', 'I', '不详', '20', '300')");
    // A library of version 8 as it was made before its latest indexes.
    if (server) {
        t.exec("DROP INDEX bookInfo_title, bookInfo_publisher, readerInfo_name,"
               " readerInfo_name_trigrams");
        t.exec("UPDATE lendoraSchema SET version = 8");
    } else {
        t.exec("PRAGMA user_version=8");
    }
    t.db().close();  // the file's version in its header, not in the log alone
    QVERIFY(t.libraryBackend()->upgradesOnOpening());

    QStringList shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "lblCheckingDatabase" && w->isVisible())
                shown << static_cast<QLabel *>(w)->text();
        }
    });
    watch.start(0);
    QVERIFY(t.start());
    watch.stop();
    shown.removeDuplicates();
    QCOMPARE(shown, QStringList{"正在升级数据库结构,图书和借阅记录多时需要几分钟,请稍候..."});
    if (server) {
        QVERIFY(!t.libraryBackend()->upgradesOnOpening());
        QCOMPARE(t.scalar("select max(version) from lendoraSchema").toInt(), Schema::kVersion);
        QCOMPARE(t.scalar("select count(*) from pg_indexes where indexname in ('bookinfo_title',"
                          " 'bookinfo_publisher', 'readerinfo_name', 'readerinfo_name_trigrams')")
                     .toInt(),
                 4);
        QCOMPARE(t.scalar("select attstattarget from pg_attribute"
                          " where attrelid = 'readerinfo_name_trigrams'::regclass")
                     .toInt(),
                 1000);
    } else {
        QCOMPARE(t.scalar("PRAGMA user_version").toInt(), Schema::kVersion);
    }

    // The desk works on the library brought up to date.
    t.login();
    t.type("Frmmain", "txtReaderID", "R1");
    t.enter("Frmmain", "txtReaderID");
    QCOMPARE(t.text("Frmmain", "txtReaderName"), QString("张伟"));
    t.type("Frmmain", "txtBookID", "B1");
    t.enter("Frmmain", "txtBookID");
    t.prompter().clear();
    t.click("Frmmain", "cmdLendBook");
    QCOMPARE(t.prompter().texts(), QStringList{"借出完毕!"});
    QCOMPARE(t.scalar("select count(*) from lentInfo where 书籍编号 = 'B1'").toInt(), 1);
}

void EngineTest::aServerThatStaysAway_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("refuses the connection") << int(AbsentServer::Kind::Refuses);
    QTest::newRow("takes it and never answers") << int(AbsentServer::Kind::NeverAnswers);
}

void EngineTest::aServerThatStaysAway()
{
    QFETCH(int, kind);
    if (TestApp::onServer())
        QSKIP("a server of its own");
    const AbsentServer server{AbsentServer::Kind(kind)};
    QVERIFY(server.isReady());
    TestApp t;
    writeFile(QDir(t.appDir()).filePath("setting.ini"),
              "Database=" + server.url().toUtf8() + "\r\n");
    QVERIFY(!t.start());
    QVERIFY(t.ended());
    // One message, naming the server, with the driver's words in it.
    const QStringList told = t.prompter().texts();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("无法连接数据库服务器上的图书馆 " + server.url() + "("),
             qPrintable(told.first()));
    QVERIFY2(told.first().endsWith(")。\n程序即将退出。"), qPrintable(told.first()));
    QCOMPARE(told.first().count('\n'), 1);  // the driver's words on one line
    QVERIFY(!QFileInfo::exists(LibraryLocation::fileIn(t.appDir())));
}

LENDORA_TEST_CLASS(EngineTest)
#include "tst_engine.moc"
