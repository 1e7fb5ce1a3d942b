/*
 * Draws the program's generated pictures with QPainter and writes them under an output folder:
 * sixty package pictures numbered from a packages.tsv table, a no-picture image, one wallpaper per
 * entry of the signs() list, a splash image and a 256-pixel PNG icon. writePictures is the entry
 * point and calls each drawing function in turn, and every JPEG goes through saveJpeg, which makes
 * its folder first. Wallpapers layer a per-sign gradient, one of six background patterns and a
 * star field placed by the seeded Lcg, so each build places them the same. Text is set with
 * font(), which prefers a CJK family chosen once by cjkFamily.
 */
#include "assetgen.h"
#include "drawing.h"

#include "core/splashtext.h"

#include <QDir>
#include <QFontDatabase>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <map>

namespace AssetGen {
namespace {

void saveJpeg(const QImage& image, const QString& path)
{
    // Makes the parent folders, such as pic or wall, before the writer opens the file, since the
    // writer does not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "jpg");
    // Quality is on Qt's 0 to 100 scale; a failed write becomes an Error naming the path and the
    // writer's reason.
    writer.setQuality(90);
    if (!writer.write(image))
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
}

// A small linear congruential generator: the same "random" stars on every build.
class Lcg
{
public:
    // Multiplying by a large odd constant spreads the seed, so nearby seeds such as 100 and 101
    // start from far-apart states; the unsigned arithmetic wraps modulo 2^32.
    explicit Lcg(quint32 seed) : m_state(seed * 2654435761u + 12345u) {}
    double next() // 0 <= x < 1
    {
        // One generator step, taken modulo 2^32 by quint32 wrap-around.
        m_state = m_state * 1664525u + 1013904223u;
        // Keeps the top 24 bits, whose period is longer than the low bits', and divides by 2^24 =
        // 16777216, so the largest result is 16777215/16777216, just under 1.
        return (m_state >> 8) / double(1u << 24);
    }
    // Uniform in [lo, hi): range(18, 95) with next() = 0.5 gives 18 + 77 · 0.5 = 56.5.
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    quint32 m_state;
};

QImage drawSplash()
{
    const int w = 450, h = 186;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, QColor(0x0a, 0x1f, 0x3d));
    bg.setColorAt(1, QColor(0x1e, 0x5e, 0x9c));
    p.fillRect(image.rect(), bg);

    // Faint board traces on the right.
    p.setPen(QPen(QColor(255, 255, 255, 22), 2));
    // Six traces 24 pixels apart (y = 24 to 144), each starting 8 pixels further right than the
    // last, bending down 14 pixels between x = 392 and 410 and running off the right edge at 450,
    // with a dot at its start.
    for (int i = 0; i < 6; ++i) {
        const double y = 24 + i * 24;
        p.drawLine(QPointF(300 + i * 8, y), QPointF(392, y));
        p.drawLine(QPointF(392, y), QPointF(410, y + 14));
        p.drawLine(QPointF(410, y + 14), QPointF(450, y + 14));
        // The brush fills only the dot; the lines above are not filled.
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawEllipse(QPointF(300 + i * 8, y), 3, 3);
    }

    // An NPN transistor symbol.
    const QPointF c(82, 82);
    // The ring of radius 44 around (82, 82) spans 38 to 126 on both axes; the faint brush fills it
    // and the pen outlines it.
    const double r = 44;
    p.setBrush(QColor(255, 255, 255, 18));
    p.setPen(QPen(QColor(0xe8, 0xf2, 0xff), 2.5));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0xe8, 0xf2, 0xff), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The base lead runs from x = 16 to the base bar at x = 64.
    p.drawLine(QPointF(16, c.y()), QPointF(c.x() - 18, c.y()));
    p.setPen(QPen(QColor(0xe8, 0xf2, 0xff), 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - 18, c.y() - 22), QPointF(c.x() - 18, c.y() + 22));
    p.setPen(QPen(QColor(0xe8, 0xf2, 0xff), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF collector(c.x() + 16, c.y() - 30), emitter(c.x() + 16, c.y() + 30);
    // The collector and emitter leads leave the bar at (66, 72) and (66, 92), bend at x = 98 and
    // run on to y = 8 and y = 160.
    p.drawLine(QPointF(c.x() - 16, c.y() - 10), collector);
    p.drawLine(collector, QPointF(collector.x(), 8));
    p.drawLine(QPointF(c.x() - 16, c.y() + 10), emitter);
    p.drawLine(emitter, QPointF(emitter.x(), 160));
    // The emitter arrow points away from the base.
    const QPointF dir = (emitter - QPointF(c.x() - 16, c.y() + 10)) / std::hypot(32.0, 20.0);
    const QPointF normal(-dir.y(), dir.x());
    QPolygonF arrow;
    // Triangle with its tip on the emitter end and its back edge 12 pixels back along the lead, 6
    // pixels either side of it.
    arrow << emitter << emitter - dir * 12 + normal * 6 << emitter - dir * 12 - normal * 6;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xf2, 0xff));
    p.drawPolygon(arrow);

