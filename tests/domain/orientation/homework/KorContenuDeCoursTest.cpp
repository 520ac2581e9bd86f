// The course contents of the homework book: one content per course and week set, their walk by
// weeks, what a content's deletion takes with it, the published-or-past and empty tests, and the
// course table's hooks.
#include "domain/orientation/homework/KorContenuDeCours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "foundation/objects/Flux.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"

namespace korvale {
namespace {

using essai::Semaines;

struct THorlogeFixe : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

class ContenusDeCours : public essai::CahierDeTextesDeTest {
 protected:
  void TearDown() override {
    DefinirHorlogeCalendrier(nullptr);
    CahierDeTextesDeTest::TearDown();
  }
  // The creation request's block: title, course ident, weeks, one byte not read.
  static std::string Bloc(const std::string& titre, uint32_t identCours, const TypeDomaineHebdomadaire& semaines) {
    return Texte(titre, 255) + Entier(identCours) +
           std::string(reinterpret_cast<const char*>(semaines.Octets), 7) + "\xEE";
  }
  static std::vector<uint32_t> DuCours(uint32_t cours) {
    std::vector<uint32_t> vus;
    ParcourirContenusDeCoursDuCours(cours, [&] { return vus.push_back(TableContenuDeCours().NumeroCourant()), false; });
    return vus;
  }
};

TEST_F(ContenusDeCours, ACourseHoldsOneContentPerExactWeekSet) {
  const uint32_t cours = NouveauCours();
  const uint32_t ident = TableCours().DonnerIdent(cours);
  int32_t& compteur = DonnerInfosBase(0).Compteurs[143];
  const struct {
    TypeDomaineHebdomadaire semaines;
    uint8_t succes;
    int premier;  // the content answered: 0 the first made, else the one this creation makes
  } cas[] = {{Semaines({5}), 1, -1}, {Semaines({5, 6}), 1, -1}, {Semaines({5}), 0, 0}, {Semaines({5, 6}), 0, 1}};
  std::vector<uint32_t> idents;
  for (const auto& c : cas) {
    const int32_t avant = compteur;
    ASSERT_EQ(Requete(0x80910100, Bloc("Le\xE7on", ident, c.semaines)), c.succes);
    const uint32_t attendu = c.premier < 0 ? uint32_t(avant + 1) : idents[size_t(c.premier)];
    EXPECT_EQ(DerniereReponse(), std::string(1, char(c.succes)) + Entier(attendu));
    EXPECT_EQ(compteur, avant + c.succes);
    if (c.succes) idents.push_back(attendu);
  }
  EXPECT_EQ(DonnerNombreContenusDeCours(), 2u);
  ASSERT_TRUE(RechercherIdentContenuDeCours(idents[0]));
  EXPECT_EQ(ContenuDeCoursCourant().Cours, cours);
  EXPECT_EQ(DonnerTitreContenuDeCoursCourant(), "Le\xE7on");
}

TEST_F(ContenusDeCours, AChangeCannotPutAContentOnACourseAndWeeksThatHaveOne) {
  const uint32_t cours = NouveauCours(2), autre = NouveauCours(5);
  const uint32_t premier = Contenu(cours, Semaines({5})), second = Contenu(autre, Semaines({5}));
  const uint32_t identSecond = IdentContenu(second);
  const TArticleContenuDeCours avant = LireContenu(second);
  const size_t notices = envoi.serveur.notifications.size();
  // 0x0203 to the course that holds week 5; the whole record likewise.
  EXPECT_EQ(Requete(0x80910203, Entier(TableCours().DonnerIdent(cours)), identSecond), 0);
  std::string fichier(TAILLE_FICHIER_CONTENU_DE_COURS, '\0');
  TTableDomaine& t = TableContenuDeCours();
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), OctetsArticle(LireContenu(premier)),
                            reinterpret_cast<uint8_t*>(fichier.data()), 0));
  EXPECT_EQ(Requete(0x80910200, fichier, identSecond), 0);
  const TArticleContenuDeCours apres = LireContenu(second);
  EXPECT_EQ(std::memcmp(&avant, &apres, sizeof avant), 0);
  EXPECT_EQ(envoi.serveur.notifications.size(), notices);
  // Its own record sent back with another title is written; an unknown course is refused.
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), OctetsArticle(avant), reinterpret_cast<uint8_t*>(fichier.data()), 0));
  EcrireTexteCourt(reinterpret_cast<uint8_t*>(fichier.data()) + 4, 255, "Titre");
  EXPECT_EQ(Requete(0x80910200, fichier, identSecond), 1);
  EXPECT_EQ(LireContenu(second).Titre.Lire(), "Titre");
  EXPECT_EQ(Requete(0x80910203, Entier(4242), identSecond), 0);
  // Another week set on that course is free.
  ASSERT_TRUE(t.SurReference(premier, [] { return ModifierContenuDeCoursCourant([] {
    TArticleContenuDeCours a = ContenuDeCoursCourant();
    a.Semaines = Semaines({6});
    return a;
  }()); }));
  EXPECT_EQ(Requete(0x80910203, Entier(TableCours().DonnerIdent(cours)), identSecond), 1);
  EXPECT_EQ(LireContenu(second).Cours, cours);
}

