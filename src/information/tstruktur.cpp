/*
 * Shows a tree of titled topics that is loaded from a structure file and, when DataOn is set,
 * paired with a data file. The user can add, edit, delete, sort and drag nodes, and the tree is
 * written back to both files. HentStruktur builds the tree from the node list of
 * strukturfil::laesStruktur, then gives each node, in pre-order, the data line at the same
 * position. GemStruktur writes both files in that same pre-order, so line i of each file belongs
 * to node i. Each node keeps its data line and image index in two item roles. MusDown and MusUp
 * share MouseDown, NodeDown and NodeUp as a two-step drag, and SletNode clears that state when it
 * deletes the dragged node.
 */
#include "information/tstruktur.h"

#include "sider/strukturfil.h"
#include "vinduer/beskeder.h"
#include "platform/filer.h"
#include "platform/papirkurv.h"
#include "vinduer/tbilledliste.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Item roles on column 0. The first holds the data line string and the one above it holds the
// image index, so Qt's own roles are left untouched.
constexpr int dataRolle = Qt::UserRole;
constexpr int billedRolle = Qt::UserRole + 1;

// Appends each node before its children, depth-first, so a parent always comes before its whole
// sub-tree.
void preorden(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& ud)
{
    ud.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        preorden(node->child(i), ud);
}

// Writes lines in the encoding the file came in; a single-byte file that now
// holds a character the code page lacks becomes UTF-8 with a mark, so no
// typed title is lost.
bool skrivFil(const QString& sti, const QStringList& linjer, TTekstfil::Kodning kodning, bool medMaerke)
{
    TTekstfil f;
    f.linjer = linjer;
    f.kodning = kodning;
    f.medMaerke = medMaerke;
    if (kodning == TTekstfil::Kodning::Windows1252 && !TTekstfil::kanSkrivesSom1252(linjer.join(QString())))
        f = TTekstfil::ny(linjer);
    QString grund;
    // On failure the reason is shown, and false lets the caller stop before later steps such as
    // clearing Modified.
    if (!f.skriv(sti, &grund)) {
        platform::visSkrivefejl(sti, grund);
        return false;
    }
    return true;
}

} // namespace

// One column with no header, no built-in drag and no in-place editing. Moves go through
// MusDown/MusUp and text changes go through RedigerNode.
TStruktur::TStruktur(QWidget* ejer)
    : QTreeWidget(ejer)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Top-level items in order, each followed by its sub-tree.
QList<QTreeWidgetItem*> TStruktur::noderIPreorden() const
{
    QList<QTreeWidgetItem*> ud;
    for (int i = 0; i < topLevelItemCount(); ++i)
        preorden(topLevelItem(i), ud);
    return ud;
}

// A node never given data returns a null string, which GemStruktur writes as "0".
QString TStruktur::nodeData(const QTreeWidgetItem* node)
{
    const QVariant v = node->data(0, dataRolle);
    return v.isValid() ? v.toString() : QString();
}

// -1 means no image index was ever stored.
int TStruktur::billedIndex(const QTreeWidgetItem* node)
{
    const QVariant v = node->data(0, billedRolle);
    return v.isValid() ? v.toInt() : -1;
}

// The index is stored even when it is out of range. An icon is drawn only when a list is set and 0
// <= index < antal(); otherwise, for example with -1, the icon is cleared.
void TStruktur::saetBillede(QTreeWidgetItem* node, int index)
{
    node->setData(0, billedRolle, index);
    if (m_billeder && index >= 0 && index < m_billeder->antal())
        node->setIcon(0, m_billeder->ikon(index));
    else
        node->setIcon(0, QIcon());
}

void TStruktur::saetData(QTreeWidgetItem* node, const QString& data, int index)
{
    node->setData(0, dataRolle, data);
    saetBillede(node, index);
}