    p.setPen(Qt::white);
    p.setFont(font(46, true));
    // Bottom alignment puts the title's baseline near y = 88, just above the rule at y = 98.
    p.drawText(QRectF(160, 28, 280, 60), Qt::AlignLeft | Qt::AlignBottom, SplashText::title());
    p.setPen(QPen(QColor(0x6c, 0xb4, 0xf0), 1.5));
    p.drawLine(QPointF(163, 98), QPointF(425, 98));
    p.setPen(QColor(0xc4, 0xe2, 0xff));
    p.setFont(font(24));
    p.drawText(QRectF(163, 104, 270, 36), Qt::AlignLeft | Qt::AlignVCenter, SplashText::subtitle());

    // The loading text is written in white over the lower edge: keep it dark there.
    QLinearGradient band(0, 160, 0, h);
    // Over y = 160 to 186 the band goes from clear to alpha 200 at 40 percent (about y = 170) and
    // 230 at the bottom edge.
    band.setColorAt(0, QColor(4, 14, 30, 0));
    band.setColorAt(0.4, QColor(4, 14, 30, 200));
    band.setColorAt(1, QColor(4, 14, 30, 230));
    p.fillRect(QRectF(0, 160, w, h - 160), band);
    return image;
}

// The program's icon: the splash picture's transistor symbol on a rounded square, drawn at `size`
// pixels with a transparent corner.
QImage drawProgramIcon(int size)
{
    // A premultiplied ARGB image filled with transparent leaves the corners outside the rounded
    // square clear.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 256 the scale is 4, so the 3-unit pen below becomes 12 pixels and the 12-unit
    // corner radius 48.
    p.scale(size / 64.0, size / 64.0); // drawn on a 64 x 64 grid

    QLinearGradient bg(0, 0, 64, 64);
    bg.setColorAt(0, QColor(0x1e, 0x5e, 0x9c));
    bg.setColorAt(1, QColor(0x0a, 0x1f, 0x3d));
    p.setPen(QPen(QColor(0x06, 0x14, 0x28), 1.5));
    p.setBrush(bg);
    // Inset by 1.5 so that the 1.5-wide border stroke, centred on the edge, stays inside the 64
    // grid.
    p.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 12, 12);

    const QColor ink(0xe8, 0xf2, 0xff);
    const QPointF c(34, 32);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 3));
    p.drawEllipse(c, 21, 21);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(6, c.y()), QPointF(c.x() - 9, c.y()));
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - 9, c.y() - 11), QPointF(c.x() - 9, c.y() + 11));
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With c = (34, 32) the collector bends at (42, 18) and the emitter at (42, 46), and both run
    // to within 4 units of the edges.
    const QPointF collector(c.x() + 8, c.y() - 14), emitter(c.x() + 8, c.y() + 14);
    const QPointF baseTop(c.x() - 8, c.y() - 5), baseBottom(c.x() - 8, c.y() + 5);
    p.drawLine(baseTop, collector);
    p.drawLine(collector, QPointF(collector.x(), 4));
    p.drawLine(baseBottom, emitter);
    p.drawLine(emitter, QPointF(emitter.x(), 60));
    // The emitter arrow points away from the base.
    const QPointF along = emitter - baseBottom;
    // The direction is normalised from the vector itself: along = (42, 46) − (26, 37) = (16, 9),
    // length about 18.4.
    const QPointF dir = along / std::hypot(along.x(), along.y());
    const QPointF normal(-dir.y(), dir.x());
    QPolygonF arrow;
    arrow << emitter << emitter - dir * 8 + normal * 4.5 << emitter - dir * 8 - normal * 4.5;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(arrow);
    return image;
}

