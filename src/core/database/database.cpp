#include "database/database.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

namespace database {

// What lives on the index's thread: the index itself (its SQLite connection
// may only be used from the thread that made it) and the flag that stops a
// long update when the program closes.
struct TDatabase::TArbejde
{
    QString rod;
    std::unique_ptr<TIndeks> indeks;
    bool aaben = false;
    QString fejl;
    std::atomic<bool> afbryd{false};
};

QString antalSpilTekst(qsizetype antal)
{
    return QStringLiteral("%1 spil i databasen").arg(QLocale(QLocale::Danish).toString(qint64(antal)));
}

TDatabase::TDatabase(QString rod, QObject* ejer)
    : QObject(ejer)
    , m_rod(std::move(rod))
    , m_arbejde(std::make_shared<TArbejde>())
{
    m_arbejde->rod = m_rod;
    m_traad = new QThread(this);
    m_traad->setObjectName(QStringLiteral("databaseTraad"));
    m_arbejder = new QObject;
    m_arbejder->moveToThread(m_traad);
    connect(m_traad, &QThread::finished, m_arbejder, &QObject::deleteLater);
    m_traad->start(QThread::LowPriority);
}

TDatabase::~TDatabase()
{
    m_arbejde->afbryd = true;
    // The index goes on its own thread, where its connection was made, once
    // the change in progress has stopped; the changes still waiting see the
    // flag and do nothing.
    QMetaObject::invokeMethod(m_arbejder, [a = m_arbejde] { a->indeks.reset(); }, Qt::BlockingQueuedConnection);
    m_traad->quit();
    m_traad->wait();
}

bool TDatabase::indekseret(const QString& sti)
{
    static const QRegularExpression moenster(
        QStringLiteral("^(Skakspil/[^/]+|Opstillinger/Løsninger)/[^/]+\\.txt$"), QRegularExpression::CaseInsensitiveOption);
    return moenster.match(sti).hasMatch();
}

void TDatabase::koer(std::function<void(TArbejde&)> opgave)
{
    ++m_ventende;
    QMetaObject::invokeMethod(
        m_arbejder,
        [this, a = m_arbejde, opgave = std::move(opgave)] {
            if (a->afbryd)
                return;
            if (!a->indeks) {
                a->indeks = std::make_unique<TIndeks>(a->rod);
                a->aaben = a->indeks->aabn(&a->fejl);
            }
            if (a->aaben)
                opgave(*a);
            // Back on the window's thread: the games as they now stand. The
            // list is shared, not copied; the index copies it when it next
            // changes while the window still reads this one.
            TSpilsamling spil = a->aaben ? a->indeks->spil() : TSpilsamling();
            const QString fejl = a->aaben ? QString() : a->fejl;
            QMetaObject::invokeMethod(this, [this, spil = std::move(spil), fejl] {
                --m_ventende;
                modtag(spil);
                if (!fejl.isEmpty())
                    saetTilstand(fejl);
                if (m_ventende == 0)
                    emit faerdig();
            });
        },
        Qt::QueuedConnection);
}

void TDatabase::saetTilstand(const QString& tekst)
{
    if (tekst == m_tilstand)
        return;
    m_tilstand = tekst;
    emit tilstandSkiftet(m_tilstand);
}

void TDatabase::modtag(const TSpilsamling& spil)
{
    m_spil = spil;
    const qsizetype ulaeselige = m_ulaeselige.size();
    saetTilstand(antalSpilTekst(m_spil.size())
                 + (ulaeselige == 0 ? QString()
                                    : QStringLiteral(" (%1 %2 kan ikke læses)")
                                          .arg(ulaeselige)
                                          .arg(ulaeselige == 1 ? QStringLiteral("fil") : QStringLiteral("filer"))));
    emit spilSkiftet();
}

void TDatabase::opdater()
{
    if (m_tilstand.isEmpty())
        saetTilstand(QStringLiteral("Databasen åbnes …"));
    koer([this](TArbejde& a) {
        const QLocale dansk(QLocale::Danish);
        const TIndeks::TOpdatering u = a.indeks->opdater(
            [this, &dansk](int gjort, int ialt) {
                const QString tekst = QStringLiteral("Opdaterer databasen: %1 af %2 filer læst")
                                          .arg(dansk.toString(gjort), dansk.toString(ialt));
                QMetaObject::invokeMethod(this, [this, tekst] { saetTilstand(tekst); });
            },
            &a.afbryd);
        QMetaObject::invokeMethod(this, [this, l = u.ulaeselige, fejl = u.fejl, fil = a.indeks->fil()] {
            m_ulaeselige = l;
            if (fejl)
                m_ulaeselige.prepend(QDir::toNativeSeparators(fil) + QStringLiteral(": databasen kunne ikke skrives"));
        });
    });
}

void TDatabase::filAendret(const QString& sti)
{
    const QString relativ = QDir::isAbsolutePath(sti) ? QDir(m_rod).relativeFilePath(sti) : sti;
    if (!indekseret(relativ))
        return;
    koer([relativ](TArbejde& a) { a.indeks->opdaterFil(relativ); });
}

} // namespace database
