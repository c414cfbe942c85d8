// Draws the program icon and the About picture and writes every file made from them:
//   drawassets <folder>
// writes nulajka2.ico, about.jpg and icons/hicolor/<size>/apps/<application id>.{png,svg}
// into <folder>. The pictures are described once, as a short list of shapes in a square of
// design units; the same list is painted by QPainter and written out as SVG, so the raster
// icons and the scalable one cannot drift apart. Only shapes, no text: fonts differ between
// machines, shapes do not.
#include "app/product.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <optional>
#include <vector>

namespace {

constexpr auto AppId = nulajka::product::AppId;
constexpr std::array IconSizes { 16, 22, 24, 32, 48, 64, 128 };
constexpr int IcoSize = 128;
constexpr int PictureSize = 100;
constexpr int PictureDotsPerInch = 300;

struct Gradient
{
    QPointF start, end;
    QColor from, to;
};

struct Shape
{
    enum class Kind { Rect, Ellipse, Polyline };
    Kind kind = Kind::Rect;
    QRectF rect; // Rect and Ellipse
    qreal radius = 0; // corner radius of a Rect
    std::vector<QPointF> points; // Polyline
    std::optional<QColor> fill;
    std::optional<Gradient> gradient; // fill, instead of a plain colour
    std::optional<QColor> stroke;
    qreal strokeWidth = 0;
};

// A shape of that kind, at `rect` for a rectangle or an ellipse; the rest is set after.
Shape shape(Shape::Kind kind, QRectF rect = {})
{
    Shape made;
    made.kind = kind;
    made.rect = rect;
    return made;
}

struct Scene
{
    qreal size = 0; // a square of this many design units
    std::vector<Shape> shapes;
};

// The icon's palette: a blue tile, white digits, yellow for the bits that are set.
const QColor TileLight(0x4a, 0xa3, 0xdf);
const QColor TileDark(0x1f, 0x5f, 0xa6);
const QColor Digit(0xff, 0xff, 0xff);
const QColor BitSet(0xff, 0xd2, 0x3f);
const QColor BitClear(0x17, 0x4a, 0x85);
const QColor Frame(0xff, 0xff, 0xff, 0x48);

// The icon in 128 units, placed at `origin` and scaled by `scale`: the decimal number 10 in
// big digits over a row of eight bit buttons showing it in binary, 00001010, as in the game.
void addIcon(Scene &scene, QPointF origin, qreal scale, qreal cornerRadius)
{
    auto at = [&](qreal x, qreal y) { return origin + QPointF(x, y) * scale; };
    auto box = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(at(x, y), QSizeF(w, h) * scale);
    };

    Shape tile = shape(Shape::Kind::Rect, box(0, 0, 128, 128));
    tile.radius = cornerRadius;
    tile.gradient = Gradient { at(0, 0), at(128, 128), TileLight, TileDark };
    scene.shapes.push_back(tile);

    Shape frame = shape(Shape::Kind::Rect, box(5, 5, 118, 118));
    frame.radius = 12 * scale;
    frame.stroke = Frame;
    frame.strokeWidth = 2 * scale;
    scene.shapes.push_back(frame);

    Shape one = shape(Shape::Kind::Polyline);
    one.points = { at(27, 33), at(41, 23), at(41, 79) };
    one.stroke = Digit;
    one.strokeWidth = 12 * scale;
    scene.shapes.push_back(one);

    Shape zero = shape(Shape::Kind::Ellipse, box(67, 24, 34, 54));
    zero.stroke = Digit;
    zero.strokeWidth = 12 * scale;
    scene.shapes.push_back(zero);

    constexpr int ten = 0b00001010;
    for (int i = 0; i < 8; ++i) {
        Shape bit = shape(Shape::Kind::Rect, box(9.5 + 14 * i, 97, 11, 11));
        bit.radius = 2.5 * scale;
        bit.fill = (ten >> (7 - i)) & 1 ? BitSet : BitClear;
        scene.shapes.push_back(bit);
    }
}

Scene iconScene()
{
    Scene scene;
    scene.size = 128;
    addIcon(scene, { 0, 0 }, 1.0, 0);
    return scene;
}

