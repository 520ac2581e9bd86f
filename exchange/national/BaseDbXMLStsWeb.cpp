/*
 * Describes the STS-Web export to the generic XML importer. A static list gives the nature of each
 * element and, where it has one, the record class. The file object passes that list to the reader
 * as associations, and the base declares this one file. Records read this way are later reached
 * through the table of their class, looked up by name.
 */
#include "exchange/national/BaseDbXMLStsWeb.h"

#include "exchange/national/DbXMLReader.h"

namespace korvale {

namespace {
constexpr const char* kValeurSessionStsWeb = "Import StsWeb";
}  // namespace

// Containers carry a null class, and so do a few tables. The list is built on the first call, and
// the returned reference stays valid afterwards.
const std::vector<TImbriqueSconet>& ElementsFichierStsWeb() {
  static const std::vector<TImbriqueSconet> elements = {
      {"STS_VAD", gnRacine, nullptr},
      {"PARAMETRES", gnConteneur, nullptr},
      {"NOMENCLATURES", gnConteneur, nullptr},
      {"DONNEES", gnConteneur, nullptr},
      {"STRUCTURE", gnConteneur, nullptr},
      {"UAJ", gnTableArticle, "STSEDTUaj"},
      {"ACADEMIE", gnTableArticle, "STSEDTUajAcademie"},
      {"ANNEE_SCOLAIRE", gnTableArticle, "STSEDTAnneeScolaire"},
      {"TYPES_AHE", gnTable, "STSEDTTypeAHE"},
      {"CIVILITES", gnTable, "STSEDTCivilite"},
      {"MEFSTATS4", gnTable, "STSEDTMefStat4"},
      {"TAUX_PONDS", gnTable, "STSEDTTauxPond"},
      {"MODS_COURS", gnTable, "STSEDTModCours"},
      {"CONTRATS", gnTable, "STSEDTContrat"},
      {"MATIERES", gnTable, "STSEDTMatiere"},
      {"MEFS", gnTable, "STSEDTMef"},
      {"PROGRAMMES", gnTable, "STSEDTProgramme"},
      {"INDIVIDUS", gnTable, "STSEDTIndividu"},
      {"PROFS_PRINC", gnTable, "STSEDTProfesseurPrincipal"},
      {"DISCIPLINES", gnTable, "STSEDTDisciplineProfesseur"},
      {"DIVISIONS", gnTable, "STSEDTDivision"},
      {"DIVISIONS_APPARTENANCE", gnTable, nullptr},
      {"MEFS_APPARTENANCE", gnTable, nullptr},
      {"GROUPES", gnTable, "STSEDTGroupe"},
      {"SERVICES", gnTable, nullptr},
  };
  return elements;
}

TFichierXMLStsWeb::TFichierXMLStsWeb() {
  // Must stay equal to the root element listed first in ElementsFichierStsWeb.
  Racine = "STS_VAD";
  NomSchema = "sts_vad.xsd";
}

void TFichierXMLStsWeb::DeclarerAssociations(TDbXMLReader& lecteur) const {
  // The class lookup is made only for rows that name a class; the others are associated with a
  // null one.
  for (const TImbriqueSconet& e : ElementsFichierStsWeb())
    lecteur.AjouterAssociation(e.Element, e.Genre, e.Classe ? &ClasseArticleStsWeb(e.Classe) : nullptr);
}

TBaseDbXMLStsWeb::TBaseDbXMLStsWeb() : TBaseDbXMLFamille(FamilleArticlesStsWeb(), kValeurSessionStsWeb) {}

std::vector<std::unique_ptr<TFichierXML>> TBaseDbXMLStsWeb::DeclarerFichiers() {
  std::vector<std::unique_ptr<TFichierXML>> fichiers;
  fichiers.push_back(std::make_unique<TFichierXMLStsWeb>());
  return fichiers;
}

TTableDbXML* TBaseDbXMLStsWeb::TableStsWeb(const std::string& classe) const {
  return DonnerTable(&ClasseArticleStsWeb(classe));
}

}  // namespace korvale
