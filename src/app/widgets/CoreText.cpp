/*
 * Converts text between the core's bytes and Qt's strings.
 */
#include "app/widgets/CoreText.h"

#include <QFile>
#include <QStringDecoder>

namespace kiv {

QString FromCoreText(std::string_view text) {
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens in this conversion to QString, so hasError means something only afterwards.
    // A lone byte 0xE9 fails as UTF-8 and becomes é through Latin-1.
    QString decoded = utf8(bytes);
    if (!utf8.hasError()) return decoded;
    return QString::fromLatin1(bytes);
}

std::string ToCoreText(const QString& text) {
    return text.toLatin1().toStdString();
}

std::string ToCorePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace kiv
