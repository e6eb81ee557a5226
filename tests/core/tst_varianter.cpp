// Side lines: their text in a comment of the game text, the tree the game
// object keeps them in, how a half-move after stepping back makes one, the
// editing of lines, and undo.
#include "kernehjaelp.h"
#include "spilhjaelp.h"

#include "board/pgn.h"
#include "main/parti.h"
#include "main/spil.h"
#include "main/varianter.h"

#include <QSignalSpy>

using varianter::TLinje;
using varianter::TLinjetraek;

namespace {

TLinjetraek traek(const QString& notation, const QString& kommentar = QString(), QList<TLinje> varianter = {})
{
    TLinjetraek t;
    t.notation = notation;
    t.kommentar = kommentar;
    t.varianter = std::move(varianter);
    return t;
}

// The tree as one line of text: the line shown from each node, side lines
// in parentheses after the half-move they replace, the node shown in [ ].
void tegn(const TSpil& s, const TKnude* k, QString& ud)
{
    for (const TKnude* n = k; n; n = n->hovedfortsaettelse()) {
        ud += u' ';
        const QString t = n->tekst() + (n->post.kommentar.isEmpty() ? QString() : u'{' + n->post.kommentar + u'}');
        ud += n == s.aktuel() ? u'[' + t + u']' : t;
        if (n->forelder && n->plads() == 0) {
            const auto& f = n->forelder->fortsaettelser;
            for (size_t i = 1; i < f.size(); ++i) {
                QString v;
                tegn(s, f[i].get(), v);
                ud += QStringLiteral(" (") + v.trimmed() + u')';
            }
        }
    }
}

QString trae(const TSpil& s)
{
    QString ud;
    if (s.aktuel() == s.rod())
        ud = QStringLiteral("[]");
    tegn(s, s.rod()->hovedfortsaettelse(), ud);
    return ud.trimmed();
}

TKnude* find(const TSpil& s, const QString& vej)
{
    // "0 0 1": the continuation taken at each step from the root.
    TKnude* k = s.rod();
    for (const QString& i : vej.split(u' ', Qt::SkipEmptyParts))
        k = k->fortsaettelser.at(size_t(i.toInt())).get();
    return k;
}

// A PGN game through the program: read, into the game object, and out
// again as PGN.
QString gennemSpil(const QString& pgnTekst, QStringList* advarsler = nullptr)
{
    const QList<pgn::TPgnParti> spil = pgn::laes(pgnTekst);
    if (spil.size() != 1)
        return QStringLiteral("(%1 spil)").arg(spil.size());
    TParti p;
    TTraekfejl fejl;
    if (!parti::fraPgn(spil[0], p, &fejl, advarsler))
        return QStringLiteral("(fejl: %1)").arg(fejl.tekst());
    TSpil s;
    QString grund;
    if (!s.laesParti(p, &grund, advarsler))
        return QStringLiteral("(fejl: %1)").arg(grund);
    TParti ud = s.parti();
    ud.data = p.data;
    QString tekst;
    if (!parti::tilPgn(ud, tekst, &fejl, advarsler))
        return QStringLiteral("(fejl: %1)").arg(fejl.tekst());
    return tekst;
}

} // namespace