// Clears the tree and the drag pointers first, because clear() deletes the items they may point
// at. Returns false quietly when the file is missing, after a message when it is unreadable, and
// after a message when a level error is found; in that last case the nodes read so far are kept.
bool TStruktur::HentStruktur()
{
    clear();
    NodeDown = NodeUp = nullptr;
    MouseDown = false;
    if (!QFileInfo(Strukturfile).isFile())
        return false;

    TTekstfil fil;
    QString grund;
    if (!TTekstfil::laes(Strukturfile, fil, &grund)) {
        platform::visLaesefejl(Strukturfile, grund);
        return false;
    }
    // Remembered so that GemStruktur writes the structure file back in the same encoding and with
    // the same mark.
    m_kodning = fil.kodning;
    m_medMaerke = fil.medMaerke;

    const strukturfil::TStrukturLaesning laest = strukturfil::laesStruktur(fil.linjer);
    QList<QTreeWidgetItem*> kaede;  // the last node made on each level
    for (const strukturfil::TNode& n : laest.noder) {
        QTreeWidgetItem* node = nullptr;
        if (n.niveau == 0) {
            node = new QTreeWidgetItem(this);
        } else {
            // kaede[n.niveau - 1] must exist, so a node can be at most one level deeper than the
            // node before it.
            node = new QTreeWidgetItem(kaede[n.niveau - 1]);
        }
        node->setText(0, n.titel);
        // Cuts the chain down to this node's level, then appends the node. For levels 0,1,2,1 the
        // chain goes [a], [a,b], [a,b,c], and then [a,d], so d becomes a's child.
        kaede.resize(n.niveau);
        kaede.append(node);
    }

    bool ok = true;
    // A positive fejlLinje means laesStruktur stopped at that line. The partial tree stays and the
    // method returns false.
    if (laest.fejlLinje > 0) {
        ok = false;
        platform::visBesked(QStringLiteral("Strukturfilen \"%1\" har en fejl i linje %2: linjen ligger mere end "
                                           "ét niveau under linjen før. Emnerne før den er indlæst.")
                                .arg(QDir::toNativeSeparators(Strukturfile))
                                .arg(laest.fejlLinje));
    }

    if (DataOn) {
        const QList<QTreeWidgetItem*> noder = noderIPreorden();
        QStringList datalinjer;
        // A missing data file is created with "0" plus the title for each node, in Windows-1252
        // without a mark. It is not created when the tree is empty.
        if (!QFileInfo(Datafile).isFile()) {
            if (!noder.isEmpty()) {
                for (const QTreeWidgetItem* node : noder)
                    datalinjer.append(u'0' + node->text(0));
                skrivFil(Datafile, datalinjer, TTekstfil::Kodning::Windows1252, false);
            }
        } else {
            TTekstfil data;
            // After a read failure datalinjer stays empty, so every node gets what laesData
            // returns for a missing line.
            if (TTekstfil::laes(Datafile, data, &grund))
                datalinjer = data.linjer;
            else
                platform::visLaesefejl(Datafile, grund);
        }
        // Node i pairs with line i. Extra lines are ignored, and nodes beyond the end of the file
        // get nullptr.
        for (int i = 0; i < noder.size(); ++i) {
            const strukturfil::TData d =
                strukturfil::laesData(i < datalinjer.size() ? &datalinjer[i] : nullptr, noder[i]->text(0));
            saetData(noder[i], d.linje, d.index);
        }
    }

    // A freshly loaded tree counts as unchanged.
    Modified = false;
    viewport()->update();
    return ok;
}

// Returns false without a message when a file name is empty. The data file is written first; if
// that fails, the structure file is not touched and Modified stays set.
bool TStruktur::GemStruktur()
{
    if (Strukturfile.isEmpty())
        return false;
    const QList<QTreeWidgetItem*> noder = noderIPreorden();
    if (DataOn) {
        if (Datafile.isEmpty())
            return false;
        QStringList datalinjer;
        for (const QTreeWidgetItem* node : noder) {
            const QString d = nodeData(node);
            datalinjer.append(d.isNull() ? QStringLiteral("0") : d);
        }
        if (!skrivFil(Datafile, datalinjer, TTekstfil::Kodning::Windows1252, false))
            return false;
    }
    QStringList linjer;
    for (const QTreeWidgetItem* node : noder) {
        // The level is the number of ancestors, for example 2 for a grandchild of a top-level
        // node.
        int niveau = 0;
        for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            ++niveau;
        linjer.append(strukturfil::strukturLinje(niveau, node->text(0)));
    }
    if (!skrivFil(Strukturfile, linjer, m_kodning, m_medMaerke))
        return false;
    Modified = false;
    return true;
}

// Without an anchor the node goes first at the top level. The sibling modes use the anchor's
// parent, or the top level when it has none; the child modes use the anchor itself. For an anchor
// at position 2 of 4 siblings, naAdd inserts at 4, naAddFirst at 0 and naInsert at 2, which pushes
// the anchor down. The node must not already be in the tree, or the counts would include it.
void TStruktur::placer(QTreeWidgetItem* node, QTreeWidgetItem* anker, TNodeAttachMode mode)
{
    if (!anker) {
        insertTopLevelItem(0, node);
        return;
    }
    QTreeWidgetItem* foraelder = anker->parent();
    const auto indsaet = [this, node, foraelder](int plads) {
        if (foraelder)
            foraelder->insertChild(plads, node);
        else
            insertTopLevelItem(plads, node);
    };
    const int ankerPlads = foraelder ? foraelder->indexOfChild(anker) : indexOfTopLevelItem(anker);
    const int antal = foraelder ? foraelder->childCount() : topLevelItemCount();
    switch (mode) {
    case naAdd:
        indsaet(antal);
        break;
    case naAddFirst:
        indsaet(0);
        break;
    case naAddChild:
        anker->addChild(node);
        break;
    case naAddChildFirst:
        anker->insertChild(0, node);
        break;
    case naInsert:
        indsaet(ankerPlads);
        break;
    }
}

