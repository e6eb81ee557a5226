#pragma once

#include "platform/tekstfil.h"

#include <QTreeWidget>

class TBilledliste;

// Where NyNode puts a new node and where a dragged node lands, relative to
// the anchor node.
enum TNodeAttachMode { naAdd = 0, naAddFirst = 1, naAddChild = 2, naAddChildFirst = 3, naInsert = 4 };

// A tree of titled topics, each tied to a page by its data line (an icon
// digit and the page name), kept in a structure file and a data file.
class TStruktur : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TStruktur(QWidget* ejer = nullptr);

    QString Strukturfile;
    QString Datafile;
    QString Infomappe;   // ends with the separator: pages are Infomappe + name + ".html"
    QString Billedmappe;
    QString Htmlmappe;
    bool DataOn = false;
    bool Modified = false;
    TNodeAttachMode Flytmode = naAdd;

    void setStrukturfile(const QString& v) { Strukturfile = v; }
    void setDatafile(const QString& v) { Datafile = v; }
    void setInfomappe(const QString& v) { Infomappe = v; }
    void setBilledmappe(const QString& v) { Billedmappe = v; }
    void setHtmlmappe(const QString& v) { Htmlmappe = v; }
    void setDataOn(bool v) { DataOn = v; }
    void setModified(bool v) { Modified = v; }
    void setFlytmode(TNodeAttachMode v) { Flytmode = v; }

    // The icons of the image indexes 0 to 9; without a list no icon is drawn.
    void saetBilleder(const TBilledliste* liste) { m_billeder = liste; }

    bool HentStruktur();
    bool GemStruktur();
    void NyNode(const QString& Tekst, const QString& Data, int Index, bool sorter, bool gem);
    void RedigerNode(const QString& Tekst, const QString& Data, int Index, bool sorter, bool gem);
    void SletNode();
    QString SelectedData() const;
    QString InfoFilnavn(const QString& Filefternavn) const;
    int getTheSelectedIndex() const;
    bool setSelected(const QString& DataUrl);
    QString getNodeTekst(const QString& DataUrl);
    void MusDown(int X, int Y);
    void MusUp(int X, int Y, bool somGrundnode);
    static bool FileDeleteRB(const QString& AFileName);

    // The nodes in pre-order, as the two files list them.
    QList<QTreeWidgetItem*> noderIPreorden() const;
    // The data line of a node; a null string when it has none.
    static QString nodeData(const QTreeWidgetItem* node);
    static int billedIndex(const QTreeWidgetItem* node);
    bool traekVenter() const { return MouseDown; }

private:
    void saetData(QTreeWidgetItem* node, const QString& data, int index);
    void saetBillede(QTreeWidgetItem* node, int index);
    void placer(QTreeWidgetItem* node, QTreeWidgetItem* anker, TNodeAttachMode mode);
    void sorterAlle();
    void efterAendring(bool sorter, bool gem);
    QTreeWidgetItem* fundetSide(const QString& DataUrl) const;

    bool MouseDown = false;
    QTreeWidgetItem* NodeDown = nullptr;
    QTreeWidgetItem* NodeUp = nullptr;
    const TBilledliste* m_billeder = nullptr;
    TTekstfil::Kodning m_kodning = TTekstfil::Kodning::Windows1252;
    bool m_medMaerke = false;
};
