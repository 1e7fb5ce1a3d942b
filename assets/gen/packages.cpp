/*
 * Draws one 210 x 186 outline picture per package. drawPackage picks a drawing function by kind.
 * Each function opens a Sheet and draws leads first, then the body over them, so the body hides
 * the lead roots. Sheet::finish then adds the rule and the package name and returns the image.
 * Sizes, lead counts and variants are read from the package name with case-insensitive regular
 * expressions. drawNoPicture draws the empty-slot placeholder at the same size without a Sheet.
 */
#include "assetgen.h"
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <cmath>

// Package outlines in the manner of a data sheet: plastic bodies dark, leads and metal parts silver,
// the package name below. The drawing area is the top 150 pixels; the label takes the rest.
namespace AssetGen {
namespace {

// Horizontal centre of the picture, 105; spread and most outlines centre on it.
constexpr double kCx = kPictureWidth / 2.0;
// Outline pens: near black for plastic bodies, mid grey for every metal part and lead.
const QColor kBodyLine(0x10, 0x10, 0x10);
const QColor kMetalLine(0x6a, 0x6a, 0x6a);

// Shades from grey at the left edge to near black at the right, across r itself, so every body
// carries its own full gradient.
QBrush bodyBrush(const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0x4c, 0x4c, 0x4c));
    g.setColorAt(0.35, QColor(0x33, 0x33, 0x33));
    g.setColorAt(1, QColor(0x16, 0x16, 0x16));
    return g;
}

// Silver shading across the part's width (vertical parts) or height.
QBrush metalBrush(const QRectF& r, bool acrossWidth = true)
{
    // true shades left to right, for upright leads. false shades top to bottom, for flanges, tabs
    // and upward leads.
    QLinearGradient g = acrossWidth ? QLinearGradient(r.topLeft(), r.topRight())
                                    : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xd0, 0xd0, 0xd0));
    g.setColorAt(0.3, QColor(0xf6, 0xf6, 0xf6));
    g.setColorAt(0.7, QColor(0xb4, 0xb4, 0xb4));
    g.setColorAt(1, QColor(0x94, 0x94, 0x94));
    return g;
}

// One picture being drawn: it owns a white image and a painter already begun on it. Drawing
// functions mix the helpers with direct calls on the public painter. finish must be called once;
// it ends the painter and returns the image.
class Sheet
{
    QImage m_image; // declared first: the painter must end before the image goes

public:
    // The opaque white fill is the background every outline is drawn on; antialiasing stays on for
    // all later shapes.
    Sheet() : m_image(kPictureWidth, kPictureHeight, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        p.begin(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
    }

    void body(const QRectF& r, double radius = 1.5)
    {
        p.setPen(QPen(kBodyLine, 1.2));
        p.setBrush(bodyBrush(r));
        p.drawRoundedRect(r, radius, radius);
    }
    // Same as the rectangle form, with the gradient spanning the path's bounding rectangle.
    void body(const QPainterPath& path)
    {
        p.setPen(QPen(kBodyLine, 1.2));
        p.setBrush(bodyBrush(path.boundingRect()));
        p.drawPath(path);
    }
    void metal(const QRectF& r, bool acrossWidth = true, double radius = 0.8)
    {
        p.setPen(QPen(kMetalLine, 1));
        p.setBrush(metalBrush(r, acrossWidth));
        p.drawRoundedRect(r, radius, radius);
    }
    void metal(const QPainterPath& path, bool acrossWidth = true)
    {
        p.setPen(QPen(kMetalLine, 1));
        p.setBrush(metalBrush(path.boundingRect(), acrossWidth));
        p.drawPath(path);
    }
    // A through-hole lead with a wider shoulder next to the body.
    void lead(double x, double top, double bottom, double width, double shoulder = 0,
              double shoulderLength = 0)
    {
        // With a shoulder, the first shoulderLength pixels are drawn shoulder wide and the thin
        // lead starts below them. For example, top 96, shoulder 6 and length 8 give a 6-wide piece
        // from 96 to 104, then the lead from 104 to bottom.
        if (shoulder > 0) {
            metal(QRectF(x - shoulder / 2, top, shoulder, shoulderLength));
            top += shoulderLength;
        }
        metal(QRectF(x - width / 2, top, width, bottom - top));
    }
    // A mounting hole: white through the part, with a ring of the part's edge.
    void hole(const QPointF& c, double r, bool inMetal)
    {
        // Metal holes keep the metal grey at 1.6 wide; holes in plastic get a darker, thicker 2.2
        // ring.
        p.setPen(QPen(inMetal ? kMetalLine : QColor(0x5a, 0x5a, 0x5a), inMetal ? 1.6 : 2.2));
        p.setBrush(Qt::white);
        p.drawEllipse(c, r, r);
    }
    void pinOneDot(const QPointF& c, double r = 2.6)
    {
        p.setPen(QPen(QColor(0x0a, 0x0a, 0x0a), 0.8));
        p.setBrush(QColor(0x5e, 0x5e, 0x5e));
        p.drawEllipse(c, r, r);
    }
    void caption(const QString& text, const QPointF& at, int size = 10)
    {
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setFont(font(size));
        // An 80-pixel box centred on at.x, with the text's top at at.y.
        const QRectF box(at.x() - 40, at.y(), 80, size + 6);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
    }
    // Draws a light rule at y 152.5, where a 1-pixel line falls on one pixel row. The bold name
    // goes in the band from 155 to 183. The painter is then ended, so nothing may be drawn on this
    // Sheet afterwards.
    QImage finish(const QString& name)
    {
        p.setPen(QPen(QColor(0xd4, 0xd4, 0xd4), 1));
        p.drawLine(QPointF(28, 152.5), QPointF(kPictureWidth - 28, 152.5));
        p.setPen(QColor(0x22, 0x22, 0x22));
        p.setFont(font(15, true));
        p.drawText(QRectF(0, 155, kPictureWidth, 28), Qt::AlignCenter, name);
        p.end();
        return m_image;
    }

    // Public so drawing functions can set their own pens, brushes and transforms. Being declared
    // after m_image, it is destroyed first.
    QPainter p;
};

// Searches anywhere in the name, ignoring case: has("TO-92L", "92L|MOD") is true. The pattern is
// compiled on every call.
bool has(const QString& name, const char* pattern)
{
    return name.contains(
        QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption));
}

