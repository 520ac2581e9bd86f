// A transcript template created over loopback: the label travels, the new ident comes back
// (an answer-only parameter), and a label already used comes back as the order's failure.
#include <gtest/gtest.h>

#include <string>

#include "domain/grades/KorMaquetteReleve.h"
#include "domain/orders/KorOrdresMaquetteReleve.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

class MaquetteReleveServie : public essai::DomaineServi {
 protected:
  MaquetteReleveServie() : DomaineServi("maquettereleve-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserMaquetteReleve();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  // The creation sent by the first client: the ident it answers, 0 on failure (its message).
  uint32_t CreerParLeClient(const std::string& libelle, std::string& message) {
    TBcClientRadirir composant;
    composant.AttacherTcp(&premier.tcp);
    auto* ordre = Creer<TOrdreCreerMaquetteReleve>(libelle);
    TResultat* r = nullptr;
    EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = composant.EnvoyerOrdreReseauSynchrone({premier.cnx, DestConnexion}, ordre); }));
    const bool echec = r != nullptr && r->EstErreur();
    message = echec ? r->DonnerMessage() : "";
    const uint32_t ident = echec ? 0 : ordre->IdentMaquetteReleve();
    ordre->Free();
    composant.AttacherTcp(nullptr);
    return ident;
  }
};

TEST_F(MaquetteReleveServie, LaCreationRepondLeNouvelIdent) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  std::string message;
  const uint32_t ident = CreerParLeClient("Lycee", message);
  EXPECT_EQ(message, "");
  ASSERT_NE(ident, 0u);
  ASSERT_TRUE(RechercherMaquetteReleve(ident));
  EXPECT_EQ(DonnerLibelleMaquetteReleve(), "Lycee");
  const int32_t compteur = TableMaquetteReleve().Compteur();
  EXPECT_EQ(CreerParLeClient("LYCEE", message), 0u);
  EXPECT_EQ(message, "Impossible de cr\xE9" "er la MaquetteReleve");
  EXPECT_EQ(TableMaquetteReleve().Compteur(), compteur);
}

}  // namespace
}  // namespace korvale
