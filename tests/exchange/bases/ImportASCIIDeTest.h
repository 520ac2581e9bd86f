#pragma once
// The fixture of the text-import tests: a real domain base in a test folder, an importer run
// over a short text with the default or a given mapping, the rejected lines kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/bases/ImportExportTxt.h"
#include "exchange/bases/ImportationASCII.h"
#include "netbase/FormatterEssai.h"
#include "network/Reseau.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "users/ModuleUtilisateurs.h"

namespace korvale {

class ImportationASCII : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    essai::InitialiserDomaineEntierDeTest();
  }
  static void TearDownTestSuite() { FinaliserDomaine(); }

  // Runs the importer of that class over the text (columns in the importer's field order, or
  // as `colonnes` maps them); answers the report shown, or the rejected lines' report.
  std::string Importer(const char* classe, const std::string& texte, char separateur = ';', int32_t titre = 0,
                       std::vector<std::pair<std::string, std::string>> colonnes = {}) {
    auto import = CreerImportASCII(classe);
    TFluxMemoire flux(texte);
    TSourceImportTxt source(&flux, separateur, titre);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.DefinirColonnes(correspondance);
    if (!correspondance) correspondance = std::make_unique<TCorrespondanceImport>();
    if (colonnes.empty())
      import->InitialiserCorrespondance(*correspondance, source);
    else
      for (const auto& [colonne, champ] : colonnes) correspondance->Associer(colonne, import->TrouverChamp(champ));
    Rejets.clear();
    try {
      import->Importer(source, *correspondance);
    } catch (const ERapportErreurImportExport& e) {
      Rejets = e.Lignes;
    }
    return messages.Messages.empty() ? std::string() : messages.Messages.back();
  }

  // Runs the importer of that class as a preview over the text, columns in field order.
  static void Previsualiser(const char* classe, const std::string& texte) {
    auto import = CreerImportASCII(classe);
    import->EnSimulation = true;
    TFluxMemoire flux(texte);
    TSourceImportTxt source(&flux, ';', 0);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.DefinirColonnes(correspondance);
    import->InitialiserCorrespondance(*correspondance, source);
    import->Importer(source, *correspondance);
  }

  static std::string Bilan(int creations, const char* libelle) {
    return "Quorvantis a import\xE9 avec succ\xE8s " + std::to_string(creations) + " " + libelle + ".";
  }

  test::TMessagesEchanges messages;
  essai::TDossierEssai dossier{"importascii"};
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  std::vector<std::string> Rejets;
};

}  // namespace korvale
