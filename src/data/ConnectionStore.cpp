#include "ConnectionStore.h"

#include "data/Connection.h"

#include <QCoreApplication>

namespace {

// Never destroyed at exit: the connections it holds are closed while the
// application object still exists, before Qt's own statics go.
ConnectionStore &g_store = *new ConnectionStore;

void closeConnections()
{
    g_store.main.reset();
    g_store.server.reset();
}

} // namespace

ConnectionStore &connectionStore()
{
    static const bool registered = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(closeConnections);
        return true;
    }();
    Q_UNUSED(registered);
    return g_store;
}

std::shared_ptr<Connection> mainConnection()
{
    return connectionStore().main;
}
