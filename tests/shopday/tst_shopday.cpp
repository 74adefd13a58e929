#include "ShopDay.h"
#include "TempDatabase.h"

#include "app/StartupScreensImpl.h"

#include <QtTest>

// The shop's day on a database file of its own, from its first start on.
class TestShopDay : public ShopDayTest
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;

protected:
    void startOnEmptyDatabase() override
    {
        // An empty file: the login's start makes the schema and asks for the first operator.
        QVERIFY(m_temp->open());
        RealStartupScreens().showLogin();
    }

private slots:
    void initTestCase()
    {
        m_temp = std::make_unique<TempDatabase>();
        beginDay();
    }

    void cleanupTestCase()
    {
        endDay();
        m_temp.reset();
    }
};

QTEST_MAIN(TestShopDay)
#include "tst_shopday.moc"
