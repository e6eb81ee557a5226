/*
 * Tests a text-file layer that reads a file's bytes into lines and writes lines back. On reading
 * it detects Windows-1252, UTF-8 or UTF-16 in either byte order, and whether the file opens with a
 * byte-order mark; on writing it ends every line with CR LF. It also tests the atomic writer under
 * it and the sweep that removes leftover temporary files. Each test works in its own fresh folder,
 * plants raw bytes with QFile or platform::skrivAtomisk, goes through TTekstfil, and then compares
 * the raw bytes on disk with the row's expected bytes. The data-driven tests pair each _data
 * function with its test through the named QFETCH columns.
 */
#include "kernehjaelp.h"

#include "platform/filer.h"
#include "platform/tekstfil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <unistd.h>

using Kodning = TTekstfil::Kodning;
// Registering the enum as a metatype lets it serve as a QTest column type and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(TTekstfil::Kodning)

class TstTekstfil : public QObject
{
    Q_OBJECT

private slots:
    void rundtur_data();
    void rundtur();
    void nyFilVaelgerKodning_data();
    void nyFilVaelgerKodning();
    void gammelFilFaarTegnUdenforTegnsaettet();
    void mislykketSkrivningLaederGammelFilUroert();
    void efterladteFilerFjernes();
};

// Each row gives five things: the bytes put on disk, the lines expected from them, the encoding
// and mark expected to be detected, and the exact bytes expected after skriv writes the same lines
// back. The write-back keeps the detected encoding and mark but normalises every line end to CR
// LF. For example, "a\rb\r" reads as {"a", "b"} and comes back as "a\r\nb\r\n".
void TstTekstfil::rundtur_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("linjer");
    QTest::addColumn<Kodning>("kodning");
    QTest::addColumn<bool>("maerke");
    QTest::addColumn<QByteArray>("skrevet");

    // This buffer is both the input and the expected output: a file already in the written form
    // must come back byte for byte.
    const QByteArray crlf1252 = "K\xe6re \xf8l og \xe5l\r\n\xc6\xd8\xc5\r\n";
    QTest::newRow("Windows-1252 med æøå") << crlf1252 << QStringList{"Kære øl og ål", "ÆØÅ"} << Kodning::Windows1252
                                          << false << crlf1252;
    QTest::newRow("LF-linjeskift") << QByteArray("a\nb\n") << QStringList{"a", "b"} << Kodning::Windows1252 << false
                                   << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR-linjeskift") << QByteArray("a\rb\r") << QStringList{"a", "b"} << Kodning::Windows1252 << false
                                   << QByteArray("a\r\nb\r\n");
    // A last line with no line end still counts as a line, and it gains CR LF on the write-back,
    // so the three separators plus one added give four CR LF pairs.
    QTest::newRow("blandede linjeskift, sidste uden") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"}
                                                      << Kodning::Windows1252 << false
                                                      << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    // A CR LF right after another one yields an empty line, but the final CR LF does not create a
    // trailing empty line, so three separators give three lines.
    QTest::newRow("tomme linjer bevares") << QByteArray("\r\n\r\na\r\n") << QStringList{"", "", "a"}
                                          << Kodning::Windows1252 << false << QByteArray("\r\n\r\na\r\n");
    // An empty file reads as no lines in Windows-1252 without a mark, and writing no lines
    // produces an empty file, not a lone line end.
    QTest::newRow("tom fil") << QByteArray() << QStringList{} << Kodning::Windows1252 << false << QByteArray();
    QTest::newRow("UTF-8 uden mærke") << QByteArray("1. e2-e4\r\nL\xc3\xb8" "ber\r\n") << QStringList{"1. e2-e4", "Løber"}
                                      << Kodning::Utf8 << false << QByteArray("1. e2-e4\r\nL\xc3\xb8" "ber\r\n");
    QTest::newRow("UTF-8 med mærke") << QByteArray("\xef\xbb\xbfT\xc3\xa5rn\n") << QStringList{"Tårn"} << Kodning::Utf8
                                     << true << QByteArray("\xef\xbb\xbfT\xc3\xa5rn\r\n");
    // The explicit length is needed because the literal holds zero bytes, and the const char*
    // constructor would stop at the first one.
    QTest::newRow("UTF-16 LE med mærke") << QByteArray("\xff\xfe\xe6\x00\r\x00\n\x00", 8) << QStringList{"æ"}
                                         << Kodning::Utf16LE << true << QByteArray("\xff\xfe\xe6\x00\r\x00\n\x00", 8);
    // The input has only LF, so the write-back inserts the CR as a two-byte big-endian unit, which
    // grows the file from 6 to 8 bytes.
    QTest::newRow("UTF-16 BE med mærke") << QByteArray("\xfe\xff\x00\xe6\x00\n", 6) << QStringList{"æ"}
                                         << Kodning::Utf16BE << true << QByteArray("\xfe\xff\x00\xe6\x00\r\x00\n", 8);
    // A second mark after the file's own is text (a zero-width space) and stays.
    QTest::newRow("UTF-16 BE med to mærker") << QByteArray("\xfe\xff\xfe\xff\x00\x61", 6)
                                             << QStringList{QChar(0xFEFF) + QStringLiteral("a")} << Kodning::Utf16BE << true
                                             << QByteArray("\xfe\xff\xfe\xff\x00\x61\x00\r\x00\n", 10);
    QTest::newRow("UTF-8 med to mærker") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "a\r\n")
                                         << QStringList{QChar(0xFEFF) + QStringLiteral("a")} << Kodning::Utf8 << true
                                         << QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "a\r\n");
    // A byte sequence that is not valid UTF-8 does not make the read fail; the whole file is taken
    // as Windows-1252 instead.
    QTest::newRow("ugyldig UTF-8 er Windows-1252") << QByteArray("\xc3(\r\n") << QStringList{"Ã("}
                                                   << Kodning::Windows1252 << false << QByteArray("\xc3(\r\n");
    // The expected string shows that these high bytes map to printable typographic characters
    // rather than to control codes.
    QTest::newRow("Windows-1252's særtegn") << QByteArray("\x80 \x93\x94 \x85\r\n") << QStringList{"€ “” …"}
                                            << Kodning::Windows1252 << false << QByteArray("\x80 \x93\x94 \x85\r\n");
    // Bytes the code page leaves undefined must come back unchanged.
    QTest::newRow("udefinerede bytes bevares") << QByteArray("\x81\x8d\x8f\x90\x9d\r\n")
                                               << QStringList{QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d")}
                                               << Kodning::Windows1252 << false << QByteArray("\x81\x8d\x8f\x90\x9d\r\n");
}

