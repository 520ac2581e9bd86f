#include "exchange/bases/CorrespondanceEleves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveIdentification.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/text/Traduction.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Students in classes made through the domain routines; the incoming records filled by the test.
class CorrespondanceEleves : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserTelephoneEleve();
    InitialiserRelationMatiereEleve();
    CreerTableElevesARapprocher();
  }
  void TearDown() override {
    DetruireTableElevesARapprocher();
    DetruireTablesElevesEntrants();
    ServicesCorrespondanceEleves().CodeEtablissementBase.Vider();
    ServicesCorrespondanceEleves().Executer.Vider();
    EtatCorrespondanceEleves() = {};
    ElevesPresentsAvantImport().clear();
    DefinirAfficheurMessages(nullptr);
    ScolariteDeTest::TearDown();
    for (uint32_t famille : {0x2B0000u, 0x2C0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // A student of the base in that class (0: none); its record number.
  uint32_t EleveDansClasse(const std::string& nom, const std::string& prenom, double naissance, uint32_t classe,
                           const std::string& ine = "", uint32_t externe = 0) {
    if (!CreerEleve(nom, prenom, classe, naissance)) return 0;
    TArticleEleve a = EleveCourant();
    a.INE.Ecrire(ine);
    a.ELENOET = externe;
    a.CodeRNE.Ecrire("0750002B");
    EXPECT_TRUE(ModifierArticleEleve(a, false));
    return table->NumeroCourant();
  }
  static TArticleEleve Entrant(const std::string& nom, const std::string& prenom, double naissance) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire(prenom);
    a.DateNaissance = naissance;
    return a;
  }
  static TEleveARapprocher Rapprochement(int32_t rang) {
    TEleveARapprocher l{};
    CopierArticleALaPositionXi(TableElevesARapprocher(), 1, uint32_t(rang), &l);
    return l;
  }
};

TEST_F(CorrespondanceEleves, SearchesByIdentifiersAndByIdentity) {
  ServicesCorrespondanceEleves().CodeEtablissementBase.Installer("essai", [] { return std::string("0750002B"); });
  const uint32_t sixieme = CreerC("6A"), cinquieme = CreerC("5A");
  const uint32_t leo = EleveDansClasse("MARTIN", "Leo", 39000, sixieme, "1234567890A", 77);
  const uint32_t ancien = EleveDansClasse("ROUX", "Ana", 39100, sixieme, "999");
  ASSERT_TRUE(table->SurReference(ancien, [] { return ModifierHistoriqueEleve(1); }));
  const uint32_t aine = EleveDansClasse("PETIT", "Tom", 38000, cinquieme);
  EleveDansClasse("PETIT", "Tom", 38500, cinquieme);
  ASSERT_NE(leo * ancien * aine, 0u);

  struct Cas {
    const char* nom;
    bool (*chercher)();
    bool trouve;
    uint32_t eleve;
  };
  static uint32_t s_sixieme, s_cinquieme;
  s_sixieme = sixieme;
  s_cinquieme = cinquieme;
  const Cas cas[] = {
      // A national number set but unknown is not searched by external number.
      {"INE inconnu", [] { return RechercherEleveParIdentifiant("X", "Y", 77, "000", 0); }, false, 0},
      {"INE", [] { return RechercherEleveParIdentifiant("MARTINE", "Leo", 0, "1234567890A", 1); }, true, leo},
      {"INE sans information", [] { return RechercherEleveParIdentifiant("ROUX", "Ana", 0, "999", 0); }, false, 0},
      {"numero externe", [] { return RechercherEleveParIdentifiant("MARTIN", "Leo", 77, "", 2); }, true, leo},
      {"numero externe inconnu", [] { return RechercherEleveParIdentifiant("MARTIN", "Leo", 78, "", 0); }, false, 0},
      // Two namesakes: the smallest birth date; the incoming class is needed.
      {"identite", [] { return RechercherEleveParIdentite("PETIT", "Tom", s_cinquieme, "", 3); }, true, aine},
      {"identite autre classe", [] { return RechercherEleveParIdentite("PETIT", "Tom", s_sixieme, "", 0); }, false, 0},
      {"identite par date", [] { return RechercherEleveParIdentite("MARTIN", "Leon", s_sixieme, "", 39000); }, true, leo},
  };
  uint32_t lignes = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(c.chercher(), c.trouve);
    if (!c.trouve) {
      EXPECT_EQ(DonnerNombreElevesARapprocher(), lignes);
      continue;
    }
    ASSERT_EQ(DonnerNombreElevesARapprocher(), ++lignes);
    TEleveARapprocher l{};
    ASSERT_TRUE(CopierArticleXi(TableElevesARapprocher(), lignes, &l));
    EXPECT_EQ(l.Eleve, c.eleve);
    EXPECT_EQ(l.Appliquer, 1);
  }
  EXPECT_NE(TableNouveauxEleves(), nullptr);
}

