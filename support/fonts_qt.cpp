#include "support/fonts_qt.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

#include <cmath>
#include <utility>
#include <vector>

namespace zelvaro {

namespace {

constexpr const char* kWineFonts = "/usr/share/wine/fonts/";

bool Has(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

int BigEndian16(const QByteArray& table, int offset) {
    if (table.size() < offset + 2) return -1;
    return (static_cast<unsigned char>(table[offset]) << 8) |
           static_cast<unsigned char>(table[offset + 1]);
}

// The caption as shown, and where its access key's underline goes (-1: none).
std::pair<QString, int> WithoutMnemonic(const QString& caption) {
    QString shown;
    int key = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && key < 0) key = static_cast<int>(shown.size());
        }
        shown += caption[i];
    }
    return {shown, key};
}

// Lays the lines out in `layout` and gives the rectangle they take.
QRect Layout(QTextLayout& layout, const QFont& font, const QRect& box, const QString& caption,
             GdiText how) {
    const auto [shown, key] = how.mnemonic ? WithoutMnemonic(caption) : std::pair{caption, -1};
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(how.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    if (key >= 0) {
        QTextLayout::FormatRange underline;
        underline.start = key;
        underline.length = 1;
        underline.format.setFontUnderline(true);
        layout.setFormats({underline});
    }
    const LineMetrics lines = GdiLines(font);
    layout.beginLayout();
    std::vector<QTextLine> made;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(how.wrap ? box.width() : 1e6);
        made.push_back(line);
    }
    layout.endLayout();
    const int total = static_cast<int>(made.size()) * lines.height;
    const int top = how.centreVertically ? box.top() + (box.height() - total) / 2 : box.top();
    QRect taken;
    for (std::size_t i = 0; i < made.size(); ++i) {
        QTextLine& line = made[i];
        const int width = static_cast<int>(std::ceil(line.naturalTextWidth()));
        int left = box.left();
        if (how.horizontal & Qt::AlignHCenter)
            left += (box.width() - width) / 2;
        else if (how.horizontal & Qt::AlignRight)
            left += box.width() - width;
        const int lineTop = top + static_cast<int>(i) * lines.height;
        line.setPosition(QPointF(left, lineTop + lines.ascent - line.ascent()));
        taken |= QRect(left, lineTop, width, lines.height);
    }
    return taken;
}

} // namespace

void LoadProgramFonts() {
    static const bool loaded = [] {
        for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "marlett.ttf"})
            static_cast<void>(
                QFontDatabase::addApplicationFont(QString(kWineFonts) + QString(file)));
        return true;
    }();
    static_cast<void>(loaded);
}

QString FamilyFor(std::string_view windowsFace) {
    LoadProgramFonts();
    const QString face =
        QString::fromUtf8(windowsFace.data(), static_cast<qsizetype>(windowsFace.size()));
    if (Has(face)) return face;
    // Verdana's widths are DejaVu's; Tahoma's narrower ones are nearer Arial's.
    static const QStringList wide{"DejaVu Sans"};
    static const QStringList narrow{"Liberation Sans", "DejaVu Sans"};
    for (const QString& stand : face.compare("Verdana", Qt::CaseInsensitive) == 0 ? wide : narrow)
        if (Has(stand)) return stand;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont ProgramFont(std::string_view windowsFace, double points, int dpi, bool bold, bool underline) {
    QFont font(FamilyFor(windowsFace));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / 72.0))));
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool IsThinBold(const QFont& bold) {
    QFont regular = bold;
    regular.setBold(false);
    const QRawFont thick = QRawFont::fromFont(bold);
    const QRawFont thin = QRawFont::fromFont(regular);
    // The stem of an "l" is all its ink's width.
    const auto stem = [](const QRawFont& raw) {
        const QList<quint32> glyphs = raw.glyphIndexesForString("l");
        return glyphs.isEmpty() ? 0.0 : raw.pathForGlyph(glyphs.front()).boundingRect().width();
    };
    const double regularStem = stem(thin);
    return thick.isValid() && regularStem > 0 && stem(thick) < regularStem * 1.2;
}

LineMetrics GdiLines(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    const FaceMetrics face{BigEndian16(head, 18), BigEndian16(os2, 74), BigEndian16(os2, 76)};
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    if (const auto lines = GdiLineMetrics(face, pixels)) return *lines;
    const QFontMetrics metrics(font);
    return {metrics.ascent(), metrics.height()};
}

QRect GdiTextRect(const QFont& font, const QRect& box, const QString& caption, GdiText how) {
    QTextLayout layout;
    return Layout(layout, font, box, caption, how);
}

QRect DrawGdiText(QPainter& painter, const QRect& box, const QString& caption, GdiText how) {
    QTextLayout layout;
    const QRect taken = Layout(layout, painter.font(), box, caption, how);
    layout.draw(&painter, QPointF(0, 0));
    return taken;
}

} // namespace zelvaro
