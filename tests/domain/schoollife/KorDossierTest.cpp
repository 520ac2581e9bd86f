#include "domain/schoollife/KorDossier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXi.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/OrdreReseau.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/DossiersServisDeTest.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

// The dossier subjects, places, actors and the dossiers over the punishments' base.
class Dossiers : public essai::PunitionsDeTest {
 protected:
  void InitialiserTables() override {
    crochetsDossier_ = CrochetsDossier();
    crochetsAbsence_ = CrochetsAbsence();
    crochetsRetard_ = CrochetsRetard();
    crochetsDispense_ = CrochetsDispense();
    essai::PunitionsDeTest::InitialiserTables();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserActeurDossier();
    InitialiserDossier();
    InitialiserElementDossier();
  }
  void TearDown() override {
    essai::PunitionsDeTest::TearDown();
    for (uint32_t famille : {0x840000u, 0x850000u, 0x890000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDossier() = crochetsDossier_;
    CrochetsAbsence() = crochetsAbsence_;
    CrochetsRetard() = crochetsRetard_;
    CrochetsDispense() = crochetsDispense_;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  static uint32_t Objet(uint8_t genre, const std::string& nom) {
    TArticleObjetDossier a{};
    a.Genre = genre;
    a.Nom.Ecrire(nom);
    a.Couleur = COULEUR_OBJET_DOSSIER_BLANC;
    return CreerObjetDossier(a) ? TableObjetDossier().NumeroCourant() : 0;
  }
  static uint32_t Acteur(const std::string& nom) { return CreerActeurDossier(nom) ? TableActeurDossier().NumeroCourant() : 0; }
  static TArticleDossier ModeleDossier(uint32_t eleve, uint32_t objet, TDateTime date = 46000) {
    TArticleDossier d;
    InitialiserArticleDossier(d);
    d.NumeroEleve = eleve;
    d.NumeroObjetDossier = objet;
    d.DateDossier = date;
    return d;
  }
  static uint32_t Dossier(const TArticleDossier& d) {
    return TableDossier().Creer(OctetsArticle(d)) ? TableDossier().NumeroCourant() : 0;
  }
  static TArticleDossier Lire(uint32_t dossier) { return CopieArticle<TArticleDossier>(TableDossier(), dossier); }
  static std::vector<std::string> Noms(const TTableDomaine& t, size_t offset) {
    std::vector<std::string> noms;
    t.Parcourir([&] { return noms.push_back(LireTexteCourt(t.Article() + offset, 40)), false; });
    return noms;
  }
  static TResultat* Verifier(const TTableDomaine& t) {
    TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
    return t.Table()->VerifierArticles(&correction);
  }

  // An element filing record `element` of kind `genre` in `dossier`.
  static uint32_t Element(uint32_t dossier, uint8_t genre, uint32_t element) {
    TArticleElementDossier e{};
    e.NumeroDossier = dossier;
    e.GenreElement = genre;
    e.NumeroElement = element;
    return TableElementDossier().Creer(OctetsArticle(e)) ? TableElementDossier().NumeroCourant() : 0;
  }

 private:
  TCrochetsDossier crochetsDossier_;
  TCrochetsAbsence crochetsAbsence_;
  TCrochetsRetard crochetsRetard_;
  TCrochetsDispense crochetsDispense_;
};

// ---------------------------------------------------------------- subjects

TEST_F(Dossiers, DefaultSubjectsFillAnEmptyTableAndAConvertedOneGetsOnlyTheLetterSentSubject) {
  // The new base's default rows filled the empty table.
  ASSERT_EQ(DonnerNombreObjetDossier(), 15u);
  EXPECT_EQ(CompterObjetsDossierDuGenre(GOD_Comportement), 5u);
  EXPECT_EQ(CompterObjetsDossierDuGenre(GOD_Sante), 3u);
  EXPECT_EQ(CompterObjetsDossierDuGenre(GOD_Social), 6u);
  const uint32_t courrier = DonnerObjetDossierCourrierEnvoye();
  ASSERT_NE(courrier, 0u);
  EXPECT_EQ(DonnerGenreObjetDossier(courrier), GOD_SuiviStage);
  EXPECT_EQ(DonnerCouleurObjetDossier(courrier), 0x808000);
  ASSERT_TRUE(SupprimerObjetDossierParReference(courrier));
  ASSERT_TRUE(SupprimerObjetDossierParReference(DonnerPremierObjetDossierDuGenre(GOD_Sante)));
  // A filled table gets nothing, unless the base is converted: then only the letter-sent subject.
  CreerArticlesParDefautObjetDossier();
  EXPECT_EQ(DonnerNombreObjetDossier(), 13u);
  {
    TNetBase::TOperation conversion(*base, OP_Conversion);
    CreerArticlesParDefautObjetDossier();
    CreerArticlesParDefautObjetDossier();
  }
  EXPECT_EQ(DonnerNombreObjetDossier(), 14u);
  EXPECT_NE(DonnerObjetDossierCourrierEnvoye(), 0u);
  EXPECT_EQ(CompterObjetsDossierDuGenre(GOD_Sante), 2u);
}

TEST_F(Dossiers, SubjectNamesAreCutToFortyAndUniqueWithinAKindWhateverTheirCase) {
  const std::string long50(50, 'x');
  const uint32_t objet = Objet(GOD_Divers, long50);
  ASSERT_NE(objet, 0u);
  EXPECT_EQ(DonnerNomObjetDossier(objet), std::string(40, 'x'));
  EXPECT_TRUE(ExisteObjetDossier(GOD_Divers, long50));
  // A rename through the whole record's request: its name field holds 40 characters at most.
  TArticleObjetDossier a = CopieArticle<TArticleObjetDossier>(TableObjetDossier(), objet);
  a.Nom.Ecrire(std::string(45, 'y'));
  std::string fichier(52, '\0');
  ASSERT_TRUE(TableObjetDossier().ArticleVersFichier(OctetsArticle(a), reinterpret_cast<uint8_t*>(fichier.data())));
  EXPECT_EQ(Requete(0x80890200, TableObjetDossier().DonnerIdent(objet), fichier), 1);
  EXPECT_EQ(DonnerNomObjetDossier(objet), std::string(40, 'y'));

  const int32_t compteur = DonnerInfosBase(0).Compteurs[121];
  EXPECT_NE(Objet(GOD_Comportement, "Bavardage"), 0u);
  EXPECT_EQ(Objet(GOD_Comportement, "BAVARDAGE"), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[121], compteur + 1);  // the refused ident given back
  EXPECT_NE(Objet(GOD_Divers, "BAVARDAGE"), 0u);
  EXPECT_EQ(RechercherObjetDossierDeNom(GOD_Comportement, "bavardage"), 0u);  // exact case only
  EXPECT_NE(RechercherObjetDossierDeNom(GOD_Comportement, "Bavardage"), 0u);

  EXPECT_EQ(DonnerGenreObjetDossier(0), GOD_Aucun);
  EXPECT_EQ(DonnerCouleurObjetDossier(0), 0xFFFFFF);
  EXPECT_FALSE(DonnerDossierAutomatiqueObjetDossier(0));
  EXPECT_EQ(DonnerNomObjetDossier(0), "");
  EXPECT_EQ(DonnerLibelleGenreObjetDossier(GOD_SuiviStage), "");
}

TEST_F(Dossiers, SubjectRanksFollowTheirNamesWithinTheirKindAndTheColourChangesByRequest) {
  const uint32_t b = Objet(GOD_Divers, "B"), a = Objet(GOD_Divers, "A");
  Objet(GOD_Sante, "0");
  EXPECT_EQ(DonnerPremierObjetDossierDuGenre(GOD_Divers), a);
  ASSERT_TRUE(PositionnerSurObjetDossierDeRang(2, GOD_Divers));
  EXPECT_EQ(TableObjetDossier().NumeroCourant(), b);
  EXPECT_FALSE(PositionnerSurObjetDossierDeRang(3, GOD_Divers));
  EXPECT_EQ(CrochetsPunition().ObjetsDossierDuGenre(GOD_Divers), (std::vector<uint32_t>{a, b}));
  std::string couleur(4, '\0');
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(couleur.data()), 0x0000FF);
  EXPECT_EQ(Requete(0x80890201, TableObjetDossier().DonnerIdent(b), couleur), 1);
  EXPECT_EQ(DonnerCouleurObjetDossier(b), 0x0000FF);
  EXPECT_EQ(Requete(0x80890201, 999, couleur), 0);
  EXPECT_EQ(Requete(0x80890300, 999, {}), 0);
}

TEST_F(Dossiers, AnotherBasesSubjectIsCreatedOnlyWhenItsKindAndNameAreMissingAndTheFiltersFollow) {
  int32_t rafraichis = 0;
  CrochetsPunition().RafraichirFiltres.Enregistrer("essai", [&] { ++rafraichis; });
  const uint32_t nombre = DonnerNombreObjetDossier();
  TTranslateurCle translateur;
  TImportateurAutreBase import{TFormeImportateur::ListesValeurs, translateur};
  TArticleObjetDossier autre{};
  autre.Genre = GOD_Divers;
  autre.Nom.Ecrire("Usage du portable");
  autre.Couleur = 0x123456;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(ImporterArticleAutreBase(".ODO", OctetsArticle(autre), 40, import));
    autre.Nom.Ecrire("USAGE DU PORTABLE");
  }
  EXPECT_EQ(DonnerNombreObjetDossier(), nombre + 1);
  ASSERT_TRUE(ExisteObjetDossier(GOD_Divers, "usage du portable"));
  EXPECT_EQ(ObjetDossierCourant().Couleur, 0x123456);
  EXPECT_EQ(rafraichis, 1);
  // A creation by request rebuilds them too; a deletion as well.
  std::string fichier(52, '\0');
  fichier[4] = char(GOD_Divers);
  fichier[5] = 3;
  fichier.replace(6, 3, "Vol");
  EXPECT_EQ(Requete(0x80890100, 0, fichier), 1);
  EXPECT_EQ(Requete(0x80890100, 0, fichier), 0);
  EXPECT_EQ(rafraichis, 2);
  const uint32_t vol = RechercherObjetDossierDeNom(GOD_Divers, "Vol");
  ASSERT_NE(vol, 0u);
  EXPECT_EQ(Requete(0x80890300, TableObjetDossier().DonnerIdent(vol), {}), 1);
  EXPECT_EQ(rafraichis, 3);
}

TEST_F(Dossiers, ADeletedSubjectLeavesNoReferenceThatTheNextSubjectWouldTake) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t objet = Objet(GOD_Comportement, "Insolence");
  const uint32_t dossier = Dossier(ModeleDossier(eleve, objet));
  ASSERT_NE(dossier, 0u);
  const uint32_t ident = TableDossier().DonnerIdent(dossier);
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), objet));
  EXPECT_TRUE(EstObjetDossierUtilise());
  EXPECT_EQ(Requete(0x80890300, TableObjetDossier().DonnerIdent(objet), {}), 1);
  ASSERT_EQ(Objet(GOD_Sante, "Asthme"), objet);  // the record number comes back
  EXPECT_EQ(Lire(dossier).NumeroObjetDossier, 0u);
  // The verification then deletes the dossier that lost its subject.
  TResultat* r = Verifier(TableDossier());
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("V\xE9rification Dossier : Perte r\xE9" "f\xE9rence objet dossier Ident = " +
                                    std::to_string(ident) + ";El\xE8ve = DURAND Paul;"),
            std::string::npos)
      << r->DonnerMessage();
  EXPECT_FALSE(EstDossier(dossier));
}

