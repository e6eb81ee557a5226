// The command-line converter: PGN files into the data root and back, game
// files checked against the rules, positions to and from FEN, and what it
// says and returns when something is wrong.
#include "kernehjaelp.h"
#include "pakning.h"

#include "board/fen.h"
#include "board/pgn.h"
#include "konverter/konvertering.h"
#include "main/parti.h"
#include "platform/tekstfil.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Under AddressSanitizer a program holds far more memory than it uses.
#if defined(__SANITIZE_ADDRESS__)
#define RUNDBORDET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This second test covers compilers that report the sanitizer only through __has_feature; either
// way RUNDBORDET_ASAN leaves out the fixed memory ceiling in storFilIFastHukommelse but keeps the
// comparison between two runs.
#define RUNDBORDET_ASAN 1
#endif
#endif

namespace {

// TESTDATA is a string literal joined to the name at compile time; the file holds the nine games
// that klassikere() lists, in the same order.
const QString klassikerFil = QStringLiteral(TESTDATA "/klassikere.pgn");

// The Opera game after 15. Bxd7+, as the program keeps it: from move 1.
const QString operaFen = QStringLiteral("4kb1r/p2B1ppp/4qn2/4p1B1/4P3/1Q6/PPP2PPP/2KR4 b k - 0 1");
// Shared stem of the names of the Opera game, its solution and its position file; the converter
// pairs a solution with its position by this name, as the tjek run in klassikereGemmes and the
// numbered copies in nyKoerselOverskriverIkke show.
const QString operaNavn = QStringLiteral("1858_Morphy, P_Duke Karl of Brunswick & Count Isouard");

// One run of the converter inside the test process: kode stays -1 if it is never set, the raw
// streams are kept for contains checks, and the line lists drop empty lines so blank separators
// are not counted.
struct TUdfald
{
    int kode = -1;
    QString udTekst;
    QString fejlTekst;
    QStringList ud;
    QStringList fejl;
};

// Calls konvertering::koer directly with two string-backed text streams in place of standard
// output and error; this way the converter gets no standard input, which is why standardInd uses
// koerProgram instead.
TUdfald koer(const QStringList& argumenter)
{
    TUdfald u;
    QTextStream ud(&u.udTekst);
    QTextStream fejl(&u.fejlTekst);
    u.kode = konvertering::koer(argumenter, ud, fejl);
    u.ud = u.udTekst.split(u'\n', Qt::SkipEmptyParts);
    u.fejl = u.fejlTekst.split(u'\n', Qt::SkipEmptyParts);
    return u;
}

// The converter is called with names relative to the working folder, so the
// reports can be compared as they are written.
class TArbejdsmappe
{
public:
    // QCOMPARE and QVERIFY leave a test function by returning, so restoring the folder in the
    // destructor puts the working folder back even when a check fails; otherwise later tests would
    // run inside a temporary root that is being removed.
    explicit TArbejdsmappe(const QString& sti)
        : m_foer(QDir::currentPath())
    {
        QDir::setCurrent(sti);
    }
    ~TArbejdsmappe() { QDir::setCurrent(m_foer); }

private:
    QString m_foer;
};

// A failing QVERIFY2 here records the failure and returns from this helper only; the calling test
// goes on and is still reported as failed.
void skrivSpil(const QString& sti, const QStringList& linjer)
{
    QVERIFY2(TTekstfil::ny(linjer).skriv(sti), qPrintable(sti));
}

// WriteOnly truncates a file that is already there; the QFile destructor closes it, so the bytes
// are on disk before the converter opens the path.
void skrivBytes(const QString& sti, const QByteArray& bytes)
{
    QFile f(sti);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(sti));
    f.write(bytes);
}

// A missing or unreadable file gives an empty array, which pgnAfSpilfiler relies on when no PGN
// file was written and the printed text was empty too.
QByteArray laesBytes(const QString& sti)
{
    QFile f(sti);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What each file holds, text files as their lines, so two roots can be set
// side by side.
QMap<QString, QString> filerIRod(const QString& rod)
{
    // Folder entries, which indhold lists with a trailing slash, are left out; game files are
    // compared as the lines TTekstfil reads from them and every other file, such as a .rec
    // position, byte for byte as hex, so two roots compare equal only when each file matches.
    QMap<QString, QString> ud;
    for (const QString& rel : indhold(rod)) {
        if (rel.endsWith(u'/'))
            continue;
        const QString sti = rod + u'/' + rel;
        ud.insert(rel, rel.endsWith(u".txt") ? TTekstfil::laesLinjer(sti).join(u'\n')
                                             : QString::fromLatin1(laesBytes(sti).toHex()));
    }
    return ud;
}

// Keeps only the files among indhold's entries, so the count equals the saved games and position
// files without their folders.
QStringList kunFiler(const QStringList& poster)
{
    QStringList ud;
    for (const QString& p : poster)
        if (!p.endsWith(u'/'))
            ud << p;
    return ud;
}

// The name the next copy gets: the counter goes into the opening.
QString medTaeller(const QString& sti, int n)
{
    // The last underscore comes before the result code, so the counter lands after the opening:
    // "Skakspil/1900/1972_A_B_Ukendt_10.txt" with n = 2 gives "Skakspil/1900/1972_A_B_Ukendt
    // (2)_10.txt", and operaRec becomes "..._Ukendt (2)_10.rec".
    const qsizetype i = sti.lastIndexOf(u'_');
    return sti.left(i) + QStringLiteral(" (%1)").arg(n) + sti.mid(i);
}

// halvtraek is the count parti::kontroller reports after a full replay; advarsel is appended to
// the import's report line and is empty for all nine.
struct TKlassiker
{
    QString sti;  // below the data root
    int halvtraek;
    QString advarsel;
};

// The games of klassikere.pgn in their order, with their half-moves counted
// from the scores; their variations and glyphs are kept.
QList<TKlassiker> klassikere()
{
    // The fourth entry is the whole Opera game with its opening in the name; the fifth is its
    // ending from move 15, stored under the solutions folder with four half-moves and "Ukendt" as
    // opening, both named from operaNavn.
    return {
        {QStringLiteral("Skakspil/1700/1750_Légal de Kermeur, F A_Saint Brie_Philidor Defence_10.txt"), 13, {}},
        {QStringLiteral("Skakspil/1800/1851_Anderssen, A_Kieseritzky, L_King's Gambit Accepted_10.txt"), 45, {}},
        {QStringLiteral("Skakspil/1800/1852_Anderssen, A_Dufresne, J_Evans Gambit_10.txt"), 47, {}},
        {QStringLiteral("Skakspil/1800/") + operaNavn + QStringLiteral("_Philidor Defence_10.txt"), 33, {}},
        {QStringLiteral("Opstillinger/Løsninger/") + operaNavn + QStringLiteral("_Ukendt_10.txt"), 4, {}},
        {QStringLiteral("Skakspil/1800/1895_Steinitz, W_Von Bardeleben, C_Giuoco Piano_10.txt"), 49, {}},
        {QStringLiteral("Skakspil/1900/1910_Réti, R_Tartakower, S_Caro-Kann_10.txt"), 21, {}},
        {QStringLiteral("Skakspil/1900/1912_Levitsky, S_Marshall, F J_C10_01.txt"), 46, {}},
        {QStringLiteral("Skakspil/1900/1912_Lasker, Ed_Thomas, G A_A40_10.txt"), 35, {}},
    };
}

// The position file the import writes for the game that starts from a FEN, in Opstillinger beside
// the Løsninger folder; klassikereGemmes expects it in the root and reads it back with the fen
// command.
const QString operaRec = QStringLiteral("Opstillinger/") + operaNavn + QStringLiteral("_Ukendt_10.rec");

// maksKB stays -1 when the program could not be started; kode is -1 also when the program was
// ended by a signal rather than by exiting.
struct TProgram
{
    int kode = -1;
    QStringList ud;
    QStringList fejl;
    long maksKB = -1;  // the most memory the program held, in kilobytes
};

// Runs the converter as a program of its own, with the file `ind` as its
// standard input; the kernel's account of the finished process tells the
// most memory it held.
TProgram koerProgram(const QStringList& argumenter, const QString& ind)
{
    TProgram p;
    // The temporary folder holding the captured output lives until the function returns, after
    // both files have been read.
    QTemporaryDir mappe;
    const QByteArray indSti = QFile::encodeName(ind), udSti = QFile::encodeName(mappe.filePath("ud")),
                     fejlSti = QFile::encodeName(mappe.filePath("fejl"));
    posix_spawn_file_actions_t filer;
    posix_spawn_file_actions_init(&filer);
    // Descriptor 0 is opened on `ind` in the child only; runs that need no input pass "/dev/null".
    posix_spawn_file_actions_addopen(&filer, 0, indSti.constData(), O_RDONLY, 0);
    // Standard output and error go to fresh files, truncated and readable only by the owner, and
    // are read back after the program ends.
    posix_spawn_file_actions_addopen(&filer, 1, udSti.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&filer, 2, fejlSti.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QList<QByteArray> arg{QByteArray(KONVERTER)};
    for (const QString& a : argumenter)
        arg << a.toLocal8Bit();
    // argv points into the QByteArrays held in arg, so arg must outlive posix_spawn; the list ends
    // with the null pointer exec requires.
    std::vector<char*> argv;
    for (QByteArray& a : arg)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // AddressSanitizer keeps freed memory back for a while (256 MB of it);
    // the program's own use is what is measured.
    QList<QByteArray> miljoe;
    // The environment is passed on whole, except that any ASAN_OPTIONS entry is taken out and
    // replaced below, so the child gets exactly one.
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("ASAN_OPTIONS="))
            miljoe << QByteArray(*e);
    // The inherited options come first and these settings after them; detect_leaks=0 keeps a leak
    // report at exit from changing the exit code or the error file the tests compare.
    miljoe << "ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=8:detect_leaks=0";
    std::vector<char*> envp;
    for (QByteArray& e : miljoe)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno; when it fails, p is returned
    // as it was made, with kode and maksKB both -1.
    const int svar = posix_spawn(&pid, KONVERTER, &filer, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&filer);
    if (svar != 0)
        return p;
    int status = 0;
    rusage forbrug{};
    // wait4 is repeated while a signal interrupts it; once it succeeds, the rusage it filled
    // describes the finished child, and ru_maxrss is its peak resident size, in kilobytes on
    // Linux.
    while (wait4(pid, &status, 0, &forbrug) < 0 && errno == EINTR) {
    }
    p.kode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    p.maksKB = forbrug.ru_maxrss;
    // Both files are read only after the child has ended, so all it wrote is there; empty lines
    // are dropped as in koer.
    p.ud = QString::fromUtf8(laesBytes(mappe.filePath("ud"))).split(u'\n', Qt::SkipEmptyParts);
    p.fejl = QString::fromUtf8(laesBytes(mappe.filePath("fejl"))).split(u'\n', Qt::SkipEmptyParts);
    return p;
}

// A PGN file of `antal` games written as it is made, never held whole: each
// game with a comment of some 20 KB, a file of its own when imported.
void skrivStorPgn(const QString& sti, int antal)
{
    // The comment takes the ten words in the order (i * 7 + i / 3) % 10, giving "kongen", "giver",
    // "bønderne", "sikkert" for i = 0 to 3, until it holds at least 20000 characters; its Danish
    // letters take more bytes than that in UTF-8, so 5000 games pass the 100 MB that
    // storFilIFastHukommelse checks.
    const QStringList ord{"kongen", "står", "sikkert", "bag", "bønderne",
                          "og", "løberparret", "giver", "hvid", "fordelen"};
    QString kommentar;
    for (int i = 0; kommentar.size() < 20000; ++i)
        kommentar += ord[(i * 7 + i / 3) % ord.size()] + u' ';
    QFile f(sti);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(sti));
    // Each game is encoded and written as soon as it is made, so the test's own memory does not
    // grow with antal.
    for (int i = 0; i < antal; ++i)
        f.write(QStringLiteral("[Event \"Langt parti\"]\n[Date \"1990.06.01\"]\n[White \"Spiller %1\"]\n"
                               "[Black \"Modstander\"]\n[Result \"1-0\"]\n\n1. e4 {%2} e5 2. Nf3 Nc6 1-0\n\n")
                    .arg(i)
                    .arg(kommentar)
                    .toUtf8());
}


} // namespace

