#include "exchange/bases/lum/ReferencesLum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "foundation/text/Traduction.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/exchange/bases/lum/EssaiExportLum.h"

namespace korvale {
namespace {

class ReferencesLum : public essai::OrientationDeTest {
 protected:
  // One record of `fichier` with those text fields, read by `routine`.
  void Lire(const std::string& fichier, const essai::TValeursExportLum& valeurs, void (*routine)(TFichierDBase&)) {
    std::vector<essai::TChampExportLum> champs;
    for (auto& [k, v] : valeurs) champs.push_back({k, tcCaractere, 60});
    const std::string chemin = dossier / fichier;
    essai::EcrireFichierExportLum(chemin, champs, {valeurs});
    LireFichierDBase(chemin, [routine](TFichierDBase& f) { return routine(f), false; });
  }
};

TEST_F(ReferencesLum, ATownCodeGivesItsDepartementOrNone) {
  struct Cas {
    const char* code;
    const char* departement;  // empty: none
  };
  for (const Cas& c : {Cas{"974", ""}, Cas{"971", ""}, Cas{"989", ""}, Cas{"", ""}, Cas{"   ", ""},
                       Cas{"075", "75"}, Cas{" 069 ", "69"}, Cas{"970", "70"}, Cas{"990", "90"}, Cas{"075", "75"}}) {
    SCOPED_TRACE(c.code);
    const uint32_t departement = DonnerDepartementDeCode(c.code);
    if (*c.departement == 0) {
      EXPECT_EQ(departement, 0u);
      continue;
    }
    ASSERT_NE(departement, 0u);
    EXPECT_EQ(DonnerCodeDepartement(departement), c.departement);
  }
  // The second "075" found the first one's departement.
  EXPECT_EQ(TableDepartement().Numeros(0, [] { return DepartementCourant().Code.Lire() == "75"; }).size(), 1u);
}

TEST_F(ReferencesLum, ATownOfARecentExportKeepsTheBasesPlaceUpToDate) {
  ASSERT_TRUE(CreerLieu(0, 0, "Lyon"));
  const uint32_t lyon = TableLieu().NumeroCourant();
  const auto lire = [&](int32_t version, const essai::TValeursExportLum& valeurs) {
    TGestionVersionImportDonneesExternes::Initialiser(false, true);
    TVersionExport v = TGestionVersionImportDonneesExternes::DonnerVersion();
    v.Version = version;
    TGestionVersionImportDonneesExternes::DefinirVersion(v);
    Lire("LUM_VILLE.DBF", valeurs, LireVille);
  };
  lire(13, {{"LIBELLE", "Saint-Denis"}, {"CODEDPT", "974"}});
  EXPECT_FALSE(RechercherLieuParNom("Saint-Denis"));  // an older export keeps no place
  lire(14, {{"LIBELLE", "Saint-Denis"}, {"CODEDPT", "974"}, {"CODECOMINS", "97411X"}});
  ASSERT_TRUE(RechercherLieuParNom("Saint-Denis"));
  EXPECT_EQ(LieuCourant().Departement, 0u);  // overseas: no departement
  EXPECT_EQ(LieuCourant().CodePostal.Lire(), "97411");
  lire(14, {{"LIBELLE", "Lyon"}, {"CODEDPT", "069"}});
  const uint32_t rhone = TDepartement::RechercherParCode("69");
  ASSERT_NE(rhone, 0u);
  EXPECT_EQ(CopieArticle<TArticleLieu>(TableLieu(), lyon).Departement, rhone);
  lire(14, {{"LIBELLE", "Lyon"}, {"CODEDPT", "075"}});  // a place with a departement keeps it
  EXPECT_EQ(CopieArticle<TArticleLieu>(TableLieu(), lyon).Departement, rhone);
}

TEST_F(ReferencesLum, ASubjectIsMatchedByLabelAndCodeOrByItsOnlyLabel) {
  ASSERT_TRUE(CreerMatiere("Maths", "M1", 0, false, 0));
  const uint32_t m1 = TableMatiere().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Maths", "M2", 0, false, 0));
  const uint32_t m2 = TableMatiere().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Histoire", "HG", 0, false, 0));
  const uint32_t hg = TableMatiere().NumeroCourant();
  struct Cas {
    const char* libelle;
    const char* code;
    uint32_t attendue;
  };
  for (const Cas& c : {Cas{"Maths", "", 0}, Cas{"Maths", "M2", m2}, Cas{" Maths ", " M1", m1}, Cas{"Histoire", "", hg},
                       Cas{"Histoire", "H1", 0}, Cas{"Physique", "", 0}}) {
    SCOPED_TRACE(std::string(c.libelle) + "/" + c.code);
    EXPECT_EQ(TrouverMatiereLum(c.libelle, c.code), c.attendue);
  }
}

TEST_F(ReferencesLum, AMissingRegimeIsCreatedABoardersOneByItsLabel) {
  const std::string interne = TraduireCleOuDefaut("KorRegimeEleveInterne", "Interne");
  if (RechercherRegimeEleveParLibelle(interne)) SupprimerRegimeEleve();
  ASSERT_EQ(DonnerIdentRegimeEleveDeLibelle(interne), 0u);
  struct Cas {
    std::string libelle;
    bool internat;
  };
  for (const Cas& c : {Cas{interne, true}, Cas{"Externe du soir", false}}) {
    SCOPED_TRACE(c.libelle);
    Lire("LUM_REGIME.DBF", {{"LIBL", c.libelle}, {"CODEGEP", "2"}}, LireRegime);
    ASSERT_NE(DernierRegimeLum(), 0u);
    EXPECT_EQ(DernierRegimeLum(), DonnerIdentRegimeEleveDeLibelle(c.libelle));
    EXPECT_EQ(EstRegimeInternat(TableRegimeEleve().DonnerReference(DernierRegimeLum())), c.internat);
  }
  const uint32_t nombre = TableRegimeEleve().Nombre();
  Lire("LUM_REGIME.DBF", {{"LIBL", "Externe du soir"}}, LireRegime);  // matched, not created again
  EXPECT_EQ(TableRegimeEleve().Nombre(), nombre);
  Lire("LUM_REGIME.DBF", {{"LIBL", ""}}, LireRegime);
  EXPECT_EQ(DernierRegimeLum(), 0u);
  EXPECT_EQ(TableRegimeEleve().Nombre(), nombre);
}

TEST_F(ReferencesLum, AMefWithoutCodeOrLabelIsDropped) {
  struct Cas {
    const char* nom;
    essai::TValeursExportLum valeurs;
    bool garde;
  };
  for (const Cas& c : {
           Cas{"no label", {{"CODE", "1001"}, {"CODE2", "11"}, {"LIBELLEL", ""}, {"LIBELLEC", ""}}, false},
           Cas{"no code", {{"CODE", ""}, {"CODE2", "11"}, {"LIBELLEL", "Sixième"}}, false},
           Cas{"short label", {{"CODE", "1002"}, {"CODE2", "11"}, {"LIBELLEL", ""}, {"LIBELLEC", "6e"}}, true},
           Cas{"long label", {{"CODE", "1003"}, {"CODE2", "11"}, {"INTITULEL", "Cinquième"}}, true},
           Cas{"already there", {{"CODE", "1003"}, {"CODE2", "11"}, {"INTITULEL", "Cinquième"}}, true},
       }) {
    SCOPED_TRACE(c.nom);
    const uint32_t avant = TableMEF().Nombre();
    Lire("LUM_MEF.DBF", c.valeurs, LireMef);
    EXPECT_EQ(DernierMefLum() != 0, c.garde);
    if (!c.garde) {
      EXPECT_EQ(TableMEF().Nombre(), avant);
    }
  }
}

TEST_F(ReferencesLum, DisciplinesAreMatchedByCodeOrCreatedWhenCoded) {
  CreerTablesImportation();
  ASSERT_TRUE(CreerDiscipline("L0100", "Lettres"));
  const uint32_t lettres = TableDiscipline().IdentCourant();
  struct Cas {
    uint32_t ident;
    const char* code;
    const char* libelle;
    bool lie;
  };
  const Cas cas[] = {{1, "L0100", "Autre libell\xE9", true}, {2, "L1300", "Maths", true}, {3, "", "Sans code", false}};
  for (const Cas& c : cas) {
    std::vector<essai::TChampExportLum> champs = {{"IDENT"}, {"CODE", tcCaractere, 8}, {"LIBELLE", tcCaractere, 15}};
    const std::string chemin = dossier / "LUM_DISCIPLINE.DBF";
    essai::EcrireFichierExportLum(chemin, champs, {{{"IDENT", std::to_string(c.ident)}, {"CODE", c.code}, {"LIBELLE", c.libelle}}});
    LireFichierDBase(chemin, [](TFichierDBase& f) { return LireDiscipline(f), false; });
  }
  const auto lien = [](uint32_t ident) {
    const auto d = LireImporte<TDisciplineImportee>(TABLE_DISCIPLINES_IMPORTEES, ident);
    return d ? d->Lien : 0xFFFFFFFFu;
  };
  EXPECT_EQ(lien(1), lettres);
  ASSERT_NE(lien(2), 0u);
  EXPECT_TRUE(RechercherDiscipline(lien(2)));
  EXPECT_EQ(DonnerCodeDiscipline(), "L1300");
  EXPECT_EQ(lien(3), 0u);  // stored, with no base discipline
  EXPECT_EQ(TableDiscipline().Nombre(), 2u);
  DetruireTablesImportation();
}

TEST_F(ReferencesLum, ACountryIsFoundByLabelThenNationalityElseCreated) {
  ASSERT_TRUE(CreerPays("99100", "ALLEMAGNE", "ALLEMANDE"));
  const uint32_t allemagne = TablePays().IdentCourant();
  struct Cas {
    const char* nom;
    const char* nationalite;
    bool nouveau;
  };
  for (const Cas& c : {Cas{"ALLEMAGNE", "AUTRE", false}, Cas{"RFA", "ALLEMANDE", false}, Cas{"ESPAGNE", "ESPAGNOLE", true}}) {
    SCOPED_TRACE(c.nom);
    const uint32_t avant = TablePays().Nombre();
    Lire("LUM_PAYS.DBF", {{"IDENT", "3"}, {"CODE", "99134"}, {"NOM", c.nom}, {"NAT", c.nationalite}}, LirePays);
    ASSERT_NE(DernierPaysLum(), 0u);
    EXPECT_EQ(DernierPaysLum() == allemagne, !c.nouveau);
    EXPECT_EQ(TablePays().Nombre(), avant + (c.nouveau ? 1 : 0));
  }
}

TEST_F(ReferencesLum, TheSchoolIdentityGoesIntoTheBaseParameters) {
  Lire("LUM_ETAB.DBF",
       {{"NOM", "Collège des Tilleuls"}, {"ADR", "1 rue Haute"}, {"NUM", "0750001AXYZ"}, {"CP", "75001"},
        {"VILLE", "Paris"}, {"FAX", "0102030405"}},
       LireEtablissement);
  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.IdentiteEtablissement1.Lire(), "Collège des Tilleuls");
  EXPECT_EQ(p.IdentiteEtablissement2.Lire(), "1 rue Haute");
  EXPECT_EQ(p.NumeroEtablissement.Lire(), "0750001A");  // cut to 8
  EXPECT_EQ(p.IdentiteEtablissement3.Lire(), "75001");
  EXPECT_EQ(p.IdentiteEtablissement4.Lire(), "Paris");
  EXPECT_EQ(p.IdentiteEtablissement9.Lire(), "0102030405");
}

}  // namespace
}  // namespace korvale