class TstVarianter : public QObject
{
    Q_OBJECT
private slots:
    // A line is written in the notation line's style and reads back to the
    // same half-moves, comments, glyphs and nested lines.
    void linjeFramOgTilbage_data()
    {
        QTest::addColumn<TLinje>("linje");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("hvid først") << TLinje{traek("d2-d4"), traek("d7-d5"), traek("c2-c4")} << 1 << int(hvid)
                                    << "1. d2-d4, d7-d5 2. c2-c4";
        QTest::newRow("sort først") << TLinje{traek("Sg8-f6"), traek("e4-e5!?")} << 12 << int(sort)
                                    << "12. ..., Sg8-f6 13. e4-e5!?";
        QTest::newRow("kommentar og indlejret")
            << TLinje{traek("e2-e4", "Bedst {ifølge} (mig) \\ her"),
                      traek("c7-c5", QString(), {TLinje{traek("e7-e5"), traek("Sg1-f3", "To\nlinjer")}}),
                      traek("Sg1-f3")}
            << 1 << int(hvid)
            << "1. e2-e4 {Bedst {ifølge\\} (mig) \\\\ her} 1. ..., c7-c5 (1. ..., e7-e5 2. Sg1-f3 {To\\nlinjer}) "
               "2. Sg1-f3";
        TLinjetraek medNag = traek("Lf1-b5");
        medNag.nag = {14, 146};
        medNag.forkommentar = QStringLiteral("Spansk");
        QTest::newRow("glyffer og kommentar foran") << TLinje{medNag, traek("a7-a6")} << 3 << int(hvid)
                                                    << "{Spansk} 3. Lf1-b5 $14 $146 3. ..., a7-a6";
        // A half-move's clock and other programs' commands stand at the head
        // of its comment, with or without words after them.
        TLinjetraek medUr = traek("Sg1-f3", QStringLiteral("Hurtigt"));
        medUr.data.urMs = 178500;
        medUr.data.kommandoer = {QStringLiteral("[%emt 0:00:03]")};
        TLinjetraek kunUr = traek("Sb8-c6");
        kunUr.data.urMs = 0;
        TLinjetraek tegnet = traek("d2-d4");
        tegnet.data.eval = TEval{true, -2, 0};
        tegnet.data.pile = {QStringLiteral("Gd1h5"), QStringLiteral("Re7e5")};
        tegnet.data.felter = {QStringLiteral("Yd4")};
        QTest::newRow("vurdering, pile og felter") << TLinje{tegnet} << 4 << int(hvid)
                                                   << "4. d2-d4 {[%eval #-2] [%cal Gd1h5,Re7e5] [%csl Yd4]}";
        QTest::newRow("ur og kommandoer") << TLinje{medUr, kunUr} << 2 << int(hvid)
                                          << "2. Sg1-f3 {[%clk 0:02:58.5] [%emt 0:00:03] Hurtigt} 2. ..., Sb8-c6 "
                                             "{[%clk 0:00:00]}";
    }
    void linjeFramOgTilbage()
    {
        QFETCH(TLinje, linje);
        QFETCH(int, nummer);
        QFETCH(int, side);
        QFETCH(QString, tekst);
        QCOMPARE(varianter::skrivLinje(linje, nummer, TSynsvinkel(side)), tekst);
        TLinje igen;
        QString fejl;
        QVERIFY2(varianter::laesLinje(tekst, igen, &fejl), qPrintable(fejl));
        QVERIFY(igen == linje);
    }