TEST_F(Dossiers, ATeachersFileDropsUnknownSubjectsAndAddsUnknownActors) {
  const uint32_t objet = Objet(GOD_Comportement, "Retards");
  const uint32_t acteur = Acteur("Un surveillant");
  const uint32_t objets = DonnerNombreObjetDossier(), acteurs = DonnerNombreActeurDossier();
  std::string subjects, actors;
  TEcrivainOctets o(subjects), p(actors);
  o.U32(70), o.U8(GOD_Comportement), o.TexteCourt("RETARDS", 40), o.U8(0), o.Zeros(1), o.U32(0);
  o.U32(71), o.U8(GOD_Comportement), o.TexteCourt("Inconnu", 40), o.U8(0), o.Zeros(1), o.U32(0);
  p.U32(80), p.TexteCourt("UN SURVEILLANT", 40), p.Zeros(3);
  p.U32(81), p.TexteCourt("La CPE", 40), p.Zeros(3);
  CreerCorrespondances();
  {
    TModeFichierProfesseur mode;
    TFluxMemoire fluxO(subjects), fluxA(actors);
    DonnerTableMonoFichier(".ODO")->Lire(fluxO, 2, {"", 10, 0, 1, 0});
    DonnerTableMonoFichier(".ADO")->Lire(fluxA, 2, {"", 10, 0, 1, 0});
  }
  int32_t ident = 70;
  EXPECT_TRUE(TraduireIdentFichier(ident, 121));
  EXPECT_EQ(uint32_t(ident), TableObjetDossier().DonnerIdent(objet));
  ident = 71;
  EXPECT_FALSE(TraduireIdentFichier(ident, 121) && ident != 0);
  ident = 80;
  EXPECT_TRUE(TraduireIdentFichier(ident, 120));
  EXPECT_EQ(uint32_t(ident), TableActeurDossier().DonnerIdent(acteur));
  ident = 81;
  ASSERT_TRUE(TraduireIdentFichier(ident, 120));
  DetruireCorrespondances();
  EXPECT_EQ(DonnerNombreObjetDossier(), objets);
  ASSERT_EQ(DonnerNombreActeurDossier(), acteurs + 1);
  EXPECT_EQ(DonnerNomActeurDossier(DonnerReferenceActeurDossier(uint32_t(ident))), "La CPE");
}

