/*
 * Tests the settings store that keeps sections of key and value text in one per-user INI file.
 * init empties the temporary folder before every test, so each test builds its stores on a path
 * whose folder does not exist yet. The tests check the exact bytes written, what reads return, the
 * reported file state, how damaged or blocked files are handled, the permission modes of folders
 * and file, and what happens when writers run in parallel processes or are killed. The helpers in
 * the anonymous namespace read and write raw bytes, list moved-aside copies, read permission modes
 * and scope the umask.
 */
#include "platform/qt/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using tw::platform::IniSettingsStore;
using FileState = IniSettingsStore::FileState;

namespace {

// Returns the file's bytes, or an empty array when it cannot be opened, so a missing file compares
// equal to empty content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes verbatim over any earlier content. QVERIFY and QCOMPARE here return only from
// this helper, so a failure is recorded but the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Lists entries whose names start with "settings.ini.corrupt-". Folders and system entries such as
// pipes are included because the damaged thing moved aside may be a folder or a pipe rather than a
// regular file.
QStringList CorruptCopies(const QString& directory)
{
    return QDir(directory).entryList(
        { QStringLiteral("settings.ini.corrupt-*") }, QDir::Files | QDir::Dirs | QDir::System);
}

// Returns the permission bits of the path, links followed, including setuid, setgid and sticky
// bits.
unsigned ModeOf(const QString& path)
{
    struct stat info { };
    // When stat fails it returns 0xFFFF. No mask with 07777 (at most 4095) can give that value, so
    // a missing path never matches an expected mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFFu;
}

// Sets the process's umask for as long as it lives.
class UmaskScope {
public:
    // umask returns the previous mask; it is kept so the destructor can put it back.
    explicit UmaskScope(mode_t mask)
        : m_saved(::umask(mask))
    {
    }
    ~UmaskScope() { ::umask(m_saved); }
    // Copying is deleted so that only one object restores the saved mask.
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_saved;
};

} // namespace

class IniSettingsStoreTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The settings file sits one folder below the temporary directory. init does not create that
    // folder, so each test starts with neither folder nor file.
    QString m_path;

