#include "motor/motor.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// An engine prints a banner before "uci" is answered, and some print a few
// lines of their own; this many lines that are not protocol means the
// program is not an engine at all.
constexpr int maxIkkeProtokol = 200;
// A watchdog that fires this much (ms) after its time had its thread busy:
// the engine's answer could not have been read, and it gets its time again.
constexpr qint64 forsinketTraad = 1000;
// A list of settings longer than this is no engine's.
constexpr int maxLinjerFoerUciok = 5000;
// An engine asked to quit gets this long before it is killed.
constexpr int afslutNaade = 500;

const QString installationsraad = QStringLiteral(
    "Installér Stockfish med \"sudo apt install stockfish\", eller vælg en anden UCI-motor under Egenskaber.");

TAnalyseLinje tilLinje(const uci::TInfo& info, const TStilling& slut, int nummer)
{
    TAnalyseLinje l;
    l.nummer = nummer;
    l.dybde = qMax(0, info.dybde);
    l.seldybde = qMax(0, info.seldybde);
    l.score = uci::hvidsSyn(info.score, slut.tur);
    l.scoreTekst = uci::scoreTekst(l.score);
    l.hvidsAndel = uci::hvidsAndel(l.score);
    l.knuder = qMax<qint64>(0, info.knuder);
    l.knuderPrSek = qMax<qint64>(0, info.knuderPrSek);
    l.tidMs = qMax<qint64>(0, info.tidMs);
    l.linje = uci::danskLinje(slut, info.pv);
    return l;
}

} // namespace

TMotor::TMotor(QObject* parent)
    : QObject(parent)
{
    m_vagt.setSingleShot(true);
    connect(&m_vagt, &QTimer::timeout, this, &TMotor::vagtUdloeb);
    m_udsend.setSingleShot(true);
    m_udsend.setInterval(udsendInterval);
    connect(&m_udsend, &QTimer::timeout, this, [this] {
        if (!m_nyeLinjer)
            return;
        udsendLinjer();
        m_udsend.start();
    });
}

TMotor::~TMotor()
{
    m_vagt.stop();
    m_udsend.stop();
    if (m_proces) {
        m_proces->disconnect(this);
        if (m_proces->state() == QProcess::Running) {
            if (m_fase == Fase::soeger)
                m_proces->write("stop\n");
            m_proces->write("quit\n");
            m_proces->closeWriteChannel();
        }
        m_proces = nullptr;
    }
    // The engine and any process let go before it: each gets its grace, then
    // is killed, and all are reaped before the object goes.
    const QList<QProcess*> processer = findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
    for (QProcess* p : processer) {
        p->disconnect();
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(afslutNaade)) {
            p->kill();
            p->waitForFinished(2000);
        }
        delete p;
    }
}

QString TMotor::standardProgram()
{
    return findProgram(QStringLiteral("stockfish"));
}

QString TMotor::findProgram(const QString& navnEllerSti)
{
    const QString navn = navnEllerSti.trimmed();
    if (navn.isEmpty() || navn.contains(u'/'))
        return navn;
    // Debian puts games, and the engines with them, in /usr/games, which is
    // not on every path.
    QString fundet = QStandardPaths::findExecutable(navn);
    if (fundet.isEmpty())
        fundet = QStandardPaths::findExecutable(navn, {QStringLiteral("/usr/games"), QStringLiteral("/usr/local/games")});
    return fundet;
}

qint64 TMotor::prosesId() const
{
    return m_proces ? m_proces->processId() : 0;
}

QString TMotor::motorNavn() const
{
    return m_navn.isEmpty() ? QFileInfo(m_program).fileName() : m_navn;
}