// "TO-220-5", "TO-263-7", "SIP-4": a lead count in the name, or `fallback`.
int trailingLeads(const QString& name, int fallback)
{
    // Group 1 is a number after a family-and-size prefix. "TO-220-5" gives 5 and "SIP-4" gives 4.
    // "TO-220" has no second number, so the fallback is used.
    static const QRegularExpression re(QStringLiteral("^(?:[A-Z0-9]+-\\d+[A-Z]*|SIP)-(\\d+)[A-Z]*\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : fallback;
}

// Evenly spaced centres around kCx.
std::vector<double> spread(int count, double pitch)
{
    // Centre i lies (i - (count - 1) / 2) pitches from kCx. Count 3 at pitch 20 gives 85, 105 and
    // 125; count 2 gives 95 and 115. Count 1 gives kCx alone, and count 0 gives nothing.
    std::vector<double> xs;
    for (int i = 0; i < count; ++i)
        xs.push_back(kCx + (i - (count - 1) / 2.0) * pitch);
    return xs;
}

// TO-92 and its kin: the flat face from the front, and the D-shaped outline from below.
QImage thtSmall(const QString& name)
{
    Sheet s;
    // Larger for the long variants, smaller for the short ones; the long patterns are tested
    // first.
    const double k = has(name, "92L|MOD|92NL") ? 1.15 : has(name, "92S|SPT") ? 0.85 : 1.0;
    const double w = 52 * k, h = 56 * k;
    // The face stays centred at x 70 with its bottom at y 78 whatever k is. With k 1.15 it is 59.8
    // wide and 64.4 tall, so left is 40.1 and top 13.6.
    const double left = 70 - w / 2, top = 78 - h;
    // Flat bottom, straight sides, and top corners rounded with radius 12k.
    QPainterPath face;
    face.moveTo(left, top + h);
    face.lineTo(left, top + 12 * k);
    face.quadTo(left, top, left + 12 * k, top);
    face.lineTo(left + w - 12 * k, top);
    face.quadTo(left + w, top, left + w, top + 12 * k);
    face.lineTo(left + w, top + h);
    face.closeSubpath();
    if (has(name, "bent")) {
        // The outer leads are formed outwards to the wider hole spacing.
        for (int i : {-1, 0, 1}) {
            const double x = 70 + i * 17 * k;
            QPainterPath wire;
            wire.moveTo(x, top + h);
            wire.lineTo(x, 100);
            // i is -1, 0 or 1, so the outer wires step 10 pixels outwards between y 100 and 112,
            // and the middle wire stays straight.
            wire.lineTo(x + i * 10, 112);
            wire.lineTo(x + i * 10, 144);
            // Each wire is stroked twice, a 4.8 grey stroke and then a 2.8 light one, leaving a
            // 1-pixel dark edge on each side.
            s.p.setBrush(Qt::NoBrush);
            s.p.setPen(QPen(kMetalLine, 4.8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            s.p.drawPath(wire);
            s.p.setPen(QPen(QColor(0xde, 0xde, 0xde), 2.8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            s.p.drawPath(wire);
        }
    } else {
        // Leads at a 17k pitch, starting at the face's bottom edge.
        for (double x : {70 - 17 * k, 70.0, 70 + 17 * k})
            s.lead(x, top + h, 144, 3.6);
    }
    s.body(face);

    // Bottom view: the flat side faces down, the leads in one row.
    const QPointF c(162, 58);
    const double r = 25;
    QPainterPath d;
    d.moveTo(c.x() - r * 0.92, c.y() + r * 0.4);
    // The arc starts at 203.6 degrees, the moveTo point (cos 23.6 ≈ 0.92, sin ≈ 0.4), and sweeps
    // clockwise 227.2 degrees over the top to 336.4 degrees. closeSubpath then draws the flat
    // chord at c.y() + 10.
    d.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180 + 23.6, -(180 + 2 * 23.6));
    d.closeSubpath();
    s.body(d);
    // Three lead ends, 12 apart, 2 below the centre.
    for (double dx : {-12.0, 0.0, 12.0}) {
        s.p.setPen(QPen(kMetalLine, 0.8));
        s.p.setBrush(QColor(0xe0, 0xe0, 0xe0));
        s.p.drawEllipse(QPointF(c.x() + dx, c.y() + 2), 2.6, 2.6);
    }
    s.caption(QStringLiteral("底视"), QPointF(c.x(), c.y() + r + 6));
    return s.finish(name);
}

// Metal can (TO-18, TO-5, TO-39, TO-72...): side view with its flange tab, and the bottom view.
QImage thtCan(const QString& name)
{
    Sheet s;
    // "?" lets the dash be absent, so "TO5" and "TO-5" both count as tall; \b keeps "TO-52" from
    // matching.
    const bool tall = has(name, "TO-?5\\b|TO-?39|TO-?33|TO-?205|TO-?8\\b");
    // TO-72 and TO-206 get 4 leads; other names use a trailing count or 3.
    const int leads = has(name, "TO-?72|TO-?206") ? 4 : trailingLeads(name, 3);
    const double w = tall ? 62 : 50, h = tall ? 52 : 40;
    const double cx = 66, flangeTop = 88;
    // Leads first, the flange covers their ends.
    const std::vector<double> xs = [&] {
        std::vector<double> v;
        // The leads share 60 % of the can width across their gaps. Three leads on a 50-wide can
        // give a pitch of 15, so x 51, 66 and 81. max keeps a single lead from dividing by zero.
        for (int i = 0; i < leads; ++i)
            v.push_back(cx + (i - (leads - 1) / 2.0) * (w * 0.6 / std::max(1, leads - 1)));
        return v;
    }();
    // Leads start 6 below the flange top, right under the 6-tall flange.
    for (double x : xs)
        s.lead(x, flangeTop + 6, 144, 2.6);
    // The tab sticks out of the flange at the right.
    s.metal(QRectF(cx + w / 2 + 3, flangeTop, 9, 6), false);
    // The flange is 8 wider than the can and drawn after the tab, covering the tab's inner end.
    s.metal(QRectF(cx - w / 2 - 4, flangeTop, w + 8, 6), false, 1);
    const QRectF can(cx - w / 2, flangeTop - h, w, h);
    QPainterPath side;
    side.moveTo(can.bottomLeft());
    side.lineTo(can.left(), can.top() + 5);
    side.quadTo(can.left(), can.top(), can.left() + 5, can.top());
    side.lineTo(can.right() - 5, can.top());
    side.quadTo(can.right(), can.top(), can.right(), can.top() + 5);
    side.lineTo(can.bottomRight());
    side.closeSubpath();
    s.metal(side);

    // Bottom view: flange, tab at 45 degrees, the leads on a circle.
    const QPointF c(164, 60);
    const double r = tall ? 27 : 23;
    // The tab is drawn in a frame turned 135 degrees clockwise about the centre, so it sticks out
    // toward the lower left. It is drawn before the disc, which covers its inner end. save and
    // restore keep the turn local.
    s.p.save();
    s.p.translate(c);
    s.p.rotate(135);
    s.metal(QRectF(r - 2, -3.5, 8, 7), false);
    s.p.restore();
    // The focus sits up and to the left of the centre, so the highlight falls on that side.
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor(0xf8, 0xf8, 0xf8));
    g.setColorAt(1, QColor(0xa0, 0xa0, 0xa0));
    s.p.setPen(QPen(kMetalLine, 1));
    s.p.setBrush(g);
    s.p.drawEllipse(c, r, r);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawEllipse(c, r - 4, r - 4);
    for (int i = 0; i < leads; ++i) {
        // Leads start at 135 degrees and step 90 degrees on a circle of 0.45 r, with y negated
        // because screen y grows downwards. With r 23 the first lead sits about 7.3 left of and
        // 7.3 above the centre.
        const double a = (135 + i * (leads == 4 ? 90.0 : 90.0)) * M_PI / 180;
        const QPointF at = c + QPointF(std::cos(a), -std::sin(a)) * (r * 0.45);
        s.p.setPen(QPen(kMetalLine, 0.8));
        s.p.setBrush(QColor(0xe8, 0xe8, 0xe8));
        s.p.drawEllipse(at, 2.5, 2.5);
    }
    s.caption(QStringLiteral("底视"), QPointF(c.x(), c.y() + r + 6));
    return s.finish(name);
}

// Flat plastic packages (TO-126, SOT-32, TO-202, TO-225): body with its mounting hole.
QImage thtFlat(const QString& name)
{
    Sheet s;
    const int leads = trailingLeads(name, 3);
    const bool tabbed = has(name, "202");
    const bool sip = has(name, "^SIP");
    // A digit run followed by F, as in "TO-126F", marks a fully moulded body.
    const bool isolated = has(name, "\\d+F\\b");
    // SIP bodies widen with the lead count, so 4 leads give 24 + 64 = 88; others are 62 wide. Tops
    // are 40 below a tab, 46 for SIP and 16 otherwise, and all bodies end at 96.
    const double w = sip ? 24 + 16 * leads : 62, top = tabbed ? 40 : sip ? 46 : 16, bottom = 96;
    // Pitch is 16 for SIP, 14 for more than three leads and 20 otherwise. Every lead has a 6-wide
    // shoulder 8 long.
    for (double x : spread(leads, sip ? 16 : leads > 3 ? 14 : 20))
        s.lead(x, bottom, 144, 3.4, 6, 8);
    if (tabbed) {
        QPainterPath tab;
        // The tab spans y 10 to 42, and the body drawn next starts at 40, covering its lower 2
        // pixels.
        tab.addRoundedRect(QRectF(kCx - 24, 10, 48, 32), 3, 3);
        s.metal(tab);
        s.hole(QPointF(kCx, 24), 6.5, true);
    }
    QPainterPath body;
    const QRectF r(kCx - w / 2, top, w, bottom - top);
    body.moveTo(r.left(), r.bottom());
    body.lineTo(r.left(), r.top() + 4);
    body.lineTo(r.left() + 4, r.top());
    body.lineTo(r.right() - 4, r.top());
    body.lineTo(r.right(), r.top() + 4);
    body.lineTo(r.bottomRight());
    body.closeSubpath();
    s.body(body);
    if (!tabbed && !sip) {
        // The metal back shows through the hole's rim, unless the body is fully moulded.
        if (!isolated) {
            // The metal disc has radius 10 and the hole 7, leaving a 3-pixel metal rim.
            s.p.setPen(Qt::NoPen);
            s.p.setBrush(metalBrush(QRectF(kCx - 10, 26, 20, 20)));
            s.p.drawEllipse(QPointF(kCx, 36), 10, 10);
        }
        s.hole(QPointF(kCx, 36), 7, !isolated);
    }
    return s.finish(name);
}

// Power packages (TO-220, TO-247, TO-3P, TO-220F, TO-251...): metal tab with hole over a plastic body.
QImage thtPower(const QString& name)
{
    Sheet s;
    // Matches isolated tabs such as "TO-220F", "TO-220FP" and "ITO-220".
    const bool isolated = has(name, "\\d[A-Z]*F[A-Z]*\\b|FP\\b|ITO|ISO|220IS|SOT-?186");
    const bool big = has(name, "247|3P|218|264|274|SOT-?93|SOT-?199|MT-?200");
    const bool small = has(name, "251|I-?PAK|262|I2-?PAK");
    // Hermetic packages: the whole body is metal.
    const bool hermetic = has(name, "254|257");
    const int leads = trailingLeads(name, 3);
    // Width, tab top, body top and bottom per size. For example, a big part is 84 wide, with tab
    // and body both from 8 down to 100.
    const double w = big ? 84 : small ? 54 : 66;
    const double tabTop = big ? 8 : small ? 18 : 8;
    const double bodyTop = big ? 8 : small ? 36 : 40;
    const double bottom = big ? 100 : small ? 78 : 92;
    // Beyond three leads the pitch is squeezed toward the three-lead span. A standard part with 5
    // leads gets 22 × (3/4 × 0.9) = 14.85.
    const double pitch = (big ? 28 : small ? 18 : 22) * (leads > 3 ? 3.0 / (leads - 1) * 0.9 : 1.0);
    for (double x : spread(leads, pitch))
        s.lead(x, bottom, 146, leads > 3 ? 3 : 4.2, leads > 3 ? 4.5 : 7, 9);

    // Two pixels narrower than the body on each side, reaching 4 below bodyTop so the body
    // overlaps its lower edge.
    const QRectF tab(kCx - w / 2 + 2, tabTop, w - 4, bodyTop - tabTop + 4);
    // Only standard and small non-isolated, non-hermetic parts show the bare notched tab. Big and
    // isolated parts instead start their body at tabTop, and hermetic ones draw no tab.
    if (!big && !isolated && !hermetic) {
        QPainterPath t;
        // The tab's top corners are notched, as on the real part.
        t.moveTo(tab.left(), tab.bottom());
        t.lineTo(tab.left(), tab.top() + 4);
        t.lineTo(tab.left() + 4, tab.top() + 4);
        t.lineTo(tab.left() + 4, tab.top());
        t.lineTo(tab.right() - 4, tab.top());
        t.lineTo(tab.right() - 4, tab.top() + 4);
        t.lineTo(tab.right(), tab.top() + 4);
        t.lineTo(tab.right(), tab.bottom());
        t.closeSubpath();
        s.metal(t);
        // The small package's tab has no hole.
        if (!small)
            s.hole(QPointF(kCx, tabTop + (bodyTop - tabTop) / 2 + 1), 7, true);
    }
    const double top = (big || isolated) ? tabTop : bodyTop;
    if (hermetic) {
        s.metal(QRectF(kCx - w / 2, top, w, bottom - top), true, 2);
        s.p.setPen(QPen(kMetalLine, 1));
        s.p.drawLine(QPointF(kCx - w / 2 + 3, bottom - 8), QPointF(kCx + w / 2 - 3, bottom - 8));
    } else {
        s.body(QRectF(kCx - w / 2, top, w, bottom - top), 2);
    }
    if (hermetic)
        s.hole(QPointF(kCx, top + 17), 7, true);
    // The hole sits in plastic (darker ring). Names containing 274 get none.
    if ((big || isolated) && !has(name, "274")) {
        const double hy = top + (big ? 20 : 17);
        s.hole(QPointF(kCx, hy), big ? 8 : 7, false);
    }
    return s.finish(name);
}

// The diamond metal packages (TO-3, TO-66) seen from above: flange with two mounting holes, cap.
QImage thtMetal(const QString& name)
{
    Sheet s;
    // Scale 0.8 for the smaller family.
    const double k = has(name, "66|213") ? 0.8 : 1.0;
    const QPointF c(kCx, 74);
    // bigR and endR are the centre and end circle radii; d is the distance between their centres,
    // which is also where the holes go.
    const double bigR = 36 * k, endR = 13 * k, d = 66 * k;
    // The angle of the outer tangent lines from the centre line: with k 1, acos(23/66) ≈ 69.6
    // degrees. The quadrilateral through the four tangent points fills the gap between circles, so
    // the union has straight flanks.
    const double theta = std::acos((bigR - endR) / d);
    // The outline is the hull of the middle circle and the two end circles round the holes.
    QPainterPath flange;
    flange.addEllipse(c, bigR, bigR);
    for (int side : {-1, 1}) {
        const QPointF end = c + QPointF(side * d, 0);
        QPainterPath piece;
        piece.addEllipse(end, endR, endR);
        QPolygonF hull;
        hull << c + QPointF(side * bigR * std::cos(theta), bigR * std::sin(theta))
             << end + QPointF(side * endR * std::cos(theta), endR * std::sin(theta))
             << end + QPointF(side * endR * std::cos(theta), -endR * std::sin(theta))
             << c + QPointF(side * bigR * std::cos(theta), -bigR * std::sin(theta));
        QPainterPath band;
        band.addPolygon(hull);
        band.closeSubpath();
        flange = flange.united(piece).united(band);
    }
    // false: the flange is shaded top to bottom.
    s.metal(flange, false);
    for (int side : {-1, 1})
        s.hole(c + QPointF(side * d, 0), 5.5 * k, true);
    // The cap, domed.
    const double capR = 28 * k;
    // The focus is up and to the left, giving the dome its highlight there.
    QRadialGradient g(c - QPointF(capR / 3, capR / 2.5), capR * 1.5);
    g.setColorAt(0, QColor(0xfc, 0xfc, 0xfc));
    g.setColorAt(0.5, QColor(0xc8, 0xc8, 0xc8));
    g.setColorAt(1, QColor(0x8c, 0x8c, 0x8c));
    s.p.setPen(QPen(kMetalLine, 1.2));
    s.p.setBrush(g);
    s.p.drawEllipse(c, capR, capR);
    s.p.setBrush(Qt::NoBrush);
    s.p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1));
    s.p.drawEllipse(c, capR - 4 * k, capR - 4 * k);
    // The two leads underneath, hidden: dashed.
    s.p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1, Qt::DashLine));
    for (int side : {-1, 1})
        s.p.drawEllipse(c + QPointF(side * 11 * k, 14 * k), 4 * k, 4 * k);
    return s.finish(name);
}

