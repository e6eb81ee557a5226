#include "konverter/pgnimport.h"

#include "board/opstillingsfil.h"
#include "board/stilling.h"
#include "main/parti.h"
#include "main/spilfilnavn.h"
#include "platform/tekstfil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

bool laesOpstilling(const QString& sti, TskakF& felter, QString* grund)
{
    QFile f(sti);
    if (!f.open(QIODevice::ReadOnly)) {
        *grund = platform::filfejlGrund(f.error(), f.errorString());
        return false;
    }
    return opstillingsfil::fraBytes(f.read(opstillingsfil::filStoerrelse), felter, grund);
}

// The position a game file in the solutions folder was played from: the
// position file of the same name one folder up. A position saved during a
// game (move number above 1) is not a start: that game begins from the
// start position.
bool startFraOpstilling(const QString& rec, TParti& p, QString* grund)
{
    TskakF felter = TStilling().skakF;
    if (!laesOpstilling(rec, felter, grund))
        return false;
    if (felter[0].mCount > 1)
        return true;
    p.fraOpstilling = true;
    p.start.felter = felter;
    p.start.tur = felter[0].hvisTur == sort ? sort : hvid;
    return true;
}

QString opstillingTilSpil(const QString& spilfil)
{
    const QFileInfo fi(spilfil);
    if (fi.absoluteDir().dirName() != u"Løsninger")
        return QString();
    const QString rec = platform::sammen(QFileInfo(fi.absolutePath()).absolutePath(),
                                         fi.completeBaseName() + QStringLiteral(".rec"));
    return QFileInfo(rec).isFile() ? rec : QString();
}

// The half-moves a game holds before a recorded result.
int halvtraekI(const TParti& p)
{
    int n = 0;
    for (const QList<skakmoves>* h : {&p.moveHvid, &p.moveSort})
        for (qsizetype i = 1; i < h->size(); ++i)
            if (!(*h)[i].notation.isEmpty() && !parti::erResultatpost((*h)[i]))
                ++n;
    return n;
}

} // namespace

TSpilfilLaesning laesSpilfilTilParti(const QString& sti, const QString& opstilling, TParti& p)
{
    TSpilfilLaesning l;
    TTekstfil fil;
    QString grund;
    if (!TTekstfil::laes(sti, fil, &grund)) {
        l.udfald = TSpilfilLaesning::Filfejl;
        l.linje = sti + QStringLiteral(": ") + grund;
        return l;
    }
    p = TParti();
    p.data = spilfilnavn::fraFilnavn(QFileInfo(sti).fileName());
    const QString rec = opstilling.isEmpty() ? opstillingTilSpil(sti) : opstilling;
    if (!rec.isEmpty() && !startFraOpstilling(rec, p, &grund)) {
        l.udfald = TSpilfilLaesning::Filfejl;
        l.linje = rec + QStringLiteral(": ") + grund;
        return l;
    }
    if (!rec.isEmpty() && !p.fraOpstilling)
        l.note = rec + QStringLiteral(": gemt under et spil; spillet spilles fra udgangsstillingen");
    TTraekfejl tf;
    if (!parti::fraSpiltekst(fil.linjer, p, &tf)) {
        l.udfald = TSpilfilLaesning::Ulovlig;
        l.linje = sti + QStringLiteral(", ") + tf.tekst();
        return l;
    }
    return l;
}

TPgnImport::TPgnImport(QString rod)
    : rod_(std::move(rod))
{
}

quint64 TPgnImport::noegle(QStringView navn)
{
    return qHash(navn, size_t(0x52756e64626f7264));
}