bool TMotor::start(const QString& program, int traade, int hashMb)
{
    if (m_proces)
        slipProces(false);
    tilStoppet();

    m_program = program.trimmed();
    m_navn.clear();
    m_valg.clear();
    m_givet.clear();
    m_traade = qMax(1, traade);
    m_hashMb = qMax(1, hashMb);
    m_ikkeProtokol = 0;
    m_linjerFoerUciok = 0;
    m_buffer.clear();

    const QString sti = findProgram(m_program);
    const QFileInfo fil(sti);
    if (m_program.isEmpty()) {
        emit fejl(QStringLiteral("Der er ikke valgt nogen skakmotor. ") + installationsraad);
        return false;
    }
    if (sti.isEmpty() || !fil.exists()) {
        emit fejl(QStringLiteral("Skakmotoren \"%1\" findes ikke. ").arg(m_program) + installationsraad);
        return false;
    }
    if (fil.isDir()) {
        emit fejl(QStringLiteral("Skakmotoren \"%1\" er en mappe, ikke et program. ").arg(sti) + installationsraad);
        return false;
    }
    if (!fil.isFile() || !fil.isExecutable()) {
        emit fejl(QStringLiteral("Skakmotoren \"%1\" kan ikke køres: filen er ikke et program, eller den må ikke "
                                 "køres. ")
                      .arg(sti)
                  + installationsraad);
        return false;
    }

    m_proces = new QProcess(this);
    m_proces->setProgram(fil.absoluteFilePath());
    m_proces->setStandardErrorFile(QProcess::nullDevice());
    connect(m_proces, &QProcess::readyReadStandardOutput, this, &TMotor::laesUd);
    connect(m_proces, &QProcess::started, this, [this] { skriv(QStringLiteral("uci")); });
    connect(m_proces, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // A crash or an exit also ends in finished(), which says it.
        if (e == QProcess::FailedToStart)
            svigt(QStringLiteral("Skakmotoren \"%1\" kunne ikke startes. ").arg(m_program) + installationsraad);
        else if (e == QProcess::ReadError || e == QProcess::WriteError)
            svigt(QStringLiteral("Skakmotoren \"%1\" stoppede uventet.").arg(motorNavn()));
    });
    connect(m_proces, &QProcess::finished, this, [this](int kode, QProcess::ExitStatus status) {
        proceslukket(kode, status == QProcess::CrashExit);
    });

    m_tilstand = Tilstand::starter;
    m_fase = Fase::venterUciok;
    vagt(m_svartid);
    m_proces->start(QIODevice::ReadWrite);
    // A program that could not be started may have said so already.
    return m_tilstand != Tilstand::stoppet;
}

void TMotor::afslut()
{
    if (!m_proces)
        return;
    slipProces(true);
    tilStoppet();
}

void TMotor::tilStoppet()
{
    m_tilstand = Tilstand::stoppet;
    m_fase = Fase::ingen;
    // A new process begins with no game behind it.
    m_nytSpil = m_venterNytSpil = false;
    m_aktiv.reset();
    m_venter.reset();
    m_info.clear();
    m_graenser.clear();
    m_vagt.stop();
    m_udsend.stop();
}

void TMotor::slipProces(bool naadig)
{
    QProcess* p = m_proces;
    m_proces = nullptr;
    if (!p)
        return;
    p->disconnect(this);
    if (p->state() == QProcess::NotRunning) {
        p->deleteLater();
        return;
    }
    // The object lives until the process is reaped, so no zombie is left;
    // the destructor waits for any that is still there.
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
    if (naadig) {
        if (m_fase == Fase::soeger)
            p->write("stop\n");
        p->write("quit\n");
        p->closeWriteChannel();
        QTimer::singleShot(afslutNaade, p, [p] { p->kill(); });
    } else {
        p->kill();
    }
}

void TMotor::svigt(const QString& tekst)
{
    if (!m_proces && m_tilstand == Tilstand::stoppet)
        return;
    slipProces(false);
    tilStoppet();
    emit fejl(tekst);
}

void TMotor::proceslukket(int kode, bool nedbrud)
{
    if (nedbrud)
        svigt(QStringLiteral("Skakmotoren \"%1\" gik ned.").arg(motorNavn()));
    else
        svigt(QStringLiteral("Skakmotoren \"%1\" stoppede uventet (slutkode %2).").arg(motorNavn()).arg(kode));
}

void TMotor::skriv(const QString& kommando)
{
    // Every command is built here from the program's own values; a line end
    // inside one would be a second command.
    if (!m_proces || kommando.contains(u'\n') || kommando.contains(u'\r'))
        return;
    m_proces->write(kommando.toUtf8() + '\n');
}

void TMotor::giv(const uci::TIndstilling& i)
{
    if (m_givet.value(i.navn) == i.vaerdi && m_givet.contains(i.navn))
        return;
    const QString kommando = uci::setoptionKommando(i);
    if (kommando.isEmpty())
        return;
    skriv(kommando);
    m_givet.insert(i.navn, i.vaerdi);
}

void TMotor::vagt(int ms)
{
    m_vagtMs = ms;
    m_vagtStartet.start();
    m_vagt.start(ms);
}

