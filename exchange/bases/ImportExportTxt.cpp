/*
 * Reads delimited text as import records in several passes over one stream. Initialiser goes
 * through the whole stream twice, once on raw lines to judge the encoding and once on records to
 * look for an unclosed quote, then rewinds for the import. From there LireEnregistrement pulls a
 * record through LireLigneDecoupee and LireEnregistrementTexte, which joins lines while
 * TDecoupageLigne reports an open quote, and hands the values to the mapping by position. The
 * passes share the reader's position and the line counter, so each must begin with Rembobiner.
 */
#include "exchange/bases/ImportExportTxt.h"

#include <algorithm>
#include <string_view>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/FormatTexte.h"
#include "ui/wait/BCPatience.h"

namespace korvale {

namespace {

constexpr std::string_view kMarqueOrdreOctetsUTF8 = "\xEF\xBB\xBF";

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, at most U+10FFFF.
bool EstUTF8Valide(std::string_view texte) {
  for (size_t i = 0; i < texte.size();) {
    const auto o = static_cast<uint8_t>(texte[i]);
    size_t suites = 0;
    uint32_t point = 0;
    if (o < 0x80) {
      ++i;
      continue;
    }
    if (o >= 0xC2 && o <= 0xDF)
      suites = 1, point = o & 0x1F;
    else if (o >= 0xE0 && o <= 0xEF)
      suites = 2, point = o & 0x0F;
    else if (o >= 0xF0 && o <= 0xF4)
      suites = 3, point = o & 0x07;
    else
      return false;
    // The subtraction cannot wrap because i is below the size. A sequence needs suites + 1 bytes:
    // with 2 bytes left and suites at 2, it is cut short and refused.
    if (texte.size() - i <= suites) return false;
    for (size_t k = 1; k <= suites; ++k) {
      const auto suite = static_cast<uint8_t>(texte[i + k]);
      if ((suite & 0xC0) != 0x80) return false;
      point = (point << 6) | (suite & 0x3F);
    }
    // Two-byte sequences need no range check, since refusing the leads C0 and C1 already rules out
    // their overlong forms. EF BB BF goes 0x0F, 0x3FB, 0xFEFF and passes, while ED A0 80 gives
    // 0xD800 and is refused.
    if ((suites == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
        (suites == 3 && (point < 0x10000 || point > 0x10FFFF)))
      return false;
    i += suites + 1;
  }
  return true;
}

}  // namespace

TSourceImportTxt::TSourceImportTxt(TFlux* flux, char separateur, int32_t nbLignesIgnorees, size_t longueurMaxLigne)
    : Separateur(separateur), NbLignesIgnorees(nbLignesIgnorees), lecteur_(flux, TailleBloc, longueurMaxLigne),
      longueurMaxLigne_(longueurMaxLigne) {}

void TDecoupageLigne::Poursuivre(std::string_view texte) {
  const size_t longueur = texte.size();
  while (ouvert_ || i_ < longueur) {
    // When no quote is open, i_ stands at the start of a value, so a quote inside an unquoted
    // value such as ab"c stays an ordinary character. With a semicolon as separator, a;"b;c";
    // yields a, then b;c, then an empty value.
    if (!ouvert_ && texte[i_] == '"') {
      ouvert_ = true;
      ++i_;
      continue;
    }
    if (!ouvert_) {
      const size_t fin = texte.find(separateur_, i_);
      if (fin == std::string_view::npos) {
        valeurs_.emplace_back(texte.substr(i_));
        i_ = longueur;
        return;
      }
      valeurs_.emplace_back(texte.substr(i_, fin - i_));
      i_ = fin + 1;
      if (i_ == longueur) valeurs_.emplace_back();
      continue;
    }
    // Inside a quoted value: up to the next quote that is not doubled.
    const size_t guillemet = texte.find('"', i_);
    if (guillemet == std::string_view::npos) {
      valeur_.append(texte.substr(i_));
      i_ = longueur;
      return;  // still open: the text may go on
    }
    valeur_.append(texte.substr(i_, guillemet - i_));
    // LireEnregistrementTexte extends the text by whole lines joined with CR LF, so a doubled
    // quote is never split between two calls and a quote at the very end closes the value.
    if (guillemet + 1 < longueur && texte[guillemet + 1] == '"') {
      valeur_ += '"';
      i_ = guillemet + 2;
      continue;
    }
    ouvert_ = false;
    i_ = guillemet + 1;
    valeurs_.push_back(std::move(valeur_));
    // A moved-from string has unspecified content, so it is emptied before the next quoted value
    // is appended to it.
    valeur_.clear();
    if (i_ < longueur && texte[i_] == separateur_) {
      ++i_;
      if (i_ == longueur) valeurs_.emplace_back();
    }
  }
}

std::vector<std::string> TDecoupageLigne::Valeurs() && {
  if (ouvert_) valeurs_.push_back(std::move(valeur_));
  return std::move(valeurs_);
}

std::vector<std::string> TSourceImportTxt::Decouper(const std::string& ligne, char separateur, bool* ouvert) {
  TDecoupageLigne decoupage(separateur);
  decoupage.Poursuivre(ligne);
  if (ouvert != nullptr) *ouvert = decoupage.Ouvert();
  return std::move(decoupage).Valeurs();
}

bool TSourceImportTxt::LireLigneTexte(std::string& ligne) {
  const bool lue = lecteur_.LireLigne(ligne);
  // The mark is looked for on the first line only, which relies on Rembobiner resetting the
  // counter. It goes before the conversion, because Windows-1252 has no character for it.
  if (++lignesLues_ == 1 && ligne.compare(0, kMarqueOrdreOctetsUTF8.size(), kMarqueOrdreOctetsUTF8) == 0)
    ligne.erase(0, kMarqueOrdreOctetsUTF8.size());
  if (utf8_) ligne = UTF8VersPageDeCode(ligne, kPageDeCode1252);
  return lue;
}

bool TSourceImportTxt::LireEnregistrementTexte(std::vector<std::string>& valeurs, bool& ouvert) {
  ligneEnregistrement_ = lignesLues_ + 1;
  std::string texte;
  bool lue = LireLigneTexte(texte);
  TDecoupageLigne decoupage(Separateur);
  decoupage.Poursuivre(texte);
  // A quoted value left open runs over the next lines (the whole record within the line limit);
  // the split goes on where it stopped, so a value of many lines is read once.
  std::string suite;
  while (lue && decoupage.Ouvert() && !lecteur_.FinAtteinte()) {
    // The 2 counts the CR LF put between the lines: with a limit of 100, a text of 60 takes a next
    // line of 38 but not one of 39. A refused line has already been consumed, so reading resumes
    // after it.
    lue = LireLigneTexte(suite) && texte.size() + 2 + suite.size() <= longueurMaxLigne_;
    if (!lue) break;
    texte.append("\r\n").append(suite);
    decoupage.Poursuivre(texte);
  }
  ouvert = decoupage.Ouvert();
  valeurs = std::move(decoupage).Valeurs();
  return lue;
}

void TSourceImportTxt::Rembobiner() {
  lecteur_.Reinitialiser();
  lignesLues_ = 0;
  ligneEnregistrement_ = 0;
}

void TSourceImportTxt::IgnorerLignes() {
  std::string ligne;
  for (int32_t i = 0; i < NbLignesIgnorees && !lecteur_.FinAtteinte(); ++i) LireLigneTexte(ligne);
}

void TSourceImportTxt::Initialiser() {
  TChampImportExport::DefinirFormatNombres(false, 0x0400);
  // The whole file first: its encoding, and whether a quote is left open at its end.
  Rembobiner();
  // The quote scan runs on unconverted bytes; the quote is an ASCII byte that no multi-byte UTF-8
  // sequence contains.
  utf8_ = false;
  bool valide = true, ascii = true;
  for (std::string ligne; !lecteur_.FinAtteinte();) {
    lecteur_.LireLigne(ligne);
    valide = valide && EstUTF8Valide(ligne);
    ascii = ascii && std::all_of(ligne.begin(), ligne.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  }
  Rembobiner();
  IgnorerLignes();
  for (std::vector<std::string> valeurs; !lecteur_.FinAtteinte();) {
    bool ouvert = false;
    // A record refused for its length does not refuse the file; LireEnregistrement rejects it
    // alone during the import.
    if (LireEnregistrementTexte(valeurs, ouvert) && ouvert)
      throw EFichierTexteRefuse(FormaterTexte(
          "Ligne %d : un guillemet ouvert n'est jamais ferm\xE9 ; le fichier est refus\xE9.", {ligneEnregistrement_}));
  }
  utf8_ = valide && !ascii;
  Rembobiner();
  if (Progression != nullptr) {
    Progression->DefinirValeurMax(static_cast<uint32_t>(lecteur_.Taille()));
    Progression->DefinirValeur(0);
  }
  IgnorerLignes();
  NbEnregistrementsLus = 0;
}

bool TSourceImportTxt::ResteDesDonnees() {
  if (NbMaxEnregistrements != -1 && NbMaxEnregistrements < NbEnregistrementsLus) return false;
  return !lecteur_.FinAtteinte();
}

bool TSourceImportTxt::LireLigneDecoupee(std::vector<std::string>& valeurs) {
  bool ouvert = false;
  const bool lue = LireEnregistrementTexte(valeurs, ouvert);
  if (!lue) valeurs.clear();
  return lue;
}

std::string TSourceImportTxt::NomColonne(int32_t i) const {
  return i >= 0 && i < NombreColonnes() ? nomsColonnes_[static_cast<size_t>(i)] : std::string{};
}

void TSourceImportTxt::DefinirColonnes(std::unique_ptr<TCorrespondanceImport>& correspondance) {
  Rembobiner();
  IgnorerLignes();
  if (lecteur_.FinAtteinte()) return;
  std::vector<std::string> valeurs;
  LireLigneDecoupee(valeurs);
  for (size_t k = 1; k <= valeurs.size(); ++k) {
    if (k == 1) {
      if (correspondance)
        correspondance->Vider();
      else
        correspondance = std::make_unique<TCorrespondanceImport>();
    }
    nomsColonnes_.push_back(std::to_string(k));
    correspondance->Associer(nomsColonnes_.back(), nullptr);
  }
}

void TSourceImportTxt::LireEnregistrement(TCorrespondanceImport& correspondance) {
  if (!ResteDesDonnees()) throw EExceptionImportExport("Import demand\xE9 apr\xE8s fin des donn\xE9" "es");
  // The record is consumed whatever happens to its values.
  struct TFinEnregistrement {
    // The destructor also runs when the length check or a field import throws, so progress and
    // count still move on. A call past the end throws earlier and counts nothing.
    TSourceImportTxt& source;
    ~TFinEnregistrement() {
      if (source.Progression != nullptr)
        source.Progression->DefinirValeur(static_cast<uint32_t>(source.lecteur_.PositionLue()));
      ++source.NbEnregistrementsLus;
    }
  } fin{*this};
  std::vector<std::string> valeurs;
  if (!LireLigneDecoupee(valeurs))
    throw EExceptionImportExport(FormaterTexte("La ligne est trop longue (%d caract\xE8res maximum) : elle est ignor\xE9" "e.",
                                               {static_cast<int64_t>(longueurMaxLigne_)}));
  for (int32_t i = 0; i < correspondance.Nombre(); ++i) {
    // A record shorter than the mapping gives empty texts for the missing columns; values beyond
    // the mapping are not imported.
    const std::string valeur = static_cast<size_t>(i) < valeurs.size() ? valeurs[static_cast<size_t>(i)] : std::string{};
    correspondance.ImporterValeur(NomColonne(i), valeur);
  }
}

}  // namespace korvale