bool TPgnImport::ledig(const QString& mappe, const QString& navn)
{
    auto it = optagne_.find(mappe);
    if (it == optagne_.end()) {
        // Everything in the folder counts, folders and hidden files too, as
        // a look at the name on disk would. Listed one by one: a folder of
        // a million games is no list to hold.
        QSet<quint64> navne;
        QDirIterator d(mappe, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (d.hasNext()) {
            d.next();
            navne.insert(noegle(d.fileName()));
        }
        it = optagne_.insert(mappe, navne);
    }
    return !it->contains(noegle(navn));
}

void TPgnImport::optag(const QString& mappe, const QString& navn)
{
    optagne_[mappe].insert(noegle(navn));
}

struct TPgnImport::TForberedt
{
    QString hvilket;
    QString fejl;  // why the game cannot be taken in, or empty
    TParti p;
    QByteArray tekst;
    QStringList advarsler;
};

TPgnImport::TForberedt TPgnImport::forbered(const pgn::TPgnParti& spil, int nummer)
{
    TForberedt f;
    f.hvilket = QStringLiteral("spil %1").arg(nummer);
    TTraekfejl tf;
    if (!parti::fraPgn(spil, f.p, &tf, &f.advarsler)) {
        f.fejl = tf.tekst();
        return f;
    }
    const QStringList linjer = parti::tilSpiltekst(f.p);
    // What is written must read back as the same game, from the position
    // file it is saved with: an import that cannot be read back is a fault.
    TParti tilbage;
    tilbage.fraOpstilling = f.p.fraOpstilling;
    tilbage.start.felter = f.p.start.felter;
    tilbage.start.tur = f.p.start.tur;
    // Read back by the same checks the window's reader makes (the letter is
    // the piece on the from-square, the piece is the mover's, the rules allow
    // the half-move), on the worker that made it.
    int antal = 0, efter = 0;
    if (!parti::fraSpiltekst(linjer, tilbage, &tf) || !parti::kontroller(tilbage, &tf, &antal, &efter)
        || antal != halvtraekI(f.p)) {
        f.fejl = QStringLiteral("spillet kan ikke læses tilbage (%1)").arg(tf.tekst());
        return f;
    }
    f.tekst = TTekstfil::ny(linjer).tilBytes();
    return f;
}

TPgnImport::TUdfald TPgnImport::importer(const pgn::TPgnParti& spil, int nummer)
{
    TForberedt f = forbered(spil, nummer);
    return gem(f);
}

TPgnImport::TUdfald TPgnImport::gem(TForberedt& f)
{
    TUdfald u;
    const QString& hvilket = f.hvilket;
    if (!f.fejl.isEmpty()) {
        u.linje = hvilket + QStringLiteral(", ") + f.fejl + QStringLiteral(", springet over");
        return u;
    }
    TParti& p = f.p;
    const QString opstillinger = platform::sammen(rod_, QStringLiteral("Opstillinger"));
    const QString mappe = p.fraOpstilling
                              ? platform::sammen(opstillinger, QStringLiteral("Løsninger"))
                              : platform::sammen(platform::sammen(rod_, QStringLiteral("Skakspil")),
                                                 spilfilnavn::aarhundrede(p.data.aar));
    QString grund;
    if (!platform::opretMappe(mappe, &grund) || (p.fraOpstilling && !platform::opretMappe(opstillinger, &grund))) {
        u.filfejl = true;
        u.drevfejl = platform::drevetsGrund(grund);
        u.linje = mappe + QStringLiteral(": ") + grund;
        return u;
    }

    // The counter goes into the opening, the one free field that keeps the
    // name readable; a game from a position needs its name free in both
    // folders.
    const QString aabning = p.data.aabning.isEmpty() ? QStringLiteral("Ukendt") : p.data.aabning;
    const quint64 navnUdenTaeller = noegle(mappe + u'/' + spilfilnavn::tilFilnavn(p.data, QString()));
    int n = naesteTaeller_.value(navnUdenTaeller, 1);
    for (;; ++n) {
        if (n > 1)
            p.data.aabning = aabning + QStringLiteral(" (%1)").arg(n);
        const QString navn = spilfilnavn::tilFilnavn(p.data, QStringLiteral(".txt"));
        const QString recNavn = spilfilnavn::tilFilnavn(p.data, QStringLiteral(".rec"));
        if (!ledig(mappe, navn) || (p.fraOpstilling && !ledig(opstillinger, recNavn)))
            continue;
        bool optaget = false;
        if (p.fraOpstilling) {
            // The game counts from move 1 of its position, as a set-up game does.
            TskakF felter = p.start.felter;
            felter[0].mCount = 1;
            felter[0].hvisTur = p.start.tur;
            const QString rec = platform::sammen(opstillinger, recNavn);
            if (!skrivning_.skrivNy(rec, opstillingsfil::tilBytes(felter), &grund, &optaget)) {
                if (optaget) {
                    optag(opstillinger, recNavn);
                    continue;
                }
                u.filfejl = true;
                u.drevfejl = platform::drevetsGrund(grund);
                u.linje = rec + QStringLiteral(": ") + grund;
                return u;
            }
            optag(opstillinger, recNavn);
        }
        const QString sti = platform::sammen(mappe, navn);
        if (!skrivning_.skrivNy(sti, f.tekst, &grund, &optaget)) {
            if (optaget) {
                // Made by someone else since the folder was listed: the
                // position file just written goes, and the next name is tried.
                optag(mappe, navn);
                if (p.fraOpstilling)
                    QFile::remove(platform::sammen(opstillinger, recNavn));
                continue;
            }
            if (p.fraOpstilling)
                QFile::remove(platform::sammen(opstillinger, recNavn));
            u.filfejl = true;
            u.drevfejl = platform::drevetsGrund(grund);
            u.linje = sti + QStringLiteral(": ") + grund;
            return u;
        }
        optag(mappe, navn);
        if (n > 1)
            naesteTaeller_.insert(navnUdenTaeller, n + 1);
        u.gemt = true;
        u.sti = QDir(rod_).relativeFilePath(sti);
        u.linje = hvilket + QStringLiteral(": gemt som ") + u.sti;
        for (const QString& a : std::as_const(f.advarsler))
            u.linje += QStringLiteral("; ") + a;
        return u;
    }
}

bool TPgnImport::afslut(QString* grund)
{
    return skrivning_.afslut(grund);
}

int TPgnImport::importerAlle(const QList<pgn::TPgnParti>& spil,
                             const std::function<void(int, const TUdfald&)>& hvert, const std::atomic<bool>* afbryd)
{
    qsizetype i = 0;
    return importerAlle(
        [&](pgn::TPgnParti& p) {
            if (i >= spil.size())
                return false;
            p = spil[i++];
            return true;
        },
        hvert, afbryd);
}

int TPgnImport::importerAlle(const std::function<bool(pgn::TPgnParti&)>& naeste,
                             const std::function<void(int, const TUdfald&)>& hvert, const std::atomic<bool>* afbryd)
{
    // Workers may run this far ahead of the writing, which bounds the
    // memory a file of a million games takes: a game read waits in the
    // place of its number in a ring of this many. Long games (annotated
    // ones run to hundreds of kilobytes) are bounded by their text as well:
    // no new game is taken while the games ready and not yet written hold
    // more than this.
    constexpr int forspring = 256;
    constexpr qsizetype maksKlarTekst = qsizetype(16) << 20;
    std::vector<std::optional<TForberedt>> klar(forspring);
    std::mutex laas;
    std::condition_variable nyKlar, nyPlads;
    int hentet = 0;           // games taken from `naeste`, under laas
    bool kildeSlut = false;   // `naeste` has no more, under laas
    int skrevet = 0;          // under laas
    qsizetype klarTekst = 0;  // the text of the games in `klar`, under laas
    bool stop = false;        // under laas
    // One worker at a time takes a game; the others wait here, not on laas,
    // so the writing goes on while a game is read.
    std::mutex kildeLaas;

    const auto arbejd = [&] {
        for (;;) {
            std::unique_lock kilde(kildeLaas);
            {
                std::unique_lock l(laas);
                // The game to write next is taken before any after it, and
                // until it is, no text is waiting: this never waits for ever.
                nyPlads.wait(l, [&] {
                    return stop || kildeSlut || (hentet < skrevet + forspring && klarTekst < maksKlarTekst);
                });
                if (stop || kildeSlut)
                    return;
            }
            pgn::TPgnParti spil;
            const bool fik = naeste(spil);
            int nr = 0;
            {
                const std::lock_guard l(laas);
                if (fik)
                    nr = hentet++;
                else
                    kildeSlut = true;
            }
            kilde.unlock();
            if (!fik) {
                nyKlar.notify_all();
                nyPlads.notify_all();
                return;
            }
            TForberedt f = forbered(spil, nr + 1);
            {
                const std::lock_guard l(laas);
                klarTekst += f.tekst.size();
                klar[size_t(nr % forspring)] = std::move(f);
            }
            nyKlar.notify_all();
        }
    };
    const int traade = qBound(1, QThread::idealThreadCount(), 8);
    std::vector<std::thread> arbejdere;
    for (int t = 0; t < traade; ++t)
        arbejdere.emplace_back(arbejd);

    int haandteret = 0;
    for (int i = 0;; ++i) {
        if (afbryd && afbryd->load())
            break;
        TForberedt f;
        {
            std::unique_lock l(laas);
            std::optional<TForberedt>& plads = klar[size_t(i % forspring)];
            nyKlar.wait(l, [&] { return plads.has_value() || (kildeSlut && i >= hentet); });
            if (!plads)
                break;
            f = std::move(*plads);
            plads.reset();
            klarTekst -= f.tekst.size();
        }
        const TUdfald u = gem(f);
        {
            const std::lock_guard l(laas);
            skrevet = i + 1;
        }
        nyPlads.notify_all();
        ++haandteret;
        if (hvert)
            hvert(i + 1, u);
        // A full or read-only drive would fail every game after it: the
        // import stops with the games written so far.
        if (u.drevfejl)
            break;
    }
    {
        const std::lock_guard l(laas);
        stop = true;
    }
    nyPlads.notify_all();
    for (std::thread& t : arbejdere)
        t.join();
    return haandteret;
}
