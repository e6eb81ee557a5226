// The program's command line, read before any window exists.
#include "kernehjaelp.h"

#include "platform/kommandolinje.h"

// Each row hands tolkKommandolinje the program name followed by the row's words and checks every
// field of the result, so a change in how one option is read shows up in every row that uses it.
class TstKommandolinje : public QObject
{
    Q_OBJECT
private slots:
    void tolk_data();
    void tolk();
};

void TstKommandolinje::tolk_data()
{
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<bool>("afslut");
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("tekst");  // a part of what is printed
    QTest::addColumn<QString>("fil");

    const QString brug = QStringLiteral("Brug: rundbordet");
    QTest::newRow("intet") << QStringList{} << false << 0 << QString() << QString();
    QTest::newRow("en fil") << QStringList{"parti.pgn"} << false << 0 << QString() << "parti.pgn";
    QTest::newRow("fil med mellemrum") << QStringList{"mine spil/1972 a.txt"} << false << 0 << QString()
                                       << "mine spil/1972 a.txt";
    QTest::newRow("--hjaelp") << QStringList{"--hjaelp"} << true << 0 << brug << QString();
    QTest::newRow("--help") << QStringList{"--help"} << true << 0 << brug << QString();
    QTest::newRow("-h") << QStringList{"-h"} << true << 0 << brug << QString();
    QTest::newRow("--version") << QStringList{"--version"} << true << 0 << "Rundbordet 2.0" << QString();
    // A help option anywhere wins over a file named before it: the program ends with code 0 and
    // opens nothing.
    QTest::newRow("hjælp går forud for filen") << QStringList{"a.txt", "--hjaelp"} << true << 0 << brug << QString();
    QTest::newRow("to filer") << QStringList{"a.txt", "b.txt"} << true << 2 << "kun åbnes én fil" << QString();
    QTest::newRow("ukendt tilvalg") << QStringList{"--farve"} << true << 2 << "ukendt tilvalg \"farve\"" << QString();
    // "--" ends the options, so the next word is taken as the file even though it begins with a
    // dash.
    QTest::newRow("fil der ligner et tilvalg") << QStringList{"--", "-a.txt"} << false << 0 << QString() << "-a.txt";
}

void TstKommandolinje::tolk()
{
    QFETCH(QStringList, argumenter);
    QFETCH(bool, afslut);
    QFETCH(int, kode);
    QFETCH(QString, tekst);
    QFETCH(QString, fil);
    const platform::TKommandolinje k = platform::tolkKommandolinje(QStringList{"rundbordet"} + argumenter);
    QCOMPARE(k.afslut, afslut);
    QCOMPARE(k.kode, kode);
    // The error flag is expected exactly when the exit code is not zero.
    QCOMPARE(k.fejl, kode != 0);
    QVERIFY2(k.tekst.contains(tekst), qPrintable(k.tekst));
    QCOMPARE(k.fil, fil);
    // Every failing row must also point the user to the help option by its full command,
    // "rundbordet --hjaelp".
    if (kode != 0)
        QVERIFY2(k.tekst.contains(QStringLiteral("rundbordet --hjaelp")), qPrintable(k.tekst));
}

RUNDBORDET_KERNETEST_MAIN(TstKommandolinje)
#include "tst_kommandolinje.moc"
