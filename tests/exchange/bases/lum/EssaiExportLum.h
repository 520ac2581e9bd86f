#pragma once
// An export folder of the timetable product written by the dBase writer, and the plan's readers
// replaced by recorders for the time of a test.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/bases/DBase.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/VersionImportLum.h"
#include "tests/netbase/FormatterEssai.h"

namespace korvale::essai {

struct TChampExportLum {
  std::string Nom;
  TTypeChampDBase Type = tcNumerique;
  uint8_t Longueur = 10;
};
using TValeursExportLum = std::map<std::string, std::string>;

// Writes `nom` in `dossier` with those fields and one record per entry of `articles` (numbers
// and dates given as the text of their number).
inline void EcrireFichierExportLum(const std::string& chemin, const std::vector<TChampExportLum>& champs,
                                   const std::vector<TValeursExportLum>& articles) {
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  for (const TChampExportLum& c : champs) AjouterChampDBase(c.Nom, c.Type, c.Longueur, 0, contexte);
  size_t i = 0;
  EcrireFichierDBase(
      contexte, nullptr,
      [&](TFichierDBase& f) {
        if (i == articles.size()) return true;
        for (const auto& [champ, valeur] : articles[i]) {
          const auto c = std::find_if(champs.begin(), champs.end(), [&](auto& d) { return d.Nom == champ; });
          if (c->Type == tcNumerique)
            EcrireChampDBaseEnNombre(f, champ, std::stod(valeur));
          else if (c->Type == tcDate)
            EcrireChampDBaseEnDate(f, champ, std::stod(valeur));
          else
            EcrireChampDBaseEnChaine(f, champ, valeur, false);
        }
        ++i;
        return false;
      },
      nullptr);
  LibererDBase(contexte);
}

// A field's value: "#" before a number, "@" before a date (days since 30/12/1899), else text.
inline void EcrireFichierImportLum(const std::string& chemin, const std::vector<TValeursExportLum>& articles) {
  std::vector<TChampExportLum> champs;
  std::vector<TValeursExportLum> valeurs = articles;
  for (const auto& [nom, valeur] : articles.front()) {
    const char genre = valeur.empty() ? ' ' : valeur[0];
    champs.push_back({nom, genre == '#' ? tcNumerique : genre == '@' ? tcDate : tcCaractere,
                      uint8_t(genre == '#' || genre == '@' ? 10 : 60)});
  }
  for (auto& article : valeurs)
    for (auto& [nom, valeur] : article)
      if (!valeur.empty() && (valeur[0] == '#' || valeur[0] == '@')) valeur.erase(0, 1);
  EcrireFichierExportLum(chemin, champs, valeurs);
}

using Fichiers = std::vector<std::string>;

// The reading order of a complete export: relation order, the students before their guardians.
inline const Fichiers kOrdreLectureLum13 = {
    "LUM_CONSTANTE.DBF", "LUM_LIBELLEHEURE.DBF", "LUM_PERIODE.DBF", "LUM_NIVEAU.DBF", "LUM_CIVILITE.DBF",
    "LUM_REGIME.DBF", "LUM_MATIERE.DBF", "LUM_DISCIPLINE.DBF", "LUM_VILLE.DBF", "LUM_PROFESSEUR.DBF",
    "LUM_MOTIFDABSENCE.DBF", "LUM_ABSENCE.DBF", "LUM_CLASSE.DBF", "LUM_GROUPE.DBF", "LUM_PARTITION.DBF",
    "LUM_PARTIE.DBF", "LUM_PRECISION.DBF", "LUM_RELATIONRESSOURCE.DBF", "LUM_COURS.DBF", "LUM_RELATIONCOURS.DBF",
    "LUM_SALLE.DBF", "LUM_ANNULATIONCOURS.DBF", "LUM_RELATIONCOURSSUBSTITUT.DBF", "LUM_MEF.DBF",
    "LUM_RELATIONCLASSEMEF.DBF", "LUM_JOURFERIE.DBF", "LUM_PAYS.DBF", "LUM_LIEU.DBF", "LUM_STATUTELEVE.DBF",
    "LUM_PROVENANCE.DBF", "LUM_MOTIFSORTIE.DBF", kLecteurCreationElevesLum, "LUM_MATIEREELEVE.DBF",
    "LUM_SITUATION.DBF", "LUM_PROFESSION.DBF", "LUM_LIENPARENTE.DBF", "LUM_RESPONSABLE.DBF",
    "LUM_RESPONSABLESELEVE.DBF", "LUM_CALENDRIER.DBF", "LUM_ETAB.DBF"};

inline Fichiers Sans(Fichiers f, const Fichiers& retires) {
  for (const std::string& r : retires) f.erase(std::find(f.begin(), f.end(), r));
  return f;
}
inline Fichiers Apres(Fichiers f, const std::string& repere, const Fichiers& ajoutes) {
  f.insert(std::find(f.begin(), f.end(), repere) + 1, ajoutes.begin(), ajoutes.end());
  return f;
}

// The order of a complete export of version 14: no places, resource relations nor precisions;
// the course labels after the substitutions.
inline Fichiers OrdreLectureLum14() {
  return Apres(Sans(kOrdreLectureLum13, {"LUM_LIEU.DBF", "LUM_RELATIONRESSOURCE.DBF", "LUM_PRECISION.DBF"}),
               "LUM_RELATIONCOURSSUBSTITUT.DBF", {"LUM_ETIQUETTECOURS.DBF", "LUM_RELATIONCOURSETIQUETTE.DBF"});
}

// Every file the plans may declare.
inline const std::vector<std::string>& FichiersExportLum() {
  static const std::vector<std::string> fichiers = {
      "LUM_CONSTANTE.DBF", "LUM_LIBELLEHEURE.DBF", "LUM_PERIODE.DBF", "LUM_CIVILITE.DBF", "LUM_REGIME.DBF",
      "LUM_NIVEAU.DBF", "LUM_JOURFERIE.DBF", "LUM_PAYS.DBF", "LUM_LIEU.DBF", "LUM_VILLE.DBF",
      "LUM_SITUATION.DBF", "LUM_PROFESSION.DBF", "LUM_PROVENANCE.DBF", "LUM_STATUTELEVE.DBF",
      "LUM_LIENPARENTE.DBF", "LUM_MOTIFSORTIE.DBF", "LUM_PROFESSIONSITUATION.DBF", "LUM_ELEVE.DBF",
      "LUM_RESPONSABLE.DBF", "LUM_RESPONSABLESELEVE.DBF", "LUM_MATIEREELEVE.DBF", "LUM_CALENDRIER.DBF",
      "LUM_ETAB.DBF", "LUM_MATIERE.DBF", "LUM_DISCIPLINE.DBF", "LUM_PROFESSEUR.DBF", "LUM_MOTIFDABSENCE.DBF",
      "LUM_ABSENCE.DBF", "LUM_CLASSE.DBF", "LUM_GROUPE.DBF", "LUM_PARTIE.DBF", "LUM_PARTITION.DBF",
      "LUM_RELATIONRESSOURCE.DBF", "LUM_COURS.DBF", "LUM_RELATIONCOURS.DBF", "LUM_ANNULATIONCOURS.DBF",
      "LUM_RELATIONCOURSSUBSTITUT.DBF", "LUM_ETIQUETTECOURS.DBF", "LUM_RELATIONCOURSETIQUETTE.DBF",
      "LUM_PRECISION.DBF", "LUM_SALLE.DBF", "LUM_MEF.DBF", "LUM_RELATIONCLASSEMEF.DBF",
      "LUM_RELATIONPROFESSIONSITUATION.DBF"};
  return fichiers;
}

// A folder holding the export's files (one record "IDENT" each), the kind and options of the
// import, and recorders in place of the readers; everything is put back at the end.
class ExportLumEssai : public ::testing::Test {
 protected:
  TDossierEssai dossier{"export_lum"};
  std::vector<std::string> lus;  // the readers called, once per file read
  std::map<std::string, TLecteurLum> lecteursAvant_;
  TEtatImportEntites etatAvant_;