// Gull-wing leads of a small outline, seen from above.
void smdLeads(Sheet& s, const std::vector<double>& xs, double edge, double length, double width, bool up)
{
    // Each lead is length pixels long, running down from edge for the bottom row or ending at edge
    // for the top row. Callers pass an edge 2 inside the body, so the body drawn afterwards covers
    // the lead roots.
    for (double x : xs) {
        const QRectF r(x - width / 2, up ? edge - length : edge, width, length);
        s.metal(r, !up);
    }
}

// The pin-1 corner of an outline: a dot near the first lead.
QImage smdSmall(const QString& name)
{
    Sheet s;
    // Scale 0.78 for the smaller outlines named.
    const double k = has(name, "323|SC-?70|523|723|416|SC-?75|SC-?89|883|1123") ? 0.78 : 1.0;
    int bottomLeads = 2, topLeads = 1;
    // A plain SOT-23 has 2 leads below and 1 above. The 4-, 5- and 6-lead families change these
    // counts, tested in that order.
    if (has(name, "143|343|SOT-?23-?4|SC-?61"))
        bottomLeads = 2, topLeads = 2;
    else if (has(name, "353|SOT-?23-?5|SC-?74A|SC-?88A|SOT-?25"))
        bottomLeads = 3, topLeads = 2;
    else if (has(name, "363|SOT-?23-?6|SC-?74\\b|SC-?88\\b|SOT-?26|SOT-?457|SC-?70-?6"))
        bottomLeads = 3, topLeads = 3;
    const double w = 86 * k, h = 46 * k, cy = 74;
    const QRectF body(kCx - w / 2, cy - h / 2, w, h);
    // Pitch is 26k with three bottom leads and 44k with two.
    const double pitch = (bottomLeads == 3 ? 26 : 44) * k;
    const double leadW = 10 * k, leadL = 20 * k;
    smdLeads(s, spread(bottomLeads, pitch), body.bottom() - 2, leadL + 2, leadW, false);
    // One top lead sits at kCx. Two use pitch, or 2 pitch under a three-lead bottom row so they
    // line up with its outer leads. Three match the bottom pitch.
    std::vector<double> topXs = spread(topLeads, topLeads == 1   ? 0
                                                 : topLeads == 2 ? (bottomLeads == 3 ? 2 * pitch : pitch)
                                                                 : pitch);
    smdLeads(s, topXs, body.top() + 2, leadL + 2, leadW, true);
    s.body(body, 2);
    // The pin-1 dot is drawn only with more than three leads.
    if (bottomLeads + topLeads > 3)
        s.pinOneDot(QPointF(body.left() + 9 * k, body.bottom() - 9 * k), 3 * k);
    return s.finish(name);
}

