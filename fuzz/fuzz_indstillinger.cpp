// The five settings files are the user's to edit. Each is read in line order
// with its defaults; whatever the file holds, every value read is either the
// file's number or the default, and after the first bad line only defaults.
#include "platform/tekstfil.h"
#include "platform/tindstillinger.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The lines of each file as the windows read them: 't' a number, 'f' a flag,
// 's' a text.
const char* const filer[] = {
    "sttfttttfffft",  // egenskaber.txt
    "tttt",           // gemhent.txt
    "ttt",            // rename.txt
    "tt",             // urlboks.txt
    "ttttt",          // information.txt
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList linjer = TTekstfil::fraBytes(bytes).linjer;
    for (const char* fil : filer) {
        TIndstillinger opt = TIndstillinger::fraLinjer(linjer);
        bool brudt = false;
        int nr = 0;
        for (const char* k = fil; *k; ++k, ++nr) {
            const int standard = 4711 + nr;
            if (*k == 's') {
                const QString v = opt.tekst(QStringLiteral("standard"));
                if (brudt && v != u"standard")
                    std::abort();
                if (nr >= linjer.size())
                    brudt = true;
                continue;
            }
            const int v = *k == 'f' ? int(opt.flag(true)) : opt.tal(standard);
            bool ok = nr < linjer.size();
            const int iFilen = ok ? linjer[nr].trimmed().toInt(&ok) : 0;
            if (brudt || !ok) {
                brudt = true;
                if (v != (*k == 'f' ? 1 : standard))
                    std::abort();
            } else if (v != (*k == 'f' ? int(iFilen != 0) : iFilen)) {
                std::abort();
            }
        }
    }
    return 0;
}