void TMotor::vagtUdloeb()
{
    // The time counts from when the answer could first have been read: what
    // the engine wrote while the window's thread was busy is read now, and
    // a watchdog that fires late because the thread was busy waits its whole
    // time again from here.
    if (m_proces) {
        const Fase foer = m_fase;
        m_proces->waitForReadyRead(0);
        if (m_proces->bytesAvailable() > 0)
            laesUd();
        if (!m_proces || m_fase != foer || m_vagt.isActive())
            return;
    }
    if (m_vagtStartet.isValid() && m_vagtStartet.elapsed() > m_vagtMs + forsinketTraad) {
        vagt(m_svartid);
        return;
    }
    switch (m_fase) {
    case Fase::venterUciok:
        svigt(QStringLiteral("\"%1\" svarede ikke som en UCI-skakmotor inden for %2 sekunder. ")
                  .arg(m_program)
                  .arg(QString::number(m_svartid / 1000.0, 'g', 3).replace(u'.', u','))
              + installationsraad);
        break;
    case Fase::venterReadyok:
    case Fase::soeger:
        svigt(QStringLiteral("Skakmotoren \"%1\" svarer ikke og er stoppet.").arg(motorNavn()));
        break;
    case Fase::ingen:
    case Fase::klar:
        break;
    }
}

// ---------------------------------------------------------------------------

void TMotor::laesUd()
{
    if (!m_proces)
        return;
    QProcess* p = m_proces;
    m_buffer += p->readAllStandardOutput();
    qsizetype fra = 0;
    for (;;) {
        const qsizetype slut = m_buffer.indexOf('\n', fra);
        if (slut < 0)
            break;
        if (slut - fra > uci::maxLinjelaengde) {
            svigt(QStringLiteral("Skakmotoren \"%1\" sendte en linje på over %2 tegn og er stoppet.")
                      .arg(motorNavn())
                      .arg(uci::maxLinjelaengde));
            return;
        }
        QByteArray linje = m_buffer.mid(fra, slut - fra);
        fra = slut + 1;
        if (linje.endsWith('\r'))
            linje.chop(1);
        behandl(QString::fromUtf8(linje));
        // Handling a line may have ended the engine (a fault) or let go of
        // this process (a new start from a slot).
        if (m_proces != p)
            return;
    }
    m_buffer.remove(0, fra);
    if (m_buffer.size() > uci::maxLinjelaengde)
        svigt(QStringLiteral("Skakmotoren \"%1\" sendte en linje på over %2 tegn og er stoppet.")
                  .arg(motorNavn())
                  .arg(uci::maxLinjelaengde));
}

void TMotor::behandl(const QString& linje)
{
    const QStringView ord = QStringView(linje).trimmed();
    switch (m_fase) {
    case Fase::venterUciok: {
        if (ord == u"uciok") {
            // Threads and hash as asked, within what the engine allows.
            const auto spin = [this](const QString& navn, int v) {
                const uci::TValg* valg = uci::findValg(m_valg, navn);
                if (valg && valg->type == u"spin") {
                    const qint64 x = valg->harGraenser ? qBound<qint64>(valg->min, v, valg->max) : v;
                    giv({valg->navn, QString::number(x)});
                }
            };
            spin(QStringLiteral("Threads"), m_traade);
            spin(QStringLiteral("Hash"), m_hashMb);
            skriv(QStringLiteral("isready"));
            m_fase = Fase::venterReadyok;
            vagt(m_svartid);
            return;
        }
        if (++m_linjerFoerUciok > maxLinjerFoerUciok) {
            svigt(QStringLiteral("\"%1\" taler ikke UCI, skakmotorernes sprog. ").arg(m_program) + installationsraad);
            return;
        }
        QString navn;
        uci::TValg valg;
        if (uci::laesNavn(ord, navn)) {
            m_navn = navn;
        } else if (uci::laesValg(ord, valg)) {
            m_valg.append(valg);
        } else if (!(ord.isEmpty() || ord.startsWith(u"id ") || ord.startsWith(u"info") || ord.startsWith(u"option ")
                     || ord.startsWith(u"copyprotection") || ord.startsWith(u"registration"))
                   && ++m_ikkeProtokol > maxIkkeProtokol) {
            svigt(QStringLiteral("\"%1\" taler ikke UCI, skakmotorernes sprog: den svarede med noget andet. ")
                      .arg(m_program)
                  + installationsraad);
        }
        return;
    }
    case Fase::venterReadyok:
        if (ord == u"readyok" && m_venterNytSpil) {
            // Ready for the new game: the search waiting goes out.
            m_venterNytSpil = false;
            m_vagt.stop();
            m_fase = Fase::klar;
            koerNaeste();
            return;
        }
        if (ord == u"readyok") {
            m_vagt.stop();
            m_fase = Fase::klar;
            m_tilstand = Tilstand::klar;
            const QProcess* p = m_proces;
            emit klar(motorNavn());
            if (m_proces == p)
                koerNaeste();
        }
        return;
    case Fase::soeger:
        if (ord.startsWith(u"info"))
            behandlInfo(linje);
        else if (ord.startsWith(u"bestmove"))
            behandlBedsteTraek(linje);
        return;
    case Fase::klar:
    case Fase::ingen:
        // Nothing is asked: what comes is ignored, as the protocol has it.
        return;
    }
}