QImage sot89(const QString& name)
{
    Sheet s;
    const QRectF body(kCx - 36, 50, 72, 42);
    smdLeads(s, spread(3, 24), body.bottom() - 2, 20, 9, false);
    // The middle lead runs under the body and shows as the tab on the far side.
    QPainterPath tab;
    tab.moveTo(kCx - 14, body.top() + 2);
    tab.lineTo(kCx - 10, body.top() - 14);
    tab.lineTo(kCx + 10, body.top() - 14);
    tab.lineTo(kCx + 14, body.top() + 2);
    tab.closeSubpath();
    s.metal(tab, false);
    s.body(body, 2);
    return s.finish(name);
}

QImage sot223(const QString& name)
{
    Sheet s;
    const int leads = trailingLeads(name, 3);
    const QRectF body(kCx - 42, 52, 84, 46);
    // More than three leads use pitch 18 and width 7; three use 28 and 9.
    smdLeads(s, spread(leads, leads > 3 ? 18 : 28), body.bottom() - 2, 22, leads > 3 ? 7 : 9, false);
    // The tab rises 20 above the body, which covers its lower 2 pixels.
    s.metal(QRectF(kCx - 26, body.top() - 20, 52, 22), false);
    s.body(body, 2);
    return s.finish(name);
}