// ---------------------------------------------------------------- places and actors

TEST_F(Dossiers, PlacesOfAnOlderBaseAreSchoolLifePlacesAndOneNameStandsOnceForEachKind) {
  EXPECT_EQ(TableLieuDossier().DonnerClassePourVersion({"", 9, 5, 0, 0}), "TNetLieuDossier9_0_0");
  EXPECT_EQ(TableLieuDossier().DonnerClassePourVersion({"", 10, 0, 0, 0}), "TNetLieuDossier");
  std::string fichier;
  TEcrivainOctets o(fichier);
  o.U32(12), o.TexteCourt("Cantine", 40), o.Zeros(3);
  TArticleLieuDossier lieu{};
  ASSERT_TRUE(TableLieuDossier().VersMemoire(TableLieuDossier().DispositionDeVersion({"", 9, 5, 0, 0}),
                                             reinterpret_cast<const uint8_t*>(fichier.data()),
                                             reinterpret_cast<uint8_t*>(&lieu), 0));
  EXPECT_EQ(lieu.Ident, 12u);
  EXPECT_EQ(lieu.Genre, GLD_VieScolaire);
  EXPECT_EQ(lieu.Nom.Lire(), "Cantine");

  EXPECT_EQ(CompterLieuxDossierDuGenre(GLD_VieScolaire), 6u);
  EXPECT_EQ(CompterLieuxDossierDuGenre(GLD_Stage), 2u);
  const std::string etablissement = TraduireCleOuDefaut("KorLieuDossierEtablissement", "Etablissement");
  EXPECT_TRUE(ExisteLieuDossier(GLD_VieScolaire, etablissement));
  EXPECT_TRUE(ExisteLieuDossier(GLD_Stage, etablissement));
  EXPECT_FALSE(CreerLieuDossier(GLD_Stage, "ENTREPRISE"));
  // A lost internship place comes back with a converted base only.
  ASSERT_TRUE(ExisteLieuDossier(GLD_Stage, "Entreprise"));
  SupprimerLieuDossier();
  CreerArticlesParDefautLieuDossier();
  EXPECT_EQ(CompterLieuxDossierDuGenre(GLD_Stage), 1u);
  {
    TNetBase::TOperation conversion(*base, OP_Conversion);
    CreerArticlesParDefautLieuDossier();
  }
  EXPECT_EQ(CompterLieuxDossierDuGenre(GLD_Stage), 2u);
  EXPECT_EQ(CompterLieuxDossierDuGenre(GLD_VieScolaire), 6u);
  // The punishments' schedules sort by a place's rank in kind then name.
  EXPECT_EQ(CrochetsPunition().RangLieuDossier(DonnerLieuDossierVide()), 0);
  ASSERT_TRUE(ExisteLieuDossier(GLD_Stage, "Entreprise"));
  EXPECT_EQ(CrochetsPunition().RangLieuDossier(TableLieuDossier().NumeroCourant()), 1);
}

TEST_F(Dossiers, DefaultActorsFillOnlyAnEmptyTableAndAWitnessIsAnActorInUse) {
  EXPECT_EQ(Noms(TableActeurDossier(), 8),
            (std::vector<std::string>{"L'\xE9l\xE8ve", "Un professeur", "Un autre \xE9l\xE8ve"}));
  ASSERT_TRUE(SupprimerActeurDossierParIdent(TableActeurDossier().DonnerIdent(1)));
  CreerArticlesParDefautActeurDossier();
  EXPECT_EQ(DonnerNombreActeurDossier(), 2u);
  EXPECT_EQ(Acteur("UN PROFESSEUR"), 0u);

  const uint32_t temoin = Acteur("Le surveillant"), victime = Acteur("La victime"), autre = Acteur("Personne");
  TArticleDossier d = ModeleDossier(Eleve("DURAND"), Objet(GOD_Comportement, "Vol"));
  d.NumeroTemoin = temoin;
  d.NumeroVictime = victime;
  ASSERT_NE(Dossier(d), 0u);
  for (const auto& [acteur, utilise] : {std::pair{temoin, true}, std::pair{victime, true}, std::pair{autre, false}}) {
    ASSERT_TRUE(LireArticleXi(TableActeurDossier().Xi(), acteur));
    EXPECT_EQ(EstActeurDossierUtilise(), utilise) << acteur;
  }
}

// ---------------------------------------------------------------- dossiers

