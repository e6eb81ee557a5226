#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The two text files of an information structure, read and written without a
// window: the structure file (one node per line in pre-order, its level as
// leading TABs, then its title) and the data file (one line per node: the
// icon digit and the page name).
namespace strukturfil {

struct TNode
{
    int niveau = 0;
    QString titel;
};

struct TStrukturLaesning
{
    QList<TNode> noder;
    // Line number (1-based) of a line that jumped two or more levels deeper
    // than the node before it; reading stopped there. 0 when all was read.
    int fejlLinje = 0;
};

// Places each line by comparing its level with the node made from the line
// before. Every leading TAB or space counts as one level. Blank lines are
// passed over, so a trailing empty line or a stray empty line in the middle
// never becomes a nameless node.
TStrukturLaesning laesStruktur(const QStringList& linjer);

// The line of one node: `niveau` TABs, then the title.
QString strukturLinje(int niveau, const QString& titel);

struct TData
{
    int index = 0;   // icon, 0 to 9
    QString linje;   // the whole data line, icon digit first
    QString navn() const { return linje.mid(1); }
};

// The data of a node from its data line. A missing or empty line gives "0"
// and the node's title, as a newly created data file would; a line that does
// not begin with a digit gets icon 0 and keeps the whole line as page name.
TData laesData(const QString* linje, const QString& titel);

// A page address reduced to its file name without folder and extension;
// "\", "/" and ":" all separate folders.
QString sidenavn(const QString& adresse);

} // namespace strukturfil
