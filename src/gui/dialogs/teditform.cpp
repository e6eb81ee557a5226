#include "dialogs/teditform.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

Teditform* editform = nullptr;

Teditform::Teditform(QWidget* ejer)
    : QWidget(ejer, Qt::Window)
{
    setObjectName(QStringLiteral("editform"));
    setWindowTitle(QStringLiteral("editform"));
    RE = new QPlainTextEdit(this);
    RE->setObjectName(QStringLiteral("RE"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(RE);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_teditform.cpp"
