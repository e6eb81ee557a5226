/*
 * Builds the printable game report and the blank score sheet as HTML text documents, and writes
 * either one to a PDF file. spil() puts together a head from TSpilinfo, the root comment, an
 * evaluation-graph image when there is one, and the notation that TSkriver::linje produces. linje
 * descends into side lines recursively and registers diagram images as document resources under
 * the names its HTML refers to. notationsblanket() fills a fixed table of 60 rows from the main
 * line. gemPdf prints a document through QPdfWriter into a QSaveFile, so the target file is
 * replaced only when commit() succeeds.
 */
#include "udskrift/udskrift.h"

#include "board/stilling.h"
#include "braetvisning/tmuselement.h"
#include "main/spil.h"
#include "motor/partitjek.h"
#include "udskrift/diagram.h"
#include "vinduer/tevalgraf.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace udskrift {

namespace {

QString html(const QString& t)
{
    // Escapes first and inserts the line breaks afterwards, so the `<br>` tags themselves are not
    // escaped: "a<b\nc" becomes "a&lt;b<br>c".
    return t.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// Left without a page size: printing breaks the text into the device's
// pages itself, with a margin of 2 cm and the page's number under it.
void a4(QTextDocument& d)
{
    d.setDocumentMargin(0);
}

// The state of one print run: the original game, which is only read, the board used to draw
// diagrams, the notation, the target document, and a copy of the game that diagram() moves around.
struct TSkriver
{
    TSkriver(const TSpil& s, const TMusElement& b, TNotation n, QTextDocument& d)
        : spil(s)
        , braet(b)
        , notation(n)
        , dok(d)
    {
        // The copy is loaded from the same record, so its tree has the same shape; diagram()
        // depends on this to find nodes by their child indices.
        kopi.laesParti(s.parti());
    }

    const TSpil& spil;
    const TMusElement& braet;
    TNotation notation;
    QTextDocument& dok;
    TSpil kopi;  // positioned at each diagram's half-move
    // Numbers the diagram images, so each gets its own resource name: diagram1, diagram2, and so
    // on.
    int diagrammer = 0;

    QString traekTekst(const TKnude* k, TStilling& s)
    {
        // The text is built before udfoer(), because SAN depends on the position before the move;
        // advancing `s` keeps the caller's position in step with the line.
        const QString t = notation == TNotation::Kort ? danskKort(s.san(k->traek)) + k->maerker : k->tekst();
        s.udfoer(k->traek);
        return t;
    }

    // White always gets "12. ". Black gets "12... " only when `altid` is set, that is after an
    // interruption: "12. e4 e5", but "12. e4 {comment} 12... e5".
    QString nummer(const TKnude* k, bool altid)
    {
        if (k->side == hvid)
            return QString::number(k->nummer) + QStringLiteral(". ");
        return altid ? QString::number(k->nummer) + QStringLiteral("... ") : QString();
    }

    QString diagram(const TKnude* k)
    {
        // The way from the start to the node, found again in the copy.
        QList<int> vej;
        // Collects each node's index among its parent's continuations, prepending so the path
        // reads from the root down; the root itself adds no index.
        for (const TKnude* n = k; n && n->forelder; n = n->forelder)
            vej.prepend(n->plads());
        TKnude* m = kopi.rod();
        for (int i : vej)
            m = m && i < int(m->fortsaettelser.size()) ? m->fortsaettelser[size_t(i)].get() : nullptr;
        if (!m)
            return QString();
        kopi.gaaTil(m);
        const QString navn = QStringLiteral("diagram%1").arg(++diagrammer);
        dok.addResource(QTextDocument::ImageResource, QUrl(navn), diagram::billede(braet, &kopi, 600));
        // The image is registered under `navn` above, and this tag shows it at 220×220 in the
        // document.
        return QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"220\" height=\"220\"></p>").arg(navn);
    }

    // A line from `k` on, as text, with its comments and nested lines.
    QString linje(const TKnude* k, TStilling s, bool hoved)
    {
        // `s` is a copy, so each recursive side line advances its own position, and the caller's
        // is left alone.
        QString ud;
        // True whenever the next half-move must carry its number: at the start, and after a
        // comment, a side line or a diagram.
        bool nummerFoer = true;
        for (; k && !k->resultat; k = k->hovedfortsaettelse()) {
            if (!k->forkommentar.isEmpty())
                ud += QStringLiteral("<i>%1</i> ").arg(html(k->forkommentar));
            // The position before this half-move, which is where the side lines replacing it
            // start.
            const TStilling foer = s;
            const QString t = nummer(k, nummerFoer) + traekTekst(k, s);
            ud += hoved ? QStringLiteral("<b>%1</b> ").arg(html(t)) : html(t) + u' ';
            nummerFoer = false;
            if (!k->post.kommentar.isEmpty()) {
                ud += QStringLiteral("<i>%1</i> ").arg(html(k->post.kommentar));
                nummerFoer = true;
            }
            // The side lines that replace this half-move.
            if (k->forelder) {
                const auto& f = k->forelder->fortsaettelser;
                // Alternatives are listed only when `k` is its parent's first continuation, so
                // each sibling group appears once, right after the move it replaces.
                if (!f.empty() && f.front().get() == k)
                    for (size_t i = 1; i < f.size(); ++i)
                        if (!f[i]->resultat) {
                            // Recursion with `hoved` false gives the nested line plain text and no
                            // diagrams, and `foer` starts it from the position before `k`.
                            ud += QStringLiteral("<span style=\"color:#404040\">(") + linje(f[i].get(), foer, false)
                                  + QStringLiteral(")</span> ");
                            nummerFoer = true;
                        }
            }
            // Only the main line gets diagrams; the paragraph is closed and reopened so the
            // centred image stands between two paragraphs.
            if (hoved && k->nag.contains(220)) {
                ud += QStringLiteral("</p>") + diagram(k) + QStringLiteral("<p>");
                nummerFoer = true;
            }
        }
        // A result node ends the line, and its action text is printed in bold.
        if (k && k->resultat)
            ud += QStringLiteral("<b>%1</b>").arg(html(k->post.action));
        // Trimming removes the space left after the last item.
        return ud.trimmed();
    }
};

// The players stand in the title, with "Hvid"/"Sort" for an empty name. Each non-empty field adds
// one line, and when every field is empty no paragraph is added.
QString hoved(const TSpilinfo& i)
{
    QString h = QStringLiteral("<h2>%1 – %2</h2>")
                    .arg(html(i.hvid.isEmpty() ? QStringLiteral("Hvid") : i.hvid),
                         html(i.sort.isEmpty() ? QStringLiteral("Sort") : i.sort));
    QStringList linjer;
    const auto felt = [&linjer](const char* navn, const QString& v) {
        if (!v.isEmpty())
            linjer << QStringLiteral("%1: %2").arg(QString::fromUtf8(navn), html(v));
    };
    felt("Turnering", i.turnering);
    felt("Sted", i.sted);
    felt("Dato", i.dato);
    felt("Runde", i.runde);
    felt("Åbning", i.aabning);
    felt("Resultat", i.resultat);
    if (!linjer.isEmpty())
        h += QStringLiteral("<p>") + linjer.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    return h;
}

} // namespace

