// The guardian persons list: one row per named and listed person, the order of its sort
// columns, the masked password and the logins of teacher mode, the selection as person
// references, the SMS counts and the extraction of bad numbers.
#include "messaging/sms/KorListeResponsables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "messaging/sms/KorSMS.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "users/DroitsSession.h"
#include "users/Login.h"

namespace korvale {
namespace {

class ListeResponsables_ : public essai::Responsable {
 protected:
  // The class memberships, and the SMS unit's rule of a usable number (ten digits here).
  void AvantBase() override {
    essai::Responsable::AvantBase();
    InitialiserClasse();
    InitialiserRelationClasseEleve();
    InitialiserSMS();
  }
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    DetruireTableResponsables();
    TListeResponsables& l = ListeResponsables();
    l.ColonneTri1 = "ColResponsableNom";
    l.ColonneTri2 = "ColResponsablePrenoms";
    l.PositionClasse = 0;
    l.SuitClasse = true;
    l.SansSecondesPersonnes = false;
    essai::Responsable::TearDown();
  }
  // A record of one or two persons; each person: name, first name, mobile, refuses SMS.
  struct TPersonne {
    TPersonne(std::string nom = "", std::string prenom = "", std::string portable = "", bool refuseSMS = false)
        : Nom(std::move(nom)), Prenom(std::move(prenom)), Portable(std::move(portable)), RefuseSMS(refuseSMS) {}
    std::string Nom, Prenom, Portable;
    bool RefuseSMS;
  };
  uint32_t Creer(const TPersonne& p1, const TPersonne& p2 = {}) {
    TArticleResponsable a = ModeleResponsable(p1.Nom, p1.Prenom, p2.Nom, p2.Prenom);
    const TPersonne* personnes[] = {&p1, &p2};
    for (int i = 0; i < 2; ++i) {
      a.Personnes[i].TelephonePortable.Ecrire(personnes[i]->Portable);
      a.Personnes[i].DestinataireSMS = personnes[i]->RefuseSMS ? 0 : 1;
    }
    return Reference(CreerResponsableEssai(a));
  }
  // "NAME Firstname" of each row in display order.
  static std::vector<std::string> Lignes() {
    std::vector<std::string> lignes;
    TEntreeResponsables e{};
    for (uint32_t ligne = 1; DonnerEntreeResponsables(ligne, e); ++ligne)
      lignes.push_back(e.Nom.Lire() + " " + e.Prenoms.Lire());
    EXPECT_EQ(lignes.size(), uint32_t(ListeResponsables().NombreLignes));
    return lignes;
  }
};

TEST_F(ListeResponsables_, OneRowPerNamedPersonInTheOrderOfTheSortColumns) {
  Creer({"MARTIN", "Paul", "0611111111"}, {"MARTIN", "Anne", ""});
  Creer({"DURAND", "Luc", "0622222222"});  // no second person: one row
  Creer({"BERNARD", "Eva", ""}, {"", "Sans nom", "0633333333"});
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"BERNARD Eva", "DURAND Luc", "MARTIN Anne", "MARTIN Paul"}));

  // On the mobile number, persons without one come first, then by first names.
  ListeResponsables().ColonneTri1 = "ColResponsablePortable";
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"MARTIN Anne", "BERNARD Eva", "MARTIN Paul", "DURAND Luc"}));

  // Leaving out second persons.
  ListeResponsables().SansSecondesPersonnes = true;
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"BERNARD Eva", "MARTIN Paul", "DURAND Luc"}));
}

TEST_F(ListeResponsables_, PasswordIsMaskedAndNeverSortsAndTeacherModeHidesLogins) {
  const uint32_t r = Creer({"MARTIN", "Paul", ""}, {"MARTIN", "Anne", ""});
  ASSERT_TRUE(RechercherResponsable(responsables->DonnerIdent(r)));
  ASSERT_TRUE(ModifierIdentifiantClairResponsable("PMARTIN", 1));
  const int32_t motDePasse = NumeroColonneResponsable("ColResponsableMotDePasse");
  const int32_t login = NumeroColonneResponsable("ColResponsableLogin");
  EXPECT_EQ(DonnerTexteColonneResponsable(r, 1, motDePasse), "*****");
  EXPECT_EQ(DonnerTexteColonneResponsable(r, 1, login), "PMARTIN");

  // The two persons' passwords differ; sorting on them keeps the first names' order.
  ListeResponsables().ColonneTri1 = "ColResponsableMotDePasse";
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"MARTIN Anne", "MARTIN Paul"}));
  TEntreeResponsables e{};
  ASSERT_TRUE(DonnerEntreeResponsables(1, e));
  EXPECT_EQ(e.Cle1.Lire(), "");

  ModifierProfesseurConnecte(1);
  EXPECT_EQ(DonnerTexteColonneResponsable(r, 1, motDePasse), "*****");
  EXPECT_EQ(DonnerTexteColonneResponsable(r, 1, login), "");
  EXPECT_EQ(DonnerTexteColonneResponsable(r, 1, login + 1), "");
}

