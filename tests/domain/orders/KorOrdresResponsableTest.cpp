#include "domain/orders/KorOrdresResponsable.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorCivilite.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Resultat.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

// The guardians with their reference tables, the civilities and these orders.
class OrdresResponsable : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    crochetsProfesseur_ = CrochetsProfesseur();
    essai::InitialiserTablesLibellesSconet();
    InitialiserCivilite();
    InitialiserOrdresResponsable();
  }
  void TearDown() override {
    essai::Responsable::TearDown();
    CrochetsProfesseur() = crochetsProfesseur_;
  }
  template <class TOrdre, class... A>
  static std::string Message(A&&... arguments) {
    auto* ordre = ::korvale::Creer<TOrdre>(std::forward<A>(arguments)...);
    TResultat* r = ordre->Traiter();
    ordre->Free();
    const std::string m = r != nullptr ? r->DonnerMessage() : std::string();
    Free(r);
    return m;
  }
  TCrochetsProfesseur crochetsProfesseur_;
};

TEST_F(OrdresResponsable, RankTwoWritesTheSecondPersonAndOtherRanksAreRefused) {
  const uint32_t ident = CreerResponsableEssai(ModeleResponsable("DURAND", "Jean", "DURAND", "Anne"));
  ASSERT_NE(ident, 0u);
  const uint32_t mme = TableCivilite().DonnerReference(DonnerNumeroCiviliteDeLibelle("Mme"));
  ASSERT_NE(mme, 0u);
  // The guardians' routine runs the order.
  ASSERT_TRUE(RechercherResponsable(ident));
  EXPECT_TRUE(ModifierCiviliteResponsable(mme, 2));
  TArticleResponsable a = LireResponsable(ident);
  EXPECT_EQ(a.Personnes[1].Civilite, mme);
  EXPECT_EQ(a.Personnes[0].Civilite, 0u);
  const uint32_t identMme = DonnerNumeroCivilite(mme);
  for (int32_t rang : {0, 3, -1}) {
    EXPECT_EQ(Message<TOrdreModifierNumeroCiviliteResponsable>(ident, rang, identMme), "Rang de responsable invalide");
  }
  EXPECT_EQ(Message<TOrdreModifierIdentSconetResponsable>(ident, 2, uint32_t{4242}), "");
  EXPECT_EQ(LireResponsable(ident).Personnes[1].IdentSconetResp, 4242u);
  EXPECT_EQ(LireResponsable(ident).Personnes[0].IdentSconetResp, a.Personnes[0].IdentSconetResp);
  EXPECT_EQ(Message<TOrdreModifierNumeroProfessionResponsable>(ident, 1, uint32_t{999}), "la profession n'existe pas !");
  EXPECT_EQ(Message<TOrdreModifierNumeroCiviliteResponsable>(uint32_t{999}, 1, identMme),
            "Impossible de modifier un article inexistant ");
  // The array form: one guardian unknown is skipped.
  TTableauIndices idents;
  idents.Ajouter(ident);
  idents.Ajouter(777);
  EXPECT_EQ(Message<TOrdreModifierAutEmailProfTableauResp>(&idents, 1, uint32_t{1}), "");
  EXPECT_EQ(LireResponsable(ident).Personnes[0].AutEmailProf, 1);
  EXPECT_EQ(Message<TOrdreSupprimerTableauResponsableDeRang>(&idents, uint32_t{3}), "Rang de responsable invalide");
  EXPECT_EQ(LireResponsable(ident).Personnes[1].Nom.Lire(), "DURAND");
}

TEST_F(OrdresResponsable, ReinitialisationsOfTheAddressees) {
  TArticleResponsable modele = ModeleResponsable("DURAND", "Jean", "MARTIN", "Anne");
  modele.Personnes[0].DestinataireSMS = modele.Personnes[1].DestinataireSMS = 1;
  modele.Personnes[1].Adresse1.Ecrire("3 rue Haute");
  const uint32_t sans = CreerResponsableEssai(modele);
  modele = ModeleResponsable("PETIT", "Luc", "PETIT", "Eve");
  modele.Personnes[0].TelephonePortable.Ecrire("0600000001");
  modele.Personnes[1].TelephonePortable.Ecrire("0600000002");
  const uint32_t avec = CreerResponsableEssai(modele);
  EXPECT_EQ(Message<TOrdreReinitialiserDestSMSResp>(), "");
  EXPECT_EQ(LireResponsable(sans).Personnes[0].DestinataireSMS, 0);
  EXPECT_EQ(LireResponsable(sans).Personnes[1].DestinataireSMS, 0);
  EXPECT_EQ(LireResponsable(avec).Personnes[0].DestinataireSMS, 1);
  EXPECT_EQ(LireResponsable(avec).Personnes[1].DestinataireSMS, 0);  // the same address
  EXPECT_EQ(Message<TOrdreReinitialiserDestBulletinEtCourrierResp>(), "");
  EXPECT_EQ(LireResponsable(sans).Personnes[1].DestinataireBulletin, 1);  // an address of its own
  EXPECT_EQ(LireResponsable(avec).Personnes[1].DestinataireCourrier, 0);
  EXPECT_EQ(LireResponsable(avec).Personnes[0].DestinataireCourrier, 1);
}

}  // namespace
}  // namespace korvale