// The background drawn over a wallpaper's gradient by drawPattern; several signs share one.
enum class Pattern { Rays, Waves, Rings, Bokeh, Stripes, Hexes };

// One wallpaper: its name is both its file name under wall and the caption in its corner.
struct Sign
{
    const char* name;
    QColor from, to;
    Pattern pattern;
    // Left as {} for patterns that do not read it.
    QPointF focus; // centre of rays and rings
};

// Built once, on the first call, as a function-local static. The order fixes each sign's index,
// which seeds the star field and bokeh and shifts the wave phases, so reordering the list changes
// the pictures.
const std::vector<Sign>& signs()
{
    static const std::vector<Sign> list = {
        {"白羊座", QColor(0x6e, 0x16, 0x1a), QColor(0xe0, 0x74, 0x3c), Pattern::Rays, {0, 768}},
        {"水瓶座", QColor(0x08, 0x34, 0x52), QColor(0x3c, 0xa6, 0xc8), Pattern::Waves, {}},
        {"天蝎座", QColor(0x22, 0x0c, 0x36), QColor(0x8c, 0x28, 0x5c), Pattern::Rings, {780, 220}},
        {"巨蟹座", QColor(0x18, 0x26, 0x46), QColor(0x8c, 0xa6, 0xcc), Pattern::Bokeh, {}},
        {"人马座", QColor(0x26, 0x18, 0x5a), QColor(0xd6, 0xa2, 0x40), Pattern::Stripes, {}},
        {"金牛座", QColor(0x16, 0x36, 0x1c), QColor(0x8c, 0xbc, 0x58), Pattern::Hexes, {}},
        {"处女座", QColor(0x4e, 0x3e, 0x22), QColor(0xe2, 0xd0, 0x9c), Pattern::Waves, {}},
        {"牧羊座", QColor(0x22, 0x50, 0x36), QColor(0xa4, 0xd4, 0xb6), Pattern::Bokeh, {}},
        {"双子座", QColor(0x1e, 0x46, 0x86), QColor(0xf0, 0xd0, 0x6a), Pattern::Rings, {240, 600}},
        {"双鱼座", QColor(0x0c, 0x2a, 0x4a), QColor(0x5a, 0xc2, 0xbe), Pattern::Hexes, {}},
        {"天平座", QColor(0x44, 0x2a, 0x5c), QColor(0xe6, 0xa6, 0xc6), Pattern::Stripes, {}},
        {"狮子座", QColor(0x64, 0x26, 0x00), QColor(0xf4, 0xb8, 0x40), Pattern::Rays, {1024, 0}},
    };
    return list;
}

