#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QObject;

namespace velmot {

class MainWindow;

// The interface's language, by its code: "ru", the program's own (its texts are the source
// texts), or one that translations/ holds ("en"). Files the program writes and the numbers'
// separators never depend on it.
inline constexpr char kSourceLanguage[] = "ru";

// The languages the interface can be shown in: Russian first, then the translations built in.
QStringList InterfaceLanguages();

// The language the desktop asks for (QLocale::uiLanguages(), which follows LANGUAGE before
// LC_ALL, LC_MESSAGES and LANG): the first of them the program has, Russian where none is set
// (C, POSIX), English for any other that has no translation yet.
QString DesktopLanguage(const QStringList& uiLanguages);

// The language chosen in the menu «Язык / Language», remembered in the user's settings; none
// when nothing usable was chosen.
std::optional<QString> RememberedLanguage();
void RememberLanguage(const QString& language);

// The interface language of this run: --lang when given, else the remembered one, else the
// desktop's.
QString InterfaceLanguage(const QString& commandLine);

// Installs the program's translation and Qt's own (file dialogs, standard buttons) for the
// language into the application, for as long as owner lives; Russian's own holds only the
// plural forms of the texts that show a count.
// Returns whether the program's own translation was found where one is needed.
bool InstallTranslations(QObject& owner, const QString& language);

// The menu «Язык / Language» before «Справка»: one entry a language, the present one ticked; a
// choice is remembered and takes effect at the next start, as the menu says.
void AttachLanguageMenu(MainWindow& window, const QString& language);

}  // namespace velmot
