#include "setup/message_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/messages.h"

namespace velmot {
namespace {

constexpr char kContext[] = "Messages";
//: A name or value from a file, quoted in a message: the interface's own quotation marks.
constexpr char kQuotedPart[] = QT_TRANSLATE_NOOP("Messages", "«%1»");

struct Template {
    const char* source;
    QRegularExpression pattern;  // the template with each %N a group
};

Template Compiled(const char* source) {
    static const QRegularExpression part("%[1-9]");
    const QString text = QString::fromUtf8(source);
    QString pattern = "^";
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = part.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(text.mid(from, m.capturedStart() - from));
        pattern += "(.*?)";
        from = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(text.mid(from)) + "$";
    return {source, QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)};
}

// Every module's templates, in the order a message is matched against them.
const std::vector<Template>& Templates() {
    static const std::vector<Template> templates = [] {
        std::vector<Template> list;
        for (const char* source : MessageTemplates::InMatchOrder())
            list.push_back(Compiled(source));
        return list;
    }();
    return templates;
}

const Template* TemplateOf(const QString& text) {
    for (const Template& t : Templates())
        if (t.pattern.match(text).hasMatch()) return &t;
    return nullptr;
}

// Where a message is read: the window's messages quote as the window does, the command line's
// as the command line does ('…' in English, “…” in the window; «…» both in Russian).
enum class Where { Window, CommandLine };

//: The command line's quotation marks around a name in a message.
constexpr char kCommandLineQuoted[] = QT_TRANSLATE_NOOP("CommandLine", "«%1»");

// A translated text with the window's quotation marks given as the command line's where it is
// read there: the marks are those of kQuotedPart and kCommandLineQuoted around their %1.
QString Quoting(QString text, Where where) {
    if (where == Where::Window) return text;
    const QString window = QCoreApplication::translate(kContext, kQuotedPart);
    const QString line = QCoreApplication::translate("CommandLine", kCommandLineQuoted);
    const qsizetype w = window.indexOf("%1"), l = line.indexOf("%1");
    if (w < 0 || l < 0 || window == line) return text;
    text.replace(window.left(w), line.left(l));
    return text.replace(window.mid(w + 2), line.mid(l + 2));
}

QString Translate(const QString& text, Where where);

// A part of a message: one quoted («…», the file's own text, which stays as it is) takes the
// interface's quotation marks; any other is translated in turn.
QString TranslatePart(const QString& part, Where where) {
    const QString inner = part.mid(1, part.size() - 2);
    if (part.size() >= 2 && part.front() == u'«' && part.back() == u'»' && !inner.contains(u'»'))
        return Quoting(QCoreApplication::translate(kContext, kQuotedPart), where).arg(inner);
    return Translate(part, where);
}

QString Translate(const QString& text, Where where) {
    const QByteArray utf8 = text.toUtf8();
    const QString exact = QCoreApplication::translate(kContext, utf8.constData());
    if (exact != text) return Quoting(exact, where);
    const Template* t = TemplateOf(text);
    if (t == nullptr) return text;
    const QRegularExpressionMatch m = t->pattern.match(text);
    QString out = QCoreApplication::translate(kContext, t->source);
    if (out == QString::fromUtf8(t->source)) return text;  // no translation: as it is
    out = Quoting(out, where);
    // The parts in one pass, so that a part holding "%2" stays as it is.
    QStringList parts;
    for (int i = 1; i <= m.lastCapturedIndex(); ++i) parts << TranslatePart(m.captured(i), where);
    QString filled;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int n = i + 1 < out.size() ? out[i + 1].digitValue() : -1;
        if (out[i] == u'%' && n >= 1 && n <= parts.size()) {
            filled += parts[n - 1];
            ++i;
        } else {
            filled += out[i];
        }
    }
    return filled;
}

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QString TranslateMessage(std::string_view utf8) {
    return Translate(FromUtf8(utf8), Where::Window);
}

std::string CommandLineMessage(std::string_view utf8) {
    return Translate(FromUtf8(utf8), Where::CommandLine).toStdString();
}

const char* MessageTemplateOf(std::string_view utf8) {
    const Template* t = TemplateOf(FromUtf8(utf8));
    return t != nullptr ? t->source : nullptr;
}

std::string CommandText(const char* source, std::initializer_list<std::string_view> parts, int n) {
    const QByteArray text = QCoreApplication::translate("CommandLine", source, nullptr, n).toUtf8();
    return FillMessage(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                       parts);
}

}  // namespace velmot