// The slots run in the order declared; those that write files each build their own TTestRod, and
// those that give relative paths switch into it with TArbejdsmappe.
class TstKonverter : public QObject
{
    Q_OBJECT
private slots:
    void klassikereGemmes();
    void klassikereTilPgnOgTilbage();
    void nyKoerselOverskriverIkke();
    void spilSpringesOver_data();
    void spilSpringesOver();
    void spilMedRettelser();
    void spilFraFenLaesesTilbage();
    void spilUdenSpil_data();
    void spilUdenSpil();
    void pgnAfSpilfiler_data();
    void pgnAfSpilfiler();
    void pgnTagsFraFilnavn();
    void maerkerGennemSpilfil_data();
    void maerkerGennemSpilfil();
    void pgnFraOpstilling();
    void tjek_data();
    void tjek();
    void tjekVaerstePassageAfgoer();
    void fenAfOpstillingsfil_data();
    void fenAfOpstillingsfil();
    void opstillingRundtur_data();
    void opstillingRundtur();
    void opstillingAfvises_data();
    void opstillingAfvises();
    void forkertBrug_data();
    void forkertBrug();
    void hjaelp();
    void databaseKommandoer();
    void pakketPgnFil_data();
    void pakketPgnFil();
    void standardInd_data();
    void standardInd();
    void beskadigetPakketFil();
    void storFilIFastHukommelse();
};

// Imports the nine classics into an empty root and pins the whole result: the report lines, the
// folders and files made, that each saved game replays to its counted last half-move, excerpts of
// the notation written, the position file's FEN, and a tjek run over all nine.
void TstKonverter::klassikereGemmes()
{
    TTestRod rod;
    const TUdfald u = koer({"spil", "-d", rod.sti(), klassikerFil});
    QCOMPARE(u.fejl, QStringList());
    QCOMPARE(u.kode, int(konvertering::iOrden));

    const QList<TKlassiker> liste = klassikere();
    QStringList rapport;
    // The import makes these folders as it needs them, and the Opera position file sits among
    // them; indhold lists folders with a trailing slash.
    QStringList filer{"Opstillinger/", "Opstillinger/Løsninger/", "Skakspil/", "Skakspil/1700/", "Skakspil/1800/",
                      "Skakspil/1900/", operaRec};
    for (int i = 0; i < liste.size(); ++i) {
        rapport << QStringLiteral("spil %1: gemt som ").arg(i + 1) + liste[i].sti + liste[i].advarsel;
        filer << liste[i].sti;
    }
    rapport << QStringLiteral("9 spil læst, 9 gemt, 0 sprunget over");
    QCOMPARE(u.ud, rapport);
    // Sorted to match the order in which indhold gives its entries.
    filer.sort();
    QCOMPARE(indhold(rod.sti()), filer);

    // Every game reads back and replays to its last half-move.
    QStringList tekster;
    for (const TKlassiker& k : liste) {
        TTekstfil fil;
        QVERIFY2(TTekstfil::laes(rod.fil(k.sti), fil), qPrintable(k.sti));
        TParti p;
        TTraekfejl tf;
        QVERIFY2(parti::fraSpiltekst(fil.linjer, p, &tf), qPrintable(k.sti + u' ' + tf.tekst()));
        // A solution file holds only the moves, so the Opera position is set by hand and the game
        // marked as starting from it before the replay.
        if (k.sti.startsWith(u"Opstillinger/")) {
            QVERIFY(fen::laes(operaFen, p.start));
            p.fraOpstilling = true;
        }
        // Both start at -1 so a value kontroller never sets fails the comparisons; efter counts
        // half-moves written after the result, and no classic has any.
        int antal = -1, efter = -1;
        QVERIFY2(parti::kontroller(p, &tf, &antal, &efter), qPrintable(k.sti + u' ' + tf.tekst()));
        QCOMPARE(antal, k.halvtraek);
        QCOMPARE(efter, 0);
        tekster << fil.linjer.join(u'\n');
    }

    // Marks, glyphs, comments of every kind and the recorded resignations.
    const QList<QPair<int, QString>> uddrag = {
        {0, "4. Sb1-c3, g7-g6? 5. Sf3xe5!, Lg4xd1 6. Lc4xf7+, Ke8-e7 7. Sc3-d5++\n"
            "%S0%[Event \"Paris\"]\n[Site \"Paris FRA\"]\n[White \"Légal de Kermeur, F. A.\"]\n[ECO \"C41\"]%\n"
            "%S5%Sort tager imod\ndronningen.%"},
        {1, "18. Lf4-d6!, Lc5xg1 19. e4-e5"},
        {1, "%S0%[Event \"London\"]\n[Site \"London ENG\"]\n[Date \"1851.06.21\"]\n[White \"Anderssen, A.\"]\n"
            "[Black \"Kieseritzky, L.\"]\n[ECO \"C33\"]\n\nDet udødelige parti.%"},
        {2, "17. Se4-f6+, g7xf6 18. e5xf6, Th8-g8 19. Ta1-d1!, Dh5xf3"},
        {3, "9. Lc1-g5, b7-b5? 10. Sc3xb5!, c6xb5"},
        {4, "1. , Sf6xd7 2. Db3-b8+, Sd7xb8 3. Td1-d8++\n"
            "%S0%[FEN \"4kb1r/p2B1ppp/4qn2/4p1B1/4P3/1Q6/PPP2PPP/2KR4 b k - 0 15\"]\n[Event \"Paris\"]\n[Site \"Paris FRA\"]\n[White \"Morphy, P.\"]\n\nOperapartiets slutning"},
        {5, "17. d4-d5!, c6xd5"},
        {5, "25. Tg7xh7+, Opgivet\n"},
        {5, "[Date \"1895.08.17\"]\n[Round \"10\"]\n[White \"Steinitz, W.\"]\n[Black \"Von Bardeleben, C.\"]\n"
            "[ECO \"C54\"]%\n%H17%et bondeoffer, der åbner linjerne%"},
        {6, "9. Dd3-d8+!!, Ke8xd8 10. Ld2-g5+, Kd8-c7 11. Lg5-d8++"},
        {7, "23. Te5-c5, Dc3-g3!! 24. Opgivet\n"},
        {8, "17. Th1-h2+, Kg2-g1 18. Ke1-d2++"},
    };
    // Each excerpt pairs an index into liste with text from that saved file: long-form moves with
    // Danish piece letters, glyphs after the move, "++" for mate, PGN tags and comments kept
    // inside %S...% and %H...% blocks, the solution's FEN with its original move number 15, and
    // "Opgivet" where a side resigned.
    for (const auto& [i, tekst] : uddrag)
        QVERIFY2(tekster[i].contains(tekst), qPrintable(tekster[i]));

    // The position file prints the Opera FEN with move number 1, as operaFen has it, while the
    // solution's comment keeps the original 15.
    const TUdfald fen = koer({"fen", rod.fil(operaRec)});
    QCOMPARE(fen.kode, int(konvertering::iOrden));
    QCOMPARE(fen.ud, QStringList{operaFen});

    // The solution finds its position by name.
    QStringList stier, iOrden;
    // tjek gets all nine saved files; the solution finds operaRec through operaNavn, and every
    // line must report the same half-move count as klassikere() gives.
    for (const TKlassiker& k : liste) {
        stier << rod.fil(k.sti);
        iOrden << rod.fil(k.sti) + QStringLiteral(": i orden, %1 halvtræk").arg(k.halvtraek);
    }
    const TUdfald tjek = koer(QStringList{"tjek"} + stier);
    QCOMPARE(tjek.fejl, QStringList());
    QCOMPARE(tjek.ud, iOrden);
    QCOMPARE(tjek.kode, int(konvertering::iOrden));
}