    // A line typed by hand may leave out numbers and commas, and give its
    // marks as PGN glyphs: $1 to $6 are marks of the notation, as PGN reads
    // them, so the line is the same when it goes out to PGN and back.
    void haandskrevetLinje()
    {
        TLinje l;
        QVERIFY(varianter::laesLinje(QStringLiteral("13.e4-e5 d7-d5 14. … Sf6-d7,  (14. Sg1-f3) $1 $18"), l));
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].notation, QStringLiteral("e4-e5"));
        QCOMPARE(l[2].notation, QStringLiteral("Sf6-d7!"));
        QCOMPARE(l[2].varianter.size(), 1);
        QCOMPARE(l[2].nag, QList<int>{18});
    }

    void ulaeseligLinje_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("tom") << "";
        QTest::newRow("åben kommentar") << "1. e2-e4 {Godt";
        QTest::newRow("åben variant") << "1. e2-e4 (1. d2-d4";
        QTest::newRow("lukket uden åben") << "1. e2-e4)";
        QTest::newRow("variant før træk") << "(1. d2-d4) 1. e2-e4";
        QTest::newRow("glyf uden træk") << "$1 e2-e4";
        QTest::newRow("kun kommentar") << "{Intet}";
    }
    void ulaeseligLinje()
    {
        QFETCH(QString, tekst);
        TLinje l;
        QString fejl;
        QVERIFY(!varianter::laesLinje(tekst, l, &fejl));
        QVERIFY(!fejl.isEmpty());
    }

    // A comment is taken apart only where its head is written exactly so;
    // a user's own text that looks like one keeps a blank in front.
    void kommentarDele_data()
    {
        QTest::addColumn<QString>("kommentar");
        QTest::addColumn<int>("varianter");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("almindelig") << "Godt træk (men farligt) [se bogen]" << 0
                                    << "Godt træk (men farligt) [se bogen]";
        QTest::newRow("hoved og tekst") << "[Variant \"1. d2-d4\"]\n[NAG \"$14\"]\n\nMin tekst" << 1 << "Min tekst";
        QTest::newRow("kun hoved") << "[Variant \"1. d2-d4\"]\n[Variant \"1. c2-c4\"]" << 2 << "";
        QTest::newRow("uden tom linje") << "[Variant \"1. d2-d4\"]\nMin tekst" << 0
                                        << "[Variant \"1. d2-d4\"]\nMin tekst";
        // The marks stand in the notation line; a head naming one as a glyph
        // keeps the other glyphs only.
        QTest::newRow("mærke som glyf") << "[NAG \"$1 $14\"]\n\nTekst" << 0 << "Tekst";
        QTest::newRow("andet navn") << "[Event \"Klub\"]\n\nTekst" << 0 << "[Event \"Klub\"]\n\nTekst";
        QTest::newRow("ur og kommandoer") << "[Variant \"1. d2-d4\"]\n[Ur \"1:29:30\"]\n[PGN \"[\\x25emt 1]\"]\n\nTekst"
                                          << 1 << "Tekst";
        // A time a hand spoilt is kept as the command it would have been.
        QTest::newRow("ulæseligt ur") << "[Ur \"1:2x\"]\n\nTekst" << 0 << "Tekst";
        QTest::newRow("vurdering, pile og felter")
            << "[Eval \"-0.35,22\"]\n[Pile \"Gd1h5\"]\n[Felter \"Rd4,Bh8\"]\n\nTekst" << 0 << "Tekst";
        QTest::newRow("ulæselige pile") << "[Eval \"1,5\"]\n[Pile \"Xd1h5\"]\n[Felter \"Rd9\"]" << 0 << "";
        QTest::newRow("ulæseligt ur med kantet parentes")
            << "[Ur \"0:03:[\\x25clk 0:02:58] x\"]\n[Ur \"0:02:59.5\"]" << 0 << "";
        // No-break spaces round a value are blanks like any other.
        QTest::newRow("hårde mellemrum om værdierne")
            << QStringLiteral("[Eval \"0.35,20\u00a0\u00a0\"]\n[Ur \"\u00a00:02:58\"]") << 0 << "";
    }
    void kommentarDele()
    {
        QFETCH(QString, kommentar);
        QFETCH(int, varianter);
        QFETCH(QString, tekst);
        const varianter::TDele d = varianter::del(kommentar);
        QCOMPARE(d.varianter.size(), varianter);
        QCOMPARE(d.kommentar, tekst);
        for (int n : d.nag)
            QVERIFY(pgn::nagTilMaerke(n).isEmpty());
        // Written back and read again, the parts are the same.
        QVERIFY(varianter::del(varianter::saml(d, 1, hvid)) == d);
    }
    void brugertekstDerLignerEtHoved()
    {
        for (const QString& egen : {QStringLiteral("[Variant \"1. d2-d4\"]\n\nmin egen tekst"),
                                    QStringLiteral("[Ur \"0:01:00\"]\n\nmin egen tekst")}) {
            varianter::TDele d;
            d.kommentar = egen;
            const QString gemt = varianter::saml(d, 1, hvid);
            QCOMPARE(gemt, u' ' + egen);
            QCOMPARE(varianter::del(gemt).varianter.size(), 0);
            QVERIFY(varianter::del(gemt).data.tom());
            QCOMPARE(varianter::del(gemt).kommentar, u' ' + egen);
        }
    }

    // A half-move that differs from the recorded next one starts a side line
    // there; the recorded one, or a side line's first, is followed; with
    // "Erstat resten" the rest is replaced as before.
    void nytTraekIEnTidligereStilling()
    {
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4 e7-e5 Sg1-f3")));
        s.tilbage();
        s.tilbage();
        QVERIFY(spilTraek(s, QStringLiteral("c7-c5")));
        QCOMPARE(trae(s), QStringLiteral("e2-e4 e7-e5 ([c7-c5]) Sg1-f3"));
        QCOMPARE(s.antalHalvtraek(), 3);
        s.tilbage();
        QVERIFY(spilTraek(s, QStringLiteral("e7-e5")));
        QCOMPARE(s.aktuel(), find(s, "0 0"));
        s.tilbage();
        QVERIFY(spilTraek(s, QStringLiteral("c7-c5")));
        QCOMPARE(s.aktuel(), find(s, "0 1"));
        QCOMPARE(s.rod()->fortsaettelser.front()->fortsaettelser.size(), size_t(2));
        // The game text keeps the main line; the side line is in the comment
        // of the half-move it replaces.
        QCOMPARE(s.spiltekst().value(0), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));

        s.saetNytTraek(TSpil::TNytTraek::ErstatResten);
        s.tilStart();
        QVERIFY(spilTraek(s, QStringLiteral("d2-d4")));
        QCOMPARE(trae(s), QStringLiteral("[d2-d4]"));
    }

    // Trees through the game text and back, byte for byte: nested lines,
    // comments and marks inside lines, a line at the first and at the last
    // half-move, a game that starts with Black.
    void traeGennemSpiltekst_data()
    {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QStringList>("trin");
        // Each step: a way to a node ("0 1" from the root), then half-moves.
        QTest::newRow("første og sidste") << QString()
                                          << QStringList{"|e2-e4 e7-e5 Sg1-f3", "|d2-d4 d7-d5", "0|c7-c5",
                                                         "0 0|Lf1-c4"};
        QTest::newRow("indlejret") << QString()
                                   << QStringList{"|e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-b5", "0|Sg8-f6 Sg1-f3",
                                                  "0 0|d2-d4 e5xd4", "0 0 1|Sb8-c6", "0 0 0 0|Lf1-c4 Lf8-c5",
                                                  "0 0 0 0 1|Sg8-f6"};
        QTest::newRow("sort begynder") << "4k3/8/8/8/8/8/4P3/4K3 b - - 0 30"
                                       << QStringList{"|Ke8-d7 e2-e4 Kd7-e6", "|Ke8-f7 e2-e3", "0|e2-e3"};
    }
    void traeGennemSpiltekst()
    {
        QFETCH(QString, fen);
        QFETCH(QStringList, trin);
        TSpil s;
        if (!fen.isEmpty()) {
            fen::TFen f;
            QVERIFY(fen::laes(fen, f));
            s.saetStart(f);
        }
        for (const QString& t : trin) {
            const QStringList dele = t.split(u'|');
            s.gaaTil(find(s, dele[0]));
            QVERIFY2(spilTraek(s, dele[1]), qPrintable(t));
        }
        // Comments and marks on a side line's half-moves, and one before it.
        const QString sidesti = s.rod()->fortsaettelser.size() > 1 ? QStringLiteral("1") : QStringLiteral("0 1");
        TKnude* side = find(s, sidesti);
        s.saetKommentar(side, QStringLiteral("Også godt (eller?) {klammer}\nog en linje mere"));
        s.tilfoejMaerke(side, u'!');
        s.tilfoejMaerke(side, u'?');
        side->forkommentar = QStringLiteral("Et andet første træk");
        side->nag = {13};
        s.saetKommentar(s.rod(), QStringLiteral("Start"));
        const QString foer = trae(s);

        const QStringList tekst = s.spiltekst();
        TSpil igen;
        if (s.fraOpstilling())
            igen.saetStart(s.start());
        QString fejl;
        QStringList advarsler;
        QVERIFY2(igen.laesSpiltekst(tekst, &fejl, &advarsler), qPrintable(fejl));
        QVERIFY2(advarsler.isEmpty(), qPrintable(advarsler.join(u'\n')));
        QCOMPARE(igen.spiltekst(), tekst);
        s.tilStart();
        QCOMPARE(trae(igen), trae(s));
        QVERIFY(trae(s) != foer || s.aktuel() == s.rod());
        const TKnude* igenSide = find(igen, sidesti);
        QCOMPARE(igenSide->forkommentar, side->forkommentar);
        QCOMPARE(igenSide->nag, side->nag);
        QCOMPARE(igenSide->post.kommentar, side->post.kommentar);
        QCOMPARE(igenSide->maerker, QStringLiteral("!?"));
    }

    // A side line that does not fit is named with its place and left out
    // alone; the main line and the other lines stay.
    void ulovligVariantSpringesOver()
    {
        const QStringList tekst{QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"),
                                QStringLiteral("%S1%[Variant \"1. ..., c7-c5 2. Sg1-f3\"]"),
                                QStringLiteral("[Variant \"1. ..., d7-d5 2. Sg1-g3\"]"),
                                QStringLiteral("[Variant \"1. ..., Sg8-f6 (1. ..., Sb8-c6 2. Dd1-d8) 2. e4-e5\"]"),
                                QStringLiteral("[Variant \"1. ..., e7-e5 {åben\"]"),
                                QString(),
                                QStringLiteral("Brugerens tekst%")};
        TSpil s;
        QString fejl;
        QStringList advarsler;
        QVERIFY2(s.laesSpiltekst(tekst, &fejl, &advarsler), qPrintable(fejl));
        QCOMPARE(advarsler.size(), 3);
        QVERIFY2(advarsler[0].startsWith(QStringLiteral("Variant ved træk 1 kan ikke læses")), qPrintable(advarsler[0]));
        QCOMPARE(advarsler[1], QStringLiteral("Variant ved træk 2: Sg1-g3 er ulovligt"));
        QCOMPARE(advarsler[2], QStringLiteral("Variant ved træk 2: Dd1-d8 er ulovligt"));
        QCOMPARE(trae(s), QStringLiteral("[] e2-e4 e7-e5{Brugerens tekst} (c7-c5 Sg1-f3) (Sg8-f6 e4-e5) Sg1-f3"));
        QCOMPARE(find(s, "0 0")->post.kommentar, QStringLiteral("Brugerens tekst"));
    }

    // The editing of lines, each undone and done again.
    void redigering_data()
    {
        QTest::addColumn<QString>("handling");
        QTest::addColumn<QString>("knude");
        QTest::addColumn<QString>("efter");
        // The tree: 1. e4 e5 (1... c5 2. Nf3 (2. c3)) (1... e6) 2. Nf3
        QTest::newRow("gør til hovedvariant") << "forfrem" << "0 1 1"
                                              << "e2-e4 c7-c5 (e7-e5 Sg1-f3) (e7-e6) c2-c3 (Sg1-f3)";
        QTest::newRow("flyt op") << "op" << "0 2" << "e2-e4 e7-e5 (e7-e6) (c7-c5 Sg1-f3 (c2-c3)) Sg1-f3";
        QTest::newRow("flyt op til hovedlinjen") << "op" << "0 1 0"
                                                 << "e2-e4 c7-c5 (e7-e5 Sg1-f3) (e7-e6) Sg1-f3 (c2-c3)";
        QTest::newRow("slet variant") << "slet" << "0 1 1" << "e2-e4 e7-e5 (c7-c5 Sg1-f3) (e7-e6) Sg1-f3";
        QTest::newRow("slet resten") << "resten" << "0" << "e2-e4";
    }
    void redigering()
    {
        QFETCH(QString, handling);
        QFETCH(QString, knude);
        QFETCH(QString, efter);
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4 e7-e5 Sg1-f3")));
        s.gaaTil(find(s, "0"));
        QVERIFY(spilTraek(s, QStringLiteral("c7-c5 Sg1-f3")));
        s.gaaTil(find(s, "0 1"));
        QVERIFY(spilTraek(s, QStringLiteral("c2-c3")));
        s.gaaTil(find(s, "0"));
        QVERIFY(spilTraek(s, QStringLiteral("e7-e6")));
        s.tilStart();
        const QString foer = trae(s);
        QCOMPARE(foer, QStringLiteral("[] e2-e4 e7-e5 (c7-c5 Sg1-f3 (c2-c3)) (e7-e6) Sg1-f3"));

        TKnude* k = find(s, knude);
        QSignalSpy spion(&s, &TSpil::aendret);
        bool ok = false;
        if (handling == u"forfrem")
            ok = s.forfremVariant(k);
        else if (handling == u"op")
            ok = s.variantOp(k);
        else if (handling == u"slet")
            ok = s.sletVariant(k);
        else
            ok = s.sletResten(k);
        QVERIFY(ok);
        QCOMPARE(spion.count(), 1);
        QCOMPARE(spion.at(0).at(0).value<TSpil::TAendring>(), TSpil::TAendring::Trae);
        QCOMPARE(trae(s), QStringLiteral("[] ") + efter);
        QVERIFY(s.fortryd());
        QCOMPARE(trae(s), foer);
        QVERIFY(s.gentag());
        QCOMPARE(trae(s), QStringLiteral("[] ") + efter);
        QVERIFY(!s.gentag());
    }

    // The move list shows the whole game: the main line's rows, each side
    // line under the half-move it branches from, nested ones deeper.
    void listeraekker()
    {
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4 e7-e5 Sg1-f3 Sb8-c6")));
        s.gaaTil(find(s, "0"));
        QVERIFY(spilTraek(s, QStringLiteral("c7-c5 Sg1-f3 d7-d6")));
        s.gaaTil(find(s, "0 1"));
        QVERIFY(spilTraek(s, QStringLiteral("c2-c3")));
        s.gaaTil(find(s, "0"));
        QVERIFY(spilTraek(s, QStringLiteral("e7-e6")));
        s.gaaTil(find(s, "0 0 0"));
        QVERIFY(spilTraek(s, QStringLiteral("Sg8-f6")));
        QStringList ud;
        QList<TKnude*> knuder;
        for (const TListeraekke& r : s.listeraekker()) {
            if (r.erVariant()) {
                ud << QString(2 * r.dybde, u' ') + r.tekst();
                for (const auto& d : r.dele)
                    if (d.knude)
                        knuder << d.knude;
            } else {
                ud << QStringLiteral("%1. %2 | %3")
                          .arg(r.nummer)
                          .arg(r.hvid ? r.hvid->tekst() : QString(), r.sort ? r.sort->tekst() : QString());
            }
        }
        QCOMPARE(ud, (QStringList{"1. e2-e4 | e7-e5", "  (1. …, c7-c5 2. Sg1-f3, d7-d6)", "    (2. c2-c3)",
                                  "  (1. …, e7-e6)", "2. Sg1-f3 | Sb8-c6", "  (2. …, Sg8-f6)", "3.  | "}));
        // Each half-move of a side line is its own node, to click on.
        QCOMPARE(knuder.size(), 6);
        QCOMPARE(knuder[1], find(s, "0 1 0"));
        QCOMPARE(knuder[3], find(s, "0 1 1"));

        // A game that begins with Black's half-move has no White entry first.
        TSpil b;
        fen::TFen f;
        QVERIFY(fen::laes(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 b - - 0 30"), f));
        b.saetStart(f);
        QVERIFY(spilTraek(b, QStringLiteral("Ke8-d7 e2-e4")));
        const QList<TListeraekke> r = b.listeraekker();
        QCOMPARE(r.size(), 2);
        QCOMPARE(TSpil().listeraekker().size(), 1);
        QVERIFY(!r[0].hvid);
        QCOMPARE(r[0].nummer, 30);
        QCOMPARE(r[1].hvid->tekst(), QStringLiteral("e2-e4"));
    }

    // The main line has no side line to delete or move; a node shown that
    // goes gives way to the one above.
    void redigeringDerIkkeGaelder()
    {
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4 e7-e5")));
        s.tilbage();
        QVERIFY(spilTraek(s, QStringLiteral("c7-c5 Sg1-f3")));
        QVERIFY(!s.sletVariant(find(s, "0 0")));
        QVERIFY(!s.variantOp(find(s, "0")));
        QVERIFY(!s.forfremVariant(find(s, "0 0")));
        QVERIFY(!s.sletResten(find(s, "0 1 0")));
        QVERIFY(!s.kanGentage());
        QVERIFY(s.sletVariant(find(s, "0 1 0")));
        QCOMPARE(s.aktuel(), find(s, "0"));
        QCOMPARE(s.stilling().moveCount, 1);
        QCOMPARE(s.stilling().tur, sort);
    }

    // Every change of the game can be undone, a hundred steps and more;
    // typing one comment is one step; a new game starts afresh.
    void fortrydOgGentag()
    {
        TSpil s;
        const QStringList traek{"e2-e4", "e7-e5", "Sg1-f3", "Sb8-c6", "Lf1-b5", "a7-a6"};
        QVERIFY(spilTraek(s, traek.join(u' ')));
        s.saetKommentar(s.aktuel(), QStringLiteral("M"));
        s.saetKommentar(s.aktuel(), QStringLiteral("Mo"));
        s.saetKommentar(s.aktuel(), QStringLiteral("Mor"));
        s.tilfoejMaerke(u'!');
        QVERIFY(s.registrerResultat(QStringLiteral("Remis")));
        QVERIFY(s.fortryd());  // the result
        QVERIFY(!s.stilling().remis);
        QVERIFY(s.fortryd());  // the mark
        QCOMPARE(s.aktuel()->tekst(), QStringLiteral("a7-a6"));
        QVERIFY(s.fortryd());  // the comment, typed in three goes
        QCOMPARE(s.aktuel()->post.kommentar, QString());
        QVERIFY(s.fortryd());  // the last half-move
        QCOMPARE(s.antalHalvtraek(), 5);
        QCOMPARE(s.stilling().tur, sort);
        QVERIFY(s.gentag());
        QCOMPARE(s.antalHalvtraek(), 6);

        // A long game: a hundred half-moves back to the start.
        TSpil lang;
        for (int i = 0; i < 30; ++i)
            QVERIFY(spilTraek(lang, QStringLiteral("Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8")));
        QCOMPARE(lang.antalHalvtraek(), 120);
        for (int i = 0; i < 120; ++i)
            QVERIFY(lang.fortryd());
        QCOMPARE(lang.antalHalvtraek(), 0);
        QCOMPARE(lang.aktuel(), lang.rod());

        s.nyt();
        QVERIFY(!s.kanFortryde());
        QVERIFY(!s.kanGentage());
    }

    // Variations to any depth, comments before and after half-moves and
    // every glyph go through the game object and come out as they came in.
    void pgnFramOgTilbage_data()
    {
        QTest::addColumn<QString>("pgn");
        const QString hoved = QStringLiteral("[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
                                             "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n");
        QTest::newRow("indlejret") << hoved + "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) (1... e6) 2. Nf3 *\n\n";
        QTest::newRow("kommentarer og glyffer")
            << hoved + "{Start} 1. e4 $14 {Godt} (1. d4 $146 {Ny} 1... d5 {Lige}) (1. c4 {Engelsk})\n"
                       "1... e5 ({Siciliansk:} 1... c5!? $32) 2. Nf3 *\n\n";
        // A variation of a variation's first half-move is one more line of
        // the same branch, as a tree keeps it.
        QTest::newRow("variant ved sidste træk") << hoved + "1. e4 e5 2. Nf3 (2. Bc4 Nf6) (2. f4) *\n\n";
        QTest::newRow("ure og kommandoer")
            << hoved + "1. e4 {[%clk 0:03:00]} 1... e5 {[%clk 0:02:59.5] [%emt 0:00:01] Godt} (1... c5\n"
                       "{[%clk 0:02:58] [%clk 0:xx]} 2. Nf3 {Skarpt}) 2. Nf3 {[%clk 0:03:01]} *\n\n";
        QTest::newRow("sort begynder fra FEN")
            << "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"A\"]\n"
               "[Black \"B\"]\n[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 30\"]\n\n"
               "30... Kd7 (30... Kf7 31. e4 (31. e3)) 31. e4 *\n\n";
    }
    void pgnFramOgTilbage()
    {
        QFETCH(QString, pgn);
        QStringList advarsler;
        QCOMPARE(gennemSpil(pgn, &advarsler), pgn);
        QVERIFY2(advarsler.isEmpty(), qPrintable(advarsler.join(u'\n')));
    }

    // An illegal variation is named and left out alone; the main line and
    // the other variations stay.
    void ulovligPgnVariant()
    {
        QStringList advarsler;
        const QString ud = gennemSpil(QStringLiteral("1. e4 (1. e5 d5) (1. d4 (1. Nf6) 1... d5) e5 (1... Nf6 2. Ke2) "
                                                     "(1... Nc6 2. Qh5 (2. Ke3)) 2. Nf3 *\n"),
                                      &advarsler);
        QVERIFY2(ud.contains(QStringLiteral("1. e4 (1. d4 d5) 1... e5 (1... Nf6 2. Ke2) (1... Nc6 2. Qh5) 2. Nf3 *")),
                 qPrintable(ud));
        QCOMPARE(advarsler.size(), 3);
        QVERIFY2(advarsler[0].startsWith(QStringLiteral("Variant ved træk 1: e5 er ulovligt")), qPrintable(advarsler[0]));
        QVERIFY2(advarsler[1].startsWith(QStringLiteral("Variant ved træk 1: Nf6 er ulovligt")), qPrintable(advarsler[1]));
        QVERIFY2(advarsler[2].startsWith(QStringLiteral("Variant ved træk 2: Ke3 er ulovligt")), qPrintable(advarsler[2]));
    }

    // Nesting deeper than any annotator goes is passed over, not followed
    // down the stack.
    void dybIndlejring()
    {
        QString pgn = QStringLiteral("1. e4 ");
        for (int i = 0; i < 20000; ++i)
            pgn += QStringLiteral("(1. d4 ");
        pgn += QString(20000, u')') + QStringLiteral(" e5 *\n");
        const QList<pgn::TPgnParti> spil = pgn::laes(pgn);
        QCOMPARE(spil.size(), 1);
        QVERIFY(spil[0].fejl.isEmpty());
        QCOMPARE(spil[0].traek.size(), 2);
        QCOMPARE(spil[0].varianter, 1);

        QString tekst = QStringLiteral("1. d2-d4");
        for (int i = 0; i < 20000; ++i)
            tekst += QStringLiteral(" (1. c2-c4");
        tekst += QString(20000, u')');
        TLinje l;
        QString fejl;
        QVERIFY(!varianter::laesLinje(tekst, l, &fejl));
        QCOMPARE(fejl, QStringLiteral("varianterne er indlejret for dybt"));
    }

    // Up and down choose among the continuations at a branch.
    void skiftVariant()
    {
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4")));
        s.tilStart();
        QVERIFY(spilTraek(s, QStringLiteral("d2-d4")));
        s.tilStart();
        QVERIFY(spilTraek(s, QStringLiteral("c2-c4")));
        QVERIFY(s.skiftVariant(-1));
        QCOMPARE(s.aktuel()->tekst(), QStringLiteral("d2-d4"));
        QVERIFY(s.skiftVariant(-1));
        QCOMPARE(s.aktuel()->tekst(), QStringLiteral("e2-e4"));
        QVERIFY(!s.skiftVariant(-1));
        QVERIFY(s.skiftVariant(1));
        QCOMPARE(s.aktuel()->tekst(), QStringLiteral("d2-d4"));
        QCOMPARE(s.stilling().felt(4, 4).briktype, QChar(u'B'));
        QCOMPARE(s.stilling().felt(5, 4).briktype, QChar(u' '));
    }
};

QTEST_GUILESS_MAIN(TstVarianter)
#include "tst_varianter.moc"
