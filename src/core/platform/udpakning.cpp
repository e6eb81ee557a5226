/*
 * Wraps a QIODevice so that reads come out unpacked. The first read probes up to four leading
 * bytes to choose gzip, zstd or none; each later readData fills the caller's buffer through the
 * matching zlib or zstd streaming loop, or copies the bytes straight through. All state lives in
 * TTilstand behind t_. One input buffer, with indPos and indSlut bounding its unused bytes, is
 * shared by the probe and every decoder, so the probed bytes are decoded rather than lost. A
 * stored fejl makes every later read return -1, and slut marks a clean end, after which reads
 * return 0.
 */
#include "platform/udpakning.h"

#include "platform/filer.h"

#include <QFileDevice>

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace platform {

namespace {

// The largest window a zstd frame may ask for: 128 MB, zstd's own default
// for a reader, as the import must keep its memory within bounds.
constexpr int zstdVindueLog = 27;

} // namespace

// Input too short for a mark counts as unpacked.
TPakning pakningAf(QByteArrayView b)
{
    if (b.size() >= 2 && uchar(b[0]) == 0x1f && uchar(b[1]) == 0x8b)
        return TPakning::Gzip;
    if (b.size() >= 4 && uchar(b[0]) == 0x28 && uchar(b[1]) == 0xb5 && uchar(b[2]) == 0x2f && uchar(b[3]) == 0xfd)
        return TPakning::Zstd;
    return TPakning::Ingen;
}

// A file device's reason goes through filfejlGrund; any other device gives its own errorString.
QString laesefejl(const QIODevice* enhed)
{
    const auto* fil = qobject_cast<const QFileDevice*>(enhed);
    const QString grund = fil ? filfejlGrund(fil->error(), fil->errorString()) : enhed->errorString();
    return QStringLiteral("Filen kunne ikke læses: ") + grund;
}

struct TUdpakning::TTilstand
{
    QIODevice* kilde = nullptr;
    TPakning pakning = TPakning::Ingen;
    // 1 << 16 = 65536 bytes of packed input per read from the source.
    QByteArray ind = QByteArray(1 << 16, Qt::Uninitialized);
    qsizetype indPos = 0;
    qsizetype indSlut = 0;
    bool kildeSlut = false;
    bool startet = false;
    bool slut = false;
    QString fejl;

    z_stream z{};
    bool zKlar = false;
    bool iMedlem = true;  // inside a gzip member, not between two

    ZSTD_DCtx* zs = nullptr;
    // It starts at nonzero, so a zstd stream that ends before any step has moved is reported as
    // cut short.
    size_t zstdSvar = 1;  // what the last step that moved said: 0 when a frame just ended

    void saetFejl(const QString& grund)
    {
        fejl = QStringLiteral("Filen er ikke en gyldig %1-fil: %2")
                   .arg(pakning == TPakning::Gzip ? QStringLiteral("gzip") : QStringLiteral("zstd"), grund);
    }

    // More packed bytes when all before are used. False at the end of the
    // source or at a failed read (then `fejl` is set).
    bool fyld()
    {
        // The source is read only when every earlier byte is used, so unconsumed input is never
        // overwritten.
        if (indPos < indSlut)
            return true;
        if (kildeSlut)
            return false;
        const qint64 n = kilde->read(ind.data(), ind.size());
        if (n < 0) {
            fejl = laesefejl(kilde);
            return false;
        }
        if (n == 0) {
            kildeSlut = true;
            return false;
        }
        indPos = 0;
        indSlut = qsizetype(n);
        return true;
    }

    // The first bytes, for the packing; a pipe may give them one by one.
    void start()
    {
        startet = true;
        // The loop stops at four bytes, at the end of the source or at a read error. A source of
        // two or three bytes can still be gzip. The probed bytes stay in ind from index 0 onward,
        // with indPos at 0, so whichever path follows consumes them first.
        while (!kildeSlut && fejl.isEmpty() && indSlut < 4) {
            const qint64 n = kilde->read(ind.data() + indSlut, 4 - indSlut);
            if (n < 0)
                fejl = laesefejl(kilde);
            else if (n == 0)
                kildeSlut = true;
            else
                indSlut += qsizetype(n);
        }
        pakning = pakningAf(QByteArrayView(ind.constData(), indSlut));
        if (pakning == TPakning::Gzip) {
            // 16 + the largest window: gzip's header and trailer, not zlib's.
            zKlar = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK;
            if (!zKlar)
                fejl = QStringLiteral("Der er ikke hukommelse nok til at pakke filen ud.");
        } else if (pakning == TPakning::Zstd) {
            zs = ZSTD_createDCtx();
            if (!zs || ZSTD_isError(ZSTD_DCtx_setParameter(zs, ZSTD_d_windowLogMax, zstdVindueLog)))
                fejl = QStringLiteral("Der er ikke hukommelse nok til at pakke filen ud.");
        }
    }

    // The probed bytes go out first; after them the source is read straight into the caller's
    // buffer, bypassing ind. A read error returns 0 with fejl set, and readData turns that into
    // -1.
    qint64 ingen(char* data, qint64 maks)
    {
        if (indPos < indSlut) {
            const qint64 n = qMin<qint64>(maks, indSlut - indPos);
            memcpy(data, ind.constData() + indPos, size_t(n));
            indPos += qsizetype(n);
            return n;
        }
        if (kildeSlut)
            return 0;
        const qint64 n = kilde->read(data, maks);
        if (n < 0)
            fejl = laesefejl(kilde);
        return qMax<qint64>(n, 0);
    }

    // Loops until the caller's buffer is full. When the source ends inside a member the stream was
    // cut short; when it ends between members the end is clean. Z_BUF_ERROR means no progress with
    // the present buffers, so the loop refills and tries again.
    qint64 gzip(char* data, qint64 maks)
    {
        qint64 ud = 0;
        while (ud < maks) {
            if (!fyld()) {
                if (fejl.isEmpty() && iMedlem)
                    saetFejl(QStringLiteral("den slutter, før de pakkede data er til ende."));
                slut = true;
                break;
            }
            if (!iMedlem) {
                // After a member another may follow; anything else is left
                // unread, as gzip itself leaves it.
                if (uchar(ind[indPos]) != 0x1f) {
                    slut = true;
                    break;
                }
                inflateReset(&z);
                iMedlem = true;
            }
            z.next_in = reinterpret_cast<Bytef*>(ind.data() + indPos);
            z.avail_in = uInt(indSlut - indPos);
            z.next_out = reinterpret_cast<Bytef*>(data + ud);
            // avail_out is a uInt, so a larger request is filled over several passes of the loop.
            z.avail_out = uInt(std::min<qint64>(maks - ud, UINT_MAX));
            const int svar = inflate(&z, Z_NO_FLUSH);
            // The positions are taken back from what inflate left unconsumed and where it stopped
            // writing.
            indPos = indSlut - qsizetype(z.avail_in);
            ud = reinterpret_cast<char*>(z.next_out) - data;
            if (svar == Z_STREAM_END)
                iMedlem = false;
            else if (svar != Z_OK && svar != Z_BUF_ERROR) {
                saetFejl(QStringLiteral("de pakkede data er beskadigede."));
                break;
            }
        }
        return ud;
    }

    // A source that has ended without error does not stop the loop, because the decoder may still
    // hold output to flush.
    qint64 zstd(char* data, qint64 maks)
    {
        qint64 ud = 0;
        while (ud < maks) {
            if (!fyld() && !fejl.isEmpty())
                break;
            ZSTD_inBuffer inn{ind.constData(), size_t(indSlut), size_t(indPos)};
            ZSTD_outBuffer ut{data, size_t(maks), size_t(ud)};
            const size_t svar = ZSTD_decompressStream(zs, &ut, &inn);
            if (ZSTD_isError(svar)) {
                switch (ZSTD_getErrorCode(svar)) {
                case ZSTD_error_frameParameter_windowTooLarge:
                    saetFejl(QStringLiteral("den er pakket med et vindue på over %1 MB, mere end programmet vil "
                                            "bruge af hukommelsen.")
                                 .arg((size_t(1) << zstdVindueLog) >> 20));
                    break;
                case ZSTD_error_checksum_wrong:
                    saetFejl(QStringLiteral("kontrolsummen passer ikke, så de pakkede data er beskadigede."));
                    break;
                default:
                    saetFejl(QStringLiteral("de pakkede data er beskadigede."));
                }
                break;
            }
            // zstdSvar is updated only on a step that moved input or output. At the end of the
            // source it then tells whether the last frame finished (0) or was cut off.
            const bool flyttet = inn.pos != size_t(indPos) || ut.pos != size_t(ud);
            indPos = qsizetype(inn.pos);
            ud = qint64(ut.pos);
            if (flyttet) {
                zstdSvar = svar;
                continue;
            }
            if (indPos < indSlut) {
                // Bytes left and room for more, and still no step: never
                // so in a whole stream.
                saetFejl(QStringLiteral("de pakkede data er beskadigede."));
                break;
            }
            // With no step possible and no input left, the end is clean only if the last frame was
            // complete.
            if (kildeSlut) {
                if (zstdSvar != 0)
                    saetFejl(QStringLiteral("den slutter, før de pakkede data er til ende."));
                slut = true;
                break;
            }
        }
        return ud;
    }
};

// Unbuffered, so QIODevice keeps no buffer of its own and each read reaches readData. Nothing is
// read from `kilde` before the first read.
TUdpakning::TUdpakning(QIODevice* kilde)
    : t_(std::make_unique<TTilstand>())
{
    t_->kilde = kilde;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// Frees only what start created, so a device that was never read, or that was unpacked, frees
// nothing.
TUdpakning::~TUdpakning()
{
    if (t_->zKlar)
        inflateEnd(&t_->z);
    if (t_->zs)
        ZSTD_freeDCtx(t_->zs);
}

QString TUdpakning::fejl() const
{
    return t_->fejl;
}

TPakning TUdpakning::pakning() const
{
    return t_->pakning;
}

// fejl is checked before slut, so once a fault is set it is reported on every later read.
qint64 TUdpakning::readData(char* data, qint64 maks)
{
    if (!t_->startet)
        t_->start();
    if (!t_->fejl.isEmpty())
        return -1;
    if (t_->slut || maks <= 0)
        return 0;
    qint64 ud = 0;
    switch (t_->pakning) {
    case TPakning::Gzip:
        ud = t_->gzip(data, maks);
        break;
    case TPakning::Zstd:
        ud = t_->zstd(data, maks);
        break;
    case TPakning::Ingen:
        ud = t_->ingen(data, maks);
        break;
    }
    // Bytes unpacked before a fault are given first; the fault comes with
    // the next read.
    return ud == 0 && !t_->fejl.isEmpty() ? -1 : ud;
}

// The device is opened read-only, so any write fails with -1.
qint64 TUdpakning::writeData(const char*, qint64)
{
    return -1;
}

} // namespace platform
