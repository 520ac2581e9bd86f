/*
 * Links bound form controls to a domain table's record. SourceTableDomaine returns two functions,
 * Lire and Ecrire, which look the field up by number, have the form's record made current, then
 * convert between the record's raw bytes and a value holding a text, a whole number or a real. The
 * converters registered at the end do the other half, from that value to the text on screen and
 * back.
 */
#include "screens/general/ChampsLiesDomaine.h"

#include <cstring>
#include <vector>

#include "domain/grades/KorNote.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

namespace {

// Field numbers start at 1: entry 0 of the description is never handed out, and a number outside
// the list gives null.
const TChampTable* ChampTable(const TTableDomaine& table, int32_t champ) {
  const auto& champs = table.Description().Champs;
  if (champ < 1 || size_t(champ) >= champs.size()) return nullptr;
  return &champs[size_t(champ)];
}

bool EstTexte(const TChampTable& c) { return c.Nature.Genre == TGenreChamp::Texte || c.Nature.Genre == TGenreChamp::Code; }

}  // namespace

// The table is captured by reference and must outlive the returned source; positionner is copied.
TSourceChamps SourceTableDomaine(TTableDomaine& table, std::function<bool()> positionner) {
  TSourceChamps s;
  s.Lire = [&table, positionner](int32_t champ, TGenreValeurChamp genre, TValeurChamp& valeur) {
    const TChampTable* c = ChampTable(table, champ);
    // positionner runs last, after the cheap checks but before Article is read, since it may
    // change the current record. An empty positionner means the current record is taken as it
    // stands.
    if (!c || table.Xi() == nullptr || (positionner && !positionner())) return false;
    const uint8_t* octets = table.Article() + c->Offset;
    switch (genre) {
      case TGenreValeurChamp::Texte:
        if (!EstTexte(*c)) return false;
        // The text's capacity is one byte less than the field's width.
        valeur = LireTexteCourt(octets, size_t(c->Largeur) - 1);
        return true;
      case TGenreValeurChamp::Entier: {
        if (EstTexte(*c) || c->Largeur > 8) return false;
        uint64_t n = 0;
        // The lowest byte comes first: bytes 0x34, 0x12 give 0x1234, or 4660. There is no sign
        // extension, so two bytes 0xFF read as 65535, not -1.
        for (uint16_t i = 0; i < c->Largeur; ++i) n |= uint64_t(octets[i]) << (8 * i);
        valeur = int64_t(n);
        return true;
      }
      case TGenreValeurChamp::Reel: {
        if (EstTexte(*c) || c->Largeur != sizeof(double)) return false;
        double d = 0;
        // Copied byte by byte because the field's address in the record may not be aligned for a
        // double.
        std::memcpy(&d, octets, sizeof d);
        valeur = d;
        return true;
      }
    }
    return false;
  };
  s.Ecrire = [&table, positionner](int32_t champ, uint16_t operation, const TValeurChamp& valeur) {
    const TChampTable* c = ChampTable(table, champ);
    if (!c || table.Xi() == nullptr || (positionner && !positionner())) return false;
    if (const auto* texte = std::get_if<std::string>(&valeur))
      return EstTexte(*c) && table.ModifierTexte(int16_t(champ), *texte, operation);
    if (EstTexte(*c)) return false;
    std::vector<uint8_t> octets(c->Largeur, 0);
    if (const auto* n = std::get_if<int64_t>(&valeur)) {
      if (c->Largeur > 8) return false;
      // Splits the number lowest byte first, mirroring Lire. The check after it refuses 300 in a
      // one-byte field, as 300 >> 8 is 1, and a negative number in any field under 8 bytes. Width
      // 8 skips that check because shifting 64 bits by 64 is undefined.
      for (uint16_t i = 0; i < c->Largeur; ++i) octets[i] = uint8_t(uint64_t(*n) >> (8 * i));
      // A number its width cannot hold is refused, not cut.
      if (c->Largeur < 8 && (uint64_t(*n) >> (8 * c->Largeur)) != 0) return false;
    } else {
      const double d = std::get<double>(valeur);
      if (c->Largeur != sizeof d) return false;
      std::memcpy(octets.data(), &d, sizeof d);
    }
    return table.ModifierChamp(int16_t(champ), octets.data(), operation);
  };
  return s;
}

namespace {
// The converters are there as soon as a screen that binds its controls is linked in, before any
// form is built (a test may build one without the screens' start-up).
[[maybe_unused]] const bool kConvertisseursDomainePrets = (EnregistrerConvertisseursDomaine(), true);
}  // namespace

// Also called during static initialisation, so what it uses must not depend on another unit's
// globals being built first; the converter names are constexpr and therefore ready.
void EnregistrerConvertisseursDomaine() {
  EnregistrerConvertisseurChamp(kConvertisseurTelephone,
                                {TGenreValeurChamp::Texte,
                                 [](const TValeurChamp& v) {
                                   return TexteBaseVersEcran(PreparerNumeroPourMasque(std::get<std::string>(v)));
                                 },
                                 [](const std::string& ecran, TValeurChamp& v) {
                                   v = SupprimerEspacesNumero(TexteEcranVersBase(ecran));
                                   return true;
                                 }});
  EnregistrerConvertisseurChamp(kConvertisseurCoefficient,
                                {TGenreValeurChamp::Entier,
                                 [](const TValeurChamp& v) { return CoefficientVersChaine(TNote(std::get<int64_t>(v)), false); },
                                 [](const std::string& ecran, TValeurChamp& v) {
                                   const TNote c = ChaineVersCoefficient(ecran);
                                   // -2 is the answer for a text that gives no coefficient; v is
                                   // then left untouched. With the header's layout, "1,50" gives 1
                                   // * 256 + 50 = 306.
                                   if (c == TNote(-2)) return false;
                                   v = int64_t(c);
                                   return true;
                                 }});
  EnregistrerConvertisseurChamp(kConvertisseurBareme,
                                {TGenreValeurChamp::Entier,
                                 [](const TValeurChamp& v) { return BaremeVersChaine(TNote(std::get<int64_t>(v)), false); },
                                 [](const std::string& ecran, TValeurChamp& v) {
                                   v = int64_t(ChaineVersBareme(ecran));
                                   return true;
                                 }});
}

}  // namespace korvale