TEST_F(CorrespondanceEleves, TheExternalNumberIsSearchedWithTheBasesEstablishmentCode) {
  const uint32_t sixieme = CreerC("6A");
  const uint32_t leo = EleveDansClasse("MARTIN", "Leo", 39000, sixieme, "", 77);
  ASSERT_NE(leo, 0u);
  // The student's code is "0750002B": another establishment's base finds nobody.
  ParametresBase().NumeroEtablissement.Ecrire("0750003C");
  EXPECT_FALSE(RechercherEleveParIdentifiant("MARTIN", "Leo", 77, "", 0));
  ParametresBase().NumeroEtablissement.Ecrire("0750002B");
  ASSERT_TRUE(RechercherEleveParIdentifiant("MARTIN", "Leo", 77, "", 0));
  EXPECT_EQ(Rapprochement(1).Eleve, leo);
}

TEST_F(CorrespondanceEleves, ValidationRenamesConfirmedStudentsCreatesRefusedOnesAndListsClashes) {
  const uint32_t sixieme = CreerC("6A"), latin = CreerG("LATIN");
  const uint32_t leo = EleveDansClasse("MARTIN", "Leo", 39000, sixieme, "111");
  const uint32_t zoe = EleveDansClasse("DUPONT", "Zoe", 39200, sixieme, "222");
  EleveDansClasse("DURAND", "Eve", 39300, sixieme, "333");
  const uint32_t eleves = table->Nombre();

  TFicheCorrespondanceEleve vide(true, false);
  EXPECT_EQ(vide.Valider(), 1);  // no incoming student: nothing
  EXPECT_EQ(table->Nombre(), eleves);
  CreerTableElevesARapprocher();

  // Leo comes back renamed with another birth date and an address; Zoe's row is refused, so a
  // new student Zoe2 is created in the class with her group; Eve's refused row clashes.
  ASSERT_TRUE(RechercherEleveParIdentifiant("MARTINS", "Leo", 0, "111", 39001));
  TArticleEleve a = Entrant("MARTINS", "Leo", 39001);
  a.Ville.Ecrire("LYON");
  ASSERT_NE(AjouterNouvelEleve(a), 0u);
  ASSERT_TRUE(RechercherEleveParIdentifiant("DUPONTE", "Zoe", 0, "222", 39200));
  const uint32_t zoe2 = AjouterNouvelEleve(Entrant("DUPONTE", "Zoe", 39200));
  AssocierClasseEleveEntrant(zoe2, sixieme);
  AjouterGroupeEleveEntrant({zoe2, latin, 0, 0});
  ASSERT_TRUE(RechercherEleveParIdentifiant("DURAND", "Eve", 0, "333", 39300));
  AjouterNouvelEleve(Entrant("DURAND", "Eve", 39300));

  TFicheCorrespondanceEleve fiche(true, false);
  EXPECT_EQ(fiche.Textes()[1], Traduire("EcnCorrespondanceEleveTitreSconet"));
  ASSERT_EQ(fiche.NombreLignes(), 3);
  // Key order: DUPONTE, DURAND, MARTINS.
  const TFicheCorrespondanceEleve::TLigne martins = fiche.Ligne(3);
  EXPECT_EQ(martins.Cellules[1], "MARTINS");
  EXPECT_EQ(martins.Cellules[5], "MARTIN");
  EXPECT_EQ(martins.Cellules[0], "111");
  EXPECT_EQ(martins.Differe, (std::array<bool, 8>{false, true, false, true, false, true, false, true}));
  fiche.BasculerAppliquer(1);
  fiche.BasculerAppliquer(2);
  EXPECT_EQ(fiche.Ligne(1).Cellules[4], "Non");

  essai::TAfficheurMessagesDeTest afficheur;
  DefinirAfficheurMessages(&afficheur);
  EXPECT_EQ(fiche.Valider(), 1);
  EXPECT_EQ(fiche.NonCrees, std::vector<std::string>{"DURAND Eve"});
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("DURAND Eve"), std::string::npos);

  const TArticleEleve renomme = CopieArticle<TArticleEleve>(*table, leo);
  EXPECT_EQ(renomme.Nom.Lire(), "MARTINS");
  EXPECT_EQ(renomme.DateNaissance, 39001);
  EXPECT_EQ(renomme.Ville.Lire(), "LYON");
  EXPECT_EQ(CopieArticle<TArticleEleve>(*table, zoe).Nom.Lire(), "DUPONT");
  EXPECT_EQ(table->Nombre(), eleves + 1);
  ASSERT_TRUE(RechercherEleveParIdentite("DUPONTE", "Zoe", 39200));
  const uint32_t nouvelle = table->NumeroCourant();
  EXPECT_EQ(DonnerClasseAnnuelleDeEleve(nouvelle), sixieme);
  // Its group over the whole school year.
  EXPECT_TRUE(EstEleveDansGroupe(nouvelle, latin, JourScolaire(9, 2), JourScolaire(8, 31)));
}