QString danskKort(const QString& san)
{
    static const QString engelsk = QStringLiteral("KQRBN"), dansk = QStringLiteral("KDTLS");
    QString ud = san;
    // Long castling is replaced first, because "O-O" is a prefix of "O-O-O" and would otherwise
    // leave "0-0-O".
    ud.replace(QStringLiteral("O-O-O"), QStringLiteral("0-0-0"));
    ud.replace(QStringLiteral("O-O"), QStringLiteral("0-0"));
    // Only capital piece letters are in the table, so file letters stay as they are: "Nf3" becomes
    // "Sf3", "e8=Q" becomes "e8=D".
    for (qsizetype i = 0; i < ud.size(); ++i)
        if (const qsizetype j = engelsk.indexOf(ud.at(i)); j >= 0)
            ud[i] = dansk.at(j);
    return ud;
}

std::unique_ptr<QTextDocument> spil(const TSpil& spil, const TSpilinfo& info, const TMusElement& braet,
                                    TNotation notation)
{
    auto dok = std::make_unique<QTextDocument>();
    a4(*dok);
    QFont skrift(QStringLiteral("DejaVu Serif"));
    skrift.setPointSizeF(10.5);
    dok->setDefaultFont(skrift);
    QString tekst = hoved(info);
    // The root's comment is the text that stands before the first move.
    if (!spil.rod()->post.kommentar.isEmpty())
        tekst += QStringLiteral("<p><i>%1</i></p>").arg(html(spil.rod()->post.kommentar));
    // The evaluation graph, when the game has evaluations.
    TEvalGraf graf(QStringLiteral("udskriftGraf"));
    // The graph is grabbed at 900×180 and shown at 480×96, both 5:1, so the image is scaled down
    // without distortion.
    graf.saetPunkter(partitjek::graf(spil), nullptr);
    if (graf.harVurderinger()) {
        graf.resize(900, 180);
        dok->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("graf")), graf.grab().toImage());
        tekst += QStringLiteral("<p><img src=\"graf\" width=\"480\" height=\"96\"></p>");
    }
    TSkriver s(spil, braet, notation, *dok);
    // The notation begins at the root's main continuation and at the game's start position.
    tekst += QStringLiteral("<p>") + s.linje(spil.rod()->hovedfortsaettelse(), spil.startstilling(), true)
             + QStringLiteral("</p>");
    dok->setHtml(tekst);
    return dok;
}

