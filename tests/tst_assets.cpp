// Catches assets that a desktop or Windows would read wrongly: an icon file of the wrong size,
// depth, row order or mask, an About picture with subsampled colour or a wrong density, a
// version record with a missing field or garbled Czech text, an icon resource that is not the
// icon file, desktop files that fail their validators, pictures that are not linked into the
// program, and committed pictures that no longer match the drawing that makes them.
#include "app/product.h"
#include "app/version.h"
#include "resources/resourcepaths.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString SourceDir = QStringLiteral(NULAJKA_SOURCE_DIR);
const QString BinaryDir = QStringLiteral(NULAJKA_BINARY_DIR);
const QString AppId = QString::fromUtf8(nulajka::product::AppId);
constexpr int IcoFileSize = 51262;
constexpr int IcoImageOffset = 6 + 16; // after the directory and its one entry

QString sourcePath(const QString &relative)
{
    return SourceDir + QLatin1Char('/') + relative;
}

// A file CMake writes from its .in template, with the version filled in.
QString generatedPath(const QString &relative)
{
    return BinaryDir + QLatin1Char('/') + relative;
}

// The four parts of a version "a.b.c.d" as the version record's two 32-bit halves hold them.
std::pair<quint32, quint32> versionHalves(const char *text)
{
    const QStringList parts = QString::fromLatin1(text).split(QLatin1Char('.'));
    auto part = [&](int i) { return parts.value(i).toUInt() & 0xffffu; };
    return { part(0) << 16 | part(1), part(2) << 16 | part(3) };
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields; reading past the end gives 0 so a short file fails the checks.
quint32 le(const QByteArray &bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value
            = value << 8 | (offset + i < bytes.size() ? quint8(bytes.at(offset + i)) : quint32(0));
    return value;
}
quint32 u8(const QByteArray &b, qsizetype offset)
{
    return le(b, offset, 1);
}
quint32 u16(const QByteArray &b, qsizetype offset)
{
    return le(b, offset, 2);
}
quint32 u32(const QByteArray &b, qsizetype offset)
{
    return le(b, offset, 4);
}
quint32 be16(const QByteArray &b, qsizetype offset)
{
    return u8(b, offset) << 8 | u8(b, offset + 1);
}
qsizetype align4(qsizetype offset)
{
    return (offset + 3) & ~qsizetype(3);
}

// A zero-terminated UTF-16 string at `offset`; `end` receives the offset after the zero.
QString utf16z(const QByteArray &bytes, qsizetype offset, qsizetype *end)
{
    QString text;
    while (offset + 1 < bytes.size() && u16(bytes, offset) != 0) {
        text += QChar(char16_t(u16(bytes, offset)));
        offset += 2;
    }
    *end = offset + 2;
    return text;
}

struct Run
{
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments, const QString &workDir = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return { -1, process.errorString() + QString::fromUtf8(process.readAll()) };
    return { process.exitCode(), QString::fromUtf8(process.readAll()) };
}

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// One resource of a compiled Windows resource file (.res): its type and name are numbers,
// written "#<n>", or strings.
struct Resource
{
    QString type, name;
    quint32 language = 0;
    QByteArray data;
};

QString resourceId(const QByteArray &bytes, qsizetype offset, qsizetype *end)
{
    if (u16(bytes, offset) == 0xffff) {
        *end = offset + 4;
        return QStringLiteral("#%1").arg(u16(bytes, offset + 2));
    }
    return utf16z(bytes, offset, end);
}

std::vector<Resource> parseRes(const QByteArray &bytes)
{
    std::vector<Resource> resources;
    qsizetype offset = 0;
    while (offset + 8 <= bytes.size()) {
        const quint32 dataSize = u32(bytes, offset);
        const quint32 headerSize = u32(bytes, offset + 4);
        if (headerSize < 24 || quint64(offset) + headerSize + dataSize > quint64(bytes.size()))
            break;
        Resource resource;
        qsizetype at = offset + 8;
        resource.type = resourceId(bytes, at, &at);
        resource.name = resourceId(bytes, at, &at);
        at = align4(at);
        resource.language = u16(bytes, at + 6); // after DataVersion and MemoryFlags
        resource.data = bytes.mid(offset + headerSize, dataSize);
        if (dataSize > 0) // the file starts with an empty marker entry
            resources.push_back(resource);
        offset = align4(offset + headerSize + dataSize);
    }
    return resources;
}

const Resource *findResource(
    const std::vector<Resource> &resources, const QString &type, const QString &name)
{
    for (const Resource &resource : resources)
        if (resource.type == type && resource.name == name)
            return &resource;
    return nullptr;
}

// The version record is a tree of blocks: length, value length, type (1 = text), key, value
// and children, each part aligned to four bytes.
struct VersionBlock
{
    QString key;
    QByteArray value;
    QString text; // the value of a text block, without its terminating zero
    std::vector<VersionBlock> children;

    const VersionBlock *child(const QString &childKey) const
    {
        for (const VersionBlock &block : children)
            if (block.key == childKey)
                return &block;
        return nullptr;
    }
};

VersionBlock parseVersionBlock(const QByteArray &bytes, qsizetype offset)
{
    VersionBlock block;
    const qsizetype end = offset + u16(bytes, offset);
    const quint32 valueLength = u16(bytes, offset + 2);
    const bool isText = u16(bytes, offset + 4) == 1;
    qsizetype at = 0;
    block.key = utf16z(bytes, offset + 6, &at);
    at = align4(at);
    const qsizetype valueBytes = isText ? 2 * valueLength : valueLength;
    block.value = bytes.mid(at, qMin(valueBytes, end - at));
    if (isText) {
        qsizetype unused = 0;
        block.text = utf16z(block.value + QByteArray(2, '\0'), 0, &unused);
    }
    at = align4(at + valueBytes);
    while (at + 6 < end && u16(bytes, at) > 0) {
        block.children.push_back(parseVersionBlock(bytes, at));
        at = align4(at + u16(bytes, at));
    }
    return block;
}

// The segments of a JPEG file up to the start of the scan: marker and contents.
std::vector<std::pair<int, QByteArray>> jpegSegments(const QByteArray &bytes)
{
    std::vector<std::pair<int, QByteArray>> segments;
    if (be16(bytes, 0) != 0xffd8)
        return segments;
    qsizetype offset = 2;
    while (offset + 4 <= bytes.size() && u8(bytes, offset) == 0xff) {
        const int marker = int(u8(bytes, offset + 1));
        const quint32 length = be16(bytes, offset + 2);
        segments.emplace_back(marker, bytes.mid(offset + 4, length - 2));
        if (marker == 0xda)
            break;
        offset += 2 + length;
    }
    return segments;
}

} // namespace

class AssetsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir scratch;
    std::vector<Resource>
        compiled; // the app's nulajka2.rc, compiled by the Windows resource compiler
    VersionBlock version;

private slots:
    void initTestCase();
    void iconFile();
    void aboutPicture();
    void versionRecord();
    void versionStrings_data();
    void versionStrings();
    void mainIcon();
    void desktopFiles_data();
    void desktopFiles();
    void scalableIcon();
    void generatedFilesAreCurrent();
};

void AssetsTest::initTestCase()
{
    QVERIFY(scratch.isValid());
    const QString windres = tool("x86_64-w64-mingw32-windres");
    QVERIFY2(!windres.isEmpty(), "x86_64-w64-mingw32-windres missing: run scripts/install-deps.sh");
    // No MinGW compiler here to preprocess with; the host's preprocessor does the same job.
    const QString res = scratch.filePath(QStringLiteral("nulajka2.res"));
    const Run compile = run(windres,
        { QStringLiteral("--preprocessor=cpp"), QStringLiteral("-i"), QStringLiteral("nulajka2.rc"),
            QStringLiteral("-O"), QStringLiteral("res"), QStringLiteral("-o"), res },
        generatedPath(QStringLiteral("app")));
    QVERIFY2(compile.exitCode == 0, qPrintable(compile.output));
    compiled = parseRes(readFile(res));
    QVERIFY(!compiled.empty());
    const Resource *record = findResource(compiled, QStringLiteral("#16"), QStringLiteral("#1"));
    QVERIFY2(record, "no version record");
    QCOMPARE(record->language, 0x0405u);
    version = parseVersionBlock(record->data, 0);
}

