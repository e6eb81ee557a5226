#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A framed group of radio buttons laid out in columns, addressed by item index.
class TRadioGruppe : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGruppe(const QString& navn, const QString& titel, const QStringList& punkter, int kolonner,
                 QWidget* ejer = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int antal() const;

signals:
    void klikket(int index);

private:
    QButtonGroup* m_gruppe;
};