// Sorts the top level and then every node with two or more children, by locale collation and
// case-sensitively. The sort is stable, so equal titles keep their order. Items are taken out and
// added back, so the current item is restored afterwards.
void TStruktur::sorterAlle()
{
    QCollator orden{QLocale()};
    orden.setCaseSensitivity(Qt::CaseSensitive);
    const auto sorter = [&orden](QList<QTreeWidgetItem*> noder) {
        std::stable_sort(noder.begin(), noder.end(), [&orden](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return orden.compare(a->text(0), b->text(0)) < 0;
        });
        return noder;
    };
    QTreeWidgetItem* valgt = currentItem();
    QList<QTreeWidgetItem*> top;
    while (topLevelItemCount() > 0)
        top.append(takeTopLevelItem(0));
    addTopLevelItems(sorter(top));
    for (QTreeWidgetItem* node : noderIPreorden()) {
        if (node->childCount() < 2)
            continue;
        node->addChildren(sorter(node->takeChildren()));
    }
    if (valgt)
        setCurrentItem(valgt);
}

// Sorting only marks the tree modified and does not save, even when gem is set. gem alone saves,
// which clears Modified on success. Otherwise the tree is only marked modified.
void TStruktur::efterAendring(bool sorter, bool gem)
{
    if (sorter) {
        sorterAlle();
        Modified = true;
    } else if (gem) {
        GemStruktur();
    } else {
        Modified = true;
    }
}

// Empty text is ignored. The anchor is the current item, or else the first top-level node; in an
// empty tree placer puts the node at the top. The data line is the index in decimal followed by
// Data, so Index 3 and "side" give "3side", and SelectedData later drops the first character.
void TStruktur::NyNode(const QString& Tekst, const QString& Data, int Index, bool sorter, bool gem)
{
    if (Tekst.isEmpty())
        return;
    auto* node = new QTreeWidgetItem;
    node->setText(0, Tekst);
    QTreeWidgetItem* anker = nullptr;
    if (topLevelItemCount() > 0)
        anker = currentItem() ? currentItem() : topLevelItem(0);
    placer(node, anker, Flytmode);
    if (DataOn)
        saetData(node, QString::number(Index) + Data, Index);
    else
        saetBillede(node, -1);
    efterAendring(sorter, gem);
}

// Changes the current item in the same way as NyNode. It does nothing without a current item or
// with empty text.
void TStruktur::RedigerNode(const QString& Tekst, const QString& Data, int Index, bool sorter, bool gem)
{
    QTreeWidgetItem* node = currentItem();
    if (Tekst.isEmpty() || !node)
        return;
    node->setText(0, Tekst);
    if (DataOn)
        saetData(node, QString::number(Index) + Data, Index);
    else
        saetBillede(node, -1);
    efterAendring(sorter, gem);
}

// Moves to the trash the page of the node and of each of its direct children, skipping nodes
// without a data line. Deleting the item then removes its whole sub-tree. NodeUp is cleared
// because it may point into that sub-tree.
void TStruktur::SletNode()
{
    QTreeWidgetItem* node = currentItem();
    if (!node)
        return;
    const auto slet = [this](const QTreeWidgetItem* n) {
        const QString d = nodeData(n);
        if (d.isEmpty())
            return;
        // mid(1) drops the leading icon digit, so "2forside" becomes Infomappe + "forside.html".
        const QString side = Infomappe + d.mid(1) + QStringLiteral(".html");
        if (QFileInfo(side).isFile())
            FileDeleteRB(side);
    };
    for (int i = 0; i < node->childCount(); ++i)
        slet(node->child(i));
    slet(node);
    // A pending drag must not keep a node that goes with this sub-tree.
    for (const QTreeWidgetItem* p = NodeDown; p; p = p->parent()) {
        if (p == node) {
            NodeDown = nullptr;
            MouseDown = false;
            viewport()->unsetCursor();
            break;
        }
    }
    delete node;
    NodeUp = nullptr;
    Modified = true;
}

// Returns null when data is off, when there is no current item or when the node has no data line;
// otherwise it returns the data line without its first character.
QString TStruktur::SelectedData() const
{
    const QTreeWidgetItem* node = currentItem();
    if (!DataOn || !node)
        return QString();
    const QString d = nodeData(node);
    return d.isEmpty() ? QString() : d.mid(1);
}

