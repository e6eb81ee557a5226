#pragma once

#include <QChar>
#include <QDialog>

class TBilledliste;
class TListeVisning;

// The promotion-piece choice; one instance per side.
class TForvandlingsform : public QDialog
{
    Q_OBJECT
public:
    // The four pieces offered: image index and text, in row order.
    struct TValg
    {
        int billede;
        const char* tekst;
    };

    TForvandlingsform(const QString& navn, const TValg (&valg)[4], QWidget* ejer);

    // The piece images of the set in use.
    void saetBilleder(const TBilledliste* liste);

    // A click on a row chooses its piece and closes the dialog.
    void InsertBrikListClick();
    void reject() override;

    QChar bType;  // the letter of the piece chosen last
    TListeVisning* InsertBrikList;

private:
    int m_billeder[4];
};

class Thvidform : public TForvandlingsform
{
    Q_OBJECT
public:
    explicit Thvidform(QWidget* ejer);
};

class Tsortform : public TForvandlingsform
{
    Q_OBJECT
public:
    explicit Tsortform(QWidget* ejer);
};

extern Thvidform* hvidform;
extern Tsortform* sortform;