// DPAK and D2PAK: the tab rises behind the body, two long leads and the cut middle one.
QImage dpak(const QString& name, bool large)
{
    Sheet s;
    const double w = large ? 92 : 74;
    const QRectF body(kCx - w / 2, large ? 34 : 40, w, large ? 62 : 52);
    const int leads = trailingLeads(name, 3);
    // Beyond three leads the span of two pitches is shared out: a large part with 5 leads gets
    // pitch 30 × 2/4 = 15.
    const double pitch = (large ? 30 : 26) * (leads > 3 ? 2.0 / (leads - 1) : 1.0);
    const std::vector<double> xs = spread(leads, pitch);
    for (int i = 0; i < leads; ++i) {
        // With exactly three leads, the middle one is an 8-pixel stub.
        const bool cut = leads == 3 && i == 1;
        // 60 % of the pitch, at most 8: pitch 15 gives 9, capped to 8.
        const double lw = std::min(8.0, pitch * 0.6);
        s.metal(QRectF(xs[i] - lw / 2, body.bottom() - 2, lw, cut ? 8 : 36), false);
    }
    QPainterPath tab;
    const QRectF t(body.left() + 4, body.top() - 16, w - 8, 20);
    tab.moveTo(t.bottomLeft());
    tab.lineTo(t.left(), t.top() + 5);
    tab.lineTo(t.left() + 5, t.top());
    tab.lineTo(t.right() - 5, t.top());
    tab.lineTo(t.right(), t.top() + 5);
    tab.lineTo(t.bottomRight());
    tab.closeSubpath();
    s.metal(tab, false);
    s.body(body, 2);
    return s.finish(name);
}

