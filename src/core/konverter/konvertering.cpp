/*
 * Runs one command of the command-line converter: `koer` takes the first argument as the command
 * and hands the rest to one command function, which parses its own options, reports one line per
 * file or game and returns an exit code. A `TKoersel` carries the two output streams and the worst
 * outcome so far; `saet` raises it and most commands return it at the end. Game files are read
 * through `laesSpilfil`, and the `indeks`, `trae` and `find` commands first open and update the
 * data root's index through `aabnIndeks`. Both streams are flushed once, at the end of `koer`.
 */
#include "konverter/konvertering.h"

#include "board/fen.h"
#include "board/opstillingsfil.h"
#include "board/pgn.h"
#include "board/stilling.h"
#include "database/indeks.h"
#include "konverter/pgnimport.h"
#include "motor/uci.h"
#include "main/parti.h"
#include "main/spilfilnavn.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "platform/tekstfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace konvertering {

// Printed by `forkert` after each usage error, and to `ud` for -h, --hjaelp or --help.
QString brug()
{
    return QStringLiteral(
        "Brug: rundbordet-konverter KOMMANDO ...\n"
        "\n"
        "  pgn [-o UD.pgn] [--opstilling STILLING.rec] SPILFIL...\n"
        "      Skriver spilfilerne som PGN (til standard-ud uden -o).\n"
        "  spil [-d DATAROD] FIL.pgn|-\n"
        "      Gemmer hvert spil i PGN-filen som spilfil i DATAROD/Skakspil/<århundrede>;\n"
        "      et spil fra en opstilling gemmes i Opstillinger/Løsninger med sin opstilling.\n"
        "      Filen læses et spil ad gangen og kan være pakket med gzip eller zstd\n"
        "      (.pgn.gz, .pgn.zst); - læser fra standard-ind. Uden -d bruges programmets datarod.\n"
        "  fen STILLING.rec\n"
        "      Skriver opstillingen som FEN.\n"
        "  opstilling [-f] \"FEN\" UD.rec\n"
        "      Gemmer en FEN som opstillingsfil (-f: overskriv en fil, der findes).\n"
        "  tjek SPILFIL...\n"
        "      Gennemspiller hver spilfil efter reglerne og melder første ulovlige træk.\n"
        "  indeks [-d DATAROD]\n"
        "      Bygger eller opdaterer databasen over de gemte spil.\n"
        "  trae [-d DATAROD] \"FEN\"\n"
        "      Skriver hvert træk, der er spillet fra stillingen i de gemte spil: træk (UCI),\n"
        "      træk (dansk), antal spil, hvide sejre, remis og sorte sejre, adskilt af tabulator.\n"
        "  find [-d DATAROD] \"FEN\"\n"
        "      Skriver hvert gemt spil, der når stillingen: sti og antal halvtræk før den.\n"
        "\n"
        "Udgangskoder: 0 alt i orden, 1 et spil er sprunget over eller har et ulovligt træk,\n"
        "2 forkert brug, 3 en fil kan ikke læses eller skrives.\n");
}

namespace {

// The state of one run: where reports and problems go, and the exit code so far.
struct TKoersel
{
    QTextStream& ud;
    QTextStream& fejl;
    // Starts at iOrden and only goes up, through `saet`.
    int kode = iOrden;