// Exports the saved classics to one PGN file, checks what it says about the Opera ending, then
// imports that file into a second root, which must come out file for file the same as the first.
void TstKonverter::klassikereTilPgnOgTilbage()
{
    TTestRod rod;
    QCOMPARE(koer({"spil", "-d", rod.sti(), klassikerFil}).kode, int(konvertering::iOrden));

    QTemporaryDir andet;
    const QString tilbage = andet.filePath(QStringLiteral("tilbage.pgn"));
    QStringList filer, skrevet;
    for (const TKlassiker& k : klassikere()) {
        filer << rod.fil(k.sti);
        skrevet << rod.fil(k.sti) + QStringLiteral(": skrevet");
    }
    // With -o the per-file reports "skrevet" go to standard output and nothing to the error
    // stream.
    const TUdfald ud = koer(QStringList{"pgn", "-o", tilbage} + filer);
    QCOMPARE(ud.fejl, QStringList());
    QCOMPARE(ud.ud, skrevet);
    QCOMPARE(ud.kode, int(konvertering::iOrden));

    const QString pgnTekst = QString::fromUtf8(laesBytes(tilbage));
    QCOMPARE(pgn::laes(pgnTekst).size(), 9);
    QVERIFY2(pgnTekst.contains(u"[White \"Morphy, P.\"]"), qPrintable(pgnTekst));
    // The position's move number came with the game and goes with it.
    QVERIFY2(pgnTekst.contains(QStringLiteral("[SetUp \"1\"]\n[FEN \"%1\"]").arg(operaFen.chopped(1) + QStringLiteral("15"))),
             qPrintable(pgnTekst));
    // Where the lines break does not matter here.
    QVERIFY2(QString(pgnTekst).replace(u'\n', u' ').contains(u"15... Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0"),
             qPrintable(pgnTekst));

    const QString rod2 = andet.filePath(QStringLiteral("rod"));
    const TUdfald igen = koer({"spil", "-d", rod2, tilbage});
    QCOMPARE(igen.fejl, QStringList());
    // value(9) is the tenth line, the summary after one line per game; value gives an empty string
    // when there are fewer lines, so a short report fails the comparison instead of crashing.
    QCOMPARE(igen.ud.value(9), QStringLiteral("9 spil læst, 9 gemt, 0 sprunget over"));
    QCOMPARE(igen.kode, int(konvertering::iOrden));
    QCOMPARE(indhold(rod2), indhold(rod.sti()));
    // indhold compares names and filerIRod contents, so a renamed file and a changed file both
    // fail.
    QCOMPARE(filerIRod(rod2), filerIRod(rod.sti()));
}

// A second import of the same file into the same root must add a numbered copy of every file and
// leave the first ones untouched; a third adds copies with counter 3.
void TstKonverter::nyKoerselOverskriverIkke()
{
    TTestRod rod;
    QCOMPARE(koer({"spil", "-d", rod.sti(), klassikerFil}).kode, int(konvertering::iOrden));
    const QMap<QString, QString> foer = filerIRod(rod.sti());

    // Without -d the program's own data root is used, which is the same here.
    const TUdfald anden = koer({"spil", klassikerFil});
    QCOMPARE(anden.kode, int(konvertering::iOrden));
    const QList<TKlassiker> liste = klassikere();
    QStringList rapport;
    for (int i = 0; i < liste.size(); ++i)
        rapport << QStringLiteral("spil %1: gemt som ").arg(i + 1) + medTaeller(liste[i].sti, 2) + liste[i].advarsel;
    rapport << QStringLiteral("9 spil læst, 9 gemt, 0 sprunget over");
    QCOMPARE(anden.ud, rapport);

    const QMap<QString, QString> efter = filerIRod(rod.sti());
    // foer holds ten files, the nine games and operaRec, so efter must hold twenty: the originals
    // unchanged plus one copy of each with the same content.
    QCOMPARE(efter.size(), 2 * foer.size());
    for (auto it = foer.cbegin(); it != foer.cend(); ++it)
        QCOMPARE(efter.value(it.key()), it.value());
    for (const TKlassiker& k : liste)
        QCOMPARE(efter.value(medTaeller(k.sti, 2)), foer.value(k.sti));
    QCOMPARE(efter.value(medTaeller(operaRec, 2)), foer.value(operaRec));

    // The copy of the solution and the copy of its position keep one name.
    const TUdfald tjek = koer({"tjek", rod.fil(medTaeller(liste[4].sti, 2))});
    QCOMPARE(tjek.ud, QStringList{rod.fil(medTaeller(liste[4].sti, 2)) + QStringLiteral(": i orden, 4 halvtræk")});

    // The third run, with -d again, counts on to 3 for the games and the position file alike.
    const TUdfald tredje = koer({"spil", "-d", rod.sti(), klassikerFil});
    QCOMPARE(tredje.ud.value(0), QStringLiteral("spil 1: gemt som ") + medTaeller(liste[0].sti, 3));
    QCOMPARE(tredje.ud.value(4), QStringLiteral("spil 5: gemt som ") + medTaeller(liste[4].sti, 3));
    QVERIFY(QFile::exists(rod.fil(medTaeller(operaRec, 3))));
}

// Each row is the broken second game of a three-game file and the reason the import gives for
// skipping it, with line numbers counted from the top of the whole file.
void TstKonverter::spilSpringesOver_data()
{
    QTest::addColumn<QString>("spil2");
    QTest::addColumn<QString>("linje");

    // The second of three games; the first begins on line 1, this one on line 9.
    QTest::newRow("ulovligt træk") << "[Event \"Ulovlig\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Ke3 *\n"
                                   << "træk 3: ulovligt træk Ke3";
    QTest::newRow("ulæseligt træk") << "1. e4 e5 2. N3 *\n" << "træk 2: trækket kan ikke læses N3";
    QTest::newRow("træk efter mat") << "1. f3 e5 2. g4 Qh4# 3. Kf2 0-1\n" << "træk 3: træk efter mat: Kf2";
    QTest::newRow("umulig FEN") << "[SetUp \"1\"]\n[FEN \"7k/8/8/8/8/8/p7/8 b - - 0 1\"]\n\n1... a1=Q *\n"
                                << "FEN kan ikke bruges: Der skal være netop én hvid og én sort konge.";
    QTest::newRow("uafsluttet kommentar") << "[Event \"Brudt\"]\n\n1. e4 {uafsluttet\n"
                                          << "kommentaren på linje 11 slutter ikke";
    QTest::newRow("uafsluttet variant") << "1. e4 (1. d4 d5\n" << "varianten på linje 9 slutter ikke";
    // A null move "--" is refused as a half-move of its own.
    QTest::newRow("nultræk") << "1. e4 e5 2. Nf3 -- 3. d4 *\n" << "træk 2: nultræk --";
    QTest::newRow("mærke uden slut") << "[Event \"Brudt\"]\n[White \"Hansen\n[Result \"*\"]\n\n1. e4 *\n"
                                     << "mærket \"White\" på linje 10 slutter ikke";
}