TEST_F(Dossiers, ADossierWithoutOptionalReferencesWritesZerosAndItsExtractionStaysInMemory) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t objet = Objet(GOD_Comportement, "Vol");
  TArticleDossier d = ModeleDossier(eleve, objet);
  d.Commentaire.Ecrire("Dans la cour");
  uint8_t fichier[304] = {};
  ASSERT_TRUE(TableDossier().ArticleVersFichier(OctetsArticle(d), fichier));
  for (size_t offset : {16u, 20u, 24u, 28u}) EXPECT_EQ(octets_le::LireU32(fichier + offset), 0u) << offset;
  EXPECT_EQ(octets_le::LireU32(fichier + 8), TableEleve().DonnerIdent(eleve));
  EXPECT_EQ(fichier[296], 1);  // unfolded
  TArticleDossier lu{};
  ASSERT_TRUE(TableDossier().FichierVersArticle(fichier, reinterpret_cast<uint8_t*>(&lu)));
  EXPECT_EQ(lu.Extrait, 1);
  EXPECT_EQ(lu.NumeroObjetDossier, objet);

  // Two dossiers of one student on one day both stay; the extracted ones come first on key 4.
  const uint32_t premier = Dossier(d), second = Dossier(d);
  ASSERT_NE(premier, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(DonnerDossiersEleve(eleve).size(), 2u);
  ASSERT_TRUE(LireArticleXi(TableDossier().Xi(), premier));
  uint8_t avant[304] = {}, apres[304] = {};
  ASSERT_TRUE(TableDossier().ArticleVersFichier(OctetsArticle(DossierCourant()), avant));
  MarquerExtraitDossier(false);
  EXPECT_EQ(Lire(premier).Extrait, 0);
  EXPECT_EQ(TableDossier().Numeros(4), (std::vector<uint32_t>{second, premier}));
  ASSERT_TRUE(TableDossier().ArticleVersFichier(OctetsArticle(Lire(premier)), apres));
  EXPECT_EQ(std::vector<uint8_t>(avant, avant + 304), std::vector<uint8_t>(apres, apres + 304));
}

TEST_F(Dossiers, TheComparisonWithAnotherBaseNamesOnlyTheDifferingField) {
  TArticleDossier a = ModeleDossier(Eleve("DURAND"), Objet(GOD_Comportement, "Vol"));
  a.Ident = 7;
  EXPECT_EQ(ComparerDossierAvecAutreBase(a, 0, a, 0), nullptr);
  struct {
    void (*changer)(TArticleDossier&);
    const char* difference;
  } const cas[] = {
      {[](TArticleDossier& d) { d.PublicationWeb = 1; }, "Article1.PublicationWeb = False et Article2.PublicationWeb = True"},
      {[](TArticleDossier& d) { d.Commentaire.Ecrire("x"); }, "Article1.Commentaire =  et Article2.Commentaire = x"},
      {[](TArticleDossier& d) { d.Extrait = 0, d.GenreCategorieDossier = 2, d.DateDossier += 1; },
       "Article1.DateDossier = 09/12/2025 et Article2.DateDossier = 10/12/2025"},
  };
  for (const auto& c : cas) {
    TArticleDossier b = a;
    c.changer(b);
    TResultat* r = ComparerDossierAvecAutreBase(a, 0, b, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->DonnerMessage(), "Diff\xE9rence rep\xE9r\xE9" "e sur l'article d'Ident = 7");
    ASSERT_EQ(r->NombreSousResultats(), 1);
    EXPECT_EQ(r->SousResultat(0)->DonnerMessage(), c.difference);
  }
  TArticleDossier b = a;
  b.NumeroTemoin = Acteur("Le surveillant");
  TResultat* r = ComparerDossierAvecAutreBase(a, 0, b, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->SousResultat(0)->DonnerMessage(),
            "Article1.NumeroTemoin(Ident) = 0 et Article2.NumeroTemoin(Ident) = " +
                std::to_string(TableActeurDossier().DonnerIdent(b.NumeroTemoin)));
}

TEST_F(Dossiers, TheVerificationClearsALostWitnessAndPlaceAndDeletesADossierWithoutStudent) {
  const uint32_t eleve = Eleve("DURAND"), objet = Objet(GOD_Comportement, "Vol");
  TArticleDossier d = ModeleDossier(eleve, objet);
  d.NumeroTemoin = Acteur("Le surveillant");
  d.NumeroLieuDossier = CreerLieuDossier(GLD_VieScolaire, "Cour") ? TableLieuDossier().NumeroCourant() : 0;
  const uint32_t dossier = Dossier(d);
  const uint32_t orphelin = Dossier(ModeleDossier(Eleve("MARTIN"), objet));
  ASSERT_NE(dossier, 0u);
  // The record numbers the dossier names without any record behind them (as a base file read
  // before the deletions were cleared could hold).
  ASSERT_TRUE(LireArticleXi(TableActeurDossier().Xi(), d.NumeroTemoin));
  SupprimerXi(TableActeurDossier().Xi());
  ASSERT_TRUE(LireArticleXi(TableLieuDossier().Xi(), d.NumeroLieuDossier));
  SupprimerXi(TableLieuDossier().Xi());
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), Lire(orphelin).NumeroEleve));
  SupprimerXi(TableEleve().Xi());
  TResultat* r = Verifier(TableDossier());
  ASSERT_NE(r, nullptr);
  const std::string message = r->DonnerMessage();
  for (const char* perte : {"t\xE9moin Ident", "lieu dossier Ident", "\xE9l\xE8ve Ident"})
    EXPECT_NE(message.find(std::string("V\xE9rification Dossier : Perte r\xE9" "f\xE9rence ") + perte), std::string::npos)
        << perte << " in " << message;
  EXPECT_FALSE(EstDossier(orphelin));
  EXPECT_EQ(Lire(dossier).NumeroTemoin, 0u);
  EXPECT_EQ(Lire(dossier).NumeroLieuDossier, 0u);
}