    // Only filfejl and noglePasserIkke move the code; other values, forkertBrug among them, leave
    // it unchanged. For example, noglePasserIkke then filfejl ends at filfejl, while filfejl then
    // noglePasserIkke stays at filfejl.
    void saet(int k)
    {
        // The worst outcome decides: a file problem outranks a skipped game.
        if (k == filfejl || (k == noglePasserIkke && kode == iOrden))
            kode = k;
    }
};

// Writes the complaint, a blank line and the usage, then flushes at once. `kode` is not touched:
// the caller returns forkertBrug directly.
int forkert(TKoersel& k, const QString& hvad)
{
    k.fejl << hvad << u'\n' << u'\n' << brug();
    k.fejl.flush();
    return forkertBrug;
}

// Reads a game file with its data from its name; false (reported) when it
// cannot be read at all.
bool laesSpilfil(TKoersel& k, QTextStream& rapport, const QString& sti, const QString& opstilling, TParti& p,
                 const QString& hale)
{
    const TSpilfilLaesning l = laesSpilfilTilParti(sti, opstilling, p);
    if (!l.note.isEmpty())
        rapport << l.note << u'\n';
    // A file that cannot be read goes to the problem stream as a file fault. An illegal game goes
    // to `rapport` with `hale` appended (", springet over" for pgn, nothing for tjek) and counts
    // as a skipped game.
    switch (l.udfald) {
    case TSpilfilLaesning::Laest:
        return true;
    case TSpilfilLaesning::Filfejl:
        k.fejl << l.linje << u'\n';
        k.saet(filfejl);
        return false;
    case TSpilfilLaesning::Ulovlig:
        rapport << l.linje << hale << u'\n';
        k.saet(noglePasserIkke);
        return false;
    }
    // Reached only when `udfald` holds none of the three cases.
    return false;
}

int kommandoPgn(TKoersel& k, QStringList arg)
{
    QString udfil, opstilling;
    QStringList filer;
    while (!arg.isEmpty()) {
        const QString a = arg.takeFirst();
        // Both options take the next argument; given twice, the later one wins.
        if (a == u"-o" || a == u"--opstilling") {
            if (arg.isEmpty())
                return forkert(k, QStringLiteral("%1 skal følges af et filnavn.").arg(a));
            (a == u"-o" ? udfil : opstilling) = arg.takeFirst();
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return forkert(k, QStringLiteral("Ukendt valg: %1").arg(a));
        } else {
            filer << a;
        }
    }
    if (filer.isEmpty())
        return forkert(k, QStringLiteral("Angiv mindst én spilfil."));
    // The position file gives the start of one game, so it cannot apply to several files.
    if (!opstilling.isEmpty() && filer.size() > 1)
        return forkert(k, QStringLiteral("--opstilling gælder for én spilfil ad gangen."));

    // With the PGN on standard output, the reports keep out of its way.
    QTextStream& rapport = udfil.isEmpty() ? k.fejl : k.ud;
    // All PGN text is collected first and written in one go at the end, so an output file is
    // written only once every input file has been handled.
    QString alt;
    int skrevne = 0;
    for (const QString& sti : filer) {
        TParti p;
        if (!laesSpilfil(k, rapport, sti, opstilling, p, QStringLiteral(", springet over")))
            continue;
        QString tekst;
        TTraekfejl tf;
        QStringList advarsler;
        // A game that cannot be turned into PGN is reported with its half-move fault and skipped;
        // the other files still go out.
        if (!parti::tilPgn(p, tekst, &tf, &advarsler)) {
            rapport << sti << QStringLiteral(", ") << tf.tekst() << QStringLiteral(", springet over") << u'\n';
            k.saet(noglePasserIkke);
            continue;
        }
        alt += tekst;
        ++skrevne;
        rapport << sti << QStringLiteral(": skrevet");
        for (const QString& a : advarsler)
            rapport << QStringLiteral("; ") << a;
        rapport << u'\n';
    }
    // Without -o the text goes to standard output even when no game was written.
    if (udfil.isEmpty()) {
        k.ud << alt;
    } else if (skrevne == 0) {
        // Nothing to write: an existing file is left as it was.
        k.fejl << udfil << QStringLiteral(": intet spil at skrive; filen er ikke skrevet") << u'\n';
        k.saet(noglePasserIkke);
    } else {
        QString grund;
        if (!platform::skrivAtomisk(udfil, alt.toUtf8(), &grund)) {
            k.fejl << udfil << QStringLiteral(": ") << grund << u'\n';
            k.saet(filfejl);
        }
    }
    return k.kode;
}

int kommandoSpil(TKoersel& k, QStringList arg)
{
    QString rod;
    QStringList filer;
    while (!arg.isEmpty()) {
        const QString a = arg.takeFirst();
        if (a == u"-d") {
            if (arg.isEmpty())
                return forkert(k, QStringLiteral("-d skal følges af en mappe."));
            rod = arg.takeFirst();
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return forkert(k, QStringLiteral("Ukendt valg: %1").arg(a));
        } else {
            filer << a;
        }
    }
    // Exactly one source; several files or none is a usage error.
    if (filer.size() != 1)
        return forkert(k, QStringLiteral("Angiv én PGN-fil."));
    if (rod.isEmpty())
        rod = platform::programDir();

    // "-" is standard input, so that a file can be unpacked or fetched on
    // the way in; the file is read a game at a time however large it is.
    const bool standardInd = filer[0] == u"-";
    const QString kilde = standardInd ? QStringLiteral("standard-ind") : filer[0];
    QFile ind;
    std::unique_ptr<pgn::TPgnLaeser> laeser;
    if (standardInd) {
        // QFile::open with descriptor 0 reads standard input.
        if (!ind.open(0, QIODevice::ReadOnly)) {
            k.fejl << kilde << QStringLiteral(": ") << platform::filfejlGrund(ind.error(), ind.errorString()) << u'\n';
            return filfejl;
        }
        laeser = std::make_unique<pgn::TPgnLaeser>(&ind);
    } else {
        laeser = std::make_unique<pgn::TPgnLaeser>(filer[0]);
    }
    // The first game is read before anything is made in the data root.
    pgn::TPgnParti foerste;
    // No first game: a read fault gives exit 3, an empty source exit 1. In both cases nothing has
    // been made in the data root, since the import is set up only after this.
    if (!laeser->naeste(foerste)) {
        if (!laeser->fejl().isEmpty()) {
            k.fejl << kilde << QStringLiteral(": ") << laeser->fejl() << u'\n';
            return filfejl;
        }
        k.fejl << kilde << QStringLiteral(": filen indeholder ingen spil") << u'\n';
        return noglePasserIkke;
    }

    TPgnImport import(rod);
    int laest = 0, gemt = 0;
    bool foersteGivet = false;
    import.importerAlle(
        [&](pgn::TPgnParti& p) {
            if (foersteGivet)
                return laeser->naeste(p);
            p = std::move(foerste);
            foersteGivet = true;
            return true;
        },
        [&](int nummer, const TPgnImport::TUdfald& u) {
            laest = nummer;
            (u.filfejl ? k.fejl : k.ud) << u.linje << u'\n';
            if (u.gemt)
                ++gemt;
            else
                k.saet(u.filfejl ? filfejl : noglePasserIkke);
        });
    // A fault in the middle of the file still leaves the games before it saved; it is reported
    // with the last game number handled.
    if (!laeser->fejl().isEmpty()) {
        // The games before the fault are in; the rest of the file is not.
        k.fejl << kilde << QStringLiteral(": ") << laeser->fejl()
               << QStringLiteral(" Læsningen stoppede efter spil %1.").arg(laest) << u'\n';
        k.saet(filfejl);
    }
    QString grund;
    // Finishing the writing can fail on its own, and then counts as a file fault.
    if (!import.afslut(&grund)) {
        k.fejl << rod << QStringLiteral(": ") << grund << u'\n';
        k.saet(filfejl);
    }
    // Skipped is read minus saved: 10 games read and 7 saved reports 3 skipped.
    k.ud << QStringLiteral("%1 spil læst, %2 gemt, %3 sprunget over").arg(laest).arg(gemt).arg(laest - gemt) << u'\n';
    return k.kode;
}

int kommandoFen(TKoersel& k, const QStringList& arg)
{
    if (arg.size() != 1)
        return forkert(k, QStringLiteral("Angiv én opstillingsfil."));
    QFile f(arg[0]);
    if (!f.open(QIODevice::ReadOnly)) {
        k.fejl << arg[0] << QStringLiteral(": ") << platform::filfejlGrund(f.error(), f.errorString()) << u'\n';
        return filfejl;
    }
    fen::TFen fen;
    // The board starts as the default position's fields, which the file's bytes then overwrite.
    fen.felter = TStilling().skakF;
    QString grund;
    // At most one position file's worth of bytes is read; an unreadable content is exit 1, not a
    // file fault.
    if (!opstillingsfil::fraBytes(f.read(opstillingsfil::filStoerrelse), fen.felter, &grund)) {
        k.fejl << arg[0] << QStringLiteral(": ") << grund << u'\n';
        return noglePasserIkke;
    }
    // Any side-to-move value other than sort is written as white to move.
    fen.tur = fen.felter[0].hvisTur == sort ? sort : hvid;
    // A move count of 0 or below is written as move 1.
    fen.traeknummer = qMax(1, fen.felter[0].mCount);
    k.ud << fen::skriv(fen) << u'\n';
    return iOrden;
}

int kommandoOpstilling(TKoersel& k, QStringList arg)
{
    // -f may stand anywhere; each copy of it is removed before the two remaining arguments are
    // counted.
    const bool tving = arg.removeAll(QStringLiteral("-f")) > 0;
    if (arg.size() != 2)
        return forkert(k, QStringLiteral("Angiv en FEN og en opstillingsfil."));
    fen::TFen f;
    QString grund;
    if (!fen::laes(arg[0], f, &grund)) {
        k.fejl << QStringLiteral("FEN kan ikke bruges: ") << grund << u'\n';
        return noglePasserIkke;
    }
    // An existing file is refused unless -f was given, with exit 3.
    if (QFileInfo::exists(arg[1]) && !tving) {
        k.fejl << arg[1] << QStringLiteral(": filen findes allerede (brug -f for at overskrive)") << u'\n';
        return filfejl;
    }
    // Move number and side to move are kept in the first field, where kommandoFen reads them back.
    TskakF felter = f.felter;
    felter[0].mCount = f.traeknummer;
    felter[0].hvisTur = f.tur;
    if (!platform::skrivAtomisk(arg[1], opstillingsfil::tilBytes(felter), &grund)) {
        k.fejl << arg[1] << QStringLiteral(": ") << grund << u'\n';
        return filfejl;
    }
    k.ud << arg[1] << QStringLiteral(": gemt");
    // The en passant file and the half-move clock are lost; this is only noted, and the exit code
    // stays iOrden.
    if (f.epX || f.halvtraek)
        k.ud << QStringLiteral("; en passant-feltet og halvtrækstælleren kan en opstillingsfil ikke rumme");
    k.ud << u'\n';
    return iOrden;
}

int kommandoTjek(TKoersel& k, const QStringList& arg)
{
    if (arg.isEmpty())
        return forkert(k, QStringLiteral("Angiv mindst én spilfil."));
    for (const QString& sti : arg) {
        TParti p;
        // For tjek, all reports, illegal games included, go to standard output.
        if (!laesSpilfil(k, k.ud, sti, QString(), p, QString()))
            continue;
        TTraekfejl tf;
        int antal = 0, efter = 0;
        // `antal` is the number of half-moves replayed; `efter` counts the half-moves that follow
        // a recorded result, which are not played.
        if (!parti::kontroller(p, &tf, &antal, &efter)) {
            k.ud << sti << QStringLiteral(", ") << tf.tekst() << u'\n';
            k.saet(noglePasserIkke);
            continue;
        }
        k.ud << sti << QStringLiteral(": i orden, %1 halvtræk").arg(antal);
        if (efter)
            k.ud << QStringLiteral("; %1 halvtræk efter resultatet spilles ikke").arg(efter);
        k.ud << u'\n';
    }
    return k.kode;
}

// "-d DATAROD" and the rest; false when -d has no folder.
bool datarod(QStringList& arg, QString& rod)
{
    // Only the first -d is used; it and its folder are removed, leaving any further -d in `arg`.
    // Without -d the program's folder is the data root; a -d as the last argument is an error.
    const qsizetype i = arg.indexOf(QStringLiteral("-d"));
    if (i < 0) {
        rod = platform::programDir();
        return true;
    }
    if (i + 1 >= arg.size())
        return false;
    rod = arg[i + 1];
    arg.remove(i, 2);
    return true;
}

// The index of the data root, brought up to its files; games that do not
// replay are named.
bool aabnIndeks(TKoersel& k, database::TIndeks& indeks)
{
    QString grund;
    // Opening fails only on a problem with the index itself; the reason is reported and the caller
    // returns exit 3.
    if (!indeks.aabn(&grund)) {
        k.fejl << grund << u'\n';
        return false;
    }
    // Games that cannot be read or replayed are named and raise the code to 1 but do not stop the
    // command; a failed write of the index does stop it.
    const database::TIndeks::TOpdatering u = indeks.opdater();
    for (const QString& l : u.ulaeselige)
        k.fejl << l << u'\n';
    if (!u.ulaeselige.isEmpty())
        k.saet(noglePasserIkke);
    if (u.fejl) {
        k.fejl << QDir::toNativeSeparators(indeks.fil()) << QStringLiteral(": databasen kunne ikke skrives") << u'\n';
        return false;
    }
    return true;
}

int kommandoIndeks(TKoersel& k, QStringList arg)
{
    QString rod;
    // Any argument besides -d and its folder is a usage error.
    if (!datarod(arg, rod) || !arg.isEmpty())
        return forkert(k, QStringLiteral("Angiv højst en datarod med -d."));
    database::TIndeks indeks(rod);
    if (!aabnIndeks(k, indeks))
        return filfejl;
    k.ud << QStringLiteral("%1 spil i databasen").arg(indeks.spil().size()) << u'\n';
    return k.kode;
}

int kommandoTraeEllerFind(TKoersel& k, QStringList arg, bool trae)
{
    QString rod;
    if (!datarod(arg, rod) || arg.size() != 1)
        return forkert(k, QStringLiteral("Angiv én stilling som FEN (og eventuelt en datarod med -d)."));
    fen::TFen f;
    QString grund;
    if (!fen::laes(arg[0], f, &grund))
        return forkert(k, QStringLiteral("FEN kan ikke bruges: ") + grund);
    database::TIndeks indeks(rod);
    if (!aabnIndeks(k, indeks))
        return filfejl;
    // The search board takes the FEN's fields, side to move and en passant file; the castling
    // rights and the clocks are not passed.
    const database::THurtigbraet stilling(f.felter, f.tur, f.epX);
    if (trae) {
        // A full position is kept alongside so that each move can also be written in Danish
        // notation; each move is played on a copy, so `s` stays the asked position.
        TStilling s;
        s.saetFelter(f.felter, f.tur);
        s.epX = f.epX;
        s.epY = f.epY;
        // Moves arrive most played first, and each line holds the UCI move, the Danish move, the
        // number of games and the white wins, draws and black wins.
        for (const database::TTraekTal& t : database::trae(indeks.spil(), stilling)) {
            const TTraek traek = database::afkod(t.traek);
            TStilling efter = s;
            k.ud << uci::skrivTraek(traek) << u'\t' << uci::udfoer(efter, traek) << u'\t' << t.antal << u'\t' << t.hvid
                 << u'\t' << t.remis << u'\t' << t.sort << u'\n';
        }
    } else {
        // The search the window makes, on every core.
        QStringList fundne;
        // No filter and no abort flag, so every game in the index is searched.
        for (const database::TFund& f : database::soeg(indeks.spil(), stilling).fund)
            fundne << indeks.spil()[f.nr].sti + u'\t' + QString::number(f.ply);
        // The search returns the newest games first; sorting the lines makes the output ordered by
        // path, with the half-move count after it.
        fundne.sort();
        for (const QString& l : std::as_const(fundne))
            k.ud << l << u'\n';
    }
    return k.kode;
}

} // namespace