void AssetsTest::iconFile()
{
    const QByteArray ico = readFile(sourcePath(QStringLiteral("resources/nulajka2.ico")));
    QCOMPARE(ico.size(), IcoFileSize);
    QCOMPARE(u16(ico, 0), 0u); // reserved
    QCOMPARE(u16(ico, 2), 1u); // an icon, not a cursor
    QCOMPARE(u16(ico, 4), 1u); // one image
    QCOMPARE(u8(ico, 6), 128u);
    QCOMPARE(u8(ico, 7), 128u);
    QCOMPARE(u16(ico, 10), 1u); // planes
    QCOMPARE(u16(ico, 12), 24u); // bits per pixel
    QCOMPARE(u32(ico, 14), quint32(IcoFileSize - IcoImageOffset));
    QCOMPARE(u32(ico, 18), quint32(IcoImageOffset));

    const qsizetype bmp = IcoImageOffset;
    QCOMPARE(u32(ico, bmp), 40u); // BITMAPINFOHEADER, not PNG
    QCOMPARE(u32(ico, bmp + 4), 128u);
    QCOMPARE(u32(ico, bmp + 8), 256u); // colour rows and mask rows
    QCOMPARE(u16(ico, bmp + 14), 24u);
    QCOMPARE(u32(ico, bmp + 16), 0u); // uncompressed
    const qsizetype mask = bmp + 40 + 128 * 128 * 3;
    QCOMPARE(ico.size() - mask, qsizetype(128 * 16));
    QVERIFY2(ico.mid(mask).count('\0') == 128 * 16, "the AND mask hides pixels");

    // Decoded from the embedded copy, the icon must be the picture drawn for the desktop, the
    // right way up and in the right colours (bottom-up rows and blue-green-red order).
    const QImage embedded(QString::fromLatin1(nulajka::resources::ProgramIcon));
    QCOMPARE(embedded.size(), QSize(128, 128));
    const QImage drawn(
        sourcePath(QStringLiteral("resources/icons/hicolor/128x128/apps/%1.png").arg(AppId)));
    QCOMPARE(drawn.size(), QSize(128, 128));
    const QImage a = embedded.convertToFormat(QImage::Format_RGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            QCOMPARE(qAlpha(embedded.pixel(x, y)), 255);
            if (a.pixel(x, y) != b.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("icon differs at %1,%2").arg(x).arg(y)));
            colours.insert(a.pixel(x, y));
        }
    QVERIFY2(colours.size() > 16, "the icon is next to blank");
    QVERIFY(QIcon(QString::fromLatin1(nulajka::resources::ProgramIcon))
                .availableSizes()
                .contains(QSize(128, 128)));
}

void AssetsTest::aboutPicture()
{
    const QByteArray jpeg = readFile(sourcePath(QStringLiteral("resources/about.jpg")));
    const auto segments = jpegSegments(jpeg);
    QVERIFY2(!segments.empty(), "not a JPEG file");

    const auto &[app0, jfif] = segments.front();
    QCOMPARE(app0, 0xe0);
    QCOMPARE(jfif.left(5), QByteArray("JFIF\0", 5));
    QCOMPARE(u8(jfif, 7), 1u); // density in dots per inch
    QCOMPARE(be16(jfif, 8), 300u);
    QCOMPARE(be16(jfif, 10), 300u);

    std::vector<int> frames;
    for (const auto &[marker, contents] : segments) {
        const bool isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8
            && marker != 0xcc;
        if (!isFrame)
            continue;
        frames.push_back(marker);
        QCOMPARE(u8(contents, 0), 8u); // bits per sample
        QCOMPARE(be16(contents, 1), 100u); // height
        QCOMPARE(be16(contents, 3), 100u); // width
        QCOMPARE(u8(contents, 5), 3u); // components
        for (int c = 0; c < 3; ++c)
            QCOMPARE(u8(contents, 6 + 3 * c + 1), 0x11u); // no subsampling
    }
    QCOMPARE(frames, std::vector<int> { 0xc0 }); // one baseline frame
    QCOMPARE(segments.back().first, 0xda);

    const QImage embedded(QString::fromLatin1(nulajka::resources::AboutPicture));
    QCOMPARE(embedded.size(), QSize(100, 100));
    QVERIFY2(!embedded.allGray(), "the picture has no colour");
}

void AssetsTest::versionRecord()
{
    QCOMPARE(version.key, QStringLiteral("VS_VERSION_INFO"));
    const QByteArray fixed = version.value;
    QCOMPARE(fixed.size(), 52);
    QCOMPARE(u32(fixed, 0), 0xfeef04bdu);
    // The program's version as file version and as numeric product version.
    const auto [high, low] = versionHalves(nulajka::version::Full);
    QCOMPARE(u32(fixed, 8), high);
    QCOMPARE(u32(fixed, 12), low);
    QCOMPARE(u32(fixed, 16), high);
    QCOMPARE(u32(fixed, 20), low);

    const VersionBlock *strings = version.child(QStringLiteral("StringFileInfo"));
    QVERIFY(strings);
    QCOMPARE(strings->children.size(), std::size_t(1));
    QCOMPARE(strings->children.front().key, QStringLiteral("040504E2"));
    QStringList keys;
    for (const VersionBlock &value : strings->children.front().children)
        keys << value.key;
    keys.sort();
    QCOMPARE(keys,
        QStringList({ "Comments", "CompanyName", "FileDescription", "FileVersion", "InternalName",
            "LegalCopyright", "LegalTrademarks", "OriginalFilename", "ProductName",
            "ProductVersion" }));

    const VersionBlock *vars = version.child(QStringLiteral("VarFileInfo"));
    QVERIFY(vars);
    const VersionBlock *translation = vars->child(QStringLiteral("Translation"));
    QVERIFY(translation);
    QCOMPARE(translation->value, QByteArray::fromHex("0504e204")); // 0x0405, 1250
}