TEST_F(Dossiers, AConvertedBaseKeepsAtMostOneDossierOfItsOwnForAPunishment) {
  const uint32_t eleve = Eleve("DURAND"), objet = Objet(GOD_Comportement, "Menaces");
  const uint32_t nature = Nature(GNP_Retenue);
  const uint32_t seule = Punition(Modele(eleve, nature)), partagee = Punition(Modele(eleve, nature, 46001));
  ASSERT_NE(partagee, 0u);
  std::vector<uint32_t> dossiers;
  for (int i = 0; i < 6; ++i) dossiers.push_back(Dossier(ModeleDossier(eleve, objet, 46000 + i)));
  // The first punishment: three elements, each alone in its dossier (0, 1, 2); the second: two
  // alone (3, 4) and one in a larger dossier (5).
  for (int i = 0; i < 3; ++i) Element(dossiers[size_t(i)], GED_Punition, seule);
  for (int i = 3; i < 6; ++i) Element(dossiers[size_t(i)], GED_Punition, partagee);
  Element(dossiers[5], GED_Absence, 1);
  ConvertirDossiers({"", 10, 0, 0, 0});
  EXPECT_EQ(TableDossier().Nombre(), 6u);  // a current base is left as it is
  ConvertirDossiers({"", 9, 0, 0, 10});
  std::vector<bool> restants;
  for (uint32_t n : dossiers) restants.push_back(EstDossier(n));
  EXPECT_EQ(restants, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(CompterElementsDeElement(GED_Punition, seule), 1u);
  EXPECT_EQ(CompterElementsDeElement(GED_Punition, partagee), 1u);
}

// ---------------------------------------------------------------- elements

TEST_F(Dossiers, AnAbsenceFiledInTwoDossiersLeavesBothDossiersWhenItGoes) {
  const uint32_t eleve = Eleve("DURAND"), objet = Objet(GOD_Comportement, "Absentéisme");
  const uint32_t a = Dossier(ModeleDossier(eleve, objet)), b = Dossier(ModeleDossier(eleve, objet, 46001));
  const uint32_t absence = 12;
  Element(a, GED_Absence, absence);
  Element(b, GED_Absence, absence);
  Element(b, GED_Retard, absence);  // another kind: another record
  EXPECT_EQ(CompterDossiersDeElement(GED_Absence, absence), 2u);
  std::vector<uint32_t> vus;
  EXPECT_FALSE(ParcourirDossiersDeElement(GED_Absence, absence, [&] { return vus.push_back(TableDossier().NumeroCourant()), false; }));
  EXPECT_EQ(vus, (std::vector<uint32_t>{a, b}));
  CrochetsAbsence().SupprimerElementsDossier(absence);
  EXPECT_FALSE(EstElementDansUnDossier(GED_Absence, absence));
  EXPECT_TRUE(EstElementDansUnDossier(GED_Retard, absence));
  EXPECT_TRUE(EstDossier(a));
  EXPECT_TRUE(EstDossier(b));
  // A record filed nowhere: no call, false and 0.
  bool appele = false;
  EXPECT_FALSE(ParcourirDossiersDeElement(GED_Dispense, 3, [&] { return appele = true; }));
  EXPECT_FALSE(appele);
  EXPECT_EQ(CompterDossiersDeElement(GED_Dispense, 3), 0u);
}

TEST_F(Dossiers, ASanctionAloneInADossierOfItsSubjectTakesTheDossierAndUnderAnotherLeavesItEmpty) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t sien = Objet(GOD_Comportement, "Violence"), autre = Objet(GOD_Comportement, "Vol");
  const uint32_t propre = Dossier(ModeleDossier(eleve, sien)), ailleurs = Dossier(ModeleDossier(eleve, autre));
  Element(propre, GED_Sanction, 4);
  Element(ailleurs, GED_Sanction, 4);
  SupprimerElementsDossierDeElement(GED_Sanction, 4, sien);
  EXPECT_FALSE(EstDossier(propre));
  ASSERT_TRUE(EstDossier(ailleurs));
  EXPECT_TRUE(DonnerElementsDossier(ailleurs).empty());
  EXPECT_EQ(TableElementDossier().Nombre(), 0u);
}

// A punishment's deletion first checks its dossiers (kind 1), which touches nothing, then takes
// the elements filing it: a dossier of another subject stays, empty.
TEST_F(Dossiers, DeletingAPunishmentTakesItsElementsOnlyAfterTheCheck) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t punition = Punition(Modele(eleve, Nature(GNP_Retenue)));
  const uint32_t gardee = Punition(Modele(eleve, Nature(GNP_Retenue), 46001));
  ASSERT_NE(punition, 0u);
  const uint32_t dossier = Dossier(ModeleDossier(eleve, Objet(GOD_Comportement, "Bagarre")));
  Element(dossier, GED_Punition, punition);
  Element(dossier, GED_Punition, gardee);
  EXPECT_TRUE(SupprimerPunitionDeNumero(punition, false, 1));
  EXPECT_TRUE(EstElementDansUnDossier(GED_Punition, punition));
  EXPECT_TRUE(SupprimerPunitionDeNumero(punition, false, 0));
  EXPECT_FALSE(EstPunitionValide(punition));
  EXPECT_FALSE(EstElementDansUnDossier(GED_Punition, punition));
  EXPECT_TRUE(EstElementDansUnDossier(GED_Punition, gardee));
  ASSERT_TRUE(EstDossier(dossier));
  EXPECT_EQ(DonnerElementsDossier(dossier).size(), 1u);
}