QImage smdPower(const QString& name)
{
    // Tested in this order, so any name containing 89 draws as SOT-89, and anything unmatched
    // draws as SOT-223.
    if (has(name, "89"))
        return sot89(name);
    if (has(name, "263|D2PAK|D2-PAK|DDPAK"))
        return dpak(name, true);
    if (has(name, "252|DPAK"))
        return dpak(name, false);
    return sot223(name);
}

// PowerPAK SO-8 and its kin: four small pads on the source side, one wide drain pad opposite.
QImage powerSo8(const QString& name)
{
    Sheet s;
    const QRectF body(kCx - 36, 48, 72, 58);
    for (double x : spread(4, 15))
        s.metal(QRectF(x - 3.5, body.bottom() - 2, 7, 12), false, 0.5);
    s.metal(QRectF(body.left() + 8, body.top() - 10, body.width() - 16, 12), false, 0.5);
    s.body(body, 2);
    s.pinOneDot(QPointF(body.left() + 8, body.bottom() - 9));
    return s.finish(name);
}

// Small-outline ICs (SO-8, TSSOP-8, MSOP-8, DFN...): two rows of leads and the pin-1 dot.
QImage smdIc(const QString& name)
{
    if (has(name, "PowerPAK|LFPAK"))
        return powerSo8(name);
    Sheet s;
    int pins = 8;
    // Digits with no digit after them, so the last number in the name counts: "TSSOP-14" gives 14
    // and "SO-8" gives 8.
    static const QRegularExpression number(QStringLiteral("(\\d+)(?!.*\\d)"));
    const QRegularExpressionMatch m = number.match(name);
    if (m.hasMatch())
        pins = m.captured(1).toInt();
    // Odd counts and counts outside 4 to 32 fall back to 8.
    if (pins < 4 || pins > 32 || pins % 2)
        pins = 8;
    const bool noLeads = has(name, "DFN|QFN|SON");
    const bool thin = has(name, "TSSOP|MSOP|SSOP|TSOP|VSSOP|US8");
    const int perSide = pins / 2;
    // The pitch shrinks so one side fits in 120 pixels. 16 pins give 8 per side, pitch min(15, 15)
    // = 15, and a width of 8 × 15 + 14 = 134.
    const double pitch = std::min(thin ? 12.0 : 15.0, 120.0 / perSide);
    // Leadless bodies are nearly square (0.9 of the width); thin ones are 40 tall, others 50.
    const double w = perSide * pitch + 14, h = noLeads ? w * 0.9 : (thin ? 40 : 50);
    const QRectF body(kCx - w / 2, 76 - h / 2, w, h);
    const double leadW = pitch * 0.5;
    if (!noLeads) {
        smdLeads(s, spread(perSide, pitch), body.bottom() - 2, 18, leadW, false);
        smdLeads(s, spread(perSide, pitch), body.top() + 2, 18, leadW, true);
    }
    s.body(body, 2);
    if (noLeads) {
        // Pads flush with the edges.
        for (double x : spread(perSide, pitch)) {
            s.metal(QRectF(x - leadW / 2, body.bottom() - 8, leadW, 8), false, 0.5);
            s.metal(QRectF(x - leadW / 2, body.top(), leadW, 8), false, 0.5);
        }
    } else {
        // The bevel along the pin-1 side.
        s.p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        s.p.drawLine(QPointF(body.left() + 2, body.bottom() - 8),
                     QPointF(body.right() - 2, body.bottom() - 8));
    }
    s.pinOneDot(QPointF(body.left() + 8, body.bottom() - (noLeads ? 16 : 16)));
    return s.finish(name);
}

} // namespace

