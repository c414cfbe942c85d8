#pragma once

#include "app/identity.h"
#include "framework/application.h"

#include <QTemporaryDir>
#include <QTest>

namespace nulajka::testing {

// Fresh, empty folders for the XDG data, cache and config homes, removed at the end: where the
// web engine would keep anything on disk.
class PrivateXdgHomes
{
public:
    PrivateXdgHomes()
    {
        for (const char *variable : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME" })
            qputenv(variable, (home_.path() + u'/' + QLatin1String(variable)).toUtf8());
    }

private:
    QTemporaryDir home_;
};

struct NoPreparation
{
};

} // namespace nulajka::testing

// main() for a QtTest class that runs in the program's Application. `Prepare` is made first and
// kept to the end: what the test needs before the application exists (its environment).
#define NULAJKA_TEST_MAIN_PREPARED(TestClass, Prepare)                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        [[maybe_unused]] Prepare prepared;                                                         \
        nulajka::Application application(argc, argv, nulajka::programIdentity());                  \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#define NULAJKA_TEST_MAIN(TestClass)                                                               \
    NULAJKA_TEST_MAIN_PREPARED(TestClass, nulajka::testing::NoPreparation)