void AssetsTest::versionStrings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *key, const QString &expected) {
        QTest::newRow(key) << QString::fromLatin1(key) << expected;
    };
    row("FileVersion", QString::fromLatin1(nulajka::version::Full));
    row("ProductVersion", QString::fromLatin1(nulajka::version::Product));
    row("FileDescription", QString::fromUtf8(nulajka::product::Title));
    row("ProductName", QString::fromUtf8(nulajka::product::Title));
    row("InternalName", QStringLiteral("Nulajka2"));
    row("OriginalFilename", QStringLiteral("Nulajka2.exe"));
    // Non-ASCII in both the Latin-1 and the Latin Extended range: a wrong code page shows.
    row("LegalCopyright", QStringLiteral("Copyright © 2026 autoři hry Nulajka 2"));
    row("CompanyName", QString());
    row("LegalTrademarks", QString());
    row("Comments", QString());
}

void AssetsTest::versionStrings()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const VersionBlock *strings = version.child(QStringLiteral("StringFileInfo"));
    QVERIFY(strings && !strings->children.empty());
    const VersionBlock *value = strings->children.front().child(key);
    QVERIFY2(value, "missing");
    QCOMPARE(value->text, expected);
}

void AssetsTest::mainIcon()
{
    const Resource *group
        = findResource(compiled, QStringLiteral("#14"), QStringLiteral("MAINICON"));
    QVERIFY2(group, "no icon group MAINICON");
    const QByteArray &dir = group->data;
    QCOMPARE(u16(dir, 2), 1u);
    QCOMPARE(u16(dir, 4), 1u); // one image
    QCOMPARE(u8(dir, 6), 128u);
    QCOMPARE(u8(dir, 7), 128u);
    QCOMPARE(u16(dir, 12), 24u);
    const Resource *image
        = findResource(compiled, QStringLiteral("#3"), QStringLiteral("#%1").arg(u16(dir, 18)));
    QVERIFY2(image, "the icon group names no icon image");
    const QByteArray ico = readFile(sourcePath(QStringLiteral("resources/nulajka2.ico")));
    QCOMPARE(u32(dir, 14), quint32(image->data.size()));
    QVERIFY2(image->data == ico.mid(IcoImageOffset), "MAINICON is not resources/nulajka2.ico");
}

void AssetsTest::desktopFiles_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry")
        << tool("desktop-file-validate")
        << QStringList { generatedPath(QStringLiteral("app/%1.desktop").arg(AppId)) };
    QTest::newRow("AppStream metadata")
        << tool("appstreamcli")
        << QStringList { QStringLiteral("validate"), QStringLiteral("--no-net"),
               generatedPath(QStringLiteral("app/%1.metainfo.xml").arg(AppId)) };
}

void AssetsTest::desktopFiles()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QVERIFY2(!program.isEmpty(), "validator missing: run scripts/install-deps.sh");
    const Run check = run(program, arguments);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    // Hints (such as a game that is also educational being listed twice) are fine.
    QVERIFY2(!check.output.contains(QStringLiteral("error:"))
            && !check.output.contains(QStringLiteral("warning:")),
        qPrintable(check.output));
}

void AssetsTest::scalableIcon()
{
    QFile file(
        sourcePath(QStringLiteral("resources/icons/hicolor/scalable/apps/%1.svg").arg(AppId)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name().toString(), QStringLiteral("svg"));
    QCOMPARE(svg.attributes().value(QStringLiteral("viewBox")).toString(),
        QStringLiteral("0 0 128 128"));
    int shapes = 0;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement)
            ++shapes;
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QVERIFY(shapes > 3);
}

void AssetsTest::generatedFilesAreCurrent()
{
    const QString out = scratch.filePath(QStringLiteral("drawn"));
    const Run draw = run(QStringLiteral(NULAJKA_DRAWASSETS), { out });
    QVERIFY2(draw.exitCode == 0, qPrintable(draw.output));
    int files = 0;
    QDirIterator it(out, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(out.size() + 1);
        ++files;
        QVERIFY2(readFile(path) == readFile(sourcePath(QStringLiteral("resources/") + relative)),
            qPrintable(
                relative + QStringLiteral(" is out of date: build the regenerate-assets target")));
    }
    QCOMPARE(files, 2 + 7 + 1); // icon file, picture, hicolor PNGs and SVG
}

QTEST_MAIN(AssetsTest)
#include "tst_assets.moc"