TEST_F(CorrespondanceEleves, AGEPUpdateWritesTheIncomingRecordAndReplacesContactsAndSubjects) {
  EtatCorrespondanceEleves().OptionsImportGEP = 0x08;
  const uint32_t sixieme = CreerC("6A"), maths = CreerM("MATHS"), latin = CreerM("LATIN");
  const uint32_t leo = EleveDansClasse("MARTIN", "Leo", 39000, sixieme, "111");
  ASSERT_TRUE(CreerTelephone(leo, 1, "Pere", "0101010101", "", ""));
  ASSERT_TRUE(CreerRelationMatiereEleve(latin, leo, 1, false, 1));
  ASSERT_TRUE(RechercherEleveParIdentifiant("MARTIN", "Leo", 0, "111", 39000));
  TArticleEleve a = Entrant("MARTIN", "Leo", 39000);
  a.INE.Ecrire("111");
  a.Ville.Ecrire("");  // written whole: an empty town too
  const uint32_t entrant = AjouterNouvelEleve(a);
  AjouterTelephoneEleveEntrant({entrant, 2, "Mere", "0202020202", "", ""});
  AjouterMatiereEleveEntrant({entrant, maths, 1, 1});

  ServicesCorrespondanceEleves().Executer.Installer("essai", [](TFicheCorrespondanceEleve& fiche) {
    EXPECT_EQ(fiche.Source(), SE_GEP);
    EXPECT_EQ(fiche.Textes()[0], Traduire("EcnCorrespondanceEleveTitreMAJ"));
    const int32_t r = fiche.Valider();
    EXPECT_TRUE(fiche.NonCrees.empty());
    return r;
  });
  EXPECT_EQ(AfficherCorrespondanceEleves(false, false), 1);
  // The window's end freed the rows and the incoming tables.
  EXPECT_EQ(TableElevesARapprocher(), nullptr);
  EXPECT_EQ(TableNouveauxEleves(), nullptr);
  ASSERT_TRUE(table->SurReference(leo, [] { return CompterTelephonesEleveCourant() == 1 && PositionnerTelephoneEleveCourant(2); }));
  EXPECT_TRUE(EleveSuitMatiere(maths, leo));
  EXPECT_FALSE(EleveSuitMatiere(latin, leo));
}

