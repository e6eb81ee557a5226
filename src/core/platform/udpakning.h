#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <memory>

namespace platform {

// What a file's first bytes say it is packed with.
enum class TPakning { Ingen, Gzip, Zstd };
TPakning pakningAf(QByteArrayView foersteBytes);

// A Danish sentence for a read from `enhed` that failed: "Filen kunne ikke
// læses: <reason>".
QString laesefejl(const QIODevice* enhed);

// The bytes of a file, unpacked as they are read when it is packed with
// gzip or zstd. What it is packed with is told by its first bytes, not by
// its name: a download often loses its ending, or gets one that does not
// fit. `kilde` must block until it has data and outlive this device.
// Read-only and sequential; a gzip file of several members (as concatenated
// files are) reads as one, and so does a zstd file of several frames. A
// stream that is damaged or cut short gives the bytes that could be
// unpacked before the damage, then fails with `fejl` set.
class TUdpakning : public QIODevice
{
public:
    explicit TUdpakning(QIODevice* kilde);
    ~TUdpakning() override;

    bool isSequential() const override { return true; }
    // Known from the first read on.
    TPakning pakning() const;
    // Why the reading failed, as a Danish sentence ("Filen er ikke en gyldig
    // zstd-fil: ..."), or empty.
    QString fejl() const;

protected:
    qint64 readData(char* data, qint64 maks) override;
    qint64 writeData(const char* data, qint64 laengde) override;

private:
    struct TTilstand;
    std::unique_ptr<TTilstand> t_;
};

} // namespace platform
