// Catches faults in the observable values everything is bound with: a listener that goes on
// hearing after its subscription has ended, a subscription that outlives its value and then
// touches it, and a delivery that breaks or reorders changes when a listener subscribes,
// unsubscribes, writes or throws while it runs.
#include "core/property.h"

#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace nulajka;

namespace {

// What the listeners heard, as "name:value".
struct Heard
{
    std::vector<std::string> log;
    Property<int>::Listener as(const std::string &name)
    {
        return [this, name](int value) { log.push_back(name + ":" + std::to_string(value)); };
    }
};

using Log = std::vector<std::string>;

} // namespace

class TestCore : public QObject
{
    Q_OBJECT

private slots:
    void listenersHearChangesWhileSubscribed()
    {
        Property<int> value(1);
        Heard heard;
        Subscription a = value.observe(heard.as("a"));
        Subscription b = value.observe(heard.as("b"));
        value = 1; // no change
        value = 2;
        QCOMPARE(heard.log, (Log { "a:2", "b:2" }));

        Subscription moved = std::move(a); // still listening, once
        value = 3;
        b.reset();
        value = 4;
        b = value.observe(heard.as("b2"));
        b = value.observe(heard.as("b3")); // ends b2
        value = 5;
        {
            const Subscription c = value.observe(heard.as("c"));
        }
        value = 6;
        QCOMPARE(
            heard.log, (Log { "a:2", "b:2", "a:3", "b:3", "a:4", "a:5", "b3:5", "a:6", "b3:6" }));
    }

    void subscriptionMayOutliveItsValue()
    {
        auto value = std::make_unique<Property<int>>(0);
        int calls = 0;
        Subscription subscription = value->observe([&](int) { ++calls; });
        *value = 1;
        value.reset();
        subscription.reset(); // the value is gone: nothing to end, nothing touched
        QCOMPARE(calls, 1);
    }

    void rangedValueReportsWhatItHolds()
    {
        RangedInt clock(0, 20, 25);
        QCOMPARE(clock.get(), 20);
        Heard heard;
        const Subscription watch = clock.observe(heard.as("clock"));
        clock = 21; // still 20: no change
        clock = -4;
        clock = clock + 1;
        QCOMPARE(heard.log, (Log { "clock:0", "clock:1" }));
    }

    // A write made while a change is delivered is delivered after it, to everyone, so that
    // every listener hears the changes in the order they were made and ends on the last.
    void writeDuringDeliveryComesAfterIt()
    {
        Property<int> value(0);
        Heard heard;
        std::vector<int> seenByLast;
        const Subscription first = value.observe([&](int v) {
            heard.log.push_back("first:" + std::to_string(v));
            if (v == 1)
                value = 2;
        });
        const Subscription last = value.observe([&](int v) {
            heard.log.push_back("last:" + std::to_string(v));
            seenByLast.push_back(value.get());
        });
        value = 1;
        QCOMPARE(heard.log, (Log { "first:1", "last:1", "first:2", "last:2" }));
        QCOMPARE(seenByLast, (std::vector<int> { 2, 2 })); // get() is always the latest
        QCOMPARE(value.get(), 2);
    }

    void subscribingDuringDeliveryHearsTheNextChange()
    {
        Property<int> value(0);
        Heard heard;
        std::vector<Subscription> added;
        const Subscription adder = value.observe([&](int v) {
            // Enough new listeners to make the list grow under the delivery.
            for (int i = 0; i < 50; ++i)
                added.push_back(value.observe(heard.as("new" + std::to_string(v))));
        });
        value = 1;
        QVERIFY(heard.log.empty());
        added.resize(1);
        value = 2;
        QCOMPARE(heard.log, (Log { "new1:2" }));
    }

    void unsubscribingDuringDeliveryStopsAtOnce()
    {
        Property<int> value(0);
        Heard heard;
        Subscription second;
        Subscription self;
        const Subscription first = value.observe([&](int v) {
            heard.log.push_back("first:" + std::to_string(v));
            second.reset();
        });
        second = value.observe(heard.as("second"));
        self = value.observe([&](int v) {
            self.reset(); // ends itself while it runs
            heard.log.push_back("self:" + std::to_string(v));
        });
        value = 1;
        value = 2;
        QCOMPARE(heard.log, (Log { "first:1", "self:1", "first:2" }));
    }

    void throwingListenerEndsTheDeliveryButNotTheValue()
    {
        Property<int> value(0);
        Heard heard;
        bool fail = true;
        const Subscription thrower = value.observe([&](int v) {
            heard.log.push_back("thrower:" + std::to_string(v));
            if (v == 1)
                value = 5; // written during the delivery, lost with it
            if (fail)
                throw std::runtime_error("listener failed");
        });
        const Subscription after = value.observe(heard.as("after"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, value = 1);
        QCOMPARE(value.get(), 5);
        fail = false;
        value = 6;
        QCOMPARE(heard.log, (Log { "thrower:1", "thrower:6", "after:6" }));
    }
};

QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
