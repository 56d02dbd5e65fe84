#include "support/fonts_qt.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

#include <cmath>

namespace zelvaro {

namespace {

constexpr const char* kWineFonts = "/usr/share/wine/fonts/";

bool Has(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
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

} // namespace zelvaro