TEST_F(ContenusDeCours, ACoursesContentsAreWalkedByWeeksAndAWalkMayDeleteEachOfThem) {
  const uint32_t cours = NouveauCours(), autre = NouveauCours(6);
  const uint32_t deux = Contenu(cours, Semaines({2})), un = Contenu(cours, Semaines({1}));
  const uint32_t unDeux = Contenu(cours, Semaines({1, 2})), tout = Contenu(cours, ToutesLesSemaines());
  const uint32_t ailleurs = Contenu(autre, Semaines({1}));
  EXPECT_EQ(DuCours(cours), (std::vector<uint32_t>{tout, unDeux, un, deux}));
  EXPECT_EQ(DuCours(autre), (std::vector<uint32_t>{ailleurs}));
  EXPECT_EQ(DonnerContenusDuCours(cours, Semaines({2, 9}), false), (std::vector<uint32_t>{tout, unDeux, deux}));

  ParcourirContenusDeCoursDuCours(cours, SupprimerContenuDeCoursCourant);
  EXPECT_TRUE(DuCours(cours).empty());
  EXPECT_EQ(DonnerNombreContenusDeCours(), 1u);
}

TEST_F(ContenusDeCours, AnUnpublishedContentIsPastOnceItsLessonHasEnded) {
  THorlogeFixe horloge;
  DefinirHorlogeCalendrier(&horloge);
  // Places 2 and 3 in week 3 (with week 4): the lesson ends when place 4 of week 3 begins.
  const uint32_t contenu = Contenu(NouveauCours(2, 2), Semaines({3, 4}));
  const TDateTime fin = DonnerDateHeureDePlace(DonnerPlaceAnnuelle(4, 3), false);
  const TDateTime minute = 1.0 / (24 * 60);
  ASSERT_GT(fin - std::floor(fin), 0.25);  // a time of the day, not its midnight
  const struct {
    TDateTime maintenant;
    uint8_t publie;
    bool attendu;
  } cas[] = {{fin + minute, 0, true}, {fin - minute, 0, false}, {fin - minute, 1, true}, {fin - 30, 1, true}};
  for (const auto& c : cas) {
    horloge.maintenant = c.maintenant;
    ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [&] {
      return ModifierPublieContenuDeCoursCourant(c.publie) && EstContenuDeCoursPublieOuPasse() == c.attendu;
    })) << c.maintenant << " " << int(c.publie);
  }
}

