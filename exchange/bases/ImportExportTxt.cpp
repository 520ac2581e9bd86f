#include "exchange/bases/ImportExportTxt.h"

#include "foundation/text/FormatTexte.h"
#include "ui/wait/BCPatience.h"

namespace korvale {

TSourceImportTxt::TSourceImportTxt(TFlux* flux, char separateur, int32_t nbLignesIgnorees, size_t longueurMaxLigne)
    : Separateur(separateur), NbLignesIgnorees(nbLignesIgnorees), lecteur_(flux, TailleBloc, longueurMaxLigne),
      longueurMaxLigne_(longueurMaxLigne) {}

std::vector<std::string> TSourceImportTxt::Decouper(const std::string& ligne, char separateur) {
  std::vector<std::string> valeurs;
  const size_t longueur = ligne.size();
  size_t i = 0;
  while (i < longueur) {
    if (ligne[i] == '"') {
      std::string valeur;
      ++i;
      while (i < longueur) {
        if (ligne[i] != '"') {
          valeur += ligne[i++];
        } else if (i + 1 < longueur && ligne[i + 1] == '"') {
          valeur += '"';
          i += 2;
        } else {
          ++i;
          break;
        }
      }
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

void TSourceImportTxt::IgnorerLignes() {
  std::string ligne;
  for (int32_t i = 0; i < NbLignesIgnorees && !lecteur_.FinAtteinte(); ++i) lecteur_.LireLigne(ligne);
}

void TSourceImportTxt::Initialiser() {
  TChampImportExport::DefinirFormatNombres(false, 0x0400);
  lecteur_.Reinitialiser();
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
  std::string ligne;
  const bool lue = lecteur_.LireLigne(ligne);
  valeurs = lue ? Decouper(ligne, Separateur) : std::vector<std::string>{};
  return lue;
}

std::string TSourceImportTxt::NomColonne(int32_t i) const {
  return i >= 0 && i < NombreColonnes() ? nomsColonnes_[static_cast<size_t>(i)] : std::string{};
}

void TSourceImportTxt::DefinirColonnes(std::unique_ptr<TCorrespondanceImport>& correspondance) {
  lecteur_.Reinitialiser();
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
