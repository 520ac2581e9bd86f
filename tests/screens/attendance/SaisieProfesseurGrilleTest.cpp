// Who may enter absences on the grid at a date: the administration always, a teacher only today
// or on the last worked day before, for the first selected student, whom he teaches then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Checks, date by date, whether EstSaisieAutoriseeProfesseur lets the connected user enter
// absences. The fixture lays out a school year worked Monday to Friday and stops the calendar's
// clock on a Monday morning, then the test creates one course and one class membership. Each case
// sets the connected teacher and the selected students, process-wide state the check reads besides
// the date, before asking for the answer.
struct THorlogeSaisie : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

class SaisieProfesseurGrille : public essai::ScolariteDeTest {
 protected:
  void SetUp() override {
    ScolariteDeTest::SetUp();
    TParametresBase& p = ParametresBase();
    p.PremierJourSemaine = 2;
    p.DebutAnneeScolaire = JourScolaire(9, 2);  // a Monday
    p.FinAnneeScolaire = JourScolaire(7, 4);
    CalculerDebutPremiereSemaine();
    // Saturday and Sunday are not worked, so from Monday 9 September the last worked day before is
    // Friday the 6th, not Sunday the 8th.
    for (int32_t jour = 0; jour < 7; ++jour) p.JoursOuvres[jour] = jour < 5;
    horloge.maintenant = JourScolaire(9, 9) + 0.4;  // Monday of week 2
    DefinirHorlogeCalendrier(&horloge);
  }
  // The clock is withdrawn here because the calendar holds a pointer to a member of this fixture,
  // which is destroyed after the test.
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    DefinirElevesGrilleAbsences({});
    DefinirHorlogeCalendrier(nullptr);
    ScolariteDeTest::TearDown();
  }
  THorlogeSaisie horloge;
};

TEST_F(SaisieProfesseurGrille, ATeacherEntersTodayOrTheLastWorkedDayForHisStudent) {
  const uint32_t maths = CreerM("MATHS"), dupont = CreerP("DUPONT"), martin = CreerP("MARTIN");
  const uint32_t classe = CreerC("6A"), eleve = CreerE("DURAND"), autre = CreerE("LEGRAND");
  ASSERT_NE(CreerS(1, maths, dupont, classe, 0), 0u);
  // The membership spans the whole year, so no refusal below comes from its dates.
  ASSERT_TRUE(AffecterEleveAClasse(eleve, classe, JourScolaire(9, 2), JourScolaire(7, 4)));
  struct Cas {
    const char* nom;
    uint32_t professeur;
    std::vector<uint32_t> eleves;
    double date;
    bool attendu;
  };
  // Teacher 0 stands for the administration, allowed even with no student selected. The refusals
  // each change one thing from the accepted Monday case: date, student, teacher or selection.
  const std::vector<Cas> cas = {
      {"the administration, any day", 0, {}, JourScolaire(10, 1), true},
      {"his student today", dupont, {eleve}, JourScolaire(9, 9), true},
      {"his student on Friday, the last worked day", dupont, {eleve}, JourScolaire(9, 6), true},
      {"his student on Thursday", dupont, {eleve}, JourScolaire(9, 5), false},
      {"his student tomorrow", dupont, {eleve}, JourScolaire(9, 10), false},
      {"a student he does not teach", dupont, {autre}, JourScolaire(9, 9), false},
      {"a teacher who does not teach the class", martin, {eleve}, JourScolaire(9, 9), false},
      {"no student selected", dupont, {}, JourScolaire(9, 9), false},
  };
  for (const Cas& c : cas) {
    ModifierProfesseurConnecte(c.professeur);
    DefinirElevesGrilleAbsences(c.eleves);
    EXPECT_EQ(EstSaisieAutoriseeProfesseur(c.date), c.attendu) << c.nom;
  }
}

}  // namespace
}  // namespace korvale
