#include "information/teventobject.h"

TEventObject::TEventObject(TObjectProcedure OnEvent, QObject* ejer)
    : QObject(ejer)
    , FOnEvent(std::move(OnEvent))
{
}

int TEventObject::invoke(int medlem, const QVariantMap& kilde)
{
    if (medlem != 0)
        return E_NOTIMPL;
    haendelse = kilde;
    if (FOnEvent)
        FOnEvent();
    return S_OK;
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_teventobject.cpp"