void TstKonverter::spilSpringesOver()
{
    QFETCH(QString, spil2);
    QFETCH(QString, linje);
    TTestRod rod;
    const QString tekst = QStringLiteral("[Event \"Klubaften\"]\n"
                                         "[Date \"2001.03.15\"]\n"
                                         "[White \"Hansen, O.\"]\n"
                                         "[Black \"Jensen_Per\"]\n"
                                         "[Result \"1-0\"]\n"
                                         "\n"
                                         "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n"
                                         "\n")
                          + spil2
                          + QStringLiteral("\n[White \"?\"]\n[Result \"1/2-1/2\"]\n\n1. d4 d5 2. c4 c6 1/2-1/2\n");
    const QString fil = rod.fil(QStringLiteral("tre.pgn"));
    skrivBytes(fil, tekst.toUtf8());
    const QString data = rod.fil(QStringLiteral("data"));

    // A skipped game makes the exit code noglePasserIkke, while all reports, the skip included, go
    // to standard output and none to the error stream.
    const TUdfald u = koer({"spil", "-d", data, fil});
    QCOMPARE(u.kode, int(konvertering::noglePasserIkke));
    QCOMPARE(u.fejl, QStringList());
    // The file name is built from the tags: year 2001, "Hansen, O." without its dot, "Jensen_Per"
    // with the underscore turned into a dash since underscores separate the fields, an unknown
    // opening, and 1-0 written as "10".
    QCOMPARE(u.ud.value(0), QStringLiteral("spil 1: gemt som Skakspil/2000/2001_Hansen, O_Jensen-Per_Ukendt_10.txt"));
    QCOMPARE(u.ud.value(1), QStringLiteral("spil 2, ") + linje + QStringLiteral(", springet over"));

    // One line for each game in the file, and the games around the broken
    // one are saved.
    QCOMPARE(u.ud.mid(2), (QStringList{"spil 3: gemt som Skakspil/Ukendt/0000_NN_NN_Ukendt_00.txt",
                                       "3 spil læst, 2 gemt, 1 sprunget over"}));
    // The third game has no date, a White of "?" and no Black, so it goes under Skakspil/Ukendt as
    // 0000_NN_NN, with the draw written as "00".
    QCOMPARE(kunFiler(indhold(data)), (QStringList{"Skakspil/2000/2001_Hansen, O_Jensen-Per_Ukendt_10.txt",
                                                   "Skakspil/Ukendt/0000_NN_NN_Ukendt_00.txt"}));
}

void TstKonverter::spilMedRettelser()
{
    // What the reader repaired is said on the game's line; the game is saved
    // and the run is in order.
    TTestRod rod;
    const QString fil = rod.fil(QStringLiteral("opgaver.pgn"));
    // The file has a comment before its tags, a White tag with doubled quotes, a FEN whose
    // castling field claims a black queenside right with no black rook, and a clock comment; two
    // of these repairs are named on the report line.
    skrivBytes(fil, "{Eksporteret fra en opgaveside}\n[White \"\"Opgave\"\"]\n[SetUp \"1\"]\n"
                    "[FEN \"4k3/8/8/8/8/8/8/R3K3 w Qq - 0 0\"]\n\n1. O-O-O { [%clk 0:00:10] } *\n");
    const TUdfald u = koer({"spil", "-d", rod.fil(QStringLiteral("data")), fil});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    QCOMPARE(u.fejl, QStringList());
    QCOMPARE(u.ud.size(), 2);
    // A game from a set-up position goes under Opstillinger/Løsninger; the name begins with the
    // unknown year 0000 and the White read as Opgave, and the rest of it is not pinned down here.
    QVERIFY2(u.ud[0].startsWith(u"spil 1: gemt som Opstillinger/Løsninger/0000_Opgave_"), qPrintable(u.ud[0]));
    QVERIFY2(u.ud[0].endsWith(u".txt; kommentaren før spillets mærker er sprunget over; rokaderetten \"q\" i FEN "
                              u"passer ikke til stillingen og er strøget"),
             qPrintable(u.ud[0]));
    QCOMPARE(u.ud[1], QStringLiteral("1 spil læst, 1 gemt, 0 sprunget over"));
}

void TstKonverter::spilFraFenLaesesTilbage()
{
    // The FEN's en-passant square and move number go with the game, so the
    // capture the game starts with is legal when the file is read again.
    TTestRod rod;
    const QString fil = rod.fil(QStringLiteral("ep.pgn"));
    // A black pawn stands beside a white one on the fifth rank with d6 as the en-passant square,
    // so "2. exd6" captures en passant as the game's first half-move.
    skrivBytes(fil, "[SetUp \"1\"]\n[FEN \"4k3/P7/8/3pP3/8/8/8/4K3 w - d6 0 2\"]\n\n2. exd6 Kd7 *\n");
    const QString data = rod.fil(QStringLiteral("data"));
    const TUdfald u = koer({"spil", "-d", data, fil});
    QCOMPARE(u.fejl, QStringList());
    QCOMPARE(u.kode, int(konvertering::iOrden));
    // section takes what follows "gemt som " on the first report line, the saved path relative to
    // the data root.
    const QString spilfil = QDir(data).filePath(u.ud.value(0).section(QStringLiteral("gemt som "), 1));
    QVERIFY2(QFileInfo(spilfil).isFile(), qPrintable(u.ud.value(0)));
    const TUdfald tjek = koer({"tjek", spilfil});
    QVERIFY2(tjek.kode == int(konvertering::iOrden), qPrintable(tjek.udTekst + tjek.fejlTekst));
    const TUdfald tilPgn = koer({"pgn", spilfil});
    QVERIFY2(tilPgn.kode == int(konvertering::iOrden), qPrintable(tilPgn.fejlTekst));
    // The exported FEN must be the input unchanged, en-passant square and move number 2 included.
    QVERIFY2(tilPgn.udTekst.contains(u"[FEN \"4k3/P7/8/3pP3/8/8/8/4K3 w - d6 0 2\"]"), qPrintable(tilPgn.udTekst));
    QVERIFY2(tilPgn.udTekst.contains(u"2. exd6 Kd7 *"), qPrintable(tilPgn.udTekst));
}

// In Qt QByteArray() is null while QByteArray("") is empty but not null, which is how the tom row
// gets a file of zero bytes.
void TstKonverter::spilUdenSpil_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QByteArray>("bytes");  // null: the file is not there
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("besked");
    // A missing file is a file fault, while a file that exists but holds no game gives
    // noglePasserIkke.
    QTest::newRow("findes ikke") << "mangler.pgn" << QByteArray() << int(konvertering::filfejl)
                                 << "mangler.pgn: Mappen eller filen findes ikke.";
    QTest::newRow("tom") << "tom.pgn" << QByteArray("") << int(konvertering::noglePasserIkke)
                         << "tom.pgn: filen indeholder ingen spil";
    // Lines starting with % are PGN escape lines meant for other programs and hold no game.
    QTest::newRow("kun linjer til andre programmer")
        << "escape.pgn" << QByteArray("% Rundbordet\n%\n\n") << int(konvertering::noglePasserIkke)
        << "escape.pgn: filen indeholder ingen spil";
    QTest::newRow("kun en kommentar") << "kommentar.pgn" << QByteArray("{Hentet fra nettet}\n")
                                      << int(konvertering::noglePasserIkke)
                                      << "kommentar.pgn: filen indeholder ingen spil";
}

void TstKonverter::spilUdenSpil()
{
    QFETCH(QString, navn);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kode);
    QFETCH(QString, besked);
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    if (!bytes.isNull())
        skrivBytes(navn, bytes);
    // The data root is given relative to the working folder, so the check below can tell that a
    // run which saves nothing does not create it.
    const TUdfald u = koer({"spil", "-d", "data", navn});
    QCOMPARE(u.kode, kode);
    QCOMPARE(u.ud, QStringList());
    QCOMPARE(u.fejl, QStringList{besked});
    QVERIFY(!QFileInfo::exists(QStringLiteral("data")));
}