TEST_F(Dossiers, APunishmentsNewSubjectMovesItsDossiersUnderAnAutomaticSubjectElseTakesThemAway) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t a = Objet(GOD_Comportement, "Menaces"), b = Objet(GOD_Comportement, "Vol"),
                 c = Objet(GOD_Comportement, "Retards");
  TArticlePunition p = Modele(eleve, Nature(GNP_Retenue));
  p.NumeroObjetDossier = a;
  const uint32_t punition = Punition(p), autre = Punition(p);
  for (uint32_t objet : {a, b}) {
    ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), objet));
    TArticleObjetDossier o = ObjetDossierCourant();
    o.DossierAutomatique = 1;
    ASSERT_TRUE(ModifierObjetDossier(o));
  }
  const uint32_t seul = Dossier(ModeleDossier(eleve, a)), partage = Dossier(ModeleDossier(eleve, c));
  Element(seul, GED_Punition, punition);
  Element(partage, GED_Punition, punition);
  Element(partage, GED_Punition, autre);
  const auto changer = [punition](uint32_t objet) {
    TTableDomaine::TPosition position(TablePunition());
    return LireArticleXi(TablePunition().Xi(), punition) && ModifierObjetDossierPunition(objet, 0);
  };
  // An automatic subject: the dossier under the former subject follows, the other keeps its own.
  ASSERT_TRUE(changer(b));
  EXPECT_EQ(DonnerObjetDossierDeDossier(seul), b);
  EXPECT_EQ(DonnerObjetDossierDeDossier(partage), c);
  // Another kind of subject: the dossier it alone filled goes, it leaves the shared one.
  ASSERT_TRUE(changer(c));
  EXPECT_FALSE(EstDossier(seul));
  ASSERT_TRUE(EstDossier(partage));
  EXPECT_EQ(DonnerElementsDossier(partage).size(), 1u);
  EXPECT_FALSE(EstElementDansUnDossier(GED_Punition, punition));
  // Filed nowhere, an automatic subject opens its dossier.
  ASSERT_TRUE(changer(a));
  EXPECT_EQ(CompterDossiersDeElement(GED_Punition, punition), 1u);
  EXPECT_EQ(DonnerDossiersDeElementAvecObjet(punition, GED_Punition, a).size(), 1u);
}

TEST_F(Dossiers, DeletingADossierTakesItsElementsAndWarnsOfTheAutomaticPunishmentItAloneHolds) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t automatique = Objet(GOD_Comportement, "Menaces");
  TArticlePunition p = Modele(eleve, Nature(GNP_Retenue));
  p.NumeroObjetDossier = automatique;
  const uint32_t seule = Punition(p), partagee = Punition(p);
  p.NumeroObjetDossier = 0;
  const uint32_t ordinaire = Punition(p);
  // The subject made automatic once its punishments exist (they got no dossier of their own).
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), automatique));
  TArticleObjetDossier o = ObjetDossierCourant();
  o.DossierAutomatique = 1;
  ASSERT_TRUE(ModifierObjetDossier(o));
  const uint32_t dossier = Dossier(ModeleDossier(eleve, automatique)), autre = Dossier(ModeleDossier(eleve, automatique));
  for (uint32_t punition : {seule, partagee, ordinaire}) Element(dossier, GED_Punition, punition);
  Element(autre, GED_Punition, partagee);
  ASSERT_TRUE(LireArticleXi(TableDossier().Xi(), dossier));
  EXPECT_EQ(CompterPunitionsLieesDossierCourant(), 1u);
  EXPECT_TRUE(CrochetsPunition().ADossier(ordinaire));
  const TSuppressionDossier s = PreparerSuppressionDossier(dossier);
  EXPECT_EQ(s.Elements.size(), 3u);
  EXPECT_EQ(s.Listes.at("punition"), std::vector<uint32_t>{seule});
  ASSERT_TRUE(LireArticleXi(TableDossier().Xi(), dossier));
  EXPECT_TRUE(ExecuterOrdreEntite(korvale::Creer<TOrdreSupprimerDossier>(false, uint8_t{0})));
  EXPECT_FALSE(EstDossier(dossier));
  EXPECT_EQ(TableElementDossier().Nombre(), 1u);
  EXPECT_FALSE(CrochetsPunition().ADossier(ordinaire));
  // The automatic punishment it alone held went with it; the one another dossier holds stays.
  EXPECT_FALSE(EstPunitionValide(seule));
  EXPECT_TRUE(EstPunitionValide(partagee));
  EXPECT_TRUE(EstPunitionValide(ordinaire));
}

TEST_F(Dossiers, AnElementWithoutRecordWritesZeroAndOneOfAnUnservedTableKeepsItsIdent) {
  const uint32_t dossier = Dossier(ModeleDossier(Eleve("DURAND"), Objet(GOD_Divers, "Note")));
  for (const auto& [genre, element, fichier] :
       {std::tuple{uint8_t(GED_Aucun), 0u, 0u}, std::tuple{uint8_t(GED_Sanction), 33u, 33u}}) {
    TArticleElementDossier e{};
    e.NumeroDossier = dossier;
    e.GenreElement = genre;
    e.NumeroElement = element;
    e.PublicationWeb = 1;
    uint8_t octets[20] = {};
    ASSERT_TRUE(TableElementDossier().ArticleVersFichier(OctetsArticle(e), octets));
    EXPECT_EQ(TableElementDossier().PrendreErreursConversion(), nullptr);
    EXPECT_EQ(octets_le::LireU32(octets + 12), fichier);
    EXPECT_EQ(octets_le::LireU32(octets + 4), TableDossier().DonnerIdent(dossier));
    EXPECT_EQ(octets[16], 1);
    TArticleElementDossier lu{};
    ASSERT_TRUE(TableElementDossier().FichierVersArticle(octets, reinterpret_cast<uint8_t*>(&lu)));
    EXPECT_EQ(lu.NumeroElement, element);
    EXPECT_EQ(lu.NumeroDossier, dossier);
  }
  TArticleElementDossier a{}, b{};
  a.Ident = 3;
  a.NumeroDossier = b.NumeroDossier = dossier;
  a.GenreElement = GED_Aucun;
  b.GenreElement = GED_Absence;
  TResultat* r = ComparerElementDossierAvecAutreBase(a, 0, b, 0);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->NombreSousResultats(), 1);
  EXPECT_EQ(r->SousResultat(0)->DonnerMessage(), "Article1.GenreElement <> Article2.GenreElement");
  EXPECT_EQ(ComparerElementDossierAvecAutreBase(a, 0, a, 0), nullptr);
}

// ---------------------------------------------------------------- orders