void TMotor::behandlInfo(const QString& linje)
{
    if (!m_aktiv || m_aktivAflyst)
        return;
    uci::TInfo info;
    if (!uci::laesInfo(linje, info) || !info.erAnalyse())
        return;
    const int nummer = info.multipv < 1 ? 1 : info.multipv;
    if (nummer > m_aktiv->linjer)
        return;
    // A bound comes from a search window that failed; the exact line of the
    // same depth follows, and until then the last exact one is the better.
    if (info.score.erGraense() && m_info.contains(nummer)) {
        m_graenser.insert(nummer, info);
        return;
    }
    m_info.insert(nummer, info);
    if (m_aktiv->analyse) {
        m_nyeLinjer = true;
        // The first lines after a quiet spell go out at once, so a new
        // position shows its analysis without waiting; the rest at most
        // once an interval.
        if (!m_udsend.isActive()) {
            udsendLinjer();
            m_udsend.start();
        }
    }
}

void TMotor::udsendLinjer()
{
    if (!m_aktiv || !m_aktiv->analyse || m_aktivAflyst || !m_nyeLinjer)
        return;
    m_nyeLinjer = false;
    QList<TAnalyseLinje> linjer;
    for (auto it = m_info.cbegin(); it != m_info.cend(); ++it) {
        TAnalyseLinje l = tilLinje(it.value(), m_aktiv->slut, it.key());
        if (!l.linje.traek.isEmpty())
            linjer.append(l);
    }
    if (!linjer.isEmpty())
        emit analyse(m_aktiv->id, linjer);
}

void TMotor::behandlBedsteTraek(const QString& linje)
{
    QString traek, ponder;
    if (!uci::laesBedsteTraek(linje, traek, &ponder) || !m_aktiv)
        return;
    m_vagt.stop();
    m_udsend.stop();
    const TOpgave opgave = *m_aktiv;
    const bool aflyst = m_aktivAflyst;
    const QMap<int, uci::TInfo> info = m_info;
    const QMap<int, uci::TInfo> graenser = m_graenser;
    m_aktiv.reset();
    m_aktivAflyst = false;
    m_info.clear();
    m_graenser.clear();
    m_fase = Fase::klar;
    m_tilstand = Tilstand::klar;

    if (!aflyst && !opgave.analyse) {
        TStilling slut = opgave.slut;
        TSoegeresultat r;
        if (traek.isEmpty()) {
            svigt(QStringLiteral("Skakmotoren \"%1\" fandt intet træk i en stilling, der har lovlige træk.")
                      .arg(motorNavn()));
            return;
        }
        if (!uci::lovligtTraek(slut, traek, r.traek)) {
            svigt(QStringLiteral("Skakmotoren \"%1\" svarede med et træk, der ikke er lovligt i stillingen (\"%2\").")
                      .arg(motorNavn(), traek));
            return;
        }
        // The line whose first half-move was played: at a reduced strength
        // Stockfish may play another than its best line's.
        uci::TInfo valgt;
        for (const uci::TInfo& i : info)
            if (!i.pv.isEmpty() && i.pv.first() == traek) {
                valgt = i;
                break;
            }
        // Stopped after a failed window: the bound's line is the move's,
        // and its bound the best known of its score.
        if (valgt.pv.isEmpty())
            for (const uci::TInfo& i : graenser)
                if (!i.pv.isEmpty() && i.pv.first() == traek) {
                    valgt = i;
                    break;
                }
        if (valgt.pv.isEmpty())
            valgt.pv = ponder.isEmpty() ? QStringList{traek} : QStringList{traek, ponder};
        const TAnalyseLinje l = tilLinje(valgt, slut, 1);
        r.score = l.score;
        r.dybde = l.dybde;
        r.linje = l.linje;
        r.notation = r.linje.notation.isEmpty() ? QString() : r.linje.notation.first();
        const QProcess* p = m_proces;
        emit traekFundet(opgave.id, r);
        if (m_proces != p)
            return;
    }
    koerNaeste();
}

// ---------------------------------------------------------------------------

quint64 TMotor::analyser(const uci::TForloeb& f, int linjer, QString* fejl)
{
    return nyOpgave(f, true, linjer, TSoegning(), fejl);
}

