#include "exchange/bases/lum/ElevesLum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorResponsableOperations.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/exchange/bases/lum/EssaiExportLum.h"
#include "users/Codage.h"

namespace korvale {
namespace {

using TArticlesElevesLum = std::vector<essai::TValeursExportLum>;

std::string NombreElevesLum(double x) { return "#" + std::to_string(x); }
std::string DateElevesLum(double x) { return "@" + std::to_string(x); }

class ElevesLum : public essai::OrientationDeTest {
 protected:
  struct THorlogeElevesLum : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  };
  void SetUp() override {
    essai::OrientationDeTest::SetUp();
    etat_ = EtatImportEntites();
    std::filesystem::create_directories(export_);
    CreerTablesImportation();
    CreerTablesChangementsClasse();
    debut = std::floor(DonnerDebutAnneeScolaireClasses());
    horloge.maintenant = debut + 30;
    DefinirHorlogeCalendrier(&horloge);
  }
  void TearDown() override {
    OublierResponsablesElevesEnAttenteLum();
    EtatCorrespondanceEleves() = {};
    DefinirHorlogeCalendrier(nullptr);
    DetruireTablesChangementsClasse();
    DetruireTablesImportation();
    EtatImportEntites() = etat_;
    essai::OrientationDeTest::TearDown();
  }
  // Reads `articles` written as export file `nom` with `routine`.
  void Lire(const std::string& nom, const TArticlesElevesLum& articles, void (*routine)(TFichierDBase&)) {
    const std::string chemin = (export_ / nom).string();
    essai::EcrireFichierImportLum(chemin, articles);
    LireFichierDBase(chemin, [&](TFichierDBase& f) {
      routine(f);
      return false;
    });
  }
  // Export class `ident` named `nom` and export group `ident` named `nom`, known to the import.
  static void ClasseExport(uint32_t ident, const std::string& nom) {
    TDivisionARapprocher d{};
    d.Ident = ident;
    d.Nom.Ecrire(nom);
    AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d);
  }
  static void GroupeExport(uint32_t ident, const std::string& nom) {
    TGroupeARapprocher g{};
    g.Ident = ident;
    g.Nom.Ecrire(nom);
    AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g);
  }
  essai::TValeursExportLum Eleve(uint32_t ident, const std::string& nom, double sortie = 0, uint32_t classe = 0,
                                 uint32_t groupe = 0, double idprv = 0) const {
    return {{"IDENT", NombreElevesLum(ident)}, {"NOM", nom}, {"PRENOM", "Lea"}, {"DATEN", DateElevesLum(38000)},
            {"NNA", ""}, {"ICLASSE", NombreElevesLum(classe)}, {"IG1", NombreElevesLum(groupe)},
            {"DATESORT", DateElevesLum(sortie)}, {"IDPRV", NombreElevesLum(idprv)}};
  }
  static std::vector<TEleveImporte> LignesEleves() {
    std::vector<TEleveImporte> lignes;
    PXi t = TableImportation(TABLE_ELEVES_IMPORTES);
    for (bool ok = LirePremierXi(t, 1); ok; ok = LireSuivantXi(t, 1)) lignes.push_back(*reinterpret_cast<TEleveImporte*>(t));
    return lignes;
  }
  static uint32_t NombreLignes(PXi t) { return t == nullptr ? 0 : DonnerNombreArticlesXi(t); }
  static TArticleEleve EleveDeNom(const std::string& nom) {
    EXPECT_TRUE(RechercherEleveParIdentite(nom, "Lea", 38000)) << nom;
    return EleveCourant();
  }

  const std::filesystem::path export_ = dossier.chemin / "export";
  double debut = 0;
  THorlogeElevesLum horloge;

 private:
  TEtatImportEntites etat_;
};

