#include "setup/setup_file.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include "files/regular_file.h"
#include "setup/setup_messages.h"

namespace velmot {
namespace {

QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool IsUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to a string, so this has to come before
    // hasError. Being stateless, it counts a sequence cut off at the end as an error.
    const QString text =
        decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// A name as a message may quote it: printable, and not longer than a key could be.
std::string Quoted(std::string_view name) {
    QString q = Q(name);
    // Works on UTF-16 units: both halves of a surrogate pair become '?', so the cut at 40 below
    // cannot split a pair.
    for (QChar& c : q)
        if (!c.isPrint()) c = u'?';
    if (q.size() > 40) q = q.left(40) + QString::fromUtf8("…");
    return "«" + q.toStdString() + "»";
}

}  // namespace

SetupReading ParseSetup(std::string_view bytes) {
    return ParseSetupText(bytes, {IsUtf8, Quoted});
}

SetupReading ReadSetupFile(const std::string& path) {
    std::string bytes;
    if (const ReadFault fault = ReadRegularFile(path, kMaxSetupFileBytes, bytes);
        fault != ReadFault::None) {
        SetupReading reading;
        reading.error =
            SetupError{0, fault == ReadFault::NotRegular ? kSetupNotRegular : kSetupUnreadable};
        return reading;
    }
    return ParseSetup(bytes);
}

}  // namespace velmot