// Each row names the game files given to pgn in order, the exit code, the Result tags the PGN must
// hold and the report lines; a skipped game makes noglePasserIkke and a missing file filfejl,
// which outranks it.
void TstKonverter::pgnAfSpilfiler_data()
{
    QTest::addColumn<QStringList>("filer");
    QTest::addColumn<int>("kode");
    QTest::addColumn<QStringList>("resultater");
    QTest::addColumn<QStringList>("rapport");

    const QString narremat = QStringLiteral("1999_Hansen_Jensen_Narremat_01.txt");
    // The result comes from the name's last field, "01" as 0-1, or from "Remis" in the moves as
    // 1/2-1/2.
    QTest::newRow("to spil") << QStringList{narremat, "remis.txt"} << int(konvertering::iOrden)
                             << QStringList{"0-1", "1/2-1/2"}
                             << QStringList{narremat + ": skrevet", "remis.txt: skrevet"};
    QTest::newRow("ulovligt træk") << QStringList{narremat, "ulovlig.txt", "remis.txt"}
                                   << int(konvertering::noglePasserIkke) << QStringList{"0-1", "1/2-1/2"}
                                   << QStringList{narremat + ": skrevet",
                                                  "ulovlig.txt, træk 2: ulovligt træk Ke1-e3, springet over",
                                                  "remis.txt: skrevet"};
    // "1. , e7-e5" begins with Black's half-move, which a game from the normal start cannot do.
    QTest::newRow("sort begynder uden opstilling")
        << QStringList{"sortbegynder.txt"} << int(konvertering::noglePasserIkke) << QStringList{}
        << QStringList{"sortbegynder.txt, træk 1: spillet begynder med sorts træk, men hvid er i trækket, "
                       "springet over"};
    QTest::newRow("ulæselig") << QStringList{"ulæselig.txt", "remis.txt"} << int(konvertering::noglePasserIkke)
                              << QStringList{"1/2-1/2"}
                              << QStringList{"ulæselig.txt, træk 1: trækket kan ikke læses: e2-ex, springet over",
                                             "remis.txt: skrevet"};
    // A file that cannot be read outranks a game that is skipped.
    QTest::newRow("mangler") << QStringList{"ulovlig.txt", "mangler.txt", narremat} << int(konvertering::filfejl)
                             << QStringList{"0-1"}
                             << QStringList{"ulovlig.txt, træk 2: ulovligt træk Ke1-e3, springet over",
                                            "mangler.txt: Mappen eller filen findes ikke.", narremat + ": skrevet"};
}

void TstKonverter::pgnAfSpilfiler()
{
    QFETCH(QStringList, filer);
    QFETCH(int, kode);
    QFETCH(QStringList, resultater);
    QFETCH(QStringList, rapport);
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    skrivSpil(QStringLiteral("1999_Hansen_Jensen_Narremat_01.txt"), {"1. f2-f3, e7-e5 2. g2-g4, Dd8-h4++"});
    skrivSpil(QStringLiteral("remis.txt"), {"1. d2-d4, d7-d5 2. c2-c4, Remis"});
    skrivSpil(QStringLiteral("ulovlig.txt"), {"1. e2-e4, e7-e5 2. Ke1-e3", "%H1%God start%"});
    skrivSpil(QStringLiteral("sortbegynder.txt"), {"1. , e7-e5"});
    skrivSpil(QStringLiteral("ulæselig.txt"), {"1. e2-ex"});

    // With the PGN on standard output the reports go to the error stream.
    const TUdfald u = koer(QStringList{"pgn"} + filer);
    QCOMPARE(u.kode, kode);
    QStringList fundet;
    for (const pgn::TPgnParti& g : pgn::laes(u.udTekst))
        fundet << g.tag(QStringLiteral("Result"));
    QCOMPARE(fundet, resultater);
    // The report lines are compared only in rows with a fault; in the clean row only the PGN is
    // checked.
    const bool medFejl = kode != konvertering::iOrden;
    if (medFejl)
        QCOMPARE(u.fejl, rapport);

    // Into a file: the same PGN, and every report still given once.
    const TUdfald tilFil = koer(QStringList{"pgn", "-o", "ud.pgn"} + filer);
    QCOMPARE(tilFil.kode, kode);
    // The file must hold exactly what the first run printed; when no game is written, both the
    // unread file and the printed text are empty.
    QCOMPARE(QString::fromUtf8(laesBytes(QStringLiteral("ud.pgn"))), u.udTekst);
    // With -o the reports may go to either stream, so both are merged and sorted and only the set
    // of lines is compared.
    QStringList alle = tilFil.ud + tilFil.fejl;
    alle.sort();
    // With no game to write, the file is left alone, and that is said too.
    if (resultater.isEmpty())
        rapport << QStringLiteral("ud.pgn: intet spil at skrive; filen er ikke skrevet");
    rapport.sort();
    if (medFejl)
        QCOMPARE(alle, rapport);
}

void TstKonverter::pgnTagsFraFilnavn()
{
    TTestRod rod;
    const QString fil = rod.fil(QStringLiteral("1999_Hansen_Jensen_Narremat_01.txt"));
    skrivSpil(fil, {"1. f2-f3!?, e7-e5 2. g2-g4??, Dd8-h4++", "%S0%Kort og godt%"});
    const TUdfald u = koer({"pgn", fil});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    QCOMPARE(u.udTekst, QStringLiteral("[Event \"?\"]\n"
                                       "[Site \"?\"]\n"
                                       "[Date \"1999.??.??\"]\n"
                                       "[Round \"?\"]\n"
                                       "[White \"Hansen\"]\n"
                                       "[Black \"Jensen\"]\n"
                                       "[Result \"0-1\"]\n"
                                       "[Opening \"Narremat\"]\n"
                                       "\n"
                                       "{Kort og godt} 1. f3!? e5 2. g4?? Qh4# 0-1\n"
                                       "\n"));
}

// The source is raw UTF-8 bytes; the literal breaks after "\xC3\xB8" because a hex escape runs on
// through hex digits, and the "b" and "e" that follow would otherwise be read as part of it.
void TstKonverter::maerkerGennemSpilfil_data()
{
    QTest::addColumn<QByteArray>("fil");
    // The saved name takes "Hansen, S.B." without dots, the ECO code B90 as the opening since
    // there is no Opening tag, and 0-1 as "01"; the expected tags keep every tag in its order, a %
    // inside a value included.
    QTest::addColumn<QString>("spilfil");
    QTest::addColumn<QString>("tags");  // as "pgn" writes them back

    QTest::newRow("full header, opening from ECO")
        << QByteArray("[Event \"Politiken Cup\"]\n[Site \"K\xC3\xB8" "benhavn\"]\n[Date \"2019.07.27\"]\n"
                      "[Round \"4.12\"]\n[White \"Hansen, S.B.\"]\n[Black \"Nielsen\"]\n[Result \"0-1\"]\n"
                      "[ECO \"B90\"]\n[WhiteElo \"2480\"]\n[TimeControl \"40/7200\"]\n[Termination \"100% tabt\"]\n\n"
                      "1. e4 c5 2. Nf3 d6 0-1\n")
        << "Skakspil/2000/2019_Hansen, SB_Nielsen_B90_01.txt"
        << "[Event \"Politiken Cup\"]\n[Site \"København\"]\n[Date \"2019.07.27\"]\n[Round \"4.12\"]\n"
           "[White \"Hansen, S.B.\"]\n[Black \"Nielsen\"]\n[Result \"0-1\"]\n[ECO \"B90\"]\n[WhiteElo \"2480\"]\n"
           "[TimeControl \"40/7200\"]\n[Termination \"100% tabt\"]\n";
}

void TstKonverter::maerkerGennemSpilfil()
{
    QFETCH(QByteArray, fil);
    QFETCH(QString, spilfil);
    QFETCH(QString, tags);

    TTestRod rod;
    const QString pgnFil = rod.fil(QStringLiteral("ind.pgn"));
    skrivBytes(pgnFil, fil);
    QCOMPARE(koer({"spil", "-d", rod.sti(), pgnFil}).kode, int(konvertering::iOrden));
    QVERIFY2(QFile::exists(rod.fil(spilfil)), qPrintable(indhold(rod.sti()).join(u'\n')));
    const TUdfald u = koer({"pgn", rod.fil(spilfil)});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    // section cuts before the first blank line, which takes the newline of the last tag with it,
    // so one is added back before comparing with the tag block.
    QCOMPARE(u.udTekst.section(QStringLiteral("\n\n"), 0, 0) + u'\n', tags);
}

// A game file in the working folder, outside the solutions folder, is exported from a position
// file named with --opstilling; the PGN goes to standard output and the report line to the error
// stream.
void TstKonverter::pgnFraOpstilling()
{
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    // The opstilling command writes operaFen into opera.rec, the position the game's moves start
    // from.
    QCOMPARE(koer({"opstilling", operaFen, "opera.rec"}).kode, int(konvertering::iOrden));
    const QString spil = QStringLiteral("1858_Morphy_Isouard_Ukendt_10.txt");
    skrivSpil(spil, {"1. , Sf6xd7 2. Db3-b8+, Sd7xb8 3. Td1-d8++"});

    const TUdfald u = koer({"pgn", "--opstilling", "opera.rec", spil});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    QCOMPARE(u.fejl, QStringList{spil + QStringLiteral(": skrevet")});
    // The position file keeps the move number 1 of operaFen, so the moves are numbered from 1...
    // here, not from 15.
    QVERIFY2(u.udTekst.contains(QStringLiteral("[SetUp \"1\"]\n[FEN \"%1\"]\n").arg(operaFen)), qPrintable(u.udTekst));
    QVERIFY2(u.udTekst.contains(u"\n1... Nxd7 2. Qb8+ Nxb8 3. Rd8# 1-0\n"), qPrintable(u.udTekst));

    // Outside the solutions folder nothing says where the game starts.
    QCOMPARE(koer({"pgn", spil}).kode, int(konvertering::noglePasserIkke));

    // A missing position file is a file fault, and no PGN is printed.
    const TUdfald mangler = koer({"pgn", "--opstilling", "mangler.rec", spil});
    QCOMPARE(mangler.kode, int(konvertering::filfejl));
    QCOMPARE(mangler.udTekst, QString());
    QCOMPARE(mangler.fejl, QStringList{"mangler.rec: Mappen eller filen findes ikke."});
}

