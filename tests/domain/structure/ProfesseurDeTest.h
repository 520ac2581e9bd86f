#pragma once
// The set-up of the teacher tests: the domain test base with the teacher and teacher
// information tables declared (the blank teacher made by the new base's default content), a
// session allowed to manage teachers, and helpers for teachers and ident buffers.
// Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorInfosProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "users/DroitsSession.h"

namespace korvale::essai {

class ProfesseurDeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreparerDomaineDeTest();
    crochets_ = CrochetsProfesseur();
    InitialiserTables();
    DonnerServicesDomaineBase().BaseModifiee.Enregistrer("essaiProfesseur", [this] { ++modifications; });
    base = CreerBaseDomaineDeTest(dossier / "Base.KOR");
    DonnerGestion(true);
  }
  void TearDown() override {
    base.reset();
    DonnerServicesDomaineBase().BaseModifiee.Retirer("essaiProfesseur");
    OublierDomaineDeTest();
    for (uint32_t famille : {0x110000u, 0x120000u, 0x6A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    for (uint32_t code = 0x806A0000; code <= 0x806A0301; ++code) EnregistrerRequete(code, 0, nullptr);
    for (uint32_t code = 0x80110000; code <= 0x80110301; ++code) EnregistrerRequete(code, 0, nullptr);
    for (uint32_t code = 0x80120000; code <= 0x80120302; ++code) EnregistrerRequete(code, 0, nullptr);
    ModifierProfesseurConnecte(0);
    SuivreDroitsUtilisateurConnecte();
    CrochetsProfesseur() = crochets_;
  }
  // The tables the test declares (the teacher, information and profile tables here).
  virtual void InitialiserTables() { InitialiserProfesseur(); }
  // The session may manage teachers (administration with the right), or not.
  static void DonnerGestion(bool gestion) {
    TDroitsAdministration droits;
    droits.ModifFicheProfesseur = gestion ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  TTableDomaine& Table() { return TableProfesseur(); }
  TArticleProfesseur& Courant() { return ProfesseurCourant(); }
  // The new teacher's record number, 0 when refused.
  uint32_t Creer(const std::string& nom, const std::string& prenom = "") {
    return CreerProfesseur(nom, prenom) ? Table().NumeroCourant() : 0;
  }
  TArticleProfesseur Lire(uint32_t numero) {
    TArticleProfesseur a{};
    CopierArticleXi(Table().Xi(), numero, &a);
    return a;
  }
  TArticleInfosProfesseur Infos(uint32_t professeur) {
    TArticleInfosProfesseur a{};
    LireInfosProfesseurDeReference(Lire(professeur).InfosProfesseur, a);
    return a;
  }
  int32_t& CompteurProfesseurs() { return DonnerInfosBase(0).Compteurs[10]; }
  // An ident buffer [count][idents].
  static std::vector<uint8_t> Tampon(const std::vector<uint32_t>& idents) {
    std::vector<uint8_t> o(4 + 4 * idents.size());
    octets_le::EcrireU32(o.data(), static_cast<uint32_t>(idents.size()));
    for (size_t i = 0; i < idents.size(); ++i) octets_le::EcrireU32(o.data() + 4 + 4 * i, idents[i]);
    return o;
  }

  TDossierEssai dossier{"professeur"};
  PBaseDomaineDeTest base;
  int modifications = 0;

 private:
  TCrochetsProfesseur crochets_;
};

}  // namespace korvale::essai
