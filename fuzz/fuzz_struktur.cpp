// Structure and data files come with the program but can be edited by anyone.
// Reading must place every node on a level at most one below the node before
// it, stop cleanly at a bad jump, and give every node a data line that starts
// with its icon digit; the whole-word search must never read outside a text.
#include "sider/sidesoegning.h"
#include "sider/strukturfil.h"
#include "platform/tekstfil.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TTekstfil fil = TTekstfil::fraBytes(bytes);
    const strukturfil::TStrukturLaesning r = strukturfil::laesStruktur(fil.linjer);
    int forrige = 0;
    for (qsizetype i = 0; i < r.noder.size(); ++i) {
        const strukturfil::TNode& n = r.noder[i];
        if (n.niveau < 0 || (i == 0 && n.niveau != 0) || n.niveau > forrige + 1)
            std::abort();
        if (n.titel.isEmpty() || n.titel.front() == u'\t' || n.titel.front() == u' ')
            std::abort();
        forrige = n.niveau;
    }
    if (r.fejlLinje < 0 || r.fejlLinje > fil.linjer.size())
        std::abort();

    // Written back, the nodes read the same way again.
    QStringList linjer;
    for (const auto& n : r.noder)
        linjer.append(strukturfil::strukturLinje(n.niveau, n.titel));
    const strukturfil::TStrukturLaesning igen = strukturfil::laesStruktur(linjer);
    if (igen.fejlLinje != 0 || igen.noder.size() != r.noder.size())
        std::abort();

    for (const QString& linje : fil.linjer) {
        const strukturfil::TData d = strukturfil::laesData(&linje, QStringLiteral("Titel"));
        if (d.index < 0 || d.index > 9 || d.linje.isEmpty() || d.linje.front() != QChar(u'0' + d.index))
            std::abort();
        strukturfil::sidenavn(linje);
    }

    // The first line is the word, the rest the page.
    const QString tekst = sidesoegning::dekod(bytes);
    const qsizetype skel = tekst.indexOf(u'\n');
    if (skel > 0)
        sidesoegning::indeholderOrd(QStringView(tekst).sliced(skel + 1), QStringView(tekst).first(skel));
    return 0;
}