// ud and fejl are each one expected line or empty for none; a move problem goes to standard output
// and only a missing file to the error stream.
void TstKonverter::tjek_data()
{
    QTest::addColumn<QStringList>("linjer");  // empty: the file is not there
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("ud");
    QTest::addColumn<QString>("fejl");
    QTest::newRow("lovligt") << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6"} << int(konvertering::iOrden)
                             << "spil.txt: i orden, 4 halvtræk" << "";
    // After Opgivet the game is over: the half-move before it is counted, the one after it is
    // reported as not played, and the file still counts as in order.
    QTest::newRow("træk efter opgivet") << QStringList{"1. e2-e4, Opgivet 2. d2-d4"} << int(konvertering::iOrden)
                                        << "spil.txt: i orden, 1 halvtræk; 1 halvtræk efter resultatet spilles ikke"
                                        << "";
    QTest::newRow("ulovligt") << QStringList{"1. e2-e4, e7-e5 2. Ke1-e3", "%H1%God start%"}
                              << int(konvertering::noglePasserIkke) << "spil.txt, træk 2: ulovligt træk Ke1-e3" << "";
    QTest::newRow("ulovligt for sort") << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Lf8-b5"}
                                       << int(konvertering::noglePasserIkke)
                                       << "spil.txt, træk 2: ulovligt træk Lf8-b5" << "";
    QTest::newRow("ulæseligt") << QStringList{"1. e2-ex"} << int(konvertering::noglePasserIkke)
                               << "spil.txt, træk 1: trækket kan ikke læses: e2-ex" << "";
    QTest::newRow("findes ikke") << QStringList{} << int(konvertering::filfejl) << ""
                                 << "spil.txt: Mappen eller filen findes ikke.";
}

void TstKonverter::tjek()
{
    QFETCH(QStringList, linjer);
    QFETCH(int, kode);
    QFETCH(QString, ud);
    QFETCH(QString, fejl);
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    if (!linjer.isEmpty())
        skrivSpil(QStringLiteral("spil.txt"), linjer);
    const TUdfald u = koer({"tjek", "spil.txt"});
    QCOMPARE(u.kode, kode);
    QCOMPARE(u.ud, ud.isEmpty() ? QStringList() : QStringList{ud});
    QCOMPARE(u.fejl, fejl.isEmpty() ? QStringList() : QStringList{fejl});
}

// "1. e2-e5" is illegal, so each list mixes all three outcomes; the missing file's report is the
// one line on the error stream and the two others go to standard output.
void TstKonverter::tjekVaerstePassageAfgoer()
{
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    skrivSpil(QStringLiteral("ulovlig.txt"), {"1. e2-e5"});
    skrivSpil(QStringLiteral("lovlig.txt"), {"1. d2-d4"});
    // Every file gets its line whatever came before, and a missing file
    // decides the exit code in either order.
    for (const QStringList& filer : {QStringList{"ulovlig.txt", "mangler.txt", "lovlig.txt"},
                                     QStringList{"mangler.txt", "ulovlig.txt", "lovlig.txt"}}) {
        const TUdfald u = koer(QStringList{"tjek"} + filer);
        QCOMPARE(u.kode, int(konvertering::filfejl));
        QCOMPARE(u.ud.size(), 2);
        QCOMPARE(u.ud.last(), QStringLiteral("lovlig.txt: i orden, 1 halvtræk"));
        QCOMPARE(u.fejl.size(), 1);
    }
    // Without the missing file, the illegal game decides the code, and a file named twice is
    // reported twice.
    const TUdfald u = koer({"tjek", "lovlig.txt", "ulovlig.txt", "lovlig.txt"});
    QCOMPARE(u.kode, int(konvertering::noglePasserIkke));
    QCOMPARE(u.ud.size(), 3);
}

// kort.rec is the first 100 bytes of slutspil.rec; the message gives the size found against the
// 2304 bytes a position file must have.
void TstKonverter::fenAfOpstillingsfil_data()
{
    QTest::addColumn<QString>("fil");
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("ud");
    QTest::addColumn<QString>("fejl");
    QTest::newRow("slutspil") << TESTDATA "/slutspil.rec" << int(konvertering::iOrden)
                              << "4k3/P7/8/8/8/8/8/4K3 b - - 0 1" << "";
    QTest::newRow("for kort") << "kort.rec" << int(konvertering::noglePasserIkke) << ""
                              << "kort.rec: Filen er for kort til at være en opstilling (100 af 2304 byte).";
    QTest::newRow("findes ikke") << "mangler.rec" << int(konvertering::filfejl) << ""
                                 << "mangler.rec: Mappen eller filen findes ikke.";
}

void TstKonverter::fenAfOpstillingsfil()
{
    QFETCH(QString, fil);
    QFETCH(int, kode);
    QFETCH(QString, ud);
    QFETCH(QString, fejl);
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    // kort.rec is written for every row, whether the row uses it or not.
    skrivBytes(QStringLiteral("kort.rec"), laesBytes(QStringLiteral(TESTDATA "/slutspil.rec")).left(100));
    const TUdfald u = koer({"fen", fil});
    QCOMPARE(u.kode, kode);
    QCOMPARE(u.ud, ud.isEmpty() ? QStringList() : QStringList{ud});
    QCOMPARE(u.fejl, fejl.isEmpty() ? QStringList() : QStringList{fejl});
}

// Each row saves the FEN as a position file and reads it back: side to move, castling rights and
// move numbers up to 9999 come back as given.
void TstKonverter::opstillingRundtur_data()
{
    QTest::addColumn<QString>("ind");
    QTest::addColumn<QString>("ud");
    QTest::addColumn<bool>("tabt");  // the en-passant square or the clock cannot be kept

    QTest::newRow("start") << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
                           << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" << false;
    QTest::newRow("sort i trækket i træk 57") << "8/8/8/8/8/8/8/K6k b - - 0 57" << "8/8/8/8/8/8/8/K6k b - - 0 57"
                                              << false;
    QTest::newRow("højeste træknummer") << "4k3/8/8/8/8/8/8/4K3 w - - 0 9999" << "4k3/8/8/8/8/8/8/4K3 w - - 0 9999"
                                        << false;
    QTest::newRow("operaen i træk 15") << "4kb1r/p2B1ppp/4qn2/4p1B1/4P3/1Q6/PPP2PPP/2KR4 b k - 0 15"
                                       << "4kb1r/p2B1ppp/4qn2/4p1B1/4P3/1Q6/PPP2PPP/2KR4 b k - 0 15" << false;
    // A FEN without the two counter fields reads back with "0 1".
    QTest::newRow("uden ur") << "4k3/8/8/8/8/8/8/4K3 w - -" << "4k3/8/8/8/8/8/8/4K3 w - - 0 1" << false;
    // The clock 12 comes back as 0 while move 40 and castling "Kq" are kept.
    QTest::newRow("halvtrækstæller") << "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 12 40"
                                     << "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 40" << true;
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1" << "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1"
                                << true;
}

void TstKonverter::opstillingRundtur()
{
    QFETCH(QString, ind);
    QFETCH(QString, ud);
    QFETCH(bool, tabt);
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    // The first run saves and must say what was lost; the second reads the file back with fen.
    const TUdfald gem = koer({"opstilling", ind, "stilling.rec"});
    QCOMPARE(gem.kode, int(konvertering::iOrden));
    QCOMPARE(gem.fejl, QStringList());
    QString forventet = QStringLiteral("stilling.rec: gemt");
    if (tabt)
        forventet += QStringLiteral("; en passant-feltet og halvtrækstælleren kan en opstillingsfil ikke rumme");
    QCOMPARE(gem.ud, QStringList{forventet});

    const TUdfald fen = koer({"fen", "stilling.rec"});
    QCOMPARE(fen.kode, int(konvertering::iOrden));
    QCOMPARE(fen.ud, QStringList{ud});
}