TEST_F(ElevesLum, ANewStudentIsCreatedWithItsRowsUnlessItLeftBeforeTheYear) {
  EtatImportEntites().OptionsImportLum = OIL_NouveauxEleves;
  ClasseExport(7, "6A");
  GroupeExport(3, "LATIN");
  Lire("LUM_ELEVE.DBF",
       {Eleve(1, "PARTI", debut - 10, 7, 3), Eleve(2, "PRESENT", 0, 7, 3, 99998), Eleve(3, "SORTANT", debut + 100, 7, 0, 99999)},
       LireEleveCreation);

  // Left before the year: created with its leaving date, and nothing to place.
  EXPECT_EQ(EleveDeNom("PARTI").DateSortie, debut - 10);
  const std::vector<TEleveImporte> lignes = LignesEleves();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].Ident, 2u);
  EXPECT_EQ(lignes[0].Classe, 7u);
  EXPECT_EQ(lignes[0].Eleve, EleveDeNom("PRESENT").Ident);
  EXPECT_EQ(lignes[1].Ident, 3u);
  EXPECT_EQ(lignes[1].DateSortie, debut + 100);
  EXPECT_EQ(EleveDeNom("SORTANT").DateSortie, debut + 100);
  // One group row: the student that left has none, the third names no group.
  EXPECT_EQ(NombreLignes(TableImportation(TABLE_GROUPES_ELEVES_IMPORTES)), 1u);
  // The external identifier below 99999 only.
  EXPECT_EQ(EleveDeNom("PRESENT").IdentSconetT, 99998);
  EXPECT_NE(EleveDeNom("SORTANT").IdentSconetT, 99999);
}

TEST_F(ElevesLum, AnUpdateRecordsAClassChangeOnlyWhenTheClassDiffers) {
  EtatImportEntites().OptionsImportLum = OIL_MajEleves;
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t sixiemeA = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerEleve("RESTE", "Lea", sixiemeA, 38000));
  const uint32_t reste = TableEleve().IdentCourant();
  ASSERT_TRUE(CreerEleve("CHANGE", "Lea", sixiemeA, 38000));
  const uint32_t change = TableEleve().IdentCourant();
  ASSERT_EQ(DonnerClasseDeEleveALaDate(TableEleve().NumeroCourant(), DonnerDateReferenceElevesLum() + 1), sixiemeA);
  ClasseExport(7, "6A");
  ClasseExport(8, "5NOUVELLE");
  Lire("LUM_ELEVE.DBF", {Eleve(1, "RESTE", 0, 7, 0, 1234), Eleve(2, "CHANGE", 0, 8), Eleve(3, "INCONNU", 0, 7)},
       LireEleveSelonContenu);

  // The unknown student is dropped; the two others are rows.
  EXPECT_EQ(LignesEleves().size(), 2u);
  // A student the base holds without an external identifier takes the export's.
  EXPECT_EQ(EleveDeNom("RESTE").IdentSconetT, 1234);
  std::vector<TChangementClasseEleve> changements;
  PXi t = TableChangementsClasseEleves();
  for (bool ok = LirePremierXi(t, 0); ok; ok = LireSuivantXi(t, 0))
    changements.push_back(*reinterpret_cast<TChangementClasseEleve*>(t));
  ASSERT_EQ(changements.size(), 2u);
  for (const TChangementClasseEleve& c : changements) {
    EXPECT_EQ(+c.Eleve, change);  // by value: the record is packed
    EXPECT_NE(+c.Eleve, reste);
  }
  const TChangementClasseEleve& entete = changements[0].Entete ? changements[0] : changements[1];
  const TChangementClasseEleve& ligne = changements[0].Entete ? changements[1] : changements[0];
  EXPECT_EQ(entete.Entete, 1);
  EXPECT_EQ(+ligne.Ancien, sixiemeA);
  EXPECT_EQ(+ligne.Nouveau, 8u);  // the export's class, to be created
  EXPECT_EQ(ligne.CoteImport, 1);
  EXPECT_EQ(ligne.EstClasse, 1);
  EXPECT_EQ(+ligne.DateEntree, ligne.DateSortie + 1);
}

