// A bulk grade entry over loopback: thirty entries on one assignment are applied with one
// statistics computation, the first client gets success, the second the notices; a count of
// 5,001 is refused and writes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/domain/grades/ServicesServisDeTest.h"

namespace korvale {
namespace {

// Gives the base fixture its name and the grade tables to set up. The service, the message loop
// and the two clients used by the test are inherited.
class NotesServies : public essai::ServicesServisDeTest {
 protected:
  NotesServies() : ServicesServisDeTest("notes-boucle") {}
  void InitialiserTablesNotes() override {
    InitialiserRelationProfMetaMatiere();
    InitialiserDevoir();
    InitialiserNoteDEleve();
  }
};

TEST_F(NotesServies, ABulkEntryOfThirtyIsComputedOnceAndACountOverTheBufferIsRefused) {
  ASSERT_NO_FATAL_FAILURE(CreerServiceMaths());
  TDescriptionDevoir d;
  d.Service = service;
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{d.Service, 1, 0}}));
  // The record number reads the assignment in the table here, while the ident is what the request
  // carries.
  const uint32_t devoir = TableDevoir().NumeroCourant(), identDevoir = TableDevoir().IdentCourant();
  std::vector<uint32_t> eleves;
  for (int i = 0; i < 30; ++i) {
    TArticleEleve e;
    InitialiserArticleEleve(e);
    e.Nom.Ecrire("ELEVE" + std::to_string(i));
    e.Prenom.Ecrire("P");
    ASSERT_TRUE(TableEleve().Creer(reinterpret_cast<const uint8_t*>(&e)));
    eleves.push_back(TableEleve().IdentCourant());
  }
  // The clients connect after the assignment and the students are created, so the notices counted
  // below come from the grade entry.
  ASSERT_NO_FATAL_FAILURE(Connecter());
  // The statistics computations, as the other client sees them: each writes the assignment's
  // record (grade by grade, its changing average would be written again and again).
  const auto ecrituresDevoir = [&] {
    size_t n = 0;
    // A notice starts with the change code in byte 0 and the table number in bytes 1 to 4,
    // little-endian. The size test comes first so that a shorter notice is never read past its
    // end.
    for (const std::vector<uint8_t>& notice : second.recus[MessageNotificationModification])
      n += notice.size() >= 5 && notice[0] == CM_Modification &&
                   int32_t(octets_le::LireU32(notice.data() + 1)) == TableDevoir().NumeroTable()
               ? 1
               : 0;
    return n;
  };

  // The count sent is independent of the data: the buffer holds 4 bytes plus 30 entries of 12,
  // whatever `nombre` says. An entry has its grade at 0, the student's ident at 4 and the
  // assignment's at 8; the two bytes after the grade stay zero.
  const auto saisie = [&](uint32_t nombre) {
    std::vector<uint8_t> v(4 + 12 * 30);
    octets_le::EcrireU32(v.data(), nombre);
    for (size_t i = 0; i < 30; ++i) {
      octets_le::EcrireU16(v.data() + 4 + 12 * i, ComposerNote(uint32_t(i % 20), 0));
      octets_le::EcrireU32(v.data() + 8 + 12 * i, eleves[i]);
      octets_le::EcrireU32(v.data() + 12 + 12 * i, identDevoir);
    }
    return v;
  };
  std::vector<uint8_t> donnees = saisie(30);
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80380101, uint32_t(donnees.size()), donnees.data(), 0);
  // The reply and the notices travel to different clients, so neither implies the other has
  // arrived. Thirty new grades and the assignment's record account for the 31 notices.
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return premier.Nombre(CM_REPONDRE_REQUETE) == 1 && second.Nombre(MessageNotificationModification) >= 31;
  }));
  const std::vector<uint8_t>& reponse = premier.recus[CM_REPONDRE_REQUETE].back();
  ASSERT_EQ(reponse.size(), 5u);
  EXPECT_EQ(reponse[0], 1);
  EXPECT_EQ(TableNoteDEleve().Nombre(), 30u);
  EXPECT_EQ(ecrituresDevoir(), 1u);
  // The grades run from 0 to 19, then from 0 to 9: (190 + 45) / 30 = 7.833, stored as 7.83.
  EXPECT_EQ(+CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Moyenne, int16_t(ComposerNote(7, 83)));

  // The same thirty valid entries go out with a count of 5,001, so a server that applied the
  // entries present before refusing would show a second assignment write.
  donnees = saisie(5001);
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80380101, uint32_t(donnees.size()), donnees.data(), 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == 2; }));
  EXPECT_EQ(premier.recus[CM_REPONDRE_REQUETE].back()[0], 0);
  EXPECT_EQ(TableNoteDEleve().Nombre(), 30u);
  // The notices received accumulate over the test, so 1 is still the write of the first request.
  EXPECT_EQ(ecrituresDevoir(), 1u);
}

}  // namespace
}  // namespace korvale
