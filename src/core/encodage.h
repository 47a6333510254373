#pragma once
// The one place where file bytes become text and back.
// Profile and resource files are Windows-1252; a file that starts with a UTF-8
// byte-order mark is taken as UTF-8 and keeps its mark when written.
#include <QByteArray>
#include <QString>
#include <QByteArrayView>
#include <optional>

namespace encodage {

enum class Codage { Windows1252, Utf8AvecBom };

// Detects the coding of a whole file's bytes.
Codage detecter(QByteArrayView fichier);

// Bytes to text. Every Windows-1252 byte has a character (the five bytes the
// code page leaves undefined map to the C1 control of the same value), so
// decoding then encoding gives back the same bytes.
QString decoder(QByteArrayView octets, Codage codage = Codage::Windows1252);

// Text to bytes; nullopt when a character cannot be held by the coding, so no
// letter is ever silently replaced by another.
std::optional<QByteArray> encoder(const QString& texte, Codage codage = Codage::Windows1252);

// Length of the UTF-8 byte-order mark at the start of a file (0 or 3).
int longueurBom(QByteArrayView fichier);

} // namespace encodage
