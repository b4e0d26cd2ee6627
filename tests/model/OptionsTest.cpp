/*
 * Checks the option table and the Options model built on it. Every row's default must be accepted
 * by its own row, section plus key must be unique without regard to case, and the count must match
 * kOptionCount. A new Options holds every default, and set returns false for a refused value and
 * emits changed, with the option and its new value, only when the value really changes.
 */
#include "model/Options.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace tw;

class OptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyOptionHasOneRowWithAKeyOfItsOwn()
    {
        QSet<QString> keys;
        for (const OptionRow& row : OptionTable()) {
            QVERIFY(Accepts(row, row.defaultValue));
            const QString key = QString::fromLatin1(row.section) + QLatin1Char('/') + QString::fromLatin1(row.key);
            // The store compares keys without regard to case.
            QVERIFY2(!keys.contains(key.toLower()), qPrintable(key));
            keys.insert(key.toLower());
        }
        // With no duplicate let through above, equal sizes mean exactly kOptionCount rows.
        QCOMPARE(keys.size(), kOptionCount);
    }

    void startsAtTheDefaults()
    {
        Options options;
        for (const OptionRow& row : OptionTable())
            QCOMPARE(options.value(row.option), row.defaultValue);
        QVERIFY(options.isOn(Option::Stick));
        QVERIFY(!options.isOn(Option::OnTop));
        QCOMPARE(options.value(Option::Transparency), 4);
        QCOMPARE(options.value(Option::Zoom), 13);
    }

    void aSetSignalsOnceTheSameValueNothingAndABadValueIsRefused_data()
    {
        QTest::addColumn<Option>("option");
        QTest::addColumn<int>("good");
        QTest::addColumn<int>("bad");
        QTest::newRow("on/off") << Option::OnTop << 1 << 2;
        // Zoom takes 0 to 25, so each end is tried beside the first value outside it.
        QTest::newRow("zoom past the list") << Option::Zoom << 25 << 26;
        QTest::newRow("zoom below it") << Option::Zoom << 0 << -1;
        // Average refuses 4 even though it takes 9.
        QTest::newRow("average 4") << Option::Average << 9 << 4;
        QTest::newRow("scheme") << Option::Scheme << 5 << 6;
        QTest::newRow("transparency") << Option::Transparency << 0 << 5;
    }
    void aSetSignalsOnceTheSameValueNothingAndABadValueIsRefused()
    {
        QFETCH(Option, option);
        QFETCH(int, good);
        QFETCH(int, bad);
        Options options;
        QSignalSpy changed(&options, &Options::changed);
        QVERIFY(options.set(option, good));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].value<Option>(), option);
        QCOMPARE(changed[0][1].toInt(), good);
        // Setting the same value again still returns true but sends no signal.
        QVERIFY(options.set(option, good));
        QCOMPARE(changed.count(), 1);
        // A refused set returns false, sends nothing and keeps the good value.
        QVERIFY(!options.set(option, bad));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(options.value(option), good);
    }
};

QTEST_GUILESS_MAIN(OptionsTest)
#include "OptionsTest.moc"