// The parent's title is joined directly to the node's own title, so parent "A", node "B" and
// extension "txt" give "AB.txt" in Infomappe. A top-level node uses only its own title.
QString TStruktur::InfoFilnavn(const QString& Filefternavn) const
{
    const QTreeWidgetItem* node = currentItem();
    if (!node)
        return QString();
    QString navn;
    if (node->parent())
        navn = node->parent()->text(0);
    navn += node->text(0) + u'.' + Filefternavn;
    return platform::sammen(Infomappe, navn);
}

// Returns the pre-order position of the current item when it is also selected, and -1 for an empty
// tree.
int TStruktur::getTheSelectedIndex() const
{
    const QList<QTreeWidgetItem*> noder = noderIPreorden();
    if (noder.isEmpty())
        return -1;
    for (int i = 0; i < noder.size(); ++i) {
        if (noder[i] == currentItem() && noder[i]->isSelected())
            return i;
    }
    // The walk ends at the last node when none is selected.
    return int(noder.size()) - 1;
}

// Compares the page name from sidenavn exactly with each data line minus its first character. The
// first match in pre-order wins, and nothing is found when DataOn is off.
QTreeWidgetItem* TStruktur::fundetSide(const QString& DataUrl) const
{
    if (!DataOn)
        return nullptr;
    const QString navn = strukturfil::sidenavn(DataUrl);
    for (QTreeWidgetItem* node : noderIPreorden()) {
        const QString d = nodeData(node);
        if (!d.isEmpty() && d.mid(1) == navn)
            return node;
    }
    return nullptr;
}

// Returns true only when the selection actually changed.
bool TStruktur::setSelected(const QString& DataUrl)
{
    QTreeWidgetItem* node = fundetSide(DataUrl);
    if (!node || (currentItem() == node && node->isSelected()))
        return false;
    setCurrentItem(node);
    return true;
}

// Selecting the found node is a side effect of getting its title.
QString TStruktur::getNodeTekst(const QString& DataUrl)
{
    QTreeWidgetItem* node = fundetSide(DataUrl);
    if (!node)
        return QString();
    if (currentItem() != node || !node->isSelected())
        setCurrentItem(node);
    return node->text(0);
}

// A two-press drag. The first press on any node except the first top-level node arms the drag and
// shows a hand cursor, and a press while armed cancels it. A press on empty space leaves the drag
// unarmed.
void TStruktur::MusDown(int X, int Y)
{
    if (MouseDown) {
        MouseDown = false;
        viewport()->unsetCursor();
        return;
    }
    NodeDown = itemAt(X, Y);
    if (NodeDown && NodeDown != topLevelItem(0)) {
        MouseDown = true;
        viewport()->setCursor(Qt::PointingHandCursor);
    }
}

// A release on another node moves NodeDown there and keeps its expanded state and the current
// item. With somGrundnode the node goes first at the top level, and the sub-tree check is skipped.
void TStruktur::MusUp(int X, int Y, bool somGrundnode)
{
    if (!MouseDown)
        return;
    viewport()->unsetCursor();
    MouseDown = false;
    NodeUp = itemAt(X, Y);
    // Releasing on empty space or on the dragged node itself only disarms the drag.
    if (!NodeUp || NodeUp == NodeDown || !NodeDown)
        return;
    // A node cannot move into its own sub-tree.
    for (const QTreeWidgetItem* p = NodeUp; p && !somGrundnode; p = p->parent()) {
        if (p == NodeDown)
            return;
    }
    QTreeWidgetItem* valgt = currentItem();
    // Saved before the node is taken out and applied again after it is inserted.
    const bool udfoldet = NodeDown->isExpanded();
    if (QTreeWidgetItem* foraelder = NodeDown->parent())
        foraelder->takeChild(foraelder->indexOfChild(NodeDown));
    else
        takeTopLevelItem(indexOfTopLevelItem(NodeDown));
    if (somGrundnode)
        insertTopLevelItem(0, NodeDown);
    else
        placer(NodeDown, NodeUp, Flytmode);
    NodeDown->setExpanded(udfoldet);
    if (valgt)
        setCurrentItem(valgt);
    Modified = true;
}

// Returns false when the path is not a regular file; otherwise it returns the trash call's result
// for the absolute path.
bool TStruktur::FileDeleteRB(const QString& AFileName)
{
    if (!QFileInfo(AFileName).isFile())
        return false;
    return platform::flytTilPapirkurv(QFileInfo(AFileName).absoluteFilePath());
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tstruktur.cpp"