TEST_F(ContenusDeCours, AContentWithNothingButItsPublishedFlagIsEmpty) {
  const uint32_t cours = NouveauCours();
  const uint32_t contenu = Contenu(cours, Semaines({3}));
  auto vide = [contenu] {
    bool v = false;
    TableContenuDeCours().SurReference(contenu, [&v] { return v = EstContenuDeCoursVide(), true; });
    return v;
  };
  EXPECT_TRUE(vide());
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [] { return ModifierPublieContenuDeCoursCourant(1); }));
  EXPECT_TRUE(vide());
  const uint32_t travail = Travail(contenu, "Exercice 3", 0);
  EXPECT_FALSE(vide());
  ASSERT_TRUE(TableTravailAFaire().SurReference(travail, [] { return SupprimerTravailAFaireCourant(), true; }));
  EXPECT_TRUE(vide());
  ASSERT_TRUE(CreerLienDocumentJoint(Document("fiche"), 0, contenu));
  EXPECT_FALSE(vide());
}

// A document linked to a content and to a homework of another content stays when the content
// goes; a document linked only to one homework of the content goes with it, file included.
TEST_F(ContenusDeCours, DeletingAContentTakesItsHomeworkLinksLongTextAndTheDocumentsUsedOnlyThere) {
  const uint32_t cours = NouveauCours(), autre = NouveauCours(6);
  const uint32_t contenu = Contenu(cours, Semaines({3})), voisin = Contenu(autre, Semaines({3}));
  const uint32_t texte = CreerChaineTexteLong("Les fractions");
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [texte] { return ModifierTexteContenuDeCoursCourant(texte); }));
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [] { return DonnerTexteContenuDeCours() == "Les fractions"; }));
  const uint32_t partage = Document("partage"), seul = Document("seul");
  const uint32_t travail = Travail(contenu, "Exercice 1", 46000), travailVoisin = Travail(voisin, "Lire", 46000);
  ASSERT_TRUE(CreerLienDocumentJoint(partage, 0, contenu));
  ASSERT_TRUE(CreerLienDocumentJoint(partage, travailVoisin, voisin));
  ASSERT_TRUE(CreerLienDocumentJoint(seul, travail, contenu));
  ASSERT_TRUE(std::filesystem::exists(FichierDocument(seul)));
  const std::filesystem::path fichierSeul = FichierDocument(seul);
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [] {
    return NombreDocumentsFichiersDuContenuDeCours(TableContenuDeCours().NumeroCourant()) == 2;
  }));

  EXPECT_EQ(Requete(0x80910300, "", IdentContenu(contenu)), 1);
  EXPECT_FALSE(TableContenuDeCours().Existe(contenu));
  EXPECT_FALSE(TableTravailAFaire().Existe(travail));
  EXPECT_TRUE(TableTravailAFaire().Existe(travailVoisin));
  EXPECT_FALSE(ExisteTexteLong(texte));
  EXPECT_TRUE(TableDocumentJoint().Existe(partage));
  EXPECT_EQ(NombreLiensDocumentJoint(partage), 1u);
  EXPECT_FALSE(TableDocumentJoint().Existe(seul));
  EXPECT_FALSE(std::filesystem::exists(fichierSeul));
  EXPECT_EQ(TableLienDocumentJoint().Nombre(), 1u);

  // Every content of a course through the list form: each could be read, none answered back.
  const std::vector<uint32_t> contenus = {Contenu(cours, Semaines({1})), Contenu(cours, Semaines({2}))};
  const std::string liste = Idents({IdentContenu(contenus[0]), IdentContenu(contenus[1])});
  EXPECT_EQ(Requete(0x80910302, liste), 1);
  EXPECT_EQ(DerniereReponse(), std::string("\x01", 1) + Entier(0));
  EXPECT_TRUE(DonnerContenusDuCours(cours, {}, true).empty());
}