class ResponsablesLum : public ElevesLum {
 protected:
  essai::TValeursExportLum Responsable(uint32_t ident, const std::string& nom, const std::string& mail,
                                       double idprv = 0, const std::string& telephone = "") const {
    return {{"IDENT", NombreElevesLum(ident)}, {"ICIVILIT", NombreElevesLum(0)}, {"NOM", nom}, {"PRENOMS", "Anne"},
            {"ADRESSE1", "1 rue Haute"}, {"CODEPOST", "69000"}, {"EMAIL", mail}, {"TELEPHON", telephone}, {"PORTABLE", ""},
            {"MOTPASSE", "secret"}, {"IDPRV", NombreElevesLum(idprv)}};
  }
  // A student of the import (export ident 1), in the base.
  uint32_t ElevePlace() {
    EtatImportEntites().OptionsImportLum = OIL_NouveauxEleves;
    Lire("LUM_ELEVE.DBF", {Eleve(1, "MARTIN")}, LireEleveCreation);
    return EleveDeNom("MARTIN").Ident;
  }
  static TArticleResponsable ResponsableDe(uint32_t eleve) {
    EXPECT_TRUE(RechercherEleve(eleve));
    TArticleResponsable r{};
    EXPECT_TRUE(TableResponsable().SurReference(EleveCourant().Responsables, [&] {
      r = ResponsableCourant();
      return true;
    }));
    return r;
  }
};

TEST_F(ResponsablesLum, ARenamedPersonGetsNewCredentialsAndAKeptOneItsOwn) {
  const uint32_t eleve = ElevePlace();
  Lire("LUM_RESPONSABLE.DBF", {Responsable(10, "MARTIN", "a@ecole.fr", 99999), Responsable(11, "DURAND", "d@ecole.fr", 100000)},
       LireResponsable);
  Lire("LUM_RESPONSABLESELEVE.DBF",
       {{{"IELEVE", "#1"}, {"IRESP1", "#10"}, {"IRESP2", "#11"}}}, LireResponsablesEleve);
  TArticleResponsable avant = ResponsableDe(eleve);
  // The export's password is never taken: each person has a drawn one.
  for (int32_t rang : {1, 2}) {
    const std::string clair = TCustomCodage::DecoderTexte(PersonneResponsable(avant, rang).MotDePasse.Lire());
    EXPECT_EQ(clair.size(), 12u);
    EXPECT_NE(clair, "secret");
  }
  EXPECT_EQ(PersonneResponsable(avant, 1).IdentSconetResp, 99999);
  EXPECT_EQ(PersonneResponsable(avant, 2).IdentSconetResp, -1);
  for (int32_t rang : {1, 2}) EXPECT_EQ(PersonneResponsable(avant, rang).EMailPresent, 1) << rang;
  // Logins given by hand, then a new export: person 1 the same with no e-mail, person 2 renamed.
  ASSERT_TRUE(TableResponsable().SurReference(TableResponsable().DonnerReference(avant.Ident), [] {
    return ModifierIdentifiantClairResponsable("mmartin", 1) && ModifierIdentifiantClairResponsable("adurand", 2);
  }));
  avant = ResponsableDe(eleve);
  Lire("LUM_RESPONSABLE.DBF", {Responsable(10, "MARTIN", ""), Responsable(11, "LEROY", "l@ecole.fr")}, LireResponsable);
  Lire("LUM_RESPONSABLESELEVE.DBF", {{{"IELEVE", "#1"}, {"IRESP1", "#10"}, {"IRESP2", "#11"}}}, LireResponsablesEleve);
  const TArticleResponsable apres = ResponsableDe(eleve);
  EXPECT_EQ(apres.Ident, avant.Ident);
  const TPersonneResponsable &garde = PersonneResponsable(apres, 1), &renomme = PersonneResponsable(apres, 2);
  EXPECT_EQ(garde.Identifiant.Lire(), PersonneResponsable(avant, 1).Identifiant.Lire());
  EXPECT_EQ(garde.MotDePasse.Lire(), PersonneResponsable(avant, 1).MotDePasse.Lire());
  EXPECT_EQ(garde.EMail.Lire(), "a@ecole.fr");
  EXPECT_EQ(garde.EMailPresent, 1);  // an empty e-mail of a known person keeps the stored one
  EXPECT_EQ(renomme.Nom.Lire(), "LEROY");
  EXPECT_EQ(TCustomCodage::DecoderTexte(renomme.Identifiant.Lire()), "");
  EXPECT_NE(renomme.MotDePasse.Lire(), PersonneResponsable(avant, 2).MotDePasse.Lire());
  EXPECT_EQ(TCustomCodage::DecoderTexte(renomme.MotDePasse.Lire()).size(), 12u);
  EXPECT_EQ(renomme.EMail.Lire(), "l@ecole.fr");
  EXPECT_EQ(renomme.EMailPresent, 1);
}

