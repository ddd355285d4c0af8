#include "app/language.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include "control/main_window.h"

namespace velmot {
namespace {

// The compiled translations are built into the program under this prefix (src/app's CMake).
QString TranslationFile(const QString& language) {
    return ":/i18n/velmot_" + language + ".qm";
}

// The two-letter language of a name such as "en-US", "en_GB" or "ru".
QString LanguageOf(const QString& name) {
    return name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
}

// In the user's configuration folder (~/.config/velmot/velmot.conf), which the settings follow
// XDG_CONFIG_HOME to.
QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "velmot", "velmot");
}

constexpr char kLanguageKey[] = "interface/language";

// Every language of the interface, the source first, each with its own name for the menu. A
// translation is one more row here and one more .ts in translations/.
constexpr struct {
    const char* code;
    const char* name;
} kLanguages[] = {{kSourceLanguage, "Русский"}, {"en", "English"}};

}  // namespace

QStringList InterfaceLanguages() {
    QStringList languages;
    for (const auto& entry : kLanguages)
        if (entry.code == kSourceLanguage || QFile::exists(TranslationFile(entry.code)))
            languages << entry.code;
    return languages;
}

QString DesktopLanguage(const QStringList& uiLanguages) {
    const QStringList have = InterfaceLanguages();
    for (const QString& name : uiLanguages) {
        if (name == "C" || name == "POSIX") return kSourceLanguage;
        if (have.contains(LanguageOf(name))) return LanguageOf(name);
    }
    return uiLanguages.isEmpty() ? QString(kSourceLanguage) : QString("en");
}

std::optional<QString> RememberedLanguage() {
    const QString language = Settings().value(kLanguageKey).toString();
    if (!InterfaceLanguages().contains(language)) return std::nullopt;
    return language;
}

void RememberLanguage(const QString& language) {
    QSettings settings = Settings();
    settings.setValue(kLanguageKey, language);
    settings.sync();
}

QString InterfaceLanguage(const QString& commandLine) {
    if (!commandLine.isEmpty()) return commandLine;
    if (const std::optional<QString> remembered = RememberedLanguage()) return *remembered;
    return DesktopLanguage(QLocale::system().uiLanguages());
}

bool InstallTranslations(QObject& owner, const QString& language) {
    // Qt's own texts (file dialogs, standard buttons, context menus): Russian ones too, since
    // Qt's source texts are English.
    auto* qt = new QTranslator(&owner);
    if (qt->load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // The program's own; Russian's holds only the plural forms of the texts with a count.
    auto* own = new QTranslator(&owner);
    if (!own->load(TranslationFile(language))) {
        delete own;
        return language == kSourceLanguage;
    }
    QCoreApplication::installTranslator(own);
    return true;
}

void AttachLanguageMenu(MainWindow& window, const QString& language) {
    // Its title is in both languages, so that it is found by one who reads either; each entry
    // is the language's own name.
    QMenu* menu = window.AddMenuBeforeHelp(QString::fromUtf8("Язык / Language"), "LanguageMenu");
    auto* group = new QActionGroup(menu);
    const QStringList have = InterfaceLanguages();
    for (const auto& entry : kLanguages) {
        if (!have.contains(entry.code)) continue;
        QAction* action = menu->addAction(QString::fromUtf8(entry.name));
        action->setObjectName(QString("Language_") + entry.code);
        action->setCheckable(true);
        action->setChecked(language == entry.code);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, menu,
                         [code = QString(entry.code)] { RememberLanguage(code); });
    }
    menu->addSeparator();
    //: The language menu's last line, below the languages: a choice changes the texts only
    //: when the program is started again.
    menu->addAction(QCoreApplication::translate("Language",
                                                "Выбор вступит в силу при следующем "
                                                "запуске"))
        ->setEnabled(false);
}

}  // namespace velmot
