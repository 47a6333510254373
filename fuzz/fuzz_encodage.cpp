// The coder of file bytes: any bytes decode and encode back to themselves in
// Windows-1252; any text encodes exactly when each character has a byte (or,
// in UTF-8, when no surrogate stands alone), and decodes back to itself.
// Input: the bytes, read both as file bytes and as UTF-16 text.
#include "commun.h"
#include "core/encodage.h"
#include <array>

namespace fuzz_encodage {

using encodage::Codage;
using fuzzcommun::montre;

// The characters of the 256 bytes, told once from the decoder and checked to
// be 256 different ones.
const std::array<char16_t, 256>& caracteres() {
  // Built on the first call and kept for later ones. The length is checked before the loop indexes
  // the decoded text, so a decoder that drops or merges bytes fails there, not in an out-of-range
  // read.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    QByteArray tous(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) tous[i] = char(i);
    const QString texte = encodage::decoder(tous);
    FUZZ_VERIFIER(texte.size() == 256, "one character per byte");
    for (int i = 0; i < 256; ++i) {
      t[size_t(i)] = texte[i].unicode();
      if (i < 0x80 || i >= 0xA0)
        FUZZ_VERIFIER(t[size_t(i)] == char16_t(i), "ASCII and Latin-1 bytes keep their character");
      // Without this, a byte could not be recovered from its character and the byte round trip in
      // executer could not hold.
      for (int j = 0; j < i; ++j) FUZZ_VERIFIER(t[size_t(i)] != t[size_t(j)], "two bytes give one character");
    }
    return t;
  }();
  return table;
}

// Looks the character up in the decoder's own table, so the expected answer of the encoder comes
// from the opposite direction.
bool unoctet(char16_t c) {
  for (char16_t t : caracteres())
    if (t == c) return true;
  return false;
}

bool surrogateseul(const QString& t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    // A high surrogate followed by a low one is stepped over as a pair; any other surrogate is
    // alone. D83D DE00 passes, DE00 D83D is caught at its first unit.
    if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (t[i].isSurrogate()) return true;
  }
  return false;
}

// Shortest forms only, no surrogates, nothing past U+10FFFF.
bool utf8valide(QByteArrayView o) {
  for (qsizetype i = 0; i < o.size();) {
    const uchar c = uchar(o[i]);
    // The lead byte gives the sequence length; 0 marks a stray continuation byte or a lead of F8
    // and above.
    const int n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > o.size()) return false;
    // The mask keeps the lead's payload bits: 1F, 0F or 07 for lengths 2, 3 and 4. E2 82 AC goes
    // 2, 82, 20AC.
    char32_t v = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
      if ((uchar(o[i + k]) & 0xC0) != 0x80) return false;
      v = v << 6 | (uchar(o[i + k]) & 0x3F);
    }
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, under the minimum 80 for two bytes, and is refused; ED A0 80 gives D800,
    // a surrogate.
    if (v < minimum[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

int executer(const uint8_t* donnees, size_t taille) {
  const QByteArrayView o(reinterpret_cast<const char*>(donnees), qsizetype(taille));

  FUZZ_VERIFIER((encodage::longueurBom(o) == 3) == o.startsWith("\xEF\xBB\xBF"), "byte-order mark of " + montre(o));
  FUZZ_VERIFIER(encodage::longueurBom(o) == 0 || encodage::longueurBom(o) == 3, "byte-order mark length");
  FUZZ_VERIFIER((encodage::detecter(o) == Codage::Utf8AvecBom) == (encodage::longueurBom(o) == 3),
                "coding of " + montre(o));

  // Bytes -> text -> bytes.
  const QString t1252 = encodage::decoder(o);
  FUZZ_VERIFIER(t1252.size() == o.size(), "one character per byte");
  for (qsizetype i = 0; i < o.size(); ++i)
    FUZZ_VERIFIER(t1252[i].unicode() == caracteres()[uchar(o[i])], "the character of a byte");
  const auto retour = encodage::encoder(t1252);
  FUZZ_VERIFIER(retour && *retour == o, "round trip of " + montre(o));

  const QString tutf8 = encodage::decoder(o, Codage::Utf8AvecBom);
  const auto retour8 = encodage::encoder(tutf8, Codage::Utf8AvecBom);
  // Malformed input may decode to text that encodes to other bytes, so the text must always
  // survive the trip, but the bytes only when utf8valide accepts them.
  FUZZ_VERIFIER(retour8.has_value(), "decoded UTF-8 always encodes");
  FUZZ_VERIFIER(encodage::decoder(*retour8, Codage::Utf8AvecBom) == tutf8, "UTF-8 round trip of the text");
  if (utf8valide(o)) FUZZ_VERIFIER(*retour8 == o, "valid UTF-8 " + montre(o) + " comes back as " + montre(*retour8));

  // Text -> bytes -> text.
  QString texte(o.size() / 2, Qt::Uninitialized);
  // Low byte first: 41 00 gives U+0041. An odd last byte is left out.
  for (qsizetype i = 0; i < texte.size(); ++i) texte[i] = QChar(char16_t(uchar(o[2 * i]) | uchar(o[2 * i + 1]) << 8));
  bool codable = true;
  // Stays true for an empty text, so the encoder must then return an empty result, not a refusal.
  for (QChar c : texte) codable = codable && unoctet(c.unicode());
  const auto octets = encodage::encoder(texte);
  FUZZ_VERIFIER(octets.has_value() == codable, "Windows-1252 coding of " + montre(texte.toUtf8()));
  if (octets) {
    FUZZ_VERIFIER(octets->size() == texte.size(), "one byte per character");
    FUZZ_VERIFIER(encodage::decoder(*octets) == texte, "Windows-1252 text round trip");
  }
  const auto octets8 = encodage::encoder(texte, Codage::Utf8AvecBom);
  FUZZ_VERIFIER(octets8.has_value() == !surrogateseul(texte), "UTF-8 coding of a text with a lone surrogate");
  if (octets8) FUZZ_VERIFIER(encodage::decoder(*octets8, Codage::Utf8AvecBom) == texte, "UTF-8 text round trip");
  return 0;
}

} // namespace fuzz_encodage

#ifndef PILOTE_FUZZ_REJOUER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  return fuzz_encodage::executer(donnees, taille);
}
#endif
