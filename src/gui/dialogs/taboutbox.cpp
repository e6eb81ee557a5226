#include "dialogs/taboutbox.h"

#include "vinduer/beskeder.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // Only a title bar and a close button; with the customize hint set, the minimize and maximize
    // buttons are left out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont skrift(QStringLiteral("MS Sans Serif"));
    skrift.setStyleHint(QFont::SansSerif);
    // A pixel size rather than a point size, so the text keeps the same pixel height as the fixed
    // dialog size.
    skrift.setPixelSize(11);
    setFont(skrift);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(32, 32);
    ProductName = new QLabel(QStringLiteral("Product Name"), Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    Version = new QLabel(QStringLiteral("Version"), Panel1);
    Version->setObjectName(QStringLiteral("Version"));
    Copyright = new QLabel(QStringLiteral("Copyright"), Panel1);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Comments = new QLabel(QStringLiteral("Comments"), Panel1);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setWordWrap(true);

    auto* gitter = new QGridLayout(Panel1);
    gitter->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignTop);
    gitter->addWidget(ProductName, 0, 1);
    gitter->addWidget(Version, 1, 1);
    gitter->addWidget(Copyright, 2, 0, 1, 2);
    gitter->addWidget(Comments, 3, 0, 1, 2);
    // The empty row 4 takes all spare height, so the labels stay packed at the top of the panel.
    gitter->setRowStretch(4, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(platform::mrOk); });

    auto* hele = new QVBoxLayout(this);
    hele->addWidget(Panel1, 1);
    hele->addWidget(OKButton, 0, Qt::AlignHCenter);
    setFixedSize(298, 232);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_taboutbox.cpp"
