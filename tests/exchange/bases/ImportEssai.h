#pragma once
// A column importer for the framework's tests: three optional text columns C1 to C3 (C1
// mandatory when asked), and a record of what the run called and received.
#include <string>
#include <vector>

#include "exchange/bases/ImportExportTxt.h"
#include "exchange/bases/ImportationEnColonnes.h"
#include "foundation/objects/Flux.h"

namespace korvale::test {

class TImportEssai : public TImportationEnColonnes {
 public:
  explicit TImportEssai(bool c1Obligatoire = false) : c1Obligatoire_(c1Obligatoire) {}
  void DeclarerChamps() override {
    for (int k = 1; k <= 3; ++k)
      AjouterChaine("C" + std::to_string(k), k == 1 && c1Obligatoire_, "", "Colonne " + std::to_string(k), -1, false);
  }
  void AvantImport() override { Appels.push_back("AvantImport"); }
  void ApresImport() override { Appels.push_back("ApresImport"); }
  void TerminerImport(TCorrespondanceImport&) override { Appels.push_back("TerminerImport"); }
  void ImporterLigne(int32_t rang, TCorrespondanceImport&) override {
    Rangs.push_back(rang);
    std::vector<std::string> valeurs;
    for (int k = 1; k <= 3; ++k) valeurs.push_back(ValeurChaine("C" + std::to_string(k)));
    Lignes.push_back(valeurs);
  }
  std::string DonnerLibelleType() const override { return "Essai"; }

  std::vector<std::string> Appels;
  std::vector<int32_t> Rangs;
  std::vector<std::vector<std::string>> Lignes;

 private:
  bool c1Obligatoire_;
};

// Runs a text through the importer, columns 1.. mapped to C1..: the lines received and the
// report's lines (empty when nothing was rejected).
struct TPassageTexte {
  TFluxMemoire Flux;
  TSourceImportTxt Source;
  std::unique_ptr<TImportEssai> Import;
  std::unique_ptr<TCorrespondanceImport> Correspondance;
  std::vector<std::string> Rapport;

  TPassageTexte(const std::string& texte, char separateur = ';', int32_t ignorees = 0, bool c1Obligatoire = false)
      : Flux(texte), Source(&Flux, separateur, ignorees), Import(TImport::Creer<TImportEssai>(c1Obligatoire)) {
    Source.DefinirColonnes(Correspondance);
    if (!Correspondance) Correspondance = std::make_unique<TCorrespondanceImport>();
    for (int32_t i = 0; i < Source.NombreColonnes() && i < Import->NombreChamps(); ++i)
      Correspondance->Associer(Source.NomColonne(i), Import->Champ(i));
  }
  int32_t Executer() {
    try {
      return Import->Importer(Source, *Correspondance);
    } catch (const ERapportErreurImportExport& e) {
      Rapport = e.Lignes;
      return static_cast<int32_t>(Import->Lignes.size());
    }
  }
};

}  // namespace korvale::test
