#include "platform/qt/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

// The program's translations, built in as resources: the window's and the core's texts.
const char* const ProgramCatalogues[] = {"waitline", "waitline_core"};

std::vector<std::unique_ptr<QTranslator>> Installed;

void RemoveInstalled() {
    for (const auto& Translator : Installed) QCoreApplication::removeTranslator(Translator.get());
    Installed.clear();
}

void Install(const QString& Path) {
    auto Translator = std::make_unique<QTranslator>();
    if (!Translator->load(Path)) return;
    QCoreApplication::installTranslator(Translator.get());
    Installed.push_back(std::move(Translator));
}

// "de" for "de-DE", "de_DE" or "de"; the catalogues are per language, not per region.
QString LanguageOf(const QString& UiLanguage) {
    return UiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

bool HasProgramCatalogue(const QString& Language) {
    for (const char* Catalogue : ProgramCatalogues)
        if (QFile::exists(
                QStringLiteral(":/i18n/%1_%2.qm").arg(QLatin1String(Catalogue), Language)))
            return true;
    return false;
}

}  // namespace

QString InstallLanguage(const QLocale& Locale) {
    RemoveInstalled();
    QString Chosen;
    // As with the C library's messages: the C locale (LANG=C) is English whatever LANGUAGE says.
    if (Locale.language() == QLocale::C) return Chosen;
    // In the order the user prefers (LANGUAGE=en:de gives English): the first that is English or
    // has a translation wins.
    for (const QString& UiLanguage : Locale.uiLanguages()) {
        const QString Language = LanguageOf(UiLanguage);
        if (Language == QLatin1String("en") || Language == QLatin1String("c")) break;
        if (HasProgramCatalogue(Language)) {
            Chosen = Language;
            break;
        }
    }
    if (Chosen.isEmpty()) return Chosen;
    // The toolkit's own texts (Yes, No, Cancel, the file dialog) from the system's Qt
    // translations; without them those stay English.
    Install(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") +
            Chosen + QStringLiteral(".qm"));
    for (const char* Catalogue : ProgramCatalogues)
        Install(QStringLiteral(":/i18n/%1_%2.qm").arg(QLatin1String(Catalogue), Chosen));
    return Chosen;
}

std::string TranslateFromQt(const char* Context, const char* English) {
    return QCoreApplication::translate(Context, English).toStdString();
}