// Each source's steps, for a confirmed row (MARTIN, renamed MARTINS) and a refused one (DUPONT,
// whose incoming record is DUPONTE): what the base student takes, whether the refused one is
// created and where, and what the source's own lists and links keep.
TEST_F(CorrespondanceEleves, EachSourceValidatesItsRowsByItsOwnRules) {
  struct Cas {
    const char* nom;
    uint8_t gep, lum;
    bool villeEcrite;   // the confirmed student takes the incoming record whole
    bool refusCree;     // the refused row's student is created
    bool classeSource;  // ... in the class of its timetable class rather than its associated one
  };
  const Cas cas[] = {
      {"GEP nouveaux", 0x04, 0, false, true, false},
      {"GEP mise a jour", 0x08, 0, true, false, false},
      {"LUM nouveaux", 0, 0x02, false, true, true},
      {"LUM mise a jour", 0, 0x04, true, false, false},
  };
  const uint32_t sixieme = CreerC("6A"), cinquieme = CreerC("5A"), latin = CreerG("LATIN");
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EtatCorrespondanceEleves().OptionsImportGEP = c.gep;
    EtatCorrespondanceEleves().OptionsImportLum = c.lum;
    CreerTablesGEP();
    CreerTablesImportation();
    CreerTablesChangementsClasse();
    CreerTableElevesARapprocher();
    const std::string n = std::to_string(&c - cas);
    const uint32_t leo = EleveDansClasse("MARTIN" + n, "Leo", 39000, sixieme, "1" + n);
    const uint32_t zoe = EleveDansClasse("DUPONT" + n, "Zoe", 39200, sixieme, "2" + n);
    const uint32_t idLeo = table->DonnerIdent(leo), idZoe = table->DonnerIdent(zoe);
    ElevesPresentsAvantImport() = {idLeo};
    TablesGEP()->Eleves.Ajouter({"MARTINS" + n, "Leo", 0, 1, sixieme, 39000, true});
    TablesGEP()->ElevesMAJ[1] = {"MARTIN" + n, "Leo", 1, idLeo};
    // Zoe had a class change waiting.
    TChangementClasseEleve changement{};
    changement.Eleve = idZoe;
    changement.Entete = 1;
    ASSERT_TRUE(AjouterChangementClasse(changement));
    // ... to the importer's class 7: the students to place name that class, not a group 7.
    changement.Entete = 0;
    changement.EstClasse = 1;
    changement.CoteImport = 1;
    changement.Nouveau = 7;
    ASSERT_TRUE(AjouterChangementClasse(changement));
    EXPECT_TRUE(EstAPlacerParChangements(true, 7));
    EXPECT_FALSE(EstAPlacerParChangements(false, 7));
    EXPECT_FALSE(EstAPlacerParChangements(true, 8));
    // The timetable's students 1 and 2, parked as incoming records 1 and 2; student 2 of source
    // class 7, which is 5A.
    TDivisionARapprocher d{};
    d.Ident = 7;
    d.Lien = TableClasse().DonnerIdent(cinquieme);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
    // Student 2 of the timetable's group 4, which is LATIN.
    TGroupeARapprocher groupe{};
    groupe.Ident = 4;
    groupe.Lien = TableGroupe().DonnerIdent(latin);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &groupe), 0u);
    TGroupeEleveImporte membre{};
    membre.Groupe = 4;
    membre.EleveAMettreAJour = 2;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_ELEVES_IMPORTES), &membre), 0u);
    for (uint32_t k : {1u, 2u}) {
      TEleveImporte e{};
      e.Ident = k;
      e.Classe = 7;
      e.Eleve = k == 1 ? idLeo : idZoe;
      e.Correspondance = k;
      ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_ELEVES_IMPORTES), &e), 0u);
    }

    ASSERT_TRUE(RechercherEleveParIdentifiant("MARTINS" + n, "Leo", 0, "1" + n, 39001));
    TArticleEleve a = Entrant("MARTINS" + n, "Leo", 39001);
    a.Ville.Ecrire("LYON");
    ASSERT_EQ(AjouterNouvelEleve(a), 1u);
    ASSERT_TRUE(RechercherEleveParIdentifiant("DUPONTE" + n, "Zoe", 0, "2" + n, 39200));
    ASSERT_EQ(AjouterNouvelEleve(Entrant("DUPONTE" + n, "Zoe", 39200)), 2u);
    AssocierClasseEleveEntrant(2, sixieme);
    const uint32_t avant = table->Nombre();

    TFicheCorrespondanceEleve fiche(false, false);
    fiche.BasculerAppliquer(1);  // key order: DUPONTE first
    EXPECT_EQ(fiche.Valider(), 1);
    const TArticleEleve martins = CopieArticle<TArticleEleve>(*table, leo);
    EXPECT_EQ(martins.Nom.Lire(), "MARTINS" + n);
    EXPECT_EQ(martins.DateNaissance, 39001);
    EXPECT_EQ(martins.Ville.Lire() == "LYON", c.villeEcrite);
    EXPECT_EQ(table->Nombre(), avant + (c.refusCree ? 1 : 0));
    if (c.refusCree) {
      ASSERT_TRUE(RechercherEleveParIdentite("DUPONTE" + n, "Zoe", 39200));
      EXPECT_EQ(DonnerClasseAnnuelleDeEleve(table->NumeroCourant()), c.classeSource ? cinquieme : sixieme);
      // The timetable's groups of the student, for the whole year.
      EXPECT_EQ(EstEleveDansGroupe(table->NumeroCourant(), latin, JourScolaire(9, 2), JourScolaire(8, 31)), c.lum != 0);
    }
    // GEP: the confirmed student is not a former one nor one to create; an update's refused
    // student stays one GEP did not meet.
    const std::vector<uint32_t> presents = ElevesPresentsAvantImport();
    if (c.gep == 0x04) {
      EXPECT_TRUE(presents.empty());
      EXPECT_TRUE(TablesGEP()->Eleves.Eleves.empty());
    }
    if (c.gep == 0x08) {
      EXPECT_EQ(presents, (std::vector<uint32_t>{idLeo, idZoe}));
    }
    // The timetable: a confirmed new student's link is gone (an update's stays), the refused
    // one's is the created student (new students) or none; its waiting class change is gone.
    if (c.lum != 0) {
      EXPECT_EQ(EleveImporteDansBase(1), c.lum == 0x02 ? 0u : leo);
      EXPECT_EQ(EleveImporteDansBase(2), c.refusCree ? table->NumeroCourant() : 0u);
      EXPECT_EQ(DonnerNombreArticlesXi(TableChangementsClasseEleves()), 0u);
    }
    DetruireTablesChangementsClasse();
    DetruireTablesImportation();
    DetruireTablesGEP();
  }
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(ValeursEntrantes, AStudentAndAGuardianTakeOnlyWhatTheIncomingRecordSets) {
  TArticleEleve base{}, entrant{};
  base.Prenom.Ecrire("Leo");
  base.Prenom2.Ecrire("Paul");
  base.Ville.Ecrire("PARIS");
  base.ELENOET = 5;
  base.Sexe = 1;
  entrant.Prenom3.Ecrire("Leo");  // the main first name again: cleared
  entrant.CodePostal.Ecrire("69001");
  entrant.Login.Ecrire("code");
  AppliquerEleveEntrant(entrant, base, false);
  EXPECT_EQ(base.Prenom2.Lire(), "Paul");
  EXPECT_EQ(base.Prenom3.Lire(), "");
  EXPECT_EQ(base.Ville.Lire(), "PARIS");
  EXPECT_EQ(base.CodePostal.Lire(), "69001");
  EXPECT_EQ(base.ELENOET, 5u);
  EXPECT_EQ(base.Sexe, 0);  // always copied
  EXPECT_EQ(base.Login.Lire(), "");  // the text import's only
  AppliquerEleveEntrant(entrant, base, true);
  EXPECT_EQ(base.Login.Lire(), "code");

  TArticleResponsable responsable{}, guardian{};
  responsable.Personnes[0].Nom.Ecrire("MARTIN");
  responsable.Personnes[0].Ville.Ecrire("PARIS");
  responsable.Personnes[0].SansSecondResponsable = 1;
  guardian.Personnes[0].Ville.Ecrire("LYON");  // no name nor first name: person 1 unchanged
  guardian.Personnes[1].Prenom.Ecrire("Anne");
  guardian.Personnes[1].TelephoneFixe.Ecrire("0102030405");
  AppliquerResponsableEntrant(guardian, responsable);
  EXPECT_EQ(responsable.Personnes[0].Ville.Lire(), "PARIS");
  EXPECT_EQ(responsable.Personnes[0].SansSecondResponsable, 0);
  EXPECT_EQ(responsable.Personnes[1].Prenom.Lire(), "Anne");
  EXPECT_EQ(responsable.Personnes[1].TelephoneFixe.Lire(), "0102030405");
}

}  // namespace
}  // namespace korvale
