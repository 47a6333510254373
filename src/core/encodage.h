#pragma once
// The one place where file bytes become text and back.
// Profile and resource files are Windows-1252; a file that starts with a UTF-8
// byte-order mark is taken as UTF-8, one with a UTF-16 mark (little or big
// end first) as UTF-16, and each keeps its mark and coding when written.
#include <QByteArray>
#include <QString>
#include <QByteArrayView>
#include <optional>

namespace encodage {

// Illisible: a file whose mark names a coding it does not follow whole (a
// UTF-16 file cut in the middle of a character, a lone surrogate) or one this
// program does not read (UTF-32). Nothing is read from it and nothing written.
enum class Codage { Windows1252, Utf8AvecBom, Utf16LE, Utf16BE, Illisible };

// Detects the coding of a whole file's bytes.
Codage detecter(QByteArrayView fichier);

// Bytes (after the mark) to text. Every Windows-1252 byte has a character (the
// five bytes the code page leaves undefined map to the C1 control of the same
// value), so decoding then encoding gives back the same bytes. In UTF-8 a byte
// that is not part of a valid sequence is taken as its Windows-1252 character:
// what the Windows functions, which ignore the mark, read there. Illisible
// decodes to nothing.
QString decoder(QByteArrayView octets, Codage codage = Codage::Windows1252);

// Text to bytes (no mark); nullopt when a character cannot be held by the
// coding, so no letter is ever silently replaced by another.
std::optional<QByteArray> encoder(const QString& texte, Codage codage = Codage::Windows1252);

// Length of the UTF-8 byte-order mark at the start of a file (0 or 3).
int longueurBom(QByteArrayView fichier);

// Length of the mark of the file's coding (0, 2 for UTF-16, 3 for UTF-8).
int longueurmarque(QByteArrayView fichier);

// The mark written at the start of a file in that coding.
QByteArray marque(Codage codage);

// Whether the coding is one of the two UTF-16 ones.
inline bool utf16(Codage codage) { return codage == Codage::Utf16LE || codage == Codage::Utf16BE; }

// A UTF-16 file (mark included) as the same text in UTF-8 with its mark, the
// form the profile reader walks, and back. The round trip keeps every byte of
// a file that detecter() does not call Illisible.
QByteArray versutf8(QByteArrayView fichier);
QByteArray depuisutf8(QByteArrayView utf8avecbom, Codage codage);

} // namespace encodage