std::unique_ptr<QTextDocument> notationsblanket(const TSpilinfo& info, const TSpil* spil)
{
    auto dok = std::make_unique<QTextDocument>();
    a4(*dok);
    QFont skrift(QStringLiteral("DejaVu Sans"));
    skrift.setPointSizeF(10);
    dok->setDefaultFont(skrift);
    // 61 entries, so move rows 1 to 60 index the lists directly and entry 0 stays unused.
    QStringList hvide(61), sorte(61);
    if (spil) {
        for (const TKnude* k = spil->rod()->hovedfortsaettelse(); k; k = k->hovedfortsaettelse()) {
            // Rows count from the game's first move number: a game that starts at move 20 puts
            // move 20 in row 1. Filling stops outside rows 1 to 60.
            const int n = k->nummer - spil->startnummer() + 1;
            if (n < 1 || n > 60)
                break;
            (k->side == hvid ? hvide : sorte)[n] = k->resultat ? k->post.action : k->tekst();
        }
    }
    const auto felt = [](const QString& navn, const QString& v) {
        return QStringLiteral("<td width=\"16%\"><b>%1:</b></td><td width=\"34%\" style=\"border-bottom:1px solid "
                              "black\">%2</td>")
            .arg(navn, html(v));
    };
    QString t = QStringLiteral("<h2 align=\"center\">Notationsblanket</h2>"
                               "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">");
    t += QStringLiteral("<tr>") + felt(QStringLiteral("Turnering"), info.turnering) +
         felt(QStringLiteral("Runde"), info.runde) + QStringLiteral("</tr>");
    t += QStringLiteral("<tr>") + felt(QStringLiteral("Dato"), info.dato) + felt(QStringLiteral("Sted"), info.sted) +
         QStringLiteral("</tr>");
    t += QStringLiteral("<tr>") + felt(QStringLiteral("Hvid"), info.hvid) + felt(QStringLiteral("Sort"), info.sort) +
         QStringLiteral("</tr></table><p></p>");
    // Rows tall enough to write in by hand: the 30 of a block fill the page.
    t += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\" "
                        "style=\"border-collapse:collapse\"><tr>");
    for (int blok = 0; blok < 2; ++blok)
        t += QStringLiteral("<th width=\"6%\">Nr.</th><th width=\"22%\">Hvid</th><th width=\"22%\">Sort</th>");
    t += QStringLiteral("</tr>");
    // Two blocks stand side by side, so row `r` shows moves `r` and `r + 30`.
    for (int r = 1; r <= 30; ++r) {
        t += QStringLiteral("<tr>");
        for (int n : {r, r + 30})
            t += QStringLiteral("<td align=\"right\">%1</td><td>%2</td><td>%3</td>")
                     .arg(n)
                     .arg(html(hvide[n]).isEmpty() ? QStringLiteral("&nbsp;") : html(hvide[n]),
                          html(sorte[n]).isEmpty() ? QStringLiteral("&nbsp;") : html(sorte[n]));
        t += QStringLiteral("</tr>");
    }
    t += QStringLiteral("</table><p>Resultat: %1</p>").arg(html(info.resultat));
    dok->setHtml(t);
    return dok;
}

bool gemPdf(QTextDocument& dok, const QString& sti, QString* grund)
{
    // Written beside the file and put in its place when whole.
    QSaveFile fil(sti);
    // `grund` is optional; on failure it receives the file's error text.
    if (!fil.open(QIODevice::WriteOnly)) {
        if (grund)
            *grund = fil.errorString();
        return false;
    }
    {
        // The writer lives in its own block, so it is finished with the device before commit().
        QPdfWriter pdf(&fil);
        // The document keeps its own margins.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        pdf.setTitle(QFileInfo(sti).completeBaseName());
        pdf.setCreator(QStringLiteral("Rundbordet"));
        dok.print(&pdf);
    }
    // When commit fails, the existing file at `sti` is left as it was.
    if (!fil.commit()) {
        if (grund)
            *grund = fil.errorString();
        return false;
    }
    return true;
}

} // namespace udskrift