// The About picture: the icon as a rounded tile with a soft shadow, on a dark field of
// faint ones and zeros.
Scene pictureScene()
{
    Scene scene;
    scene.size = PictureSize;
    Shape field = shape(Shape::Kind::Rect, QRectF(0, 0, 100, 100));
    field.gradient
        = Gradient { { 0, 0 }, { 100, 100 }, QColor(0x10, 0x25, 0x4a), QColor(0x24, 0x57, 0x9a) };
    scene.shapes.push_back(field);

    // 25 cells of 20 units; a fixed pattern, so the picture is the same at every run.
    constexpr unsigned pattern = 0b1011001110001011010011101;
    const QColor faint(0x3a, 0x78, 0xc0);
    for (int cell = 0; cell < 25; ++cell) {
        const qreal x = (cell % 5) * 20 + 10, y = (cell / 5) * 20 + 10;
        Shape digit;
        if ((pattern >> cell) & 1) {
            digit.kind = Shape::Kind::Polyline;
            digit.points = { { x - 3, y - 3 }, { x, y - 5 }, { x, y + 5 } };
        } else {
            digit.kind = Shape::Kind::Ellipse;
            digit.rect = QRectF(x - 3.5, y - 5, 7, 10);
        }
        digit.stroke = faint;
        digit.strokeWidth = 2;
        scene.shapes.push_back(digit);
    }

    Shape shadow = shape(Shape::Kind::Rect, QRectF(22, 23, 62, 62));
    shadow.radius = 10;
    shadow.fill = QColor(0, 0, 0, 0x60);
    scene.shapes.push_back(shadow);
    addIcon(scene, { 19, 19 }, 62.0 / 128, 10);
    return scene;
}

QImage render(const Scene &scene, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / scene.size, pixels / scene.size);
    for (const Shape &shape : scene.shapes) {
        if (shape.gradient) {
            QLinearGradient gradient(shape.gradient->start, shape.gradient->end);
            gradient.setColorAt(0, shape.gradient->from);
            gradient.setColorAt(1, shape.gradient->to);
            painter.setBrush(gradient);
        } else {
            painter.setBrush(shape.fill ? QBrush(*shape.fill) : QBrush(Qt::NoBrush));
        }
        if (shape.stroke)
            painter.setPen(
                QPen(*shape.stroke, shape.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            painter.setPen(Qt::NoPen);
        switch (shape.kind) {
        case Shape::Kind::Rect:
            painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
            break;
        case Shape::Kind::Ellipse:
            painter.drawEllipse(shape.rect);
            break;
        case Shape::Kind::Polyline:
            painter.drawPolyline(shape.points.data(), int(shape.points.size()));
            break;
        }
    }
    return image;
}

QString svgColour(const QColor &colour, const char *attribute)
{
    QString text = QStringLiteral(" %1=\"%2\"").arg(attribute, colour.name());
    if (colour.alpha() != 255)
        text += QStringLiteral(" %1-opacity=\"%2\"").arg(attribute).arg(colour.alphaF(), 0, 'g', 3);
    return text;
}

QByteArray svg(const Scene &scene)
{
    auto num = [](qreal value) { return QString::number(value, 'g', 6); };
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(scene.size) << "\" height=\""
        << num(scene.size) << "\" viewBox=\"0 0 " << num(scene.size) << ' ' << num(scene.size)
        << "\">\n";
    int gradients = 0;
    for (const Shape &shape : scene.shapes) {
        QString paint;
        if (shape.gradient) {
            const Gradient &g = *shape.gradient;
            const QString id = QStringLiteral("gradient%1").arg(++gradients);
            out << "  <defs><linearGradient id=\"" << id
                << "\" gradientUnits=\"userSpaceOnUse\" x1=\"" << num(g.start.x()) << "\" y1=\""
                << num(g.start.y()) << "\" x2=\"" << num(g.end.x()) << "\" y2=\"" << num(g.end.y())
                << "\"><stop offset=\"0\" stop-color=\"" << g.from.name()
                << "\"/><stop offset=\"1\" stop-color=\"" << g.to.name()
                << "\"/></linearGradient></defs>\n";
            paint = QStringLiteral(" fill=\"url(#%1)\"").arg(id);
        } else {
            paint = shape.fill ? svgColour(*shape.fill, "fill") : QStringLiteral(" fill=\"none\"");
        }
        if (shape.stroke)
            paint += svgColour(*shape.stroke, "stroke")
                + QStringLiteral(" stroke-width=\"%1\" stroke-linecap=\"round\" "
                                 "stroke-linejoin=\"round\"")
                      .arg(num(shape.strokeWidth));
        const QRectF &r = shape.rect;
        switch (shape.kind) {
        case Shape::Kind::Rect:
            out << "  <rect x=\"" << num(r.x()) << "\" y=\"" << num(r.y()) << "\" width=\""
                << num(r.width()) << "\" height=\"" << num(r.height()) << '"';
            if (shape.radius > 0)
                out << " rx=\"" << num(shape.radius) << '"';
            break;
        case Shape::Kind::Ellipse:
            out << "  <ellipse cx=\"" << num(r.center().x()) << "\" cy=\"" << num(r.center().y())
                << "\" rx=\"" << num(r.width() / 2) << "\" ry=\"" << num(r.height() / 2) << '"';
            break;
        case Shape::Kind::Polyline:
            out << "  <polyline points=\"";
            for (std::size_t i = 0; i < shape.points.size(); ++i)
                out << (i ? " " : "") << num(shape.points[i].x()) << ','
                    << num(shape.points[i].y());
            out << '"';
            break;
        }
        out << paint << "/>\n";
    }
    out << "</svg>\n";
    out.flush();
    return text.toUtf8();
}

void putLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// One BMP-style entry, 24 bits per pixel: the header counts the AND mask in the height, the
// colour rows run bottom-up in blue-green-red order, and an all-zero mask keeps every pixel.
QByteArray ico(const QImage &image)
{
    const int size = image.width();
    const int colourRow = (size * 3 + 3) / 4 * 4;
    const int maskRow = (size + 31) / 32 * 4;
    const quint32 entryBytes = 40 + (colourRow + maskRow) * size;

    QByteArray bytes;
    putLe(bytes, 0, 2); // reserved
    putLe(bytes, 1, 2); // an icon
    putLe(bytes, 1, 2); // one image
    putLe(bytes, size >= 256 ? 0 : size, 1);
    putLe(bytes, size >= 256 ? 0 : size, 1);
    putLe(bytes, 0, 1); // no palette
    putLe(bytes, 0, 1);
    putLe(bytes, 1, 2); // planes
    putLe(bytes, 24, 2); // bits per pixel
    putLe(bytes, entryBytes, 4);
    putLe(bytes, 6 + 16, 4); // the image follows the directory

    putLe(bytes, 40, 4);
    putLe(bytes, size, 4);
    putLe(bytes, 2 * size, 4);
    putLe(bytes, 1, 2);
    putLe(bytes, 24, 2);
    putLe(bytes, 0, 4); // uncompressed
    putLe(bytes, (colourRow + maskRow) * size, 4);
    putLe(bytes, 0, 4);
    putLe(bytes, 0, 4);
    putLe(bytes, 0, 4);
    putLe(bytes, 0, 4);

    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.append(char(qBlue(pixel)));
            bytes.append(char(qGreen(pixel)));
            bytes.append(char(qRed(pixel)));
        }
        bytes.append(QByteArray(colourRow - size * 3, '\0'));
    }
    bytes.append(QByteArray(maskRow * size, '\0'));
    return bytes;
}