quint64 TMotor::soeg(const uci::TForloeb& f, const TSoegning& s, QString* fejl)
{
    return nyOpgave(f, false, 1, s, fejl);
}

quint64 TMotor::nyOpgave(const uci::TForloeb& f, bool analyse, int linjer, const TSoegning& s, QString* fejl)
{
    const auto afvis = [&](const QString& grund) -> quint64 {
        if (fejl)
            *fejl = grund;
        return 0;
    };
    if (m_tilstand == Tilstand::stoppet)
        return afvis(QStringLiteral("Skakmotoren er ikke startet."));
    TOpgave o;
    QString grund;
    o.position = uci::positionsKommando(f, &grund);
    if (o.position.isEmpty() || !uci::slutstilling(f, o.slut, &grund))
        return afvis(grund);
    o.analyse = analyse;
    o.linjer = qMax(1, linjer);
    o.soegning = s;
    o.id = m_naesteId++;
    m_aktuelId = o.id;

    m_venter.reset();
    aflysAktiv();
    if (o.slut.ingenTraek()) {
        // Mate and stalemate are the rules' to say, not the engine's.
        const bool mat = o.slut.iSkak();
        const quint64 id = o.id;
        QTimer::singleShot(0, this, [this, id, mat] {
            if (m_aktuelId == id)
                emit ingenLovligeTraek(id, mat);
        });
        return id;
    }
    m_venter = std::move(o);
    koerNaeste();
    return m_aktuelId;
}

void TMotor::stop()
{
    m_venter.reset();
    aflysAktiv();
    m_aktuelId = 0;
}

void TMotor::aflysAktiv()
{
    m_udsend.stop();
    m_info.clear();
    m_graenser.clear();
    m_nyeLinjer = false;
    if (!m_aktiv || m_aktivAflyst)
        return;
    // The search ends with a bestmove, which is swallowed; until it comes
    // the engine is not given the next position.
    m_aktivAflyst = true;
    skriv(QStringLiteral("stop"));
    vagt(m_svartid);
}

void TMotor::koerNaeste()
{
    if (m_fase != Fase::klar || !m_venter || !m_proces)
        return;
    if (m_nytSpil) {
        m_nytSpil = false;
        m_venterNytSpil = true;
        skriv(QStringLiteral("ucinewgame"));
        skriv(QStringLiteral("isready"));
        m_fase = Fase::venterReadyok;
        vagt(m_svartid);
        return;
    }
    TOpgave o = std::move(*m_venter);
    m_venter.reset();

    const uci::TValg* multipv = uci::findValg(m_valg, QStringLiteral("MultiPV"));
    if (multipv && multipv->type == u"spin") {
        const qint64 n = multipv->harGraenser ? qBound<qint64>(multipv->min, o.linjer, multipv->max) : o.linjer;
        giv({multipv->navn, QString::number(n)});
        o.linjer = int(n);
    } else {
        o.linjer = 1;
    }
    // Analysis is always at full strength; a level belongs to one search.
    const uci::TStyrke styrke = o.analyse ? uci::styrker().last() : o.soegning.styrke;
    for (const uci::TIndstilling& i : uci::styrkeIndstillinger(styrke, m_valg))
        giv(i);

    skriv(o.position);
    if (o.analyse) {
        skriv(QStringLiteral("go infinite"));
        m_vagt.stop();
    } else if (o.soegning.ur) {
        skriv(uci::goMedUr(*o.soegning.ur));
        // It must answer within the time it has.
        vagt(int(qMin<qint64>(qMax(o.soegning.ur->hvidMs, o.soegning.ur->sortMs), 24LL * 3600 * 1000)) + m_svartid);
    } else {
        int tid = o.soegning.tidMs;
        const int dybde = o.soegning.dybde;
        if (tid <= 0 && dybde <= 0)
            tid = styrke.tankeTidMs > 0 ? styrke.tankeTidMs : 1000;
        QString go = QStringLiteral("go");
        if (dybde > 0)
            go += QStringLiteral(" depth ") + QString::number(dybde);
        if (tid > 0)
            go += QStringLiteral(" movetime ") + QString::number(tid);
        skriv(go);
        // A search to a depth alone may take any time; one with a time has
        // to answer within it.
        if (tid > 0)
            vagt(tid + m_svartid);
        else
            m_vagt.stop();
    }
    m_aktiv = std::move(o);
    m_aktivAflyst = false;
    m_info.clear();
    m_graenser.clear();
    m_nyeLinjer = false;
    m_fase = Fase::soeger;
    m_tilstand = Tilstand::soeger;
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_motor.cpp"
