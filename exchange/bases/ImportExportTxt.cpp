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
    if (texte.size() - i <= suites) return false;
    for (size_t k = 1; k <= suites; ++k) {
      const auto suite = static_cast<uint8_t>(texte[i + k]);
      if ((suite & 0xC0) != 0x80) return false;
      point = (point << 6) | (suite & 0x3F);
    }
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

std::vector<std::string> TSourceImportTxt::Decouper(const std::string& ligne, char separateur, bool* ouvert) {
  if (ouvert != nullptr) *ouvert = false;
  std::vector<std::string> valeurs;
  const size_t longueur = ligne.size();
  size_t i = 0;
  while (i < longueur) {
    if (ligne[i] == '"') {
      std::string valeur;
      bool ferme = false;
      ++i;
      while (i < longueur) {
        if (ligne[i] != '"') {
          valeur += ligne[i++];
        } else if (i + 1 < longueur && ligne[i + 1] == '"') {
          valeur += '"';
          i += 2;
        } else {
          ++i;
          ferme = true;
          break;
        }
      }
      if (!ferme && ouvert != nullptr) *ouvert = true;
      valeurs.push_back(std::move(valeur));
      if (i < longueur && ligne[i] == separateur) {
        ++i;
        if (i == longueur) valeurs.emplace_back();
      }
    } else {
      const size_t fin = ligne.find(separateur, i);
      if (fin == std::string::npos) {
        valeurs.push_back(ligne.substr(i));
        break;
      }
      valeurs.push_back(ligne.substr(i, fin - i));
      i = fin + 1;
      if (i == longueur) valeurs.emplace_back();
    }
  }
  return valeurs;
}

bool TSourceImportTxt::LireLigneTexte(std::string& ligne) {
  const bool lue = lecteur_.LireLigne(ligne);
  if (++lignesLues_ == 1 && ligne.compare(0, kMarqueOrdreOctetsUTF8.size(), kMarqueOrdreOctetsUTF8) == 0)
    ligne.erase(0, kMarqueOrdreOctetsUTF8.size());
  if (utf8_) ligne = UTF8VersPageDeCode(ligne, kPageDeCode1252);
  return lue;
}

bool TSourceImportTxt::LireEnregistrementTexte(std::vector<std::string>& valeurs, bool& ouvert) {
  ligneEnregistrement_ = lignesLues_ + 1;
  std::string texte;
  bool lue = LireLigneTexte(texte);
  valeurs = Decouper(texte, Separateur, &ouvert);
  // A quoted value left open runs over the next lines (the whole record within the line limit).
  while (lue && ouvert && !lecteur_.FinAtteinte()) {
    std::string suite;
    lue = LireLigneTexte(suite) && texte.size() + 2 + suite.size() <= longueurMaxLigne_;
    texte += "\r\n" + suite;
    if (lue) valeurs = Decouper(texte, Separateur, &ouvert);
  }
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
    const std::string valeur = static_cast<size_t>(i) < valeurs.size() ? valeurs[static_cast<size_t>(i)] : std::string{};
    correspondance.ImporterValeur(NomColonne(i), valeur);
  }
}

}  // namespace korvale