// Writes the row's bytes through a raw QFile so that nothing is converted. It then reads them with
// TTekstfil::laes, checks the lines, encoding and mark, writes the same object back over the file
// with skriv, and compares the raw result.
void TstTekstfil::rundtur()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, linjer);
    QFETCH(Kodning, kodning);
    QFETCH(bool, maerke);
    QFETCH(QByteArray, skrevet);

    TTestRod rod;
    const QString sti = rod.fil(QStringLiteral("fil.txt"));
    {
        QFile f(sti);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TTekstfil fil;
    QVERIFY(TTekstfil::laes(sti, fil));
    QCOMPARE(fil.linjer, linjer);
    QCOMPARE(fil.kodning, kodning);
    QCOMPARE(fil.medMaerke, maerke);

    // skriv uses the object's own kodning and medMaerke, so the bytes written back follow what
    // laes detected, not a default.
    QVERIFY(fil.skriv(sti));
    QFile f(sti);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), skrevet);
}

// Lines go to a path with no file behind it, so the writer has no earlier encoding to keep. The
// expected bytes show its choice: ASCII and Danish letters give Windows-1252 without a mark, while
// any letter outside that code page gives UTF-8 with a mark.
void TstTekstfil::nyFilVaelgerKodning_data()
{
    QTest::addColumn<QStringList>("linjer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << QStringList{"1. e2-e4"} << QByteArray("1. e2-e4\r\n");
    QTest::newRow("dansk") << QStringList{"Åbning", "Løber"} << QByteArray("\xc5" "bning\r\nL\xf8" "ber\r\n");
    // Nothing typed may be lost: a letter outside the code page gives UTF-8.
    QTest::newRow("udenfor Windows-1252") << QStringList{"Maróczy", "Ljubojević"}
                                          << QByteArray("\xef\xbb\xbfMar\xc3\xb3" "czy\r\nLjuboj" "evi\xc4\x87\r\n");
}

// Reading the file back with laesLinjer confirms that the chosen encoding is detected again and
// the lines survive unchanged.
void TstTekstfil::nyFilVaelgerKodning()
{
    QFETCH(QStringList, linjer);
    QFETCH(QByteArray, bytes);
    TTestRod rod;
    const QString sti = rod.fil(QStringLiteral("ny.txt"));
    QVERIFY(TTekstfil::skrivLinjer(sti, linjer));
    QFile f(sti);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QCOMPARE(TTekstfil::laesLinjer(sti), linjer);
}

// An existing Windows-1252 file is rewritten with a letter that code page lacks. Only the
// read-back is checked, so what must hold is that no text is lost, whatever encoding the writer
// then picks.
void TstTekstfil::gammelFilFaarTegnUdenforTegnsaettet()
{
    TTestRod rod;
    const QString sti = rod.fil(QStringLiteral("gammel.txt"));
    // skrivAtomisk takes raw bytes, which plants the old file in a known encoding without going
    // through TTekstfil.
    QVERIFY(platform::skrivAtomisk(sti, "\xc6" "ble\r\n"));
    QVERIFY(TTekstfil::skrivLinjer(sti, {"Æble", "Ljubojević"}));
    QCOMPARE(TTekstfil::laesLinjer(sti), (QStringList{"Æble", "Ljubojević"}));
}

void TstTekstfil::mislykketSkrivningLaederGammelFilUroert()
{
    // Root writes through folder permissions, so a full file system of its
    // own is the failure there; any other user gets a read-only folder.
    TTestRod rod;
    const QString mappe = rod.fil(QStringLiteral("fuld"));
    QVERIFY(QDir().mkpath(mappe));
    const QString sti = mappe + QStringLiteral("/spil.txt");
    const QByteArray gammelt("1. e2-e4, e7-e5\r\n");
    QByteArray nyt;
    QString monteret, uskrivbar;
    // The guard undoes the mount and restores owner read, write and execute on every exit,
    // including an early return from a failed QVERIFY. Without it the test folder could not be
    // cleaned up afterwards.
    const auto opryd = qScopeGuard([&] {
        if (!monteret.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {monteret});
        if (!uskrivbar.isEmpty())
            QFile::setPermissions(uskrivbar, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (geteuid() == 0) {
        // The tiny tmpfs is mounted over the test folder itself; if mounting fails, the test is
        // skipped rather than failed.
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mappe}) != 0)
            QSKIP("Kan ikke montere et lille filsystem her");
        // monteret is set only after a successful mount, so the guard never unmounts anything the
        // test did not mount.
        monteret = mappe;
        // The old file is written before the filler, so it exists on the small file system while
        // there is still room for it.
        QVERIFY(platform::skrivAtomisk(sti, gammelt));
        QFile fyld(mappe + QStringLiteral("/fyld"));
        QVERIFY(fyld.open(QIODevice::WriteOnly));
        const QByteArray blok(4096, 'x');
        // The loop writes 4096-byte blocks until a write comes up short or a flush fails, which
        // leaves the file system without free space.
        while (fyld.write(blok) == blok.size() && fyld.flush()) {
        }
        fyld.close();
        // 32 KiB of new content cannot fit in a 64 KiB file system that has already been filled.
        nyt = QByteArray(32 * 1024, 'y');
    } else {
        QVERIFY(platform::skrivAtomisk(sti, gammelt));
        // Leaving the owner only read and execute on the folder keeps the old file readable but
        // forbids creating any new entry beside it.
        QFile::setPermissions(mappe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        uskrivbar = mappe;
        // On this path a short content is enough, because the refusal comes from the folder and
        // not from lack of space.
        nyt = "1. d2-d4\r\n";
    }

    QString grund;
    // The failed write must both return false and fill in a reason.
    QVERIFY(!platform::skrivAtomisk(sti, nyt, &grund));
    QVERIFY(!grund.isEmpty());

    // The list writer reports the failure as a reason; the windows show it.
    QString listeGrund;
    // fromLatin1 turns the same bytes into one line, so the list writer meets the same failure as
    // the direct write.
    QVERIFY(!TTekstfil::skrivLinjer(sti, {QString::fromLatin1(nyt)}, &listeGrund));
    QCOMPARE(listeGrund, grund);

    QFile f(sti);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), gammelt);
    // No temporary file is left beside it.
    const QStringList rester = QDir(mappe).entryList(QDir::Files);
    // fyld is expected only on the root path; any other name fails, and the message lists
    // everything found.
    for (const QString& r : rester)
        QVERIFY2(r == u"spil.txt" || r == u"fyld", qPrintable(rester.join(u',')));
}

