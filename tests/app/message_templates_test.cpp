// The templates the window and the command line find again in a message made from one: every
// module's joins, and no two are confused.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <set>
#include <string>

#include "batch/batch_messages.h"
#include "compare/study_messages.h"
#include "core/messages.h"
#include "files/file_messages.h"
#include "plots/plot_messages.h"
#include "setup/message_text.h"
#include "setup/setup_messages.h"
#include "sweep/sweep_messages.h"

namespace velmot {
namespace {

// The template with every part "x".
std::string Sample(const char* source) {
    return QString::fromUtf8(source).replace(QRegularExpression("%[1-9]"), "x").toStdString();
}

// Every text of the "Messages" context with parts, as the translations hold them: what the
// modules mark for translation.
std::set<std::string> TranslatedTemplates() {
    QFile file(VELMOT_EN_TS);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << VELMOT_EN_TS;
    QXmlStreamReader xml(&file);
    std::set<std::string> found;
    QString context;
    const QRegularExpression part("%[1-9]");
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") context = xml.readElementText();
        if (xml.name() != u"source" || context != "Messages") continue;
        // A control character is a <byte/> of its own; no template holds one.
        const QString source = xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (source.contains(part)) found.insert(source.toStdString());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

// A module whose table is not joined, or a template left out of its module's table, would show
// untranslated in English: every marked template is joined, and only those.
TEST(MessageTemplates, EveryModulesTemplatesAreJoined) {
    std::set<std::string> joined;
    for (const char* source : MessageTemplates::All())
        EXPECT_TRUE(joined.insert(source).second) << "joined twice: " << source;
    std::set<std::string> marked = TranslatedTemplates();
    ASSERT_GT(marked.size(), 30u);
    // The quotation marks a part takes, which the finder itself puts around it.
    EXPECT_EQ(marked.erase("«%1»"), 1u);
    EXPECT_EQ(joined, marked);
}

TEST(MessageTemplates, EachIsFoundAgainInAMessageMadeFromIt) {
    for (const char* source : MessageTemplates::All()) {
        SCOPED_TRACE(source);
        const char* found = MessageTemplateOf(Sample(source));
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found, source);
    }
    EXPECT_EQ(MessageTemplateOf("Не сообщение программы"), nullptr);
}

// A message that holds a reason in its last part (a set-up's reason in its line and in the
// file's message, the reference run's failure) is taken for the outer one, whichever reason the
// part holds; the parts are then found in turn. A reason begins in lower case, a whole message
// in upper case.
TEST(MessageTemplates, AReasonInTheLastPartLeavesTheOuterMessageFound) {
    const std::vector<const char*> all = MessageTemplates::All();
    for (const char* outer : all) {
        const std::string text = outer;
        const std::size_t last = text.rfind('%');
        if (text.front() == '%' || last == std::string::npos) continue;
        for (const char* inner : all) {
            if (QString::fromUtf8(inner).front().isUpper()) continue;
            SCOPED_TRACE(std::string(outer) + " ← " + inner);
            const std::string message =
                Sample(text.substr(0, last).c_str()) + Sample(inner) + text.substr(last + 2);
            EXPECT_STREQ(MessageTemplateOf(message), outer);
        }
    }
}

}  // namespace
}  // namespace velmot