TEST_F(ListeResponsables_, SelectionCountsAndExtractionOfBadNumbers) {
  const uint32_t martin = Creer({"MARTIN", "Paul", "0611111111"}, {"MARTIN", "Anne", "061"});
  const uint32_t durand = Creer({"DURAND", "Luc", ""}, {"DURAND", "Léa", "0622222222", true});
  ConstruireListeResponsables({2, 4, 7});  // DURAND Luc (after Léa), MARTIN Paul; no row 7
  const std::vector<uint32_t> selection = ListeResponsables().Selection;
  EXPECT_EQ(selection, (std::vector<uint32_t>{CoderReferencePersonneResponsable(durand, 1),
                                              CoderReferencePersonneResponsable(martin, 1)}));
  EXPECT_EQ(DonnerPrenomsResponsableListe(selection[1]), "Paul");

  std::vector<uint32_t> tous;
  for (uint32_t r : {martin, durand})
    for (int32_t rang : {1, 2}) tous.push_back(CoderReferencePersonneResponsable(r, rang));
  EXPECT_EQ(CompterSMSResponsablesValides(tous), 1u);  // Paul
  EXPECT_EQ(CompterResponsablesSansSMS(tous), 2u);     // Luc (no number), Léa (refuses)
  EXPECT_EQ(CompterResponsablesMauvaisSMS(tous), 2u);  // Anne (short), Luc (none)

  ExtraireResponsablesMauvaisSMS(tous);
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"DURAND Luc", "MARTIN Anne"}));
  EXPECT_FALSE(ListeResponsables().SuitClasse);

  // Applying the class box again lists everybody.
  FiltrerResponsablesParClasse(0);
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes().size(), 4u);
}

// The class box: position 0 lists everybody; a class lists both persons of its students'
// guardians. The box holds no blank class, and in teacher mode it starts with the classes.
TEST_F(ListeResponsables_, TheClassBoxListsTheGuardiansOfItsStudents) {
  ASSERT_TRUE(CreerClasse("6A"));
  ASSERT_TRUE(CreerClasse("5B"));
  const std::vector<uint32_t> classes =
      TableClasse().Numeros(3, [] { return !ClasseCourante().Nom.Lire().empty(); });
  ASSERT_EQ(classes.size(), 2u);
  const uint32_t martin = Creer({"MARTIN", "Paul"}, {"MARTIN", "Anne"});
  const uint32_t durand = Creer({"DURAND", "Luc"});
  TArticleEleve a = Modele("MARTIN", "Lou");
  a.Responsables = martin;
  const uint32_t lou = table->DonnerReference(essai::Eleve::Creer(a));
  TArticleEleve b = Modele("DURAND", "Noe", 40001);
  b.Responsables = durand;
  const uint32_t noe = table->DonnerReference(essai::Eleve::Creer(b));
  const TParametresBase& p = ParametresBase();
  ASSERT_TRUE(AffecterEleveAClasse(lou, classes[0], p.DebutAnneeScolaire, p.FinAnneeScolaire));
  ASSERT_TRUE(AffecterEleveAClasse(noe, classes[1], p.DebutAnneeScolaire, p.FinAnneeScolaire));
  const std::vector<std::string> martins = {"MARTIN Anne", "MARTIN Paul"};
  FiltrerResponsablesParClasse(0);
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes().size(), 3u);
  FiltrerResponsablesParClasse(1);
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), martins);
  FiltrerResponsablesParClasse(2);
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"DURAND Luc"}));
  ModifierProfesseurConnecte(1);
  FiltrerResponsablesParClasse(0);
  ConstruireListeResponsables();
  EXPECT_EQ(Lignes(), martins);
}

}  // namespace
}  // namespace korvale
