#pragma once
// The guardian tests' set-up: the student fixture (EleveDeTest.h) with the guardian table
// registered before the base is created; the guardian services are put back after each test.
#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "users/Codage.h"

namespace korvale::essai {

// The orders and the tables of labelled codes the students and guardians refer to (statuses,
// kinship links, professions, situations and their pairs), registered before a base is made.
inline void InitialiserTablesLibellesSconet() {
  InitialiserOrdresReseau();
  InitialiserOrdreReseauKorVale();
  InitialiserStatutEleve();
  InitialiserLienParente();
  InitialiserProfession();
  InitialiserSituation();
  InitialiserRelationProfessionSituation();
}

class Responsable : public Eleve {
 protected:
  void AvantBase() override {
    servicesResponsable = ServicesResponsable();
    InitialiserResponsable();
    responsables = &TableResponsable();
  }
  void TearDown() override {
    ServicesResponsable() = servicesResponsable;
    EnregistrerFamilleRequetes(0x260000, 0, nullptr);
    Eleve::TearDown();
  }
  static TArticleResponsable ModeleResponsable(const std::string& nom1, const std::string& prenom1,
                                               const std::string& nom2 = "", const std::string& prenom2 = "") {
    TArticleResponsable a;
    InitialiserArticleResponsable(a);
    a.Personnes[0].Nom.Ecrire(nom1);
    a.Personnes[0].Prenom.Ecrire(prenom1);
    a.Personnes[1].Nom.Ecrire(nom2);
    a.Personnes[1].Prenom.Ecrire(prenom2);
    return a;
  }
  // The new record's ident, 0 when refused.
  uint32_t CreerResponsableEssai(const TArticleResponsable& a) {
    return CreerResponsable(a) ? responsables->IdentCourant() : 0;
  }
  TArticleResponsable LireResponsable(uint32_t ident) {
    TTableDomaine::TPosition position(*responsables);
    EXPECT_TRUE(RechercherResponsable(ident));
    return ResponsableCourant();
  }
  uint32_t Reference(uint32_t ident) const { return responsables->DonnerReference(ident); }
  static std::string Decode(const TTexteCourt<36>& t) { return TCustomCodage::DecoderTexte(t.Lire()); }

  TTableDomaine* responsables = nullptr;
  TServicesResponsable servicesResponsable;
};

}  // namespace korvale::essai