TEST_F(ResponsablesLum, AMissingFirstPersonLetsTheSecondTakeBlockOne) {
  const uint32_t eleve = ElevePlace();
  // Its mobile number given as the telephone.
  Lire("LUM_RESPONSABLE.DBF", {Responsable(11, "DURAND", "d@ecole.fr", 0, "0612345678")}, LireResponsable);
  Lire("LUM_RESPONSABLESELEVE.DBF", {{{"IELEVE", "#1"}, {"IRESP1", "#10"}, {"IRESP2", "#11"}}}, LireResponsablesEleve);
  const TArticleResponsable r = ResponsableDe(eleve);
  EXPECT_EQ(PersonneResponsable(r, 1).Nom.Lire(), "DURAND");
  EXPECT_EQ(PersonneResponsable(r, 2).Nom.Lire(), "");
  EXPECT_EQ(PersonneResponsable(r, 1).TelephonePortable.Lire(), "0612345678");
  EXPECT_EQ(PersonneResponsable(r, 1).TelephoneFixe.Lire(), "");
  ASSERT_NE(ResponsableExportLum(11), nullptr);
  EXPECT_EQ(ResponsableExportLum(11)->Rang, 1);
  EXPECT_EQ(ResponsableExportLum(11)->Responsable, r.Ident);
}

TEST_F(ResponsablesLum, BrothersAndSistersShareOneGuardianRecord) {
  EtatImportEntites().OptionsImportLum = OIL_NouveauxEleves;
  Lire("LUM_ELEVE.DBF", {Eleve(1, "MARTIN"), Eleve(2, "MARTINE")}, LireEleveCreation);
  Lire("LUM_RESPONSABLE.DBF", {Responsable(10, "MARTIN", "a@ecole.fr")}, LireResponsable);
  Lire("LUM_RESPONSABLESELEVE.DBF",
       {{{"IELEVE", "#1"}, {"IRESP1", "#10"}, {"IRESP2", "#0"}}, {{"IELEVE", "#2"}, {"IRESP1", "#10"}, {"IRESP2", "#0"}}},
       LireResponsablesEleve);
  const TArticleResponsable premier = ResponsableDe(EleveDeNom("MARTIN").Ident);
  EXPECT_EQ(ResponsableDe(EleveDeNom("MARTINE").Ident).Ident, premier.Ident);
  EXPECT_EQ(DonnerNombreResponsables(), 1u);
}