// A baseline JPEG written with libjpeg directly: Qt's writer halves the colour resolution,
// and the picture's thin yellow and white strokes should keep theirs.
QByteArray jpeg(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    for (int i = 0; i < info.num_components; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    info.write_JFIF_header = TRUE;
    info.density_unit = 1; // dots per inch
    info.X_density = info.Y_density = PictureDotsPerInch;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto *row = const_cast<JSAMPLE *>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeImage(const QString &path, const QImage &image, const char *format)
{
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter writer(path, format);
    if (!writer.write(image)) {
        std::fprintf(
            stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Shapes painted on an image need no window system (and no fonts).
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString icons = out.filePath(QStringLiteral("icons/hicolor"));
    bool ok = true;

    const Scene icon = iconScene();
    ok &= writeFile(out.filePath(QStringLiteral("nulajka2.ico")), ico(render(icon, IcoSize)));
    for (int size : IconSizes)
        ok &= writeImage(QStringLiteral("%1/%2x%2/apps/%3.png").arg(icons).arg(size).arg(AppId),
            render(icon, size).convertToFormat(QImage::Format_RGB888), "png");
    ok &= writeFile(QStringLiteral("%1/scalable/apps/%2.svg").arg(icons, AppId), svg(icon));

    ok &= writeFile(
        out.filePath(QStringLiteral("about.jpg")), jpeg(render(pictureScene(), PictureSize)));
    return ok ? 0 : 1;
}
