#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

using TObjectProcedure = std::function<void()>;

// The object a shown page calls when the pointer moves over one of its
// elements. The page hands over the element that raised the event (its tag
// and address, and its parent's); member 0 then runs OnEvent.
class TEventObject : public QObject
{
    Q_OBJECT
public:
    static constexpr int S_OK = 0;
    static constexpr int E_NOTIMPL = int(0x80004001);

    explicit TEventObject(TObjectProcedure OnEvent, QObject* ejer = nullptr);

    TObjectProcedure OnEvent() const { return FOnEvent; }
    void setOnEvent(TObjectProcedure p) { FOnEvent = std::move(p); }

    // The element of the last event: "tag", "href", "foraelderTag",
    // "foraelderHref" (addresses already resolved against the page).
    QVariantMap haendelse;

    Q_INVOKABLE int invoke(int medlem, const QVariantMap& kilde);

private:
    TObjectProcedure FOnEvent;
};
