#include "MariaDbServer.h"
#include "ShopDay.h"
#include "TempDatabase.h"

#include "app/Startup.h"
#include "data/Connection.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("tirvalo");
const QString kPassword = QStringLiteral("sandi-server");
const QString kDatabase = QStringLiteral("NamaDatabase");

} // namespace

// The shop's day on the test's own MariaDB server, from a workstation set to the server
// kind whose database does not exist yet.
class TestServerShopDay : public ShopDayTest
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    // The program folder and the per-user settings stay out of the real ones.
    std::unique_ptr<TempDatabase> m_folder;

protected:
    void startOnEmptyDatabase() override
    {
        QString error;
        QVERIFY2(m_server.runAsRoot({QStringLiteral("DROP DATABASE IF EXISTS ") + kDatabase},
                                    &error),
                 qPrintable(error));
        useServerKind(m_server, kUser, kPassword, kDatabase);
        setStartupScreens(nullptr);
        // As the start does for the server kind: the database, its tables, the login.
        ConnectMySqlAndPrepare();
        const auto open = mainConnection();
        QVERIFY(open && open->isOpen());
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
        m_folder = std::make_unique<TempDatabase>();
        beginDay();
    }

    void cleanupTestCase()
    {
        endDay();
        m_folder.reset();
        m_server.stop();
    }
};

QTEST_MAIN(TestServerShopDay)
#include "tst_servershopday.moc"