// A student matched by its national number has no base student while the export is read: its
// guardians follow the correspondence row, on the confirmed student or on the one it creates.
TEST_F(ResponsablesLum, TheGuardiansOfAStudentMatchedByItsNumberFollowTheCorrespondence) {
  struct Cas {
    const char *base, *entrant, *ine, *parent;
    bool confirme;
  };
  for (const Cas& c : {Cas{"BASEUN", "EXPORTUN", "1234567890A", "PARENTUN", true},
                       Cas{"BASEDEUX", "EXPORTDEUX", "1234567890B", "PARENTDEUX", false}}) {
    SCOPED_TRACE(c.entrant);
    ASSERT_TRUE(CreerEleve(c.base, "Lea", 0, 38000));
    TArticleEleve a = EleveCourant();
    a.INE.Ecrire(c.ine);
    ASSERT_TRUE(ModifierArticleEleve(a, false));
    const uint32_t base = a.Ident;
    EtatImportEntites().OptionsImportLum = OIL_NouveauxEleves;
    EtatCorrespondanceEleves().OptionsImportLum = OIL_NouveauxEleves;
    CreerTableElevesARapprocher();
    essai::TValeursExportLum entrant = Eleve(1, c.entrant);
    entrant["NNA"] = c.ine;
    Lire("LUM_ELEVE.DBF", {entrant}, LireEleveCreation);
    Lire("LUM_RESPONSABLE.DBF", {Responsable(10, c.parent, "p@ecole.fr")}, LireResponsable);
    const uint32_t responsables = DonnerNombreResponsables();
    Lire("LUM_RESPONSABLESELEVE.DBF", {{{"IELEVE", "#1"}, {"IRESP1", "#10"}, {"IRESP2", "#0"}}}, LireResponsablesEleve);
    // Nobody is linked before the window's answer.
    ASSERT_EQ(LignesEleves().size(), 1u);
    EXPECT_EQ(LignesEleves()[0].Eleve, 0u);
    EXPECT_EQ(DonnerNombreResponsables(), responsables);
    {
      TFicheCorrespondanceEleve fiche(false, false);
      ASSERT_EQ(fiche.NombreLignes(), 1);
      if (!c.confirme) fiche.BasculerAppliquer(1);
      EXPECT_EQ(fiche.Valider(), 1);
    }
    ASSERT_TRUE(RechercherEleve(base));
    const uint32_t lie = c.confirme ? base : EleveDeNom(c.entrant).Ident;
    EXPECT_EQ(PersonneResponsable(ResponsableDe(lie), 1).Nom.Lire(), c.parent);
    EXPECT_EQ(DonnerNombreResponsables(), responsables + 1);
    if (!c.confirme) {
      ASSERT_TRUE(RechercherEleve(base));
      EXPECT_EQ(EleveCourant().Responsables, 0u);
    }
    // The run's end withdraws the hook: another import may install its own.
    OublierResponsablesElevesEnAttenteLum();
    EXPECT_TRUE(ServicesCorrespondanceEleves().CompleterLigne.Unite().empty());
    EtatCorrespondanceEleves() = {};
    DetruireTablesImportation();
    CreerTablesImportation();
  }
}

TEST_F(ElevesLum, AnIdentRepeatedInItsFileRefusesTheExportNamingFileAndRecord) {
  EtatImportEntites().OptionsImportLum = OIL_NouveauxEleves;
  struct Cas {
    const char* fichier;
    TArticlesElevesLum articles;
    void (*routine)(TFichierDBase&);
  };
  for (const Cas& c : {Cas{"LUM_ELEVE.DBF", {Eleve(4, "UN"), Eleve(5, "DEUX"), Eleve(4, "TROIS")}, LireEleveCreation},
                       Cas{"LUM_RESPONSABLE.DBF",
                           {{{"IDENT", "#9"}, {"NOM", "A"}}, {{"IDENT", "#8"}, {"NOM", "B"}}, {{"IDENT", "#9"}, {"NOM", "C"}}},
                           LireResponsable}}) {
    SCOPED_TRACE(c.fichier);
    try {
      Lire(c.fichier, c.articles, c.routine);
      ADD_FAILURE() << "not refused";
    } catch (const EImportLumRefuse& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.fichier), std::string::npos) << message;
      EXPECT_NE(message.find("enregistrement 3"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace korvale