// Rows with -f may overwrite; only the valid FEN with -f changes the file, and every refused FEN
// leaves foer in place.
void TstKonverter::opstillingAfvises_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("tving");
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("fejl");
    QTest::addColumn<QString>("bagefter");  // what the file that was there holds afterwards

    const QString foer = QStringLiteral("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const QString ny = QStringLiteral("8/8/8/8/8/8/8/K6k b - - 0 57");
    QTest::newRow("findes allerede") << ny << false << int(konvertering::filfejl)
                                     << "stilling.rec: filen findes allerede (brug -f for at overskrive)" << foer;
    QTest::newRow("overskrives med -f") << ny << true << int(konvertering::iOrden) << "" << ny;
    QTest::newRow("ukendt brik") << "4k3/8/8/8/8/8/8/4K2X w - - 0 1" << true << int(konvertering::noglePasserIkke)
                                 << "FEN kan ikke bruges: Tegnet \"X\" i række 1 er ikke en brik." << foer;
    // This row runs without -f on the existing file and still reports the FEN fault rather than
    // the existing file, so the FEN is checked first.
    QTest::newRow("ingen konger") << "8/8/8/8/8/8/8/8 w - - 0 1" << false << int(konvertering::noglePasserIkke)
                                  << "FEN kan ikke bruges: Der skal være netop én hvid og én sort konge." << foer;
    QTest::newRow("modparten i skak") << "4k3/4r3/8/8/8/8/8/4K3 b - - 0 1" << true
                                      << int(konvertering::noglePasserIkke)
                                      << "FEN kan ikke bruges: Den side, der ikke er i trækket, står i skak." << foer;
}

void TstKonverter::opstillingAfvises()
{
    QFETCH(QString, fen);
    QFETCH(bool, tving);
    QFETCH(int, kode);
    QFETCH(QString, fejl);
    QFETCH(QString, bagefter);
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    QCOMPARE(koer({"opstilling", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "stilling.rec"}).kode, int(konvertering::iOrden));

    const TUdfald u = koer(tving ? QStringList{"opstilling", "-f", fen, "stilling.rec"}
                                 : QStringList{"opstilling", fen, "stilling.rec"});
    QCOMPARE(u.kode, kode);
    QCOMPARE(u.fejl, fejl.isEmpty() ? QStringList() : QStringList{fejl});
    // The position file is read back after every row, so a refused run must leave the earlier
    // position in it.
    QCOMPARE(koer({"fen", "stilling.rec"}).ud, QStringList{bagefter});

    // A FEN that cannot be used leaves no file behind either.
    if (kode == konvertering::noglePasserIkke) {
        QCOMPARE(koer({"opstilling", fen, "ny.rec"}).kode, kode);
        QVERIFY(!QFileInfo::exists(QStringLiteral("ny.rec")));
    }
}

namespace {

// Returns the FEN reader's own reason for refusing the text, so the expected message follows its
// wording; the bool result is not needed.
QString fenGrund(const QString& tekst)
{
    fen::TFen f;
    QString grund;
    fen::laes(tekst, f, &grund);
    return grund;
}

} // namespace

// The index of a data root, its opening tree and the games that reach a
// position, two of them by transposition; a game that does not replay is
// named and makes the exit code 1.
void TstKonverter::databaseKommandoer()
{
    TTestRod rod;
    QDir(rod.sti()).mkpath(QStringLiteral("Skakspil/1900"));
    QDir(rod.sti()).mkpath(QStringLiteral("Skakspil/2000"));
    // The first two games reach the same position after four half-moves in different orders; the
    // third starts 1. e2-e4 and is a win for Black by its name.
    skrivSpil(rod.fil("Skakspil/1900/1972_A_B_Ukendt_10.txt"), {"1. Sg1-f3, Sg8-f6 2. Sb1-c3, Sb8-c6 3. e2-e4"});
    skrivSpil(rod.fil("Skakspil/2000/2001_C_D_Ukendt_00.txt"), {"1. Sb1-c3, Sb8-c6 2. Sg1-f3, Sg8-f6 3. d2-d4"});
    skrivSpil(rod.fil("Skakspil/2000/2002_E_F_Ukendt_01.txt"), {"1. e2-e4, e7-e5"});

    TUdfald u = koer({"indeks", "-d", rod.sti()});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    QCOMPARE(u.ud, QStringList{"3 spil i databasen"});

    // Each line is the half-move in coordinate form and in the files' notation, then the number of
    // games, White wins, draws and Black wins: b1c3 is only in the drawn game "_00", so 1 0 1 0,
    // and g1f3 only in the White win "_10", so 1 1 0 0.
    u = koer({"trae", "-d", rod.sti(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    QCOMPARE(u.ud, (QStringList{"b1c3\tSb1-c3\t1\t0\t1\t0", "e2e4\te2-e4\t1\t0\t0\t1",
                                "g1f3\tSg1-f3\t1\t1\t0\t0"}));
    const QString efterFire = QStringLiteral("r1bqkb1r/pppppppp/2n2n2/8/8/2N2N2/PPPPPPPP/R1BQKB1R w KQkq - 4 3");
    // After four half-moves both transposing games are counted: d2-d4 from the draw, e2-e4 from
    // the White win.
    u = koer({"trae", "-d", rod.sti(), efterFire});
    QCOMPARE(u.ud, (QStringList{"d2d4\td2-d4\t1\t0\t1\t0", "e2e4\te2-e4\t1\t1\t0\t0"}));
    // find names each game reaching the position and the half-move count at which it is reached, 4
    // in both.
    u = koer({"find", "-d", rod.sti(), efterFire});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    QCOMPARE(u.ud, (QStringList{"Skakspil/1900/1972_A_B_Ukendt_10.txt\t4", "Skakspil/2000/2001_C_D_Ukendt_00.txt\t4"}));

    // A game with an illegal king move joins the root; the count stays 3, the file is named on the
    // error stream, and the code becomes noglePasserIkke.
    skrivSpil(rod.fil("Skakspil/2000/2003_G_H_Ukendt_10.txt"), {"1. e2-e4, e7-e5 2. Ke1-e3"});
    u = koer({"indeks", "-d", rod.sti()});
    QCOMPARE(u.kode, int(konvertering::noglePasserIkke));
    QCOMPARE(u.ud, QStringList{"3 spil i databasen"});
    QCOMPARE(u.fejl.size(), 1);
    QVERIFY2(u.fejl[0].startsWith(u"Skakspil/2000/2003_G_H_Ukendt_10.txt, "), qPrintable(u.fejl[0]));
}

// Each row must end with forkertBrug, nothing on standard output, and the message followed by a
// blank line and the usage text on the error stream.
void TstKonverter::forkertBrug_data()
{
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<QString>("besked");
    const QString fen = QStringLiteral("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    QTest::newRow("ingen kommando") << QStringList{} << "Der mangler en kommando.";
    QTest::newRow("ukendt kommando") << QStringList{"konverter", "a.pgn"} << "Ukendt kommando: konverter";
    QTest::newRow("pgn uden spilfil") << QStringList{"pgn"} << "Angiv mindst én spilfil.";
    QTest::newRow("pgn med kun -o") << QStringList{"pgn", "-o", "ud.pgn"} << "Angiv mindst én spilfil.";
    // An option at the end with no value is its own fault, apart from a missing game file.
    QTest::newRow("pgn -o uden navn") << QStringList{"pgn", "a.txt", "-o"} << "-o skal følges af et filnavn.";
    QTest::newRow("pgn --opstilling uden navn") << QStringList{"pgn", "a.txt", "--opstilling"}
                                                << "--opstilling skal følges af et filnavn.";
    QTest::newRow("pgn ukendt valg") << QStringList{"pgn", "-x", "a.txt"} << "Ukendt valg: -x";
    QTest::newRow("pgn --opstilling og to spil") << QStringList{"pgn", "--opstilling", "s.rec", "a.txt", "b.txt"}
                                                 << "--opstilling gælder for én spilfil ad gangen.";
    QTest::newRow("spil uden fil") << QStringList{"spil"} << "Angiv én PGN-fil.";
    QTest::newRow("spil med to filer") << QStringList{"spil", "a.pgn", "b.pgn"} << "Angiv én PGN-fil.";
    QTest::newRow("spil -d uden mappe") << QStringList{"spil", "a.pgn", "-d"} << "-d skal følges af en mappe.";
    QTest::newRow("spil ukendt valg") << QStringList{"spil", "-f", "a.pgn"} << "Ukendt valg: -f";
    QTest::newRow("fen uden fil") << QStringList{"fen"} << "Angiv én opstillingsfil.";
    QTest::newRow("fen med to filer") << QStringList{"fen", "a.rec", "b.rec"} << "Angiv én opstillingsfil.";
    QTest::newRow("opstilling uden fil") << QStringList{"opstilling", fen} << "Angiv en FEN og en opstillingsfil.";
    QTest::newRow("opstilling med kun -f") << QStringList{"opstilling", "-f", fen}
                                           << "Angiv en FEN og en opstillingsfil.";
    QTest::newRow("tjek uden spilfil") << QStringList{"tjek"} << "Angiv mindst én spilfil.";
    // "indeks" takes no file, and -d without a folder gives the same message.
    QTest::newRow("indeks med fil") << QStringList{"indeks", "a.txt"} << "Angiv højst en datarod med -d.";
    QTest::newRow("indeks -d uden mappe") << QStringList{"indeks", "-d"} << "Angiv højst en datarod med -d.";
    QTest::newRow("trae uden FEN") << QStringList{"trae", "-d", "."}
                                   << "Angiv én stilling som FEN (og eventuelt en datarod med -d).";
    // The expected reason comes from the FEN reader itself through fenGrund.
    QTest::newRow("find med ulæselig FEN") << QStringList{"find", "-d", ".", "8/8/8 w - - 0 1"}
                                           << "FEN kan ikke bruges: " + fenGrund("8/8/8 w - - 0 1");
}

void TstKonverter::forkertBrug()
{
    QFETCH(QStringList, argumenter);
    QFETCH(QString, besked);
    TTestRod rod;
    // The run is made inside an empty root, so any file or folder it created, such as a data root
    // from -d, would show up in indhold.
    TArbejdsmappe mappe(rod.sti());
    const TUdfald u = koer(argumenter);
    QCOMPARE(u.kode, int(konvertering::forkertBrug));
    QCOMPARE(u.udTekst, QString());
    QCOMPARE(u.fejlTekst, besked + QStringLiteral("\n\n") + konvertering::brug());
    // Nothing is written before the arguments are found right.
    QCOMPARE(indhold(rod.sti()), QStringList());
}

// All three help spellings print the usage on standard output and end in order, while wrong use
// prints it on the error stream.
void TstKonverter::hjaelp()
{
    for (const char* valg : {"-h", "--hjaelp", "--help"}) {
        const TUdfald u = koer({QString::fromLatin1(valg)});
        QCOMPARE(u.kode, int(konvertering::iOrden));
        QCOMPARE(u.udTekst, konvertering::brug());
        QCOMPARE(u.fejlTekst, QString());
    }
}

// The third row is zstd data under a .pgn name, so the format has to be found from the bytes, not
// from the file name.
void TstKonverter::pakketPgnFil_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray pgn = laesBytes(klassikerFil);
    QTest::newRow("gzip") << "klassikere.pgn.gz" << gzipPakket(pgn);
    // zstd is written with its checksum in one row and without in the other, so both kinds of
    // frame are read.
    QTest::newRow("zstd") << "klassikere.pgn.zst" << zstdPakket(pgn, true);
    QTest::newRow("zstd med navn som PGN") << "klassikere.pgn" << zstdPakket(pgn);
}

// A packed file is imported as the file unpacked is, known by its content.
void TstKonverter::pakketPgnFil()
{
    QFETCH(QString, navn);
    QFETCH(QByteArray, bytes);
    TTestRod rod;
    // The unpacked import into its own root is the reference: the same report lines and the same
    // files byte for byte.
    const TUdfald upakket = koer({"spil", "-d", rod.fil("upakket"), klassikerFil});
    skrivBytes(rod.fil(navn), bytes);
    const TUdfald u = koer({"spil", "-d", rod.fil("pakket"), rod.fil(navn)});
    QCOMPARE(u.kode, int(konvertering::iOrden));
    QCOMPARE(u.fejl, QStringList());
    QCOMPARE(u.ud, upakket.ud);
    QCOMPARE(filerIRod(rod.fil("pakket")), filerIRod(rod.fil("upakket")));
}

// An empty input holds no game; the report names the input "standard-ind" and no data root is
// made.
void TstKonverter::standardInd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kode");
    QTest::addColumn<QStringList>("fejl");
    const QByteArray pgn = laesBytes(klassikerFil);
    QTest::newRow("PGN") << pgn << int(konvertering::iOrden) << QStringList();
    QTest::newRow("zstd") << zstdPakket(pgn) << int(konvertering::iOrden) << QStringList();
    QTest::newRow("gzip") << gzipPakket(pgn) << int(konvertering::iOrden) << QStringList();
    QTest::newRow("intet") << QByteArray() << int(konvertering::noglePasserIkke)
                           << QStringList{"standard-ind: filen indeholder ingen spil"};
}

// "-" reads the games from standard input, as a pipe from a download gives
// them.
void TstKonverter::standardInd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kode);
    QFETCH(QStringList, fejl);
    TTestRod rod;
    skrivBytes(rod.fil("ind"), bytes);
    // koer has no input stream, so the converter runs as a program of its own with the file opened
    // as its standard input.
    const TProgram p = koerProgram({"spil", "-d", rod.fil("data"), "-"}, rod.fil("ind"));
    QCOMPARE(p.fejl, fejl);
    QCOMPARE(p.kode, kode);
    if (kode == int(konvertering::iOrden)) {
        // The same games read from the file by name must give the same report and the same files.
        QCOMPARE(p.ud, koer({"spil", "-d", rod.fil("fra fil"), klassikerFil}).ud);
        QCOMPARE(filerIRod(rod.fil("data")), filerIRod(rod.fil("fra fil")));
    } else {
        QCOMPARE(p.ud, QStringList());
        QVERIFY(!QFileInfo::exists(rod.fil("data")));
    }
}