TEST_F(Dossiers, TheDossierOrdersCheckTheirReferencesWriteNothingInGenreOneAndDeleteAll) {
  const uint32_t eleve = Eleve("DURAND"), objet = Objet(GOD_Comportement, "Menaces");
  const auto creer = [&](uint8_t genre, uint32_t sujet, IPtr<IResultatParCode>* resultat) {
    auto* ordre = korvale::Creer<TOrdreCreerDossier>(genre);
    ordre->EcrireParametreInteger(2, GOD_Comportement);
    ordre->EcrireParametreCardinal(3, eleve);
    ordre->EcrireParametreCardinal(4, sujet);
    ordre->EcrireParametreDateTime(5, 46000);
    return ExecuterOrdreEntite(ordre, resultat);
  };
  IPtr<IResultatParCode> resultat;
  EXPECT_TRUE(creer(1, objet, &resultat));
  EXPECT_EQ(TableDossier().Nombre(), 0u);
  EXPECT_FALSE(creer(0, 0, &resultat));
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->DonnerCode(), MODULE_DOSSIER);
  EXPECT_EQ(resultat->DonnerCodeSecondaire(), 112u);
  ASSERT_TRUE(creer(0, objet, nullptr));
  ASSERT_EQ(TableDossier().Nombre(), 1u);
  const uint32_t dossier = DonnerDossiersEleve(eleve).at(0);
  EXPECT_EQ(Lire(dossier).Deploye, 1);
  EXPECT_EQ(+Lire(dossier).DateDossier, 46000);

  const uint32_t temoin = Acteur("Le surveillant");
  ASSERT_TRUE(LireArticleXi(TableDossier().Xi(), dossier));
  auto* changement = korvale::Creer<TOrdreModifierTemoinDeDossier>(uint8_t{0});
  changement->EcrireParametreCardinal(2, temoin);
  EXPECT_TRUE(ExecuterOrdreEntite(changement));
  EXPECT_EQ(Lire(dossier).NumeroTemoin, temoin);

  // A deleted student's dossiers go with their elements; another's stay.
  const uint32_t autre = Dossier(ModeleDossier(Eleve("MARTIN"), objet));
  Element(dossier, GED_Absence, 5);
  ServicesEleve().DonneesEleveSupprimees.Executer(eleve, true);
  EXPECT_TRUE(EstDossier(dossier));
  ServicesEleve().DonneesEleveSupprimees.Executer(eleve, false);
  EXPECT_FALSE(EstDossier(dossier));
  EXPECT_TRUE(EstDossier(autre));
  EXPECT_EQ(TableElementDossier().Nombre(), 0u);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(ExecuterOrdreEntite(korvale::Creer<TOrdreSupprimerTousLesDossiers>(uint8_t{0})));
  EXPECT_EQ(TableDossier().Nombre(), 0u);
  EXPECT_EQ(TableElementDossier().Nombre(), 0u);
}

TEST_F(Dossiers, PublishingAnElementPublishesItsDossierAloneAndUnpublishingTheDossierCanTakeEveryElement) {
  const uint32_t dossier = Dossier(ModeleDossier(Eleve("DURAND"), Objet(GOD_Comportement, "Menaces")));
  const uint32_t a = Element(dossier, GED_Absence, 1), b = Element(dossier, GED_Retard, 2);
  const auto publie = [](uint32_t element) { return CopieArticle<TArticleElementDossier>(TableElementDossier(), element).PublicationWeb; };
  ASSERT_TRUE(LireArticleXi(TableElementDossier().Xi(), a));
  auto* element = korvale::Creer<TOrdreModifierPublicationWebElementDossier>(uint8_t{0});
  element->EcrireParametreBooleen(2, true);
  EXPECT_TRUE(ExecuterOrdreEntite(element));
  EXPECT_EQ(publie(a), 1);
  EXPECT_EQ(publie(b), 0);
  EXPECT_TRUE(DonnerPublicationWebDossier(dossier));
  EXPECT_TRUE(EstDossierDeElementPublie(1, GED_Absence));
  ASSERT_TRUE(LireArticleXi(TableDossier().Xi(), dossier));
  auto* retrait = korvale::Creer<TOrdreModifierPublicationWebDossier>(uint8_t{0});
  retrait->EcrireParametreBooleen(2, false);
  retrait->EcrireParametreBooleen(3, true);
  EXPECT_TRUE(ExecuterOrdreEntite(retrait));
  EXPECT_FALSE(DonnerPublicationWebDossier(dossier));
  EXPECT_EQ(publie(a), 0);
  EXPECT_EQ(publie(b), 0);
}

TEST_F(Dossiers, APunishmentOfAnAutomaticSubjectGetsADossierOfItsOwnWithOneUnpublishedElement) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t objet = Objet(GOD_Comportement, "Menaces");
  TArticlePunition p = Modele(eleve, Nature(GNP_Retenue));
  p.NumeroObjetDossier = objet;
  const uint32_t punition = Punition(p);
  ASSERT_NE(punition, 0u);
  EXPECT_EQ(TableDossier().Nombre(), 0u);  // not yet automatic: no dossier
  IPtr<IResultat> rien(CreerDossierPourPunition(punition, 1));
  EXPECT_FALSE(rien && rien->EstErreur());
  EXPECT_EQ(TableDossier().Nombre(), 0u);
  IPtr<IResultat> r(CreerDossierPourPunition(punition, 0));
  EXPECT_FALSE(r && r->EstErreur());
  ASSERT_EQ(TableDossier().Nombre(), 1u);
  const TArticleDossier d = Lire(DonnerDossiersEleve(eleve).at(0));
  EXPECT_EQ(d.GenreCategorieDossier, 0);
  EXPECT_EQ(d.NumeroObjetDossier, objet);
  EXPECT_EQ(+d.DateDossier, p.DateDemande);
  ASSERT_TRUE(RechercherElementDossierDeElement(punition, GED_Punition));
  EXPECT_EQ(ElementDossierCourant().PublicationWeb, 0);
  EXPECT_EQ(ElementDossierCourant().NumeroDossier, DonnerDossiersEleve(eleve).at(0));
  // Once the subject is automatic, creating a punishment of it opens its dossier.
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), objet));
  TArticleObjetDossier o = ObjetDossierCourant();
  o.DossierAutomatique = 1;
  ASSERT_TRUE(ModifierObjetDossier(o));
  const uint32_t seconde = Punition(p);
  ASSERT_NE(seconde, 0u);
  EXPECT_EQ(TableDossier().Nombre(), 2u);
  EXPECT_TRUE(CrochetsPunition().ADossier(seconde));
}

// ---------------------------------------------------------------- places on loopback