  void SetUp() override {
    lecteursAvant_ = LecteursLum();
    etatAvant_ = EtatImportEntites();
    DefinirDossierPlanImport(dossier.chemin.string());
    std::vector<std::string> lecteurs = FichiersExportLum();
    lecteurs.push_back(kLecteurCreationElevesLum);
    lecteurs.push_back(kLecteurAiguillageElevesLum);
    for (const std::string& l : lecteurs)
      InstallerLecteurLum(l, [this, l](TFichierDBase& f) {
        if (f.NumeroArticle == 1) lus.push_back(l);
      });
  }
  void TearDown() override {
    LecteursLum() = lecteursAvant_;
    EtatImportEntites() = etatAvant_;
    CreerPlanImport();
    CreerRelationsPlanImport();
    DefinirDossierPlanImport("");
  }
  // Every file of the list, but those named in `sauf`, in lower case when `minuscules`.
  void EcrireExport(const std::vector<std::string>& sauf = {}, bool minuscules = false) {
    for (std::string nom : FichiersExportLum()) {
      if (std::find(sauf.begin(), sauf.end(), nom) != sauf.end()) continue;
      if (minuscules) std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::tolower(c); });
      EcrireFichierExportLum(dossier / nom, {{"IDENT"}}, {{{"IDENT", "1"}}});
    }
  }
  void Importer(uint8_t genre, uint8_t options, int32_t version, bool estLum = true) {
    EtatImportEntites().TypeImportBase = genre;
    EtatImportEntites().OptionsImportLum = options;
    TGestionVersionImportDonneesExternes::Initialiser(false, estLum);
    TVersionExport v = TGestionVersionImportDonneesExternes::DonnerVersion();
    v.Version = version;
    TGestionVersionImportDonneesExternes::DefinirVersion(v);
  }
};

}  // namespace korvale::essai
