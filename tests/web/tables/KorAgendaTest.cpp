/*
 * Sends coded requests to the tables of events and of their links to classes, groups and teachers,
 * then checks the answer, the stored records and the notices sent out. A request names records by
 * ident, whereas the functions called directly take record numbers, so the tests convert with
 * Ident before building a request. The upper half of a code picks the table and the lower half the
 * operation, such as 0100 to create, 02xx to change one field and 0300 to delete. The last test
 * leaves requests aside and reads records from a teachers' file through the merge's
 * correspondences.
 */
#include "web/tables/KorAgenda.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Flux.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/web/tables/TablesWebDeTest.h"

namespace korvale {
namespace {

// Index of the counter that gives the class links their idents; reading it before and after a
// refusal shows whether an ident was used up.
constexpr int32_t COMPTEUR_LIENS_CLASSES = 135;

class Agenda : public essai::TablesWebDeTest {
 protected:
  // An event's file record: its short text, date-time 1, number and long text.
  static std::string Evenement(const std::string& texte, double date, int32_t nombre = 0, const std::string& long_ = "") {
    // The first four bytes are the ident, left at 0 for a creation; the teachers' file test puts
    // its own there. The runs of zeros hold the places between fields, so dropping one would shift
    // everything after it.
    return essai::TDonnees()
        .U32(0).Texte(texte, 21).Zeros(7).Reel(date).Reel(0).Reel(0).Reel(0).U8(1).Zeros(3)
        .U32(uint32_t(nombre)).Texte(long_, 256).U8(2).Zeros(7).octets;
  }
  // Right after a creation the table's current record is the new one, so its number must be taken
  // before anything else moves the table. The check is an EXPECT because an ASSERT cannot be used
  // in a function that returns a value.
  uint32_t CreerEvenement(const std::string& texte, double date) {
    EXPECT_EQ(Requete(0x807F0100, 0, Evenement(texte, date)), 1);
    return TableEvenement().NumeroCourant();
  }
  // These helpers answer 0 when the creation is refused.
  uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  uint32_t Groupe(const std::string& nom) { return CreerGroupe(nom) ? TableGroupe().NumeroCourant() : 0; }
  uint32_t Professeur(const std::string& nom) {
    return CreerProfesseur(nom, "P") ? TableProfesseur().NumeroCourant() : 0;
  }
  static uint32_t Ident(TTableDomaine& t, uint32_t n) { return t.DonnerIdent(n); }
  const TArticleEvenement Lu(uint32_t n) { return CopieArticle<TArticleEvenement>(TableEvenement(), n); }
};

TEST_F(Agenda, AnEventTravelsWholeAndItsFieldsChangeOnlyToANewValue) {
  const uint32_t e = CreerEvenement("Sortie", 46000.5);
  const uint32_t ident = Ident(TableEvenement(), e);
  EXPECT_EQ(Lu(e).TexteCourt.Lire(), "Sortie");
  EXPECT_EQ(Lu(e).DateHeure1, 46000.5);
  EXPECT_EQ(Lu(e).Octet1, 1);
  EXPECT_EQ(Lu(e).Octet2, 2);
  // The cases run in order on one record and depend on each other: the first U32(5) changes the
  // number, the second finds 5 already there and changes nothing. A short text travels as a length
  // byte followed by its characters.
  struct {
    uint32_t code;
    std::string donnees;
    bool change;
  } const cas[] = {
      {0x807F0202, essai::TDonnees().Reel(46000.5).octets, false},  // date-time 1 to its value
      {0x807F0202, essai::TDonnees().Reel(46001).octets, true},
      {0x807F0201, essai::TDonnees().U8(6).octets + "Sortie", false},
      {0x807F0201, essai::TDonnees().U8(7).octets + "Voyage!", true},
      {0x807F0206, essai::TDonnees().U8(1).octets, false},
      {0x807F0207, essai::TDonnees().U32(5).octets, true},
      {0x807F0207, essai::TDonnees().U32(5).octets, false},
      {0x807F0208, essai::TDonnees().U8(3).octets + "abc", true},
      {0x807F0209, essai::TDonnees().U8(9).octets, true},
  };
  for (const auto& c : cas) {
    // Cleared for each case, so that the count below belongs to this request alone: one notice for
    // a change, none for a value already held.
    envoi.serveur.notifications.clear();
    EXPECT_EQ(Requete(c.code, ident, c.donnees), c.change ? 1 : 0) << std::hex << c.code;
    EXPECT_EQ(envoi.serveur.notifications.size(), c.change ? 1u : 0u) << std::hex << c.code;
  }
  const TArticleEvenement a = Lu(e);
  EXPECT_EQ(a.DateHeure1, 46001);
  EXPECT_EQ(a.TexteCourt.Lire(), "Voyage!");
  EXPECT_EQ(a.Nombre, 5);
  EXPECT_EQ(a.TexteLong.Lire(), "abc");
  EXPECT_EQ(a.Octet2, 9);
  // An unknown ident changes nothing; the family serves no list deletion.
  EXPECT_EQ(Requete(0x807F0207, 999, essai::TDonnees().U32(8).octets), 0);
  // The list is a count followed by the idents; here it names the existing event, which must
  // survive.
  EXPECT_EQ(Requete(0x807F0301, 0, essai::TDonnees().U32(1).U32(ident).octets), 0);
  EXPECT_EQ(TableEvenement().Nombre(), 1u);
}

TEST_F(Agenda, APairLinkedTwiceIsRefusedAndItsIdentGivenBack) {
  const uint32_t e = CreerEvenement("A", 1), c = Classe("3A");
  // The event's ident comes first, then the class's. The same bytes are sent twice to make the
  // duplicate.
  const std::string paire = essai::TDonnees().U32(Ident(TableEvenement(), e)).U32(Ident(TableClasse(), c)).octets;
  EXPECT_EQ(Requete(0x80800100, 0, paire), 1);
  // Read after the first link, so an equal value after the refused one means that the attempt kept
  // no ident.
  const int32_t compteur = Compteur(COMPTEUR_LIENS_CLASSES);
  EXPECT_EQ(Requete(0x80800100, 0, paire), 0);
  EXPECT_EQ(Compteur(COMPTEUR_LIENS_CLASSES), compteur);
  EXPECT_EQ(LiensEvenementClasses(e).size(), 1u);
  // A link to an unknown class is not made.
  EXPECT_EQ(Requete(0x80800100, 0, essai::TDonnees().U32(Ident(TableEvenement(), e)).U32(999).octets), 0);
}

TEST_F(Agenda, BulkLinksAnswerTheTargetsLinkedAndBulkDeletionAnEmptyBuffer) {
  const uint32_t e = CreerEvenement("A", 1), a = Classe("3A"), b = Classe("3B");
  const uint32_t ia = Ident(TableClasse(), a), ib = Ident(TableClasse(), b);
  // Linked beforehand, so that the bulk request meets a class already linked (3A), an unknown one
  // (999) and a new one (3B).
  ASSERT_TRUE(CreerLienEvenementClasse(e, a));
  // The event goes in the ident argument and the targets in the data, after their count. One new
  // link is enough for the answer 1.
  EXPECT_EQ(Requete(0x80800101, Ident(TableEvenement(), e), essai::TDonnees().U32(3).U32(ia).U32(999).U32(ib).octets), 1);
  EXPECT_EQ(IdentsRepondus(0x80800101), std::vector<uint32_t>{ib});  // the known class not yet linked
  const std::vector<uint32_t> liens = LiensEvenementClasses(e);
  // An ASSERT, because both entries are indexed just below.
  ASSERT_EQ(liens.size(), 2u);
  // An unknown event links nothing.
  EXPECT_EQ(Requete(0x80800101, 999, essai::TDonnees().U32(1).U32(ia).octets), 0);
  EXPECT_EQ(Requete(0x80800301, 0,
                    essai::TDonnees().U32(2).U32(Ident(TableLienEvenementClasse(), liens[0]))
                        .U32(Ident(TableLienEvenementClasse(), liens[1])).octets),
            1);
  EXPECT_TRUE(IdentsRepondus(0x80800301).empty());
  EXPECT_EQ(TableLienEvenementClasse().Nombre(), 0u);
}

TEST_F(Agenda, DeletingAnEventSendsItsLinksNoticesBeforeItsOwn) {
  const uint32_t e = CreerEvenement("A", 1), autre = CreerEvenement("B", 2);
  ASSERT_TRUE(CreerLienEvenementClasse(e, Classe("3A")));
  ASSERT_TRUE(CreerLienEvenementGroupe(e, Groupe("G1")));
  ASSERT_TRUE(CreerLienEvenementProfesseur(e, Professeur("Martin")));
  // The current teacher is still Martin, created on the line above, so both events share him and
  // only one of his two links may go.
  ASSERT_TRUE(CreerLienEvenementProfesseur(autre, TableProfesseur().NumeroCourant()));
  // Drops what the setup sent, since the list of notices is compared whole and in order.
  envoi.serveur.notifications.clear();
  EXPECT_EQ(Requete(0x807F0300, Ident(TableEvenement(), e)), 1);
  const auto suppression = [](TTableDomaine& t) { return std::pair<uint8_t, uint32_t>(CM_Suppression, t.NumeroTable()); };
  const std::vector<std::pair<uint8_t, uint32_t>> attendues = {
      suppression(TableLienEvenementClasse()), suppression(TableLienEvenementGroupe()),
      suppression(TableLienEvenementProfesseur()), suppression(TableEvenement())};
  EXPECT_EQ(Notices(), attendues);
  EXPECT_EQ(TableLienEvenementClasse().Nombre() + TableLienEvenementGroupe().Nombre(), 0u);
  EXPECT_EQ(TableLienEvenementProfesseur().Nombre(), 1u);  // the other event's
}

TEST_F(Agenda, DeletingATargetDeletesItsLinksAndKeepsTheEvents) {
  const uint32_t e = CreerEvenement("A", 1);
  const uint32_t c = Classe("3A"), g = Groupe("G1"), p = Professeur("Martin");
  ASSERT_TRUE(CreerLienEvenementClasse(e, c));
  ASSERT_TRUE(CreerLienEvenementGroupe(e, g));
  ASSERT_TRUE(CreerLienEvenementProfesseur(e, p));
  // The targets are deleted by direct calls, not by requests, so removing the links has to be part
  // of the deletion itself.
  TableClasse().SurReference(c, SupprimerClasse);
  EXPECT_TRUE(LiensClasseEvenements(c).empty());
  EXPECT_EQ(TableLienEvenementClasse().Nombre(), 0u);
  SupprimerGroupeDeReference(g);
  EXPECT_EQ(TableLienEvenementGroupe().Nombre(), 0u);
  TableProfesseur().SurReference(p, SupprimerProfesseur);
  EXPECT_EQ(TableLienEvenementProfesseur().Nombre(), 0u);
  EXPECT_EQ(TableEvenement().Nombre(), 1u);
}

// A teachers' file brings no event; its links to events and classes the base knows (through the
// merge's correspondences) are created, the others not.
TEST_F(Agenda, ATeachersFileSkipsEventsAndCreatesTheLinksItCanPlace) {
  const uint32_t e = CreerEvenement("A", 1), c = Classe("3A");
  // The correspondences are shared state that outlives the test body. The guard destroys them even
  // when an ASSERT returns early.
  CreerCorrespondances();
  struct TFin {
    ~TFin() { DetruireCorrespondances(); }
  } fin;
  // Each entry maps a table and an ident of the file to an ident of the base: 500 becomes event A
  // and 600 becomes class 3A. 601 is deliberately left out.
  ASSERT_TRUE(AjouterCorrespondanceIdent(133, 500, int32_t(Ident(TableEvenement(), e))));
  ASSERT_TRUE(AjouterCorrespondanceIdent(14, 600, int32_t(Ident(TableClasse(), c))));
  // Replaces the leading zero ident with 500, the one the file uses.
  const std::string evenement = essai::TDonnees().U32(500).octets + Evenement("Autre", 2).substr(4);
  // Two records of link ident, event and class: 900 joins 500 to 600 and can be placed, 901 joins
  // 500 to 601 and cannot.
  const std::string liens = essai::TDonnees().U32(900).U32(500).U32(600).U32(901).U32(500).U32(601).octets;
  {
    // The teachers' file mode lasts as long as this object, so both reads must stay inside the
    // block.
    TModeFichierProfesseur mode;
    TFluxMemoire fluxEvenements(evenement), fluxLiens(liens);
    DonnerTableMonoFichier(".IEV")->Lire(fluxEvenements, 1, {"", 10, 0, 1, 0});
    DonnerTableMonoFichier(".IEC")->Lire(fluxLiens, 2, {"", 10, 0, 1, 0});
  }
  EXPECT_EQ(TableEvenement().Nombre(), 1u);
  const std::vector<uint32_t> crees = LiensEvenementClasses(e);
  ASSERT_EQ(crees.size(), 1u);
  // The stored target is the class's record number, not the ident that the file carried.
  EXPECT_EQ(CopieArticle<TArticleLienEvenement>(TableLienEvenementClasse(), crees[0]).Cible, c);
  int32_t ident = 900;
  // Reading a link also records its own correspondence: the file's 900 is rewritten in place as
  // the ident of the link just created.
  EXPECT_TRUE(TraduireIdentFichier(ident, 134));
  EXPECT_EQ(uint32_t(ident), Ident(TableLienEvenementClasse(), crees[0]));
}

}  // namespace
}  // namespace korvale