private Q_SLOTS:
    // Runs before every test slot.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // removeRecursively deletes the folder itself, so mkpath recreates it. This way files,
        // links, pipes and corrupt copies never carry over from one test to the next.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_path = m_dir.filePath(QStringLiteral("tintwise-color-picker/settings.ini"));
    }

    // With no file present, reads return the given defaults. Reading alone must create neither the
    // folder nor the file, and fileState reports Missing.
    void aFirstStartReadsDefaultsAndWritesNothing()
    {
        IniSettingsStore store(m_path);
        QCOMPARE(
            store.read(QStringLiteral("Main"), QStringLiteral("newzoom"), QStringLiteral("13")), QStringLiteral("13"));
        QCOMPARE(store.readBool(QStringLiteral("Main"), QStringLiteral("cross"), true), true);
        QCOMPARE(store.readInt(QStringLiteral("Main"), QStringLiteral("scheme"), 0), 0);
        QCOMPARE(store.fileState(), FileState::Missing);
        QVERIFY(!QFile::exists(m_path));
    }

    // The expected text shows the stored forms. Booleans are written as "True" and "False".
    // Sections appear in the order they were first written, keys in write order, with one empty
    // line between sections and a final newline. apply writes several typed settings to one
    // section in a single call.
    void writesSectionsWithTheStoredTextForms()
    {
        IniSettingsStore store(m_path);
        QVERIFY(store.writeBool(QStringLiteral("Main"), QStringLiteral("stick"), true));
        QVERIFY(store.write(QStringLiteral("History"), QStringLiteral("1"), QStringLiteral("255")));
        QVERIFY(store.apply(QStringLiteral("Main"),
            { tw::platform::IntSetting(QStringLiteral("scheme"), 3),
                tw::platform::BoolSetting(QStringLiteral("grid"), false) }));
        QVERIFY(store.write(QStringLiteral("HTML"), QStringLiteral("num"), QStringLiteral("1")));
        QCOMPARE(ReadAll(m_path),
            QByteArray("[Main]\nstick=True\nscheme=3\ngrid=False\n\n[History]\n1=255\n\n[HTML]\nnum=1\n"));
        QCOMPARE(store.fileState(), FileState::Valid);
    }

    // Section and key names match regardless of letter case. A later write spelled differently
    // updates the existing entry without renaming it, and removeKey matches the same way.
    void keysAndSectionsIgnoreLetterCase()
    {
        IniSettingsStore store(m_path);
        QVERIFY(store.writeBool(QStringLiteral("Main"), QStringLiteral("cbocodes-3"), false));
        QCOMPARE(store.read(QStringLiteral("main"), QStringLiteral("cboCodes-3")), QStringLiteral("False"));
        QVERIFY(store.writeBool(QStringLiteral("MAIN"), QStringLiteral("CBOCODES-3"), true));
        // One value, kept under the spelling it was first written with.
        QCOMPARE(ReadAll(m_path), QByteArray("[Main]\ncbocodes-3=True\n"));
        QVERIFY(store.removeKey(QStringLiteral("Main"), QStringLiteral("CboCodes-3")));
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("cbocodes-3"), QStringLiteral("none")),
            QStringLiteral("none"));
    }

    // Each row holds a key or value that a plain INI line could not hold as it stands: blanks at
    // the ends, backslashes, line breaks, characters that open sections or comments, '=' inside a
    // key, non-Latin and supplementary-plane characters, or a trailing no-break space.
    void anyTextReadsBackExactly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("empty value") << "Cap"
                                     << "";
        QTest::newRow("blanks at both ends") << "Cap"
                                             << "  Tintwise Color Picker ";
        QTest::newRow("path with backslashes") << "Cmd"
                                               << R"(C:\x41\new\\share)";
        QTest::newRow("line breaks and tab") << "Cmd"
                                             << "one\ntwo\r\nthree\tfour";
        QTest::newRow("format characters") << "Cmd"
                                           << "[Main]\n;not a comment\n#nor this\na=b";
        QTest::newRow("non-Latin text") << "Cmd"
                                        << "/home/ñandú/カラー 🎨.tcpc";
        QTest::newRow("no-break space at the end") << "Cmd" << QString::fromUtf8("x\u00a0");
        QTest::newRow("key with = and brackets") << "a=b[c]"
                                                 << "1";
        QTest::newRow("key that looks like a section") << "[Main]"
                                                       << "2";
        QTest::newRow("key that looks like a comment") << ";k"
                                                       << "3";
        QTest::newRow("key with blanks at the ends") << " k "
                                                     << "4";
    }
    // The value is written between two neighbours, and the writer is destroyed before a fresh
    // store reads it, so the value comes from the file, not from memory. The neighbours show that
    // an escaped value neither swallows nor breaks the lines around it.
    void anyTextReadsBackExactly()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        {
            IniSettingsStore writer(m_path);
            QVERIFY(writer.write(QStringLiteral("Main"), QStringLiteral("before"), QStringLiteral("x")));
            QVERIFY(writer.write(QStringLiteral("Main"), key, value));
            QVERIFY(writer.write(QStringLiteral("Main"), QStringLiteral("after"), QStringLiteral("y")));
        }
        IniSettingsStore reader(m_path);
        QCOMPARE(reader.read(QStringLiteral("Main"), key, QStringLiteral("<missing>")), value);
        QCOMPARE(reader.read(QStringLiteral("Main"), QStringLiteral("before")), QStringLiteral("x"));
        QCOMPARE(reader.read(QStringLiteral("Main"), QStringLiteral("after")), QStringLiteral("y"));
        QCOMPARE(reader.fileState(), FileState::Valid);
    }

    void readsAFileEditedByHand()
    {
        QDir().mkpath(QFileInfo(m_path).path());
        // The text starts with a UTF-8 byte-order mark and uses CRLF line ends. It has ';' and '#'
        // comment lines, blanks around names and inside brackets, a repeated key, and Main split
        // into two sections spelled differently.
        WriteAll(m_path,
            "\xEF\xBB\xBF; written by hand\r\n[Main]\r\n  stick = False  \r\n# a note\r\nCmd=C:\\tmp\\a.tcpc\r\n"
            "top=True\r\ntop=False\r\n\r\n[ History ]\r\n1=255\r\n[main]\r\nhigh=True\r\n");
        IniSettingsStore store(m_path);
        QCOMPARE(store.fileState(), FileState::Valid);
        // Blanks around a hand-written value are trimmed, while its backslashes are kept
        // literally.
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("stick")), QStringLiteral("False"));
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("Cmd")), QStringLiteral("C:\\tmp\\a.tcpc"));
        // Of the two "top" lines the later one counts, so the value is False.
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("top")), QStringLiteral("False"));
        // "high" comes from the later "[main]" section, which merges into Main.
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("high")), QStringLiteral("True"));
        QCOMPARE(store.read(QStringLiteral("History"), QStringLiteral("1")), QStringLiteral("255"));
    }

    // A file near the size limit, with tens of thousands of keys in hundreds of sections, some repeated and in
    // other letter cases, reads as a small one does: the last value of a key counts, sections merge.
    void aLargeFileWithManyKeysReadsWhole()
    {
        // 400 sections of 100 keys each make 40,000 keys. Each value is section*1000+key, so
        // S399/key99 reads 399099 and S0/key0 reads 0.
        QByteArray text;
        for (int section = 0; section < 400; ++section) {
            text += "[S" + QByteArray::number(section) + "]\n";
            for (int key = 0; key < 100; ++key)
                text += "key" + QByteArray::number(key) + "=" + QByteArray::number(section * 1000 + key) + "\n";
        }
        // Repeats section S7 in lower case, overriding key5 and adding a new key.
        text += "[s7]\nKEY5=changed\nadded=yes\n";
        // Keeps the fixture below the size limit; the damaged-file rows show that a file of at
        // least that size reads as Corrupt.
        QVERIFY(text.size() < IniSettingsStore::kMaxFileSize);
        QDir().mkpath(QFileInfo(m_path).path());
        WriteAll(m_path, text);
        IniSettingsStore store(m_path);
        QCOMPARE(store.fileState(), FileState::Valid);
        QCOMPARE(store.read(QStringLiteral("S0"), QStringLiteral("key0")), QStringLiteral("0"));
        QCOMPARE(store.read(QStringLiteral("s399"), QStringLiteral("Key99")), QStringLiteral("399099"));
        QCOMPARE(store.read(QStringLiteral("S7"), QStringLiteral("key5")), QStringLiteral("changed"));
        QCOMPARE(store.read(QStringLiteral("S7"), QStringLiteral("added")), QStringLiteral("yes"));
        QCOMPARE(
            store.read(QStringLiteral("S7"), QStringLiteral("key100"), QStringLiteral("none")), QStringLiteral("none"));
        // A write keeps every key and the reads follow it.
        QVERIFY(store.write(QStringLiteral("S200"), QStringLiteral("key1"), QStringLiteral("new")));
        QCOMPARE(store.read(QStringLiteral("s200"), QStringLiteral("KEY1")), QStringLiteral("new"));
        // A fresh store reads the rewritten file, which shows the write kept the keys of untouched
        // sections.
        QCOMPARE(
            IniSettingsStore(m_path).read(QStringLiteral("S398"), QStringLiteral("key98")), QStringLiteral("398098"));
    }

    void anEscapedSurrogateIsKeptAsWrittenAndSavedBackUnchanged()
    {
        QDir().mkpath(QFileInfo(m_path).path());
        // The file holds a lone low-surrogate escape, a high/low pair and an escaped section name.
        WriteAll(m_path, "[Main]\nlone=\\uDDDD\npair=\\uD83D\\uDE00\n[\\ud800]\nk=v\n");
        {
            IniSettingsStore store(m_path);
            // An escape that is not a valid character is returned as its six literal characters,
            // not decoded.
            QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("lone")), QStringLiteral("\\uDDDD"));
            // Writing another key must save the escaped lines back byte for byte, so the reader
            // below still finds a Valid file.
            QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("other"), QStringLiteral("x")));
        }
        IniSettingsStore reader(m_path);
        QCOMPARE(reader.fileState(), FileState::Valid);
        QCOMPARE(reader.read(QStringLiteral("Main"), QStringLiteral("lone")), QStringLiteral("\\uDDDD"));
        // Even the well-formed pair is returned as its twelve written characters.
        QCOMPARE(reader.read(QStringLiteral("Main"), QStringLiteral("pair")), QStringLiteral("\\uD83D\\uDE00"));
        QCOMPARE(reader.read(QStringLiteral("\\ud800"), QStringLiteral("k")), QStringLiteral("v"));
    }

    void removesKeysSectionsAndEverything()
    {
        IniSettingsStore store(m_path);
        // apply also takes plain key/value pairs.
        QVERIFY(store.apply(QStringLiteral("History"),
            { { QStringLiteral("1"), QStringLiteral("255") }, { QStringLiteral("2"), QStringLiteral("0") } }));
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("x")));
        QVERIFY(store.removeKey(QStringLiteral("History"), QStringLiteral("1")));
        QCOMPARE(store.read(QStringLiteral("History"), QStringLiteral("2")), QStringLiteral("0"));
        // The section is matched regardless of case, so the file keeps only Main.
        QVERIFY(store.removeSection(QStringLiteral("history")));
        QCOMPARE(ReadAll(m_path), QByteArray("[Main]\nCap=x\n"));
        // Removing what is not there succeeds and changes nothing.
        QVERIFY(store.removeSection(QStringLiteral("History")));
        QVERIFY(store.removeKey(QStringLiteral("Main"), QStringLiteral("none")));
        // removeAll deletes the file itself, and later reads fall back to defaults.
        QVERIFY(store.removeAll());
        QVERIFY(!QFile::exists(m_path));
        QCOMPARE(
            store.read(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("gone")), QStringLiteral("gone"));
    }

    // Two stores share one path. A read notices another store's write at once, with no reload
    // call.
    void seesWhatAnotherStoreWroteAtOnce()
    {
        IniSettingsStore mine(m_path);
        IniSettingsStore other(m_path);
        QVERIFY(other.write(QStringLiteral("Main"), QStringLiteral("Cmd"), QStringLiteral("start")));
        QCOMPARE(mine.read(QStringLiteral("Main"), QStringLiteral("Cmd")), QStringLiteral("start"));
        // Same size, same key, many times within one tick of the file system's clock: every change is seen.
        for (int i = 0; i < 200; ++i) {
            // Every value is one digit, so the file's size never changes. Two hundred quick writes
            // fall within one timestamp tick, yet each read must see the latest value.
            const QString value = QString::number(i % 10);
            QVERIFY(other.write(QStringLiteral("Main"), QStringLiteral("Cmd"), value));
            QCOMPARE(mine.read(QStringLiteral("Main"), QStringLiteral("Cmd")), value);
        }
        // A write of one store keeps the keys the other wrote since its last read.
        QVERIFY(other.write(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("1")));
        // mine has not read since other wrote "a". Its write must merge with what is on disk
        // rather than overwrite it with a stale copy.
        QVERIFY(mine.write(QStringLiteral("Main"), QStringLiteral("b"), QStringLiteral("2")));
        QCOMPARE(other.read(QStringLiteral("Main"), QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(other.read(QStringLiteral("Main"), QStringLiteral("b")), QStringLiteral("2"));
    }

    void aDamagedFileReadsAsDefaultsAndIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The state is kept as an int, so the column needs no metatype for FileState.
        QTest::addColumn<int>("expectedState");
        const auto corrupt = static_cast<int>(FileState::Corrupt);
        // Rows from here to the oversize one must read as Corrupt: bytes that are not UTF-8, a
        // multibyte character cut at the end, a NUL, a line without '=', a key before any section,
        // an unclosed bracket, or an empty key.
        QTest::newRow("not UTF-8") << QByteArray("[Main]\nCap=\xff\xfe\x80\n") << corrupt;
        QTest::newRow("a character cut at the end") << QByteArray("[Main]\nCap=caf\xC3") << corrupt;
        QTest::newRow("NUL byte") << QByteArray("[Main]\nCap=a\0b\n", 15) << corrupt;
        QTest::newRow("line without =") << QByteArray("[Main]\nstick True\n") << corrupt;
        QTest::newRow("key before any section") << QByteArray("stick=True\n[Main]\n") << corrupt;
        QTest::newRow("section not closed") << QByteArray("[Main\nstick=True\n") << corrupt;
        QTest::newRow("empty key") << QByteArray("[Main]\n=True\n") << corrupt;
        // kMaxFileSize bytes of 'a' plus the header and newline exceed the limit by eleven bytes.
        QTest::newRow("larger than any settings file")
            << QByteArray("[Main]\nx=") + QByteArray(IniSettingsStore::kMaxFileSize, 'a') + "\n"
            << corrupt;
        // No file to read: a folder, or a pipe nobody writes to, which must not hold the start.
        QTest::newRow("a folder in its place") << QByteArray("folder") << static_cast<int>(FileState::Unreadable);
        QTest::newRow("a pipe in its place") << QByteArray("pipe") << static_cast<int>(FileState::Unreadable);
    }
    void aDamagedFileReadsAsDefaultsAndIsKeptAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expectedState);
        // The flag is true for both the folder and the pipe rows. Opening a pipe that has no
        // writer would block in ReadAll, so the pipe is never read here either.
        const bool folder = expectedState == static_cast<int>(FileState::Unreadable);
        QDir().mkpath(QFileInfo(m_path).path());
        // "folder" and "pipe" are markers for what to put in the file's place, not file text.
        if (content == "folder")
            QVERIFY(QDir().mkpath(m_path));
        else if (content == "pipe")
            QVERIFY(::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0);
        else
            WriteAll(m_path, content);

        // For the pipe, the constructor must return rather than wait for a writer.
        IniSettingsStore store(m_path);
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("stick"), QStringLiteral("default")),
            QStringLiteral("default"));
        QCOMPARE(static_cast<int>(store.fileState()), expectedState);
        // Reading leaves the damaged file exactly as it was.
        if (!folder)
            QCOMPARE(ReadAll(m_path), content);

        // The first write starts a new file and keeps the damaged one under another name.
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cmd"), QStringLiteral("new")));
        // The new file starts from empty settings, not from the damaged content.
        QCOMPARE(ReadAll(m_path), QByteArray("[Main]\nCmd=new\n"));
        const QStringList copies = CorruptCopies(QFileInfo(m_path).path());
        QCOMPARE(copies.size(), 1);
        // movedAsidePath names the one copy kept aside. For a file, that copy holds the original
        // bytes unchanged.
        QCOMPARE(store.movedAsidePath(), QFileInfo(m_path).path() + u'/' + copies[0]);
        if (!folder)
            QCOMPARE(ReadAll(store.movedAsidePath()), content);
        QCOMPARE(store.fileState(), FileState::Valid);
    }

    void aWriteThatCannotBeStoredLeavesEverythingAsItWas()
    {
        IniSettingsStore store(m_path);
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("kept")));
        const QByteArray before = ReadAll(m_path);
        // Larger than the store would read back: refused as a whole, batch included.
        QVERIFY(!store.apply(QStringLiteral("Main"),
            { { QStringLiteral("Cap"), QStringLiteral("changed") },
                { QStringLiteral("huge"), QString(IniSettingsStore::kMaxFileSize, u'x') } }));
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("Cap")), QStringLiteral("kept"));
        QCOMPARE(
            store.read(QStringLiteral("Main"), QStringLiteral("huge"), QStringLiteral("none")), QStringLiteral("none"));
        QCOMPARE(ReadAll(m_path), before);
    }

    void aFileThatCannotBeWrittenFailsTheWrite()
    {
        // The superuser ignores permission bits, so the write would succeed and the test would
        // mean nothing.
        if (::geteuid() == 0)
            QSKIP("the superuser may write into any folder");
        IniSettingsStore store(m_path);
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("kept")));
        const QString folder = QFileInfo(m_path).path();
        // Owner read and execute only: no new file can be created in the folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool written = store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("changed")).ok();
        // Permissions are restored before any check, so that a failing QVERIFY, which returns at
        // once, cannot leave the folder undeletable.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("Cap")), QStringLiteral("kept"));
    }

    // Each row puts something in the way of a write: where it sits (relative to the temporary folder) and the
    // error it gives. The path of the store is "app/settings.ini" unless the row names another.
    void aFailedWriteSaysWhereAndWhy_data()
    {
        // storePath is relative to the temporary folder. fileInTheWay is a regular file put where
        // a folder is needed. madeReadOnly is changed after a first successful write. failingPath
        // is the path the failure text must name, and error is the expected errno.
        QTest::addColumn<QString>("storePath");
        QTest::addColumn<QString>("fileInTheWay");
        QTest::addColumn<QString>("madeReadOnly");
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<int>("error");
        QTest::newRow("the folder is a file") << "app/settings.ini"
                                              << "app"
                                              << ""
                                              << "app" << ENOTDIR;
        QTest::newRow("a folder above it is a file") << "cfg/app/settings.ini"
                                                     << "cfg"
                                                     << ""
                                                     << "cfg" << ENOTDIR;
        QTest::newRow("the folder is read-only") << "app/settings.ini"
                                                 << ""
                                                 << "app"
                                                 << "app" << EACCES;
        QTest::newRow("the file is read-only") << "app/settings.ini"
                                               << ""
                                               << "app/settings.ini"
                                               << "app/settings.ini" << EACCES;
    }
    // The failure text is expected to be the absolute failing path, ": ", then strerror's text.
    // For example, when app is a file, creating app/settings.ini fails with ENOTDIR and the text
    // names app.
    void aFailedWriteSaysWhereAndWhy()
    {
        QFETCH(QString, storePath);
        QFETCH(QString, fileInTheWay);
        QFETCH(QString, madeReadOnly);
        QFETCH(QString, failingPath);
        QFETCH(int, error);
        // Only the rows that rely on permission modes are skipped for the superuser; the ENOTDIR
        // rows still run.
        if (!madeReadOnly.isEmpty() && ::geteuid() == 0)
            QSKIP("the superuser may write whatever the modes say");
        const QDir root(m_dir.path());
        IniSettingsStore store(root.filePath(storePath));
        if (!fileInTheWay.isEmpty())
            WriteAll(root.filePath(fileInTheWay), "not a folder");
        const QString readOnly = root.filePath(madeReadOnly);
        if (!madeReadOnly.isEmpty()) {
            // The first write creates the folder and file so there is something to make read-only:
            // 0500 for a folder, 0400 for the file.
            QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("kept")));
            QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), QFileInfo(readOnly).isDir() ? 0500 : 0400) == 0);
        }

        const tw::platform::Done refused
            = store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("changed"));
        QVERIFY(!refused);
        QCOMPARE(refused.failure().text(),
            root.filePath(failingPath) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
        QCOMPARE(refused.failure().error, error);
        // A refused write also leaves the value in memory unchanged.
        if (!madeReadOnly.isEmpty())
            QCOMPARE(store.read(QStringLiteral("Main"), QStringLiteral("Cap")), QStringLiteral("kept"));

        // Once the way is clear, the next write succeeds.
        if (!fileInTheWay.isEmpty())
            QVERIFY(QFile::remove(root.filePath(fileInTheWay)));
        // 0700 makes either a folder or the file writable again.
        if (!madeReadOnly.isEmpty())
            QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0700) == 0);
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("changed")));
    }

    void theSettingsArePrivateWhateverTheUmask_data()
    {
        // 0277 removes even the owner's write bit, so a file created under that mask alone would
        // be 0400.
        QTest::addColumn<int>("umask");
        QTest::newRow("000, everything open to everyone") << 0;
        QTest::newRow("022, the usual one") << 022;
        QTest::newRow("0277, not even writable by the owner") << 0277;
    }
    // Both the config folder and the program's folder are missing. After writing, both folders
    // must be 0700 and the file 0600, whatever the umask.
    void theSettingsArePrivateWhateverTheUmask()
    {
        QFETCH(int, umask);
        // The config folder above the program's own is missing too: every folder made on the way is private.
        const QString config = m_dir.filePath(QStringLiteral("config"));
        const QString path = config + QStringLiteral("/tintwise-color-picker/settings.ini");
        {
            // The old mask is restored at the end of the block, before the mode checks, so later
            // tests and QTemporaryDir cleanup run under the usual mask.
            const UmaskScope scope(static_cast<mode_t>(umask));
            IniSettingsStore store(path);
            QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("x")));
            // A file left open to others by an earlier version is private again after the next write.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
            QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("y")));
        }
        QCOMPARE(ModeOf(config), 0700u);
        QCOMPARE(ModeOf(QFileInfo(path).path()), 0700u);
        QCOMPARE(ModeOf(path), 0600u);
    }

    void temporaryFilesOfKilledWritersAreRemoved()
    {
        // A leftover counts as the store's only when its name is exactly "settings.ini.tmp-" plus
        // six characters. It is removed only if no process holds an exclusive flock on it.
        const QDir folder(QFileInfo(m_path).path());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        // held: the test keeps an exclusive flock on the file during the write. removed: whether
        // the write should delete it.
        struct Leftover {
            const char* name;
            bool held;
            bool removed;
        };
        const Leftover leftovers[] = {
            // Nobody holds it: its writer was killed, however recently.
            { "settings.ini.tmp-Ab3xYz", false, true },
            // Its writer still holds it: it may still be busy.
            { "settings.ini.tmp-Held01", true, false },
            // Not names this store writes.
            { "settings.ini.tmp-longer1", false, false },
            { "settings.ini.backup", false, false },
            { "other.ini.tmp-Ab3xYz", false, false },
        };
        std::vector<int> holders;
        // Closes the held descriptors, and so releases their locks, when the test returns,
        // including an early return from a failed check.
        const auto release = qScopeGuard([&holders] {
            for (const int fd : holders)
                ::close(fd);
        });
        for (const Leftover& leftover : leftovers) {
            const QString path = folder.filePath(QLatin1String(leftover.name));
            WriteAll(path, "[Main]\nCap=half");
            if (leftover.held) {
                // O_CLOEXEC keeps the descriptor, and so the lock, out of any process started
                // later.
                holders.push_back(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
                QVERIFY(holders.back() >= 0 && ::flock(holders.back(), LOCK_EX | LOCK_NB) == 0);
            }
        }
        IniSettingsStore store(m_path);
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("x")));
        for (const Leftover& leftover : leftovers)
            QVERIFY2(QFile::exists(folder.filePath(QLatin1String(leftover.name))) != leftover.removed, leftover.name);
    }

    void aSettingsFileThatIsALinkStaysALink()
    {
        const QString real = m_dir.filePath(QStringLiteral("dotfiles/settings.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(real).path()));
        QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
        WriteAll(real, "[Main]\nCap=old\n");
        // The settings path is made a symbolic link to a file in another folder.
        QVERIFY(QFile::link(real, m_path));
        IniSettingsStore store(m_path);
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("Cap"), QStringLiteral("new")));
        // The write must go through the link into its target, not replace the link with a regular
        // file.
        QVERIFY(QFileInfo(m_path).isSymLink());
        QCOMPARE(ReadAll(real), QByteArray("[Main]\nCap=new\n"));
    }

    void findsTheFileUnderTheConfigFolder_data()
    {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("expected");
        // An absolute XDG_CONFIG_HOME is used as it stands; an unset or relative one falls back to
        // ~/.config.
        QTest::newRow("set") << QByteArray("/tmp/cfg") << "/tmp/cfg/tintwise-color-picker/settings.ini";
        QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.config/tintwise-color-picker/settings.ini";
        QTest::newRow("relative, so ignored")
            << QByteArray("cfg") << QDir::homePath() + "/.config/tintwise-color-picker/settings.ini";
    }
    void findsTheFileUnderTheConfigFolder()
    {
        QFETCH(QByteArray, configHome);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        // The path is read while the variable is changed, and the variable is restored before
        // QCOMPARE, since a failing compare returns and would leave the environment altered for
        // later tests.
        qputenv("XDG_CONFIG_HOME", configHome);
        const QString path = IniSettingsStore::defaultFilePath();
        qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(path, expected);
    }

    void twoProcessesWritingAtOnceLoseNothing()
    {
        // Each of three writers adds 60 distinct keys, so 180 must survive.
        constexpr int kPerProcess = 60;
        QProcess first;
        QProcess second;
        // Each helper writes its keys under the prefix it is given ("p1", "p2"). The check below
        // reads them as p1-0 to p2-59.
        first.start(QStringLiteral(TW_SETTINGS_WRITER),
            { m_path, QStringLiteral("keys"), QStringLiteral("p1"), QString::number(kPerProcess) });
        second.start(QStringLiteral(TW_SETTINGS_WRITER),
            { m_path, QStringLiteral("keys"), QStringLiteral("p2"), QString::number(kPerProcess) });
        // This process writes at the same time.
        IniSettingsStore store(m_path);
        for (int i = 0; i < kPerProcess; ++i)
            QVERIFY(
                store.write(QStringLiteral("Main"), QStringLiteral("p0-") + QString::number(i), QStringLiteral("v")));
        // Sixty seconds allow for writers that take turns on the lock.
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        IniSettingsStore reader(m_path);
        // Every key must be non-empty. A writer that replaced the file from a stale copy would
        // drop another writer's keys.
        for (const char* prefix : { "p0-", "p1-", "p2-" })
            for (int i = 0; i < kPerProcess; ++i)
                QVERIFY2(!reader.read(QStringLiteral("Main"), QLatin1String(prefix) + QString::number(i)).isEmpty(),
                    qPrintable(QLatin1String(prefix) + QString::number(i)));
    }

    void aLockFileThatNamesNoProcessIsBrokenInTime()
    {
        // A writer killed right after creating the lock file leaves it empty: no process to ask whether it
        // still runs. The next write must not wait for QLockFile's own 30 s, which is past its timeout.
        IniSettingsStore store(m_path);
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("before"), QStringLiteral("1")));
        // Creates an empty "settings.ini.lock" beside the file, as a writer killed right after
        // creating it would leave it.
        QFile lock(m_path + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QVERIFY(store.write(QStringLiteral("Main"), QStringLiteral("after"), QStringLiteral("2")));
        // A fresh store reads the file, which shows the write reached disk rather than only
        // memory.
        QCOMPARE(IniSettingsStore(m_path).read(QStringLiteral("Main"), QStringLiteral("after")), QStringLiteral("2"));
    }

    void aKilledWriterNeverLeavesATruncatedFile()
    {
        // Twelve rounds, each killing a writer at a random moment in mid-churn.
        for (int round = 0; round < 12; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(TW_SETTINGS_WRITER), { m_path, QStringLiteral("churn") });
            // Waits for the helper's first output, so it is already writing before the kill.
            QVERIFY(writer.waitForReadyRead(20000));
            // bounded(1, 40) excludes its upper bound, giving 1 to 39 ms.
            QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(10000));

            // Whatever the moment of the kill, the file must be Valid and come from one complete
            // write.
            IniSettingsStore reader(m_path);
            QCOMPARE(reader.fileState(), FileState::Valid);
            const QString blob = reader.read(QStringLiteral("Main"), QStringLiteral("blob"));
            // The stored length must equal the blob's size, and every character must equal the
            // first one. A blob cut short or mixed from two writes fails one of these checks.
            QCOMPARE(QString::number(blob.size()), reader.read(QStringLiteral("Main"), QStringLiteral("length")));
            QCOMPARE(blob, QString(blob.size(), blob.at(0)));
            // A lock the killed writer may have left does not block the next write.
            QVERIFY(reader.write(QStringLiteral("Main"), QStringLiteral("after"), QString::number(round)));
        }
    }
};

// Runs the tests under QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(IniSettingsStoreTest)
#include "IniSettingsStoreTest.moc"