int koer(const QStringList& argumenter, QTextStream& ud, QTextStream& fejl)
{
    TKoersel k{ud, fejl};
    QStringList arg = argumenter;
    // With no command at all, the usage goes to the problem stream with exit 2.
    if (arg.isEmpty())
        return forkert(k, QStringLiteral("Der mangler en kommando."));
    const QString kommando = arg.takeFirst();
    int kode;
    // Help goes to standard output with exit 0, unlike the usage printed after a usage error.
    if (kommando == u"-h" || kommando == u"--hjaelp" || kommando == u"--help") {
        ud << brug();
        kode = iOrden;
    } else if (kommando == u"pgn") {
        kode = kommandoPgn(k, arg);
    } else if (kommando == u"spil") {
        kode = kommandoSpil(k, arg);
    } else if (kommando == u"fen") {
        kode = kommandoFen(k, arg);
    } else if (kommando == u"opstilling") {
        kode = kommandoOpstilling(k, arg);
    } else if (kommando == u"tjek") {
        kode = kommandoTjek(k, arg);
    } else if (kommando == u"indeks") {
        kode = kommandoIndeks(k, arg);
    } else if (kommando == u"trae" || kommando == u"find") {
        kode = kommandoTraeEllerFind(k, arg, kommando == u"trae");
    } else {
        kode = forkert(k, QStringLiteral("Ukendt kommando: %1").arg(kommando));
    }
    // Flushed here because callers pass streams that may buffer; `forkert` has already flushed the
    // problem stream.
    ud.flush();
    fejl.flush();
    return kode;
}

} // namespace konvertering