TEST_F(ContenusDeCours, TheCourseTableAsksTheContentsThroughItsHooks) {
  const uint32_t cours = NouveauCours(), substitut = NouveauCours(6);
  EXPECT_FALSE(EstCoursAvecContenu(cours));
  const uint32_t trois = Contenu(cours, Semaines({3})), quatre = Contenu(cours, Semaines({4, 5}));
  EXPECT_TRUE(EstCoursAvecContenu(cours));
  std::vector<uint32_t> liste;
  CrochetsCours().ListerContenus(cours, Semaines({5}), false, liste);
  EXPECT_EQ(liste, (std::vector<uint32_t>{quatre}));
  // The conversion of teacher absences moves the contents that begin with the week.
  CrochetsConversionAbsencesProfesseur().DeplacerContenus(cours, substitut, 4);
  EXPECT_EQ(LireContenu(quatre).Cours, substitut);
  EXPECT_EQ(LireContenu(trois).Cours, cours);
  // Giving the substitute's contents back: one the course already holds for its weeks stays.
  const uint32_t doublon = Contenu(substitut, Semaines({3}));
  CrochetsCours().RendreContenus(substitut, cours);
  EXPECT_EQ(LireContenu(quatre).Cours, cours);
  EXPECT_EQ(LireContenu(doublon).Cours, substitut);
  // A course's contents go with it.
  SupprimerContenusDuCours(cours);
  EXPECT_FALSE(EstCoursAvecContenu(cours));
  EXPECT_TRUE(TableContenuDeCours().Existe(doublon));
  // Contents whose weeks miss their course's are listed with their course.
  const uint32_t hors = Contenu(cours, Semaines({30}));
  std::vector<std::pair<uint32_t, uint32_t>> association;
  DonnerContenusDeCoursHorsSemainesDuCours(association);
  EXPECT_EQ(association, (std::vector<std::pair<uint32_t, uint32_t>>{{cours, hors}}));
}

// A teachers' file brings a content the base knows by its ident, one the base holds for the same
// course and weeks under another ident, and a new one: only the new one is made.
TEST_F(ContenusDeCours, ATeachersFilesContentsAreMatchedByIdentElseMade) {
  const uint32_t cours = NouveauCours();
  const uint32_t connu = Contenu(cours, Semaines({3}), "Connu"), meme = Contenu(cours, Semaines({4}), "M\xEAme");
  auto fichier = [](uint32_t ident, const std::string& titre, const TypeDomaineHebdomadaire& semaines) {
    std::string f(TAILLE_FICHIER_CONTENU_DE_COURS, '\0');
    auto* o = reinterpret_cast<uint8_t*>(f.data());
    octets_le::EcrireU32(o, ident);
    EcrireTexteCourt(o + 4, 255, titre);
    octets_le::EcrireU32(o + 268, 900);  // the course, by the file's ident
    std::copy_n(semaines.Octets, 7, o + 272);
    return f;
  };
  const std::string octets = fichier(IdentContenu(connu), "Autre titre", Semaines({3})) +
                             fichier(800, "M\xEAme", Semaines({4})) + fichier(801, "Nouveau", Semaines({5}));
  CreerCorrespondances();
  AjouterCorrespondanceIdent(68, 900, int32_t(TableCours().DonnerIdent(cours)));
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(octets);
    DonnerTableMonoFichier(".CDC")->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  EXPECT_EQ(DonnerNombreContenusDeCours(), 3u);
  EXPECT_EQ(LireContenu(connu).Titre.Lire(), "Connu");  // matched, not changed
  for (const auto& [identFichier, identBase] :
       {std::pair{800u, IdentContenu(meme)}, std::pair{IdentContenu(connu), IdentContenu(connu)}}) {
    int32_t ident = int32_t(identFichier);
    ASSERT_TRUE(TraduireIdentFichier(ident, 139)) << identFichier;
    EXPECT_EQ(uint32_t(ident), identBase) << identFichier;
  }
  int32_t nouveau = 801;
  ASSERT_TRUE(TraduireIdentFichier(nouveau, 139));
  ASSERT_TRUE(RechercherIdentContenuDeCours(uint32_t(nouveau)));
  EXPECT_EQ(ContenuDeCoursCourant().Cours, cours);
  EXPECT_EQ(DonnerTitreContenuDeCoursCourant(), "Nouveau");
  DetruireCorrespondances();

  // After a load that asks for it, the contents without course go.
  const uint32_t orphelin = Contenu(0, Semaines({6}));
  NettoyerContenusDeCoursApresChargement();
  EXPECT_FALSE(TableContenuDeCours().Existe(orphelin));
  EXPECT_EQ(DonnerNombreContenusDeCours(), 3u);
}

}  // namespace
}  // namespace korvale
