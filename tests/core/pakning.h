#pragma once

// Files packed as the game sites pack their PGN files, made in the test with
// the libraries the program unpacks with.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <zlib.h>
#include <zstd.h>

// One gzip member, as gzip(1) writes it.
inline QByteArray gzipPakket(const QByteArray& data)
{
    z_stream z{};
    // 16 + the window: gzip's header and trailer rather than zlib's.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray ud(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(ud.data());
    z.avail_out = uInt(ud.size());
    const int svar = deflate(&z, Z_FINISH);
    ud.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return svar == Z_STREAM_END ? ud : QByteArray();
}

// One zstd frame, with the checksum zstd(1) writes when `kontrolsum`.
inline QByteArray zstdPakket(const QByteArray& data, bool kontrolsum = false)
{
    ZSTD_CCtx* c = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, 1);
    ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, kontrolsum ? 1 : 0);
    QByteArray ud(qsizetype(ZSTD_compressBound(size_t(data.size()))), Qt::Uninitialized);
    const size_t n = ZSTD_compress2(c, ud.data(), size_t(ud.size()), data.constData(), size_t(data.size()));
    ZSTD_freeCCtx(c);
    if (ZSTD_isError(n))
        return QByteArray();
    ud.truncate(qsizetype(n));
    return ud;
}

// A file of many games, with comments that do not pack to nothing, so that
// a packed file of it has many blocks.
inline QByteArray spilMedTilfaeldigeKommentarer(int antal)
{
    QRandomGenerator r(7);
    const QStringList ord{"konge", "dronning", "tårn", "løber", "springer", "bonde", "angreb", "centrum", "åbning"};
    QByteArray ud;
    for (int i = 0; i < antal; ++i) {
        QStringList k;
        for (int j = 0; j < 150; ++j)
            k << ord[int(r.bounded(qsizetype(ord.size())))];
        ud += QStringLiteral("[Event \"Klubaften %1\"]\n[White \"Hvid %1\"]\n[Black \"Sort\"]\n[Result \"1-0\"]\n\n"
                             "1. e4 {%2} e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n\n")
                  .arg(i)
                  .arg(k.join(u' '))
                  .toUtf8();
    }
    return ud;
}