// Picks the drawing function by kind. smd-small names containing SOT-89 draw with sot89, and an
// unknown kind throws an Error naming the package.
QImage drawPackage(const QString& package, const QString& kind)
{
    if (kind == QLatin1String("tht-small"))
        return thtSmall(package);
    if (kind == QLatin1String("tht-can"))
        return thtCan(package);
    if (kind == QLatin1String("tht-flat"))
        return thtFlat(package);
    if (kind == QLatin1String("tht-power"))
        return thtPower(package);
    if (kind == QLatin1String("tht-metal"))
        return thtMetal(package);
    if (kind == QLatin1String("smd-small"))
        return has(package, "SOT-?89") ? sot89(package) : smdSmall(package);
    if (kind == QLatin1String("smd-power"))
        return smdPower(package);
    if (kind == QLatin1String("smd-ic"))
        return smdIc(package);
    throw Error(QStringLiteral("package %1: unknown kind \"%2\"").arg(package, kind));
}

QImage drawNoPicture()
{
    // Drawn without a Sheet, so there is no rule and no package name band.
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // A dashed border inset 12.5 on every side.
    p.drawRoundedRect(QRectF(12.5, 12.5, kPictureWidth - 25, kPictureHeight - 25), 6, 6);
    // A plain picture sign: frame, hill and sun.
    const QRectF frame(kCx - 32, 40, 64, 48);
    p.setPen(QPen(QColor(0xb8, 0xb8, 0xb8), 2.5));
    p.drawRoundedRect(frame, 4, 4);
    // The hill runs corner to corner along the frame's bottom, with two peaks.
    QPainterPath hill;
    hill.moveTo(frame.left() + 4, frame.bottom() - 4);
    hill.lineTo(frame.left() + 22, frame.top() + 20);
    hill.lineTo(frame.left() + 34, frame.top() + 32);
    hill.lineTo(frame.left() + 44, frame.top() + 24);
    hill.lineTo(frame.right() - 4, frame.bottom() - 4);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcc, 0xcc, 0xcc));
    p.drawPath(hill);
    p.drawEllipse(QPointF(frame.right() - 15, frame.top() + 13), 6, 6);
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.setFont(font(20, true));
    // Caption in the band from y 100 to 140.
    p.drawText(QRectF(0, 100, kPictureWidth, 40), Qt::AlignCenter, QStringLiteral("无图片"));
    return image;
}

} // namespace AssetGen