// A packed file cut short: the games before the cut are saved and reported,
// then why the rest could not be read, and the run ends as a file fault.
void TstKonverter::beskadigetPakketFil()
{
    TTestRod rod;
    TArbejdsmappe mappe(rod.sti());
    // 300 games with random word comments, from a fixed seed so the bytes are the same on every
    // run, packed without checksum into one frame of many blocks; cutting at half leaves some
    // whole games readable.
    const QByteArray zst = zstdPakket(spilMedTilfaeldigeKommentarer(300));
    skrivBytes(rod.fil("afkortet.pgn.zst"), zst.left(zst.size() / 2));
    const TUdfald u = koer({"spil", "-d", "data", "afkortet.pgn.zst"});
    QCOMPARE(u.kode, int(konvertering::filfejl));
    // The last line is the summary, so n is the number of game lines, each a saved game.
    const int n = int(u.ud.size()) - 1;
    QVERIFY2(n > 0 && n < 300, qPrintable(u.udTekst + u.fejlTekst));
    // The message names the last game read, the same n as in the summary and in the count of saved
    // files.
    QCOMPARE(u.fejl, QStringList{QStringLiteral("afkortet.pgn.zst: Filen er ikke en gyldig zstd-fil: den slutter, før "
                                                "de pakkede data er til ende. Læsningen stoppede efter spil %1.")
                                     .arg(n)});
    QCOMPARE(u.ud.last(), QStringLiteral("%1 spil læst, %1 gemt, 0 sprunget over").arg(n));
    QCOMPARE(kunFiler(indhold(rod.fil("data"))).size(), n);
}

// A file far larger than the memory the converter may take is imported in
// the memory a small one takes: it is read a game at a time, and only a few
// hundred games are between the reading and the writing. Held whole, the
// 80 MB more of the larger file would take 160 MB more as text alone.
void TstKonverter::storFilIFastHukommelse()
{
    TTestRod rod;
    // 1000 and 5000 games of about 20 KB each: about 20 MB and just over 100 MB.
    skrivStorPgn(rod.fil("20.pgn"), 1000);
    skrivStorPgn(rod.fil("100.pgn"), 5000);
    QVERIFY(QFileInfo(rod.fil("100.pgn")).size() > 100'000'000);
    // Both runs read their PGN file by name; standard input is /dev/null.
    const TProgram lille = koerProgram({"spil", "-d", rod.fil("a"), rod.fil("20.pgn")}, "/dev/null");
    QCOMPARE(lille.kode, int(konvertering::iOrden));
    QFile::remove(rod.fil("20.pgn"));
    const TProgram stor = koerProgram({"spil", "-d", rod.fil("b"), rod.fil("100.pgn")}, "/dev/null");
    QCOMPARE(stor.kode, int(konvertering::iOrden));
    // value(size - 1) is the last line, or empty when there is none.
    QCOMPARE(stor.ud.value(stor.ud.size() - 1), QStringLiteral("5000 spil læst, 5000 gemt, 0 sprunget over"));
    const QString maal = QStringLiteral("højst %1 KB for 20 MB, %2 KB for 100 MB").arg(lille.maksKB).arg(stor.maksKB);
    qInfo("%s", qPrintable(maal));
    // The larger run may hold at most 40 MB more at its peak than the smaller; this relative bound
    // is checked under AddressSanitizer too, since both runs carry its overhead.
    QVERIFY2(stor.maksKB < lille.maksKB + 40 * 1024, qPrintable(maal));
#ifndef RUNDBORDET_ASAN
    QVERIFY2(stor.maksKB < 150 * 1024, qPrintable(maal));
#endif
}

// The macro passes argc and argv to QTest::qExec, so test functions and rows can be chosen on the
// command line.
RUNDBORDET_KERNETEST_MAIN(TstKonverter)
#include "tst_konverter.moc"