// index varies the wave phases and the bokeh seed, so two signs with the same pattern still
// differ.
void drawPattern(QPainter& p, const Sign& sign, int index, int w, int h)
{
    // Cleared first so that patterns which set only a pen draw outlines.
    p.setBrush(Qt::NoBrush);
    switch (sign.pattern) {
    case Pattern::Rays: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 14));
        // 2000 exceeds the 1280-pixel diagonal of 1024 × 768, so every wedge reaches past the
        // edges from any focus on the canvas.
        const double reach = 2000;
        // Every other 10 degree slice: i = 0, 2, …, 34 gives 18 wedges with equal gaps between
        // them.
        for (int i = 0; i < 36; i += 2) {
            const double a0 = i * 10 * M_PI / 180, a1 = (i + 1) * 10 * M_PI / 180;
            QPolygonF wedge;
            wedge << sign.focus << sign.focus + QPointF(std::cos(a0), std::sin(a0)) * reach
                  << sign.focus + QPointF(std::cos(a1), std::sin(a1)) * reach;
            p.drawPolygon(wedge);
        }
        break;
    }
    case Pattern::Waves:
        for (int i = 0; i < 16; ++i) {
            // Alpha cycles 18, 26, 34 over each three lines.
            p.setPen(QPen(QColor(255, 255, 255, 18 + (i % 3) * 8), 2));
            QPainterPath wave;
            // Baselines 48 pixels apart from 40 to 760; two sines of wavelengths about 754 and 295
            // pixels sway each line by up to 36 pixels.
            const double base = 40 + i * 48;
            const double phase = i * 0.55 + index;
            wave.moveTo(0, base + 26 * std::sin(phase));
            // Sampled every 8 pixels; with w = 1024 the last point lands exactly on the right
            // edge.
            for (int x = 8; x <= w; x += 8)
                wave.lineTo(x, base + 26 * std::sin(x / 120.0 + phase) + 10 * std::sin(x / 47.0 + phase * 2));
            p.drawPath(wave);
        }
        break;
    case Pattern::Rings:
        for (int i = 1; i < 34; ++i) {
            // Rings 34 pixels apart, radii 34 to 1122; every fourth is brighter and three pixels
            // wide.
            p.setPen(QPen(QColor(255, 255, 255, i % 4 == 0 ? 34 : 16), i % 4 == 0 ? 3 : 1.5));
            p.drawEllipse(sign.focus, i * 34.0, i * 34.0);
        }
        break;
    case Pattern::Bokeh: {
        // Seeded by the sign's index, so each bokeh wallpaper keeps a fixed layout of its own.
        Lcg rng(100 + index);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 46; ++i) {
            const QPointF c(rng.range(0, w), rng.range(0, h));
            const double r = rng.range(18, 95);
            QRadialGradient g(c, r);
            const int alpha = int(rng.range(10, 34));
            g.setColorAt(0, QColor(255, 255, 255, alpha));
            // Each disc holds its alpha at the centre, halves it by 85 percent of the radius and
            // fades out at the edge.
            g.setColorAt(0.85, QColor(255, 255, 255, alpha / 2));
            g.setColorAt(1, QColor(255, 255, 255, 0));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
        break;
    }
    case Pattern::Stripes:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 13));
        // Starting at −h lets bands that lean h to the right over the height also cover the lower
        // left; each band is 38 wide and a new one starts every 84 pixels.
        for (int x = -h; x < w + h; x += 84) {
            QPolygonF band;
            band << QPointF(x, 0) << QPointF(x + 38, 0) << QPointF(x + 38 + h, h) << QPointF(x + h, h);
            p.drawPolygon(band);
        }
        break;
    case Pattern::Hexes: {
        // Hexagons with a vertex at the top, side 38: width side · √3, about 65.8; rows are 1.5 ·
        // side = 57 apart, and alternate rows shift by half a width so they interlock.
        const double side = 38, hw = side * std::sqrt(3.0);
        p.setPen(QPen(QColor(255, 255, 255, 22), 1.5));
        // Starting one hexagon before the origin and running one past w and h leaves no gaps along
        // the edges.
        for (int row = -1; row * side * 1.5 < h + side; ++row) {
            for (int col = -1; col * hw < w + hw; ++col) {
                const QPointF c(col * hw + (row % 2 ? hw / 2 : 0), row * side * 1.5);
                QPolygonF hex;
                for (int k = 0; k < 6; ++k) {
                    const double a = (60 * k + 30) * M_PI / 180;
                    hex << c + QPointF(std::cos(a), std::sin(a)) * side;
                }
                p.drawPolygon(hex);
            }
        }
        break;
    }
    }
}

// Builds a 1024 × 768 wallpaper in layers, each painted over the last: gradient, pattern, stars,
// constellation, vignette, name.
QImage drawWall(const Sign& sign, int index)
{
    const int w = 1024, h = 768;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, sign.from);
    bg.setColorAt(1, sign.to);
    p.fillRect(image.rect(), bg);
    drawPattern(p, sign, index, w, h);

    // A faint star field and a constellation figure of the sign's own.
    Lcg rng(7 + index * 31);
    p.setPen(Qt::NoPen);
    // The same generator then places the constellation, so the star count and the four draws per
    // star fix where the figure lands.
    for (int i = 0; i < 140; ++i) {
        const QPointF at(rng.range(0, w), rng.range(0, h));
        p.setBrush(QColor(255, 255, 255, int(rng.range(30, 110))));
        const double r = rng.range(0.6, 1.8);
        p.drawEllipse(at, r, r);
    }
    QPolygonF figure;
    // Seven points from a start at x 540 to 620; each step moves 28 to 64 right, so the last point
    // is at most 620 + 6 · 64 = 1004, and y is clamped to 60–380.
    QPointF at(rng.range(540, 620), rng.range(120, 220));
    for (int i = 0; i < 7; ++i) {
        figure << at;
        at += QPointF(rng.range(28, 64), rng.range(-60, 70));
        at.setY(std::clamp(at.y(), 60.0, 380.0));
    }
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(figure);
    for (const QPointF& star : figure) {
        QRadialGradient glow(star, 9);
        glow.setColorAt(0, QColor(255, 255, 255, 200));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(star, 9, 9);
    }

    // Clear out to 55 percent of the 768 radius, about 422 pixels, then darkening toward alpha 90;
    // the corners, 640 away, reach roughly 57.
    QRadialGradient vignette(QPointF(w / 2.0, h / 2.0), w * 0.75);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(image.rect(), vignette);

    p.setPen(QColor(255, 255, 255, 170));
    p.setFont(font(16));
    // The name sits 18 pixels from the right edge and 12 from the bottom.
    p.drawText(QRectF(0, 0, w - 18, h - 12), Qt::AlignRight | Qt::AlignBottom, QString::fromUtf8(sign.name));
    return image;
}