class LieuxDossierServis : public essai::DomaineServi {
 protected:
  LieuxDossierServis() : DomaineServi("lieux-dossier-boucle") {}
  void SetUp() override {
    punition_ = CrochetsPunition();  // the places give the punishments their ranks
    essai::PreparerDomaineDeTest();
    InitialiserLieuDossier();
    ASSERT_NO_FATAL_FAILURE(Servir());
    ASSERT_NO_FATAL_FAILURE(Connecter());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    EnregistrerFamilleRequetes(0x840000, 0, nullptr);
    CrochetsPunition() = punition_;
  }
  std::vector<uint8_t> Requete(uint32_t code, uint32_t parametre, const std::string& donnees, size_t notices) {
    return RequeteServie(code, parametre, donnees, notices);
  }

 private:
  TCrochetsPunition punition_;
};

TEST_F(LieuxDossierServis, ARenameKeepsFortyCharactersAndDeletingAllSendsOneNoticePerPlace) {
  const uint32_t lieux = TableLieuDossier().Nombre();
  ASSERT_EQ(lieux, 8u);
  const uint32_t ident = TableLieuDossier().DonnerIdent(1);
  std::string nom(1, char(60));
  for (int i = 0; i < 60; ++i) nom += char('a' + i % 26);
  EXPECT_EQ(Requete(0x80840201, ident, nom, 1), std::vector<uint8_t>{1});
  EXPECT_EQ(DonnerNomLieuDossier(1), nom.substr(1, 40));
  EXPECT_EQ(Requete(0x80840201, 999, "x", 1), std::vector<uint8_t>{0});
  EXPECT_EQ(Requete(0x80840301, 0, {}, 1 + lieux), std::vector<uint8_t>{1});
  EXPECT_EQ(TableLieuDossier().Nombre(), 0u);
}

// ---------------------------------------------------------------- orders on loopback

using DossiersServis = essai::DossiersServisDeTest;

TEST_F(DossiersServis, ThePunishmentsDossierOrderOpensADossierOfCategoryZeroWithOneUnpublishedElement) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  TArticlePunition p{};
  p.NumeroEleve = Eleve("DURAND");
  p.NumeroNaturePunition = DonnerNaturePunitionDuGenre(GNP_Retenue);
  p.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
  p.DateDemande = 46000;
  ASSERT_TRUE(CreerPunition(p, false, 0));
  const uint32_t punition = TablePunition().NumeroCourant();
  TableDossier().Parcourir([] { return TableDossier().Supprimer(); });  // an automatic subject opened one
  for (uint8_t genre : {uint8_t{1}, uint8_t{0}}) {
    auto* ordre = korvale::Creer<TOrdreCreerDossierPourPunition>(genre);
    ordre->EcrireParametreCardinal(2, punition);
    TResultat* r = Envoyer(ordre);
    EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
    ordre->Free();
    EXPECT_EQ(TableDossier().Nombre(), genre == 1 ? 0u : 1u);
  }
  const std::vector<uint32_t> dossiers = DonnerDossiersEleve(p.NumeroEleve);
  ASSERT_EQ(dossiers.size(), 1u);
  const TArticleDossier d = CopieArticle<TArticleDossier>(TableDossier(), dossiers[0]);
  EXPECT_EQ(d.GenreCategorieDossier, 0);
  EXPECT_EQ(d.NumeroObjetDossier, p.NumeroObjetDossier);
  const std::vector<uint32_t> elements = DonnerElementsDossier(dossiers[0]);
  ASSERT_EQ(elements.size(), 1u);
  const auto element = CopieArticle<TArticleElementDossier>(TableElementDossier(), elements[0]);
  EXPECT_EQ(element.GenreElement, GED_Punition);
  EXPECT_EQ(element.NumeroElement, punition);
  EXPECT_EQ(element.PublicationWeb, 0);
}

TEST_F(DossiersServis, TheElementCreationOrderCarriesItsRecordByTheTableOfItsKind) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  TArticlePunition p{};
  p.NumeroEleve = Eleve("DURAND");
  p.NumeroNaturePunition = DonnerNaturePunitionDuGenre(GNP_Retenue);
  p.DateDemande = 46000;
  ASSERT_TRUE(CreerPunition(p, false, 0));
  ASSERT_TRUE(CreerPunition(p, false, 0));  // a second one, so that record numbers and idents differ
  const uint32_t punition = TablePunition().NumeroCourant();
  TArticleDossier d;
  InitialiserArticleDossier(d);
  d.NumeroEleve = p.NumeroEleve;
  d.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Divers);
  ASSERT_TRUE(TableDossier().Creer(OctetsArticle(d)));
  const uint32_t dossier = TableDossier().NumeroCourant();
  const struct {
    uint8_t genre;
    uint32_t element;
    uint32_t code;  // 0: created
  } cas[] = {{GED_Punition, punition, 0}, {GED_Aucun, 0, 0}, {GED_Punition, 0, 11}, {GED_Punition, 9999, 11}};
  for (const auto& c : cas) {
    const uint32_t avant = TableElementDossier().Nombre();
    auto* ordre = korvale::Creer<TOrdreCreerElementDossier>(uint8_t{0});
    ordre->EcrireParametreCardinal(2, dossier);
    ordre->EcrireParametreInteger(3, c.genre);
    ordre->EcrireParametreCardinal(4, c.element);
    ordre->EcrireParametreBooleen(5, true);
    TResultat* r = Envoyer(ordre);
    ordre->Free();
    if (c.code != 0) {
      essai::VerifierResultatParCode(r, MODULE_ELEMENT_DOSSIER, c.code);
      EXPECT_EQ(TableElementDossier().Nombre(), avant);
      continue;
    }
    EXPECT_FALSE(r && r->EstErreur()) << int(c.genre);
    ASSERT_EQ(TableElementDossier().Nombre(), avant + 1);
    EXPECT_TRUE(RechercherElementDossierDeElement(c.element, c.genre));
    EXPECT_EQ(ElementDossierCourant().NumeroDossier, dossier);
    EXPECT_EQ(ElementDossierCourant().PublicationWeb, 1);
  }
}

}  // namespace
}  // namespace korvale