// A write interrupted by a crash leaves ".name.pid.n.tmp"; at the next start
// those of a process that is gone go, a live writer's and every other file
// stay.
void TstTekstfil::efterladteFilerFjernes()
{
    QTemporaryDir rod;
    QVERIFY(rod.isValid());
    // A process that has ended: its number is free (until reused, which the
    // test cannot prevent, but which never happens within a moment here).
    QProcess p;
    // Starting a short-lived process and waiting for it to end yields a process number that no
    // longer belongs to a running process.
    p.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    QVERIFY(p.waitForStarted());
    const qint64 doed = p.processId();
    // processId gives 0 unless the process is running, so a positive number proves the start took
    // effect.
    QVERIFY(doed > 0);
    QVERIFY(p.waitForFinished());
    QVERIFY(QDir(rod.path()).mkpath(QStringLiteral("Skakspil/1900")));
    // The helper creates a one-byte file under the root and returns its path, or an empty string
    // if the file could not be made. An empty string would then show up as a mismatch in the
    // comparisons below.
    const auto fil = [&](const QString& navn) {
        const QString sti = rod.path() + u'/' + navn;
        QFile f(sti);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1 ? sti : QString();
    };
    // One of the finished process, one of a number no system hands out.
    const QString efterladt = fil(QStringLiteral("Skakspil/1900/.spil.txt.%1.3.tmp").arg(doed));
    const QString fjern = fil(QStringLiteral(".egenskaber.txt.999999999.1.tmp"));
    // The test's own process number marks a live writer, so this file must survive.
    const QString levende = fil(QStringLiteral("Skakspil/.spil.txt.%1.1.tmp").arg(::getpid()));
    // This name lacks the process number and the counter, so it does not match the leftover
    // pattern and must stay.
    const QString andet = fil(QStringLiteral("Skakspil/1900/.spil.txt.tmp"));
    const QString spil = fil(QStringLiteral("Skakspil/1900/1972_A_B_Ukendt_10.txt"));
    // Both lists are sorted so that the comparison ignores the order in which the sweep reports
    // the paths it removed.
    QStringList fjernet = platform::fjernEfterladteFiler(rod.path());
    fjernet.sort();
    QStringList ventet{efterladt, fjern};
    ventet.sort();
    QCOMPARE(fjernet, ventet);
    // Each path that must survive is checked on disk, and the failure message names the one that
    // is missing.
    for (const QString& sti : {levende, andet, spil})
        QVERIFY2(QFile::exists(sti), qPrintable(sti));
    QVERIFY(!QFile::exists(efterladt));
}

RUNDBORDET_KERNETEST_MAIN(TstTekstfil)
#include "tst_tekstfil.moc"