// Draws one picture per packages.tsv row, keyed by its code, and writes codes 0 to 59 as
// pic/<code>.jpg.
void writePackagePictures(const QString& sourceDir, const QString& outDir)
{
    const Tsv tsv = readTsv(QDir(sourceDir).filePath(QStringLiteral("packages.tsv")),
                            {QStringLiteral("code"), QStringLiteral("package"), QStringLiteral("kind")});
    const int codeColumn = tsv.column(QStringLiteral("code"));
    const int packageColumn = tsv.column(QStringLiteral("package"));
    const int kindColumn = tsv.column(QStringLiteral("kind"));
    std::map<int, QImage> pictures;
    for (std::size_t r = 0; r < tsv.rows.size(); ++r) {
        const QStringList& row = tsv.rows[r];
        bool ok = false;
        const int code = row[codeColumn].toInt(&ok);
        // Non-numbers, codes outside 0 to 59 and repeated codes stop the run before any picture is
        // written, naming the row's line through tsv.lines.
        if (!ok || code < 0 || code > 59 || pictures.count(code))
            throw Error(QStringLiteral("%1 line %2: code \"%3\" is not a new number from 0 to 59")
                            .arg(tsv.fileName)
                            .arg(tsv.lines[r])
                            .arg(row[codeColumn]));
        pictures[code] = drawPackage(row[packageColumn], row[kindColumn]);
    }
    // A missing code stops the run at that code, after the lower codes have already been written.
    for (int code = 0; code < 60; ++code) {
        if (!pictures.count(code))
            throw Error(QStringLiteral("%1: no package for picture %2").arg(tsv.fileName).arg(code));
        saveJpeg(pictures[code], QDir(outDir).filePath(QStringLiteral("pic/%1.jpg").arg(code)));
    }
}

} // namespace

// Chosen once per process by the static initialiser: the first installed of three named families,
// else the first Simplified Chinese family, else an empty string.
QString cjkFamily()
{
    static const QString family = [] {
        const QStringList all = QFontDatabase::families();
        for (const char* preferred : {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
            if (all.contains(QString::fromLatin1(preferred)))
                return QString::fromLatin1(preferred);
        }
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        return chinese.isEmpty() ? QString() : chinese.first();
    }();
    return family;
}

// An empty family keeps QFont's default; the size is set in pixels, not points, so it does not
// depend on the device's resolution.
QFont font(int pixelSize, bool bold)
{
    QFont f;
    if (!cjkFamily().isEmpty())
        f.setFamily(cjkFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void writePictures(const QString& sourceDir, const QString& outDir)
{
    // Package pictures come first, so a bad table row stops the run before any file is written.
    writePackagePictures(sourceDir, outDir);
    saveJpeg(drawNoPicture(), QDir(outDir).filePath(QStringLiteral("pic/no.jpg")));
    const std::vector<Sign>& list = signs();
    for (std::size_t i = 0; i < list.size(); ++i)
        saveJpeg(drawWall(list[i], int(i)),
                 QDir(outDir).filePath(QStringLiteral("wall/%1.jpg").arg(QString::fromUtf8(list[i].name))));
    saveJpeg(drawSplash(), QDir(outDir).filePath(QStringLiteral("splash.jpg")));
    // The icon keeps its transparent corners: PNG.
    const QString icon = QDir(outDir).filePath(QStringLiteral("quarvel.png"));
    // PNG keeps the alpha channel; the output folder already exists from the earlier saves.
    QImageWriter writer(icon, "png");
    if (!writer.write(drawProgramIcon(256)))
        throw Error(QStringLiteral("cannot write %1: %2").arg(icon, writer.errorString()));
}

} // namespace AssetGen
